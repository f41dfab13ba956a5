#!/usr/bin/env bash
# vordalin.exe under Wine: the squadron chooser on the demo squadrons, the same
# screen as the Linux build's, on to the main menu and out without saving;
# and started without a console, one line on standard error and status 1.
source "$(dirname "$0")/wine_lib.sh" "$@"

SQUADRONS=("Vordal Kestrels" "Ember Lanterns" "Nine Bells Flight" "Granite Herons")

echo "-- the chooser, as the Linux build shows it"
make_squadron_dir
use_linux_build
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
wait_for_row_text 14 "${SQUADRONS[3]}"
linux_chooser=$(screen_text)
stop_session

use_windows_build
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:" 30
wait_for_row_text 14 "${SQUADRONS[3]}"
for i in 0 1 2 3; do
    screen_row $((11 + i)) | cut -c20- | grep -q "^${SQUADRONS[$i]}" ||
        fail "row $((11 + i)) does not list '${SQUADRONS[$i]}' from column 20"
done
[ "$(screen_text)" = "$linux_chooser" ] ||
    fail "the chooser differs from the Linux build's: $(diff <(echo "$linux_chooser") <(screen_text) | head -6)"
expect_cell_colours 11 20 4 7   # the first squadron highlighted: red on light grey
expect_cell_colours 12 20 11 4  # the others light cyan on red
expect_cell_colours 1 30 15 4   # the name line: white on red

echo "-- Tab and Enter to the main menu, Esc and N to leave"
send_keys Tab
wait_for_highlight 12 20
send_keys Enter
wait_for_main_menu
expect_cell_colours 11 20 14 4  # the other items yellow on red
send_escape
wait_for_text "$SAVE_QUESTION"
send_keys N
expect_program_ended_with 0
expect_directory_unchanged

echo "-- no console: input and output redirected"
(cd "$E2E_DIR" && "$E2E_WINDOWS_VORDALIN" </dev/null >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr")
status=$?
expect_equal "the exit status without a console" 1 "$status"
expect_equal "standard error without a console" "vordalin: standard input and output must be a console" \
    "$(tr -d '\r' <"$E2E_TMP/stderr")"
[ ! -s "$E2E_TMP/stdout" ] || fail "the program wrote to standard output without a console"
expect_directory_unchanged

finish
