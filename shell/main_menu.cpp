#include "shell/main_menu.h"

#include <cstdint>

#include "files/squadron_chooser.h"
#include "files/squadron_files.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "shell/command_menus.h"
#include "ui/menu.h"
#include "ui/titles.h"

namespace {

enum MainMenuItem { EDIT_ROSTER = 0, EDIT_SUPPLY = 1, CHANGE_SQUADRONS = 2, SAVE_CHANGES = 3, QUIT = 4 };

const char* const MAIN_MENU_ITEMS[] = {
    "EDIT SQUADRON ROSTER ", "EDIT SUPPLY INVENTORY", "CHANGE SQUADRONS     ",
    "SAVE CHANGES         ", "QUIT                 ",
};

void print_failure_message() {
    console_write("\n\n\nSOME OF YOUR MiG-29 SQUAD FILES ARE MISSING or\n\r");
    console_write("you have not created any squadrons yet!\n\n\r");
}

}  // namespace

void maybe_save_changes() {
    move_cursor(10, 20);
    set_text_colour(15);
    set_background(4);
    console_write(SAVE_QUESTION);
    for (;;) {
        int key = read_key();
        if (key == 'Y' || key == 'y') {
            squad_save();
            return;
        }
        if (key == 'N' || key == 'n') return;
    }
}

void main_menu() {
    int choice = EDIT_ROSTER;
    int16_t okay = squad_load_menu();
    while (choice != QUIT && okay != 0) {
        choice = do_menu(4, 14, 15, 4, MAIN_MENU_ITEMS, 5, TITLE);
        switch (choice) {
            case EDIT_ROSTER: squad_edit_menu(); break;
            case EDIT_SUPPLY: supply_menu(); break;
            case CHANGE_SQUADRONS:
                clear_screen();
                maybe_save_changes();
                okay = squad_load_menu();
                break;
            case SAVE_CHANGES: squad_save(); break;
            default: break;
        }
    }
    if (okay != 0) maybe_save_changes();
    set_text_colour(7);
    set_background(0);
    clear_screen();
    if (okay == 0) print_failure_message();
}
