/*
 * Runs the roster, sort and supply menus over one squadron held in memory. Each hands its table of
 * items to run_menu and uses the returned index as the action, so the position of a text in its
 * table decides what it does. The roster and supply menus come back after each action until their
 * last item is chosen, while the sort menu acts once and returns to the roster menu. They work on
 * the caller's Squadron directly, so a change made under one item is what the next item sees.
 */
#include "shell/command_menus.h"

#include <iterator>

#include "files/squadron.h"
#include "roster/bulk_operations.h"
#include "roster/duty_roster_report.h"
#include "roster/roster_browser.h"
#include "roster/roster_sort.h"
#include "supply/inventory_report.h"
#include "supply/resupply_rules.h"
#include "supply/supply_form.h"
#include "ui/menu.h"

namespace {

// Each table's items, in order; Esc chooses the last item, so the leave item is last.
enum RosterMenuItem {
    DETAILED_ROSTER_EDIT,
    AUTO_UNFATIGUE,
    AUTO_PERFECT,
    AUTO_RESTORE,
    RANDOMIZE_PICTURES,
    SORT_ROSTER,
    PRINT_DUTY_ROSTER,
    ROSTER_MENU_EXIT,
};
const char* const ROSTER_MENU_ITEMS[] = {
    "Detailed Roster Edit       ", "Auto Unfatigue             ", "Auto Perfect               ",
    "Auto Restore to Active Duty", "Randomize All Pictures     ", "Sort Squadron Roster       ",
    "Print Duty Roster          ", "Exit                       ",
};
// Checks only the number of items. Two texts swapped in the table would still compile, and each
// would then run the other's action.
static_assert(std::size(ROSTER_MENU_ITEMS) == ROSTER_MENU_EXIT + 1, "one item per RosterMenuItem, Exit last");
const char ROSTER_HEADING[] = "FLIGHT DUTY ROSTER CONTROL";

// Items 0 to 4 are the sort types of the same numbers.
const char* const SORT_MENU_ITEMS[] = {
    "Sort by Alphabetical Order  ", "Sort by Fatigue             ", "Sort by # of Combat Missions",
    "Sort by Composite Kills     ", "Sort by Composite Skills    ", "Exit                        ",
};
// Six items make this 5, the index of the last one.
constexpr int SORT_MENU_EXIT = static_cast<int>(std::size(SORT_MENU_ITEMS)) - 1;
// SORT_ACTIVE also has the value 5, the number of Exit here, so this menu never asks for that
// order. A new sort item must go before Exit and match its SORT_TYPE value.
static_assert(SORT_MENU_EXIT == SORT_SKILLS + 1, "one sort item per menu sort type, Exit last");
const char SORT_HEADING[] = "FLIGHT DUTY ROSTER SORT\n\n\n\rNOTE: ALL LISTINGS SORTED BY RANK AS WELL";

enum SupplyMenuItem { FULL_RESUPPLY, EDIT_INVENTORY, FUEL_REQUISITION, PRINT_INVENTORY, SUPPLY_MENU_EXIT };
const char* const SUPPLY_MENU_ITEMS[] = {
    "FULL RESUPPLY    ", "EDIT INVENTORY   ", "FUEL REQUISITION ", "PRINT INVENTORY  ", "EXIT             ",
};
static_assert(std::size(SUPPLY_MENU_ITEMS) == SUPPLY_MENU_EXIT + 1, "one item per SupplyMenuItem, EXIT last");
const char SUPPLY_HEADING[] = "SUPPLY REQUISITION & INVENTORY CONTROL";

}  // namespace

void squad_edit_menu(Squadron& squadron) {
    PILOT* pilot = squadron.pilot;
    // A reference, so that a new count set below reaches the squadron and is there for the sort
    // menu, which reads it from there.
    int& num_pilots = squadron.num_pilots;
    // Any value but the exit item would do to enter the loop; the menu replaces it before the
    // switch reads it.
    int choice = DETAILED_ROSTER_EDIT;
    while (choice != ROSTER_MENU_EXIT) {
        choice = run_menu(ROSTER_MENU_ITEMS, ROSTER_HEADING);
        switch (choice) {
            case DETAILED_ROSTER_EDIT:
                edit_pilot_roster(pilot);
                // The browser lets the user change a pilot's status, so this runs after it closes,
                // once for all edits of that visit.
                handle_reactivation(pilot, num_pilots);
                break;
            case AUTO_UNFATIGUE: auto_unfatigue(pilot); break;
            case AUTO_PERFECT: auto_perfect(pilot); break;
            case AUTO_RESTORE:
                auto_restore(pilot);
                // The restore is given no count and the count does not follow by itself. The sort
                // and the duty roster both work from it, so it is set here to all 30 slots.
                num_pilots = NUM_PILOT_SLOTS;
                break;
            case RANDOMIZE_PICTURES: random_pictures(pilot); break;
            case SORT_ROSTER: squad_sort_menu(squadron); break;
            case PRINT_DUTY_ROSTER: print_duty_roster(pilot, num_pilots, squadron.current_squad_name); break;
            default: break;
        }
    }
}

void squad_sort_menu(Squadron& squadron) {
    int choice = run_menu(SORT_MENU_ITEMS, SORT_HEADING);
    // The sort reorders only the serving pilots; a damaged count never reaches past the 30 slots.
    if (choice < SORT_MENU_EXIT) sort_pilot_roster(squadron.pilot, serving_slots(squadron.num_pilots), choice);
}

void supply_menu(Squadron& squadron) {
    // A reference, not a copy: the resupply, the form and the fuel requisition must change the
    // squadron's own supplies, which the printed inventory then shows.
    supplies& supply = squadron.supply;
    int choice = FULL_RESUPPLY;
    while (choice != SUPPLY_MENU_EXIT) {
        choice = run_menu(SUPPLY_MENU_ITEMS, SUPPLY_HEADING);
        switch (choice) {
            case FULL_RESUPPLY: default_supply(supply); break;
            case EDIT_INVENTORY: edit_supplies(supply); break;
            case FUEL_REQUISITION: default_fuel(supply); break;
            case PRINT_INVENTORY: print_supply(supply, squadron.current_squad_name); break;
            default: break;
        }
    }
}
