#!/usr/bin/env bash
# The squadron chooser and the main menu: every listed squadron can be chosen
# (Down or Tab, then Enter; Esc loads the last one listed), and the chosen
# squadron's name and files are the ones the printouts use; CHANGE SQUADRONS
# asks the save question on a cleared red screen and offers the chooser
# again; QUIT asks it over the main menu.
source "$(dirname "$0")/lib.sh" "$@"

# From the main menu: Print Duty Roster, back to the main menu, and the page
# checked against golden page duty-roster-$1.
print_duty_roster_of() {
    reset_printer
    choose_menu_item 0
    wait_for_roster_menu
    run_menu_operation 8 6
    wait_for_printout
    expect_duty_roster_printed "$1"
    send_escape
    wait_for_main_menu
}

make_squadron_dir
for i in 0 1 2 3; do
    echo "-- squadron $i chosen with $([ $((i % 2)) = 1 ] && echo Down || echo Tab)"
    stop_session
    start_program
    wait_for_text "CHOOSE A SQUADRON TO LOAD:"
    wait_for_highlight 11 20
    if [ $((i % 2)) = 1 ]; then send_repeated Down "$i"; else send_repeated Tab "$i"; fi
    wait_for_highlight $((11 + i)) 20
    send_keys Enter
    wait_for_main_menu
    print_duty_roster_of "demo-squadron$i"
    quit_answering N
done

echo "-- Esc in the chooser loads the last squadron listed"
stop_session
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
wait_for_highlight 11 20
send_escape
wait_for_main_menu
print_duty_roster_of demo-squadron3
quit_answering N
expect_directory_unchanged

echo "-- CHANGE SQUADRONS: the question alone on a red screen, N, another squadron"
stop_session
start_program
choose_squadron 0
choose_item 5 2                           # CHANGE SQUADRONS
wait_for_text "$SAVE_QUESTION"
expect_equal "row 20" "$(printf '%9s%-71s' '' "$SAVE_QUESTION")" "$(screen_row 20)"
others=$(screen_text | sed '20d' | grep -c '[^ ]')
expect_equal "the rows other than the question's that are not blank" 0 "$others"
expect_cell_colours 20 10 15 4            # the question: white on red
expect_cell_background 1 1 4             # the cleared screen is red
expect_cell_background 25 80 4
send_keys N
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
wait_for_highlight 11 20
send_keys Down Down
wait_for_highlight 13 20
send_keys Enter
wait_for_main_menu
print_duty_roster_of demo-squadron2

echo "-- CHANGE SQUADRONS with a change and Y: saved, then Esc in the chooser"
choose_menu_item 1
wait_for_supply_menu
run_menu_operation 5 2                    # FUEL REQUISITION
send_escape
wait_for_main_menu
choose_item 5 2
wait_for_text "$SAVE_QUESTION"
send_keys Y
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
expect_changes_only_inside squad2.cmm 11710-11713
expect_equal "the fuel saved for squadron 2" 450000 "$(read_unsigned squad2.cmm 11710 4)"
wait_for_highlight 11 20
send_escape                               # the last listed: squadron 3
wait_for_main_menu
reset_printer
choose_menu_item 1
wait_for_supply_menu
run_menu_operation 5 3                    # PRINT INVENTORY
wait_for_printout
expect_inventory_printed demo-squadron3
send_escape
wait_for_main_menu

echo "-- QUIT: the question over the main menu"
choose_item 5 4
wait_for_text "$SAVE_QUESTION"
for i in 0 1 2 3 4; do
    screen_row $((10 + i)) | cut -c20- | grep -qF "${MAIN_MENU_ITEMS[$i]}" ||
        fail "row $((10 + i)) no longer shows '${MAIN_MENU_ITEMS[$i]}' under the question"
done
screen_row 20 | cut -c10- | grep -q "^$SAVE_QUESTION" || fail "the question is not at column 10 of row 20"
expect_program_running
send_keys N
expect_program_ended
expect_only_save_regions_changed 2
expect_file_unchanged squad2.sqm

finish
