/*
 * Runs a session on one squadron: the chooser loads it, then the menu loop hands the same object
 * to the editors, the supply menu, the chooser or the save until QUIT. The loop also ends when the
 * chooser returns 0. Edits stay in memory until a save, so the save question comes before another
 * squadron replaces them and once more on the way out.
 */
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
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/titles.h"

namespace {

enum MainMenuItem { EDIT_ROSTER, EDIT_SUPPLY, CHANGE_SQUADRONS, SAVE_CHANGES, QUIT };

// The order must follow MainMenuItem, since the chosen index is compared with its values.
const char* const MAIN_MENU_ITEMS[] = {
    "EDIT SQUADRON ROSTER ", "EDIT SUPPLY INVENTORY", "CHANGE SQUADRONS     ",
    "SAVE CHANGES         ", "QUIT                 ",
};
// Esc chooses the last item, so QUIT must be last.
static_assert(std::size(MAIN_MENU_ITEMS) == QUIT + 1, "one item per MainMenuItem, QUIT last");

constexpr int SAVE_QUESTION_COLUMN = 10;
constexpr int SAVE_QUESTION_ROW = 20;

void print_failure_message() {
    console_write("\n\n\nSOME OF YOUR MiG-29 SQUAD FILES ARE MISSING or\n\r");
    console_write("you have not created any squadrons yet!\n\n\r");
}

}  // namespace

void maybe_save_changes(Squadron& squadron) {
    move_cursor(SAVE_QUESTION_COLUMN, SAVE_QUESTION_ROW);
    use_colours(NAME_LINE_COLOURS);
    console_write(SAVE_QUESTION);
    for (;;) {
        int key = read_key();
        if (key == 'Y' || key == 'y') {
            squad_save(squadron);
            return;
        }
        if (key == 'N' || key == 'n') return;
    }
}

void main_menu() {
    Squadron squadron;
    // A presenter that can be closed from outside (the browser page) asks
    // first while there are edits a save would write.
    set_unsaved_edits_check([&squadron] { return save_would_change(squadron); });
    main_menu(squadron);
    // The check refers to the local squadron, so it must be gone before that object is destroyed.
    set_unsaved_edits_check(nullptr);
}

void main_menu(Squadron& squadron) {
    int choice = EDIT_ROSTER;
    int16_t okay = squad_load_menu(squadron);
    while (choice != QUIT && okay != 0) {
        choice = run_menu(MAIN_MENU_ITEMS, TITLE);
        switch (choice) {
            case EDIT_ROSTER: squad_edit_menu(squadron); break;
            case EDIT_SUPPLY: supply_menu(squadron); break;
            case CHANGE_SQUADRONS:
                clear_screen();
                maybe_save_changes(squadron);
                // A 0 here ends the loop and skips the closing save question: the old squadron has
                // had its question, and its number is already reset.
                okay = squad_load_menu(squadron);
                break;
            case SAVE_CHANGES: squad_save(squadron); break;
            default: break;
        }
    }
    if (okay != 0) maybe_save_changes(squadron);
    use_colours(ENDING_COLOURS);
    clear_screen();
    // Printed after the clear, which would otherwise wipe it.
    if (okay == 0) print_failure_message();
}
