#!/usr/bin/env bash
# Printer destinations of vordalin.exe under Wine that are not plain files: a
# |command that reads the console gets a console of its own, not the
# program's keyboard, and is ended at the deadline: the program reports the
# failure, takes the next key, and ends normally. NUL takes the report without
# an error. (What a command that ends receives is checked by the unit tests:
# Wine's own "more" pages a long report even into a file.)
source "$(dirname "$0")/wine_lib.sh" "$@"

PRINTER_ERROR="ERROR PRINTING REPORT!!!!"

make_squadron_dir

echo "-- |type con: the failure after the deadline, then Esc, N end the program"
E2E_PRINTER_VALUE="|type con"
start_program
choose_squadron 0
choose_menu_item 0
wait_for_roster_menu
choose_item 8 6                       # Print Duty Roster
wait_for_text "$PRINTER_ERROR" 15
send_keys Space                       # the message's one key, taken by the program
wait_for_highlight "$(menu_item_row 8 0)" 20
send_escape
wait_for_main_menu
quit_answering N
expect_directory_unchanged
stop_session

echo "-- NUL: printed with no error"
E2E_PRINTER_VALUE="NUL"
start_program
choose_squadron 0
print_duty_roster_from_main_menu
screen_shows "$PRINTER_ERROR" && fail "printing to NUL showed '$PRINTER_ERROR'"
quit_answering N
expect_directory_unchanged
stop_session

unset E2E_PRINTER_VALUE

finish
