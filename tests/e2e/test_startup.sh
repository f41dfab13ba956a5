#!/usr/bin/env bash
# Start-up: the squadron chooser and the main menu on an 80x25 screen, leaving
# without saving; and the failure message when a squadron file is missing.
source "$(dirname "$0")/lib.sh" "$@"

# The four squadrons of the demo directory, in slot order, and the rows that
# the menu engine gives four items (the block ends on row 14).
SQUADRONS=("Vordal Kestrels" "Ember Lanterns" "Nine Bells Flight" "Granite Herons")

echo "-- the chooser and the main menu, left with Esc and N"
make_squadron_dir
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
expect_screen_shows "$NAME_LINE"
for i in 0 1 2 3; do
    screen_row $((11 + i)) | cut -c20- | grep -q "^${SQUADRONS[$i]}" ||
        fail "row $((11 + i)) does not list '${SQUADRONS[$i]}' from column 20"
done
expect_cell_colours 11 20 4 7   # the first squadron highlighted: red on light grey
expect_cell_colours 12 20 11 4  # the others light cyan on red
expect_cell_colours 1 30 15 4   # the name line: white on red

send_keys Enter
wait_for_text "${MAIN_MENU_ITEMS[0]}"
for i in 0 1 2 3 4; do
    screen_row $((10 + i)) | cut -c20- | grep -qF "${MAIN_MENU_ITEMS[$i]}" ||
        fail "row $((10 + i)) does not show '${MAIN_MENU_ITEMS[$i]}' from column 20"
done
expect_screen_shows "$NAME_LINE"
expect_cell_colours 10 20 4 7   # EDIT SQUADRON ROSTER highlighted
expect_cell_colours 11 20 14 4  # the other items yellow on red

send_escape                     # Esc chooses QUIT
wait_for_text "$SAVE_QUESTION"
screen_row 20 | cut -c10- | grep -qF "$SAVE_QUESTION" ||
    fail "the save question is not at column 10 of row 20"
send_keys N
expect_program_ended
expect_directory_unchanged

echo "-- squad4.sqm missing: the failure message stays after the program ends"
stop_session
make_squadron_dir
rm "$E2E_DIR/squad4.sqm" "$E2E_ORIGINAL/squad4.sqm"
start_shell
# The end marker is typed in two halves, so that only its output, not the
# command line, shows "ENDED ".
type_line "'$E2E_VORDALIN'; echo \"END\"\"ED \$?\""
wait_for_text "ENDED "
expect_screen_shows "ENDED 0"
expect_screen_shows "SOME OF YOUR MiG-29 SQUAD FILES ARE MISSING or"
expect_screen_shows "you have not created any squadrons yet!"
screen_text | grep -q "^SOME OF YOUR MiG-29 SQUAD FILES ARE MISSING or" ||
    fail "the first line of the message does not start in column 1"
screen_text | grep -q "^you have not created any squadrons yet!" ||
    fail "the second line of the message does not start in column 1"
expect_directory_unchanged

finish
