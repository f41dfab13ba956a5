#include "shell/command_menus.h"

#include "files/squadron_state.h"
#include "roster/bulk_operations.h"
#include "roster/duty_roster_report.h"
#include "roster/roster_browser.h"
#include "roster/roster_sort.h"
#include "supply/inventory_report.h"
#include "supply/resupply_rules.h"
#include "supply/supply_form.h"
#include "ui/menu.h"

namespace {

const char* const ROSTER_MENU_ITEMS[] = {
    "Detailed Roster Edit       ", "Auto Unfatigue             ", "Auto Perfect               ",
    "Auto Restore to Active Duty", "Randomize All Pictures     ", "Sort Squadron Roster       ",
    "Print Duty Roster          ", "Exit                       ",
};
constexpr int ROSTER_MENU_EXIT = 7;

const char* const SORT_MENU_ITEMS[] = {
    "Sort by Alphabetical Order  ", "Sort by Fatigue             ", "Sort by # of Combat Missions",
    "Sort by Composite Kills     ", "Sort by Composite Skills    ", "Exit                        ",
};
constexpr int SORT_MENU_EXIT = 5;
const char SORT_HEADING[] = "FLIGHT DUTY ROSTER SORT\n\n\n\rNOTE: ALL LISTINGS SORTED BY RANK AS WELL";

const char* const SUPPLY_MENU_ITEMS[] = {
    "FULL RESUPPLY    ", "EDIT INVENTORY   ", "FUEL REQUISITION ", "PRINT INVENTORY  ", "EXIT             ",
};
constexpr int SUPPLY_MENU_EXIT = 4;

int command_menu(const char* const* items, int count, const char* heading) {
    return do_menu(4, 14, 15, 4, items, count, heading);
}

}  // namespace

void squad_edit_menu() {
    int choice = 0;
    while (choice != ROSTER_MENU_EXIT) {
        choice = command_menu(ROSTER_MENU_ITEMS, 8, "FLIGHT DUTY ROSTER CONTROL");
        switch (choice) {
            case 0:
                edit_pilot_roster(pilot);
                handle_reactivation(pilot, num_pilots);
                break;
            case 1: auto_unfatigue(pilot); break;
            case 2: auto_perfect(pilot); break;
            case 3:
                auto_restore(pilot);
                num_pilots = NUM_PILOT_SLOTS;
                break;
            case 4: random_pictures(pilot); break;
            case 5: squad_sort_menu(); break;
            case 6: print_duty_roster(pilot, num_pilots, current_squad_name); break;
            default: break;
        }
    }
}

void squad_sort_menu() {
    int choice = command_menu(SORT_MENU_ITEMS, 6, SORT_HEADING);
    // The sort reorders only the serving pilots; a damaged count never reaches past the 30 slots.
    if (choice < SORT_MENU_EXIT) sort_pilot_roster(pilot, serving_slots(num_pilots), choice);
}

void supply_menu() {
    int choice = 0;
    while (choice != SUPPLY_MENU_EXIT) {
        choice = command_menu(SUPPLY_MENU_ITEMS, 5, "SUPPLY REQUISITION & INVENTORY CONTROL");
        switch (choice) {
            case 0: default_supply(supply); break;
            case 1: edit_supplies(supply); break;
            case 2: default_fuel(supply); break;
            case 3: print_supply(supply, current_squad_name); break;
            default: break;
        }
    }
}
