#!/usr/bin/env bash
# Esc as a person presses it: twice quickly, or three times, each is an Esc,
# screen after screen; cursor and Alt keys type nothing into a name; Esc in a
# name field keeps the name; Alt keys still do nothing in the menus. The sleeps
# between keys are the gaps a person leaves, not waits for the program: two
# Escs read at once are two Escs too.
source "$(dirname "$0")/lib.sh" "$@"

SLOT=2
make_squadron_dir
kept_name=$(entry_name "$E2E_DIR/squad0.sqm" $SLOT)
[ -n "$kept_name" ] || abort "the demo pilot of slot $SLOT has no name"

start_program
choose_squadron 0

echo "-- Esc, 20 ms, Esc from the roster browser reaches the main menu"
open_roster_browser
send_keys Escape
sleep 0.02
send_keys Escape
wait_for_main_menu

echo "-- three Escs 30 ms apart from the roster browser reach the save question"
open_roster_browser
send_keys Escape
sleep 0.03
send_keys Escape
sleep 0.03
send_keys Escape
wait_for_text "$SAVE_QUESTION"
send_keys M-n M-y                         # Alt keys answer nothing
sleep 0.3
expect_program_running
expect_screen_shows "$SAVE_QUESTION"
send_keys n
expect_program_ended
expect_directory_unchanged

echo "-- AB, Left, Up, C, Enter in a name field stores ABC; Esc keeps the old name"
stop_session
start_program
choose_squadron 0
open_roster_browser
move_roster_cursor $SLOT 0
send_keys Enter
wait_for_row_text 25 "TYPE NEW VALUE, HIT <ENTER> WHEN COMPLETE"
send_text AB
send_keys Left Up M-n
send_text C
send_keys Enter
wait_for_row_text 25 "TAB OR CURSOR CONTROL TO MOVE"
expect_equal "the name shown after AB, Left, Up, Alt+N, C" "ABC " "$(screen_row $((SLOT + 3)) | cut -c1-4)"
send_keys Down
wait_for_highlight $((SLOT + 4)) 1
send_keys Enter
wait_for_row_text 25 "TYPE NEW VALUE, HIT <ENTER> WHEN COMPLETE"
send_text ZZZ
send_escape
wait_for_row_text 25 "TAB OR CURSOR CONTROL TO MOVE"
next_name=$(entry_name "$E2E_DIR/squad0.sqm" $((SLOT + 1)))
expect_equal "the name shown after Esc" "$(printf '%-13.13s' "$next_name")" \
    "$(screen_row $((SLOT + 4)) | cut -c1-13)"
leave_roster_browser_for_main_menu

echo "-- Alt keys do nothing in the main menu"
send_keys M-n M-q M-y M-Enter
sleep 0.3
expect_program_running
expect_screen_shows "${MAIN_MENU_ITEMS[4]}"
wait_for_highlight 10 20
save_changes
quit_answering N
expect_equal "the saved name typed with cursor and Alt keys" "ABC" "$(entry_name "$E2E_DIR/squad0.sqm" $SLOT)"
expect_equal "the name kept by Esc" "$next_name" "$(entry_name "$E2E_DIR/squad0.sqm" $((SLOT + 1)))"
expect_equal "the name before the edit" "$kept_name" "$(entry_name "$E2E_ORIGINAL/squad0.sqm" $SLOT)"
finish
