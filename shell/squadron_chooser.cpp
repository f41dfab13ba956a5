/*
 * Shows a wait notice while the squadrons are surveyed, offers their names in a menu and loads the
 * chosen one. A file that fails to load is reported by squad_load, and the result is still 1.
 */
#include "shell/squadron_chooser.h"

#include <cstring>

#include "files/squadron_survey.h"
#include "platform/console.h"
#include "shell/load_and_save.h"
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/titles.h"

namespace {

constexpr const char* LOADING_NOTICE = "(HOLD ON - I'm loading information on your active squadrons)";
constexpr const char* CHOOSER_HEADING = "CHOOSE A SQUADRON TO LOAD:";

void show_wait_screen() {
    use_colours(NAME_LINE_COLOURS);
    clear_screen();
    move_cursor(10, 2);
    console_printf("%s %s", TITLE2, TITLE);
    move_cursor(10, 12);
    use_colours(LOADING_COLOURS);
    console_write(LOADING_NOTICE);
    // Pushes the notice out before the survey begins.
    flush_all_streams();
}

void set_current_squad_name(Squadron& squadron, const char* name) {
    std::strncpy(squadron.current_squad_name, name, MAX_SQUAD_NAME_LENGTH);
    // strncpy writes no NUL when the name fills the whole length.
    squadron.current_squad_name[MAX_SQUAD_NAME_LENGTH] = '\0';
}

}  // namespace

int16_t squad_load_menu(Squadron& squadron) {
    squadron.squadnumber = 0;
    show_wait_screen();
    SquadronSurvey survey = survey_squadrons();
    if (!survey.complete) return 0;
    const char* menu_list[NUM_SQUADRON_SLOTS];
    for (int k = 0; k < NUM_SQUADRON_SLOTS; ++k) menu_list[k] = survey.squadron_names[k];
    // The chosen index serves as squadron number and as name index, and squad_load needs the
    // number set first.
    squadron.squadnumber = run_menu(CHOOSER_ITEM_COLOURS, menu_list, survey.num_squads, CHOOSER_HEADING);
    squad_load(squadron);
    set_current_squad_name(squadron, survey.squadron_names[squadron.squadnumber]);
    return 1;
}
