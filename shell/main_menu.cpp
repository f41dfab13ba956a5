#include "shell/main_menu.h"

#include <cstdint>
#include <iterator>

#include "files/squadron_files.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/unsaved_edits.h"
#include "shell/command_menus.h"
#include "shell/load_and_save.h"
#include "shell/squadron_chooser.h"
#include "shell/yes_no_question.h"
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/titles.h"

namespace {

enum MainMenuItem { EDIT_ROSTER, EDIT_SUPPLY, CHANGE_SQUADRONS, SAVE_CHANGES, QUIT };

const char* const MAIN_MENU_ITEMS[] = {
    "EDIT SQUADRON ROSTER ", "EDIT SUPPLY INVENTORY", "CHANGE SQUADRONS     ",
    "SAVE CHANGES         ", "QUIT                 ",
};
// Esc chooses the last item, so QUIT must be last.
static_assert(std::size(MAIN_MENU_ITEMS) == QUIT + 1, "one item per MainMenuItem, QUIT last");

void print_failure_message() {
    console_write("\n\n\nSOME OF YOUR MiG-29 SQUAD FILES ARE MISSING or\n\r");
    console_write("you have not created any squadrons yet!\n\n\r");
}

}  // namespace

bool maybe_save_changes(Squadron& squadron) {
    if (!ask_yes_or_no(SAVE_QUESTION)) return true;
    return squad_save(squadron);
}

void main_menu() {
    Squadron squadron;
    // A presenter that can be closed from outside (the browser page) asks
    // first while there are edits a save would write.
    set_unsaved_edits_check([&squadron] { return save_would_change(squadron); });
    main_menu(squadron);
    set_unsaved_edits_check(nullptr);
}

void main_menu(Squadron& squadron) {
    int16_t okay = squad_load_menu(squadron);
    bool quitting = false;
    while (!quitting && okay != 0) {
        switch (run_menu(MAIN_MENU_ITEMS, TITLE)) {
            case EDIT_ROSTER: squad_edit_menu(squadron); break;
            case EDIT_SUPPLY: supply_menu(squadron); break;
            case CHANGE_SQUADRONS:
                clear_screen();
                if (maybe_save_changes(squadron)) okay = squad_load_menu(squadron);
                break;
            case SAVE_CHANGES: squad_save(squadron); break;
            default: quitting = maybe_save_changes(squadron); break;
        }
    }
    use_colours(ENDING_COLOURS);
    clear_screen();
    if (okay == 0) print_failure_message();
}
