#!/usr/bin/env bash
# vordalin.exe under Wine in a console of 24 rows: the roster browser without
# its lowest blank row, its 20 pilot rows and the prompt bar in the last row
# of the window, as the Linux build shows it. (Wine's console in a terminal
# does not follow the terminal's later resizes, so the notice of a smaller
# window is seen only in the Linux build's checks.)
source "$(dirname "$0")/wine_lib.sh" "$@"

BAR="TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU"

# Starts the build in use at 80x24 and opens the roster browser; prints its screen.
roster_browser_at_24_rows() {
    start_program
    wait_for_text "CHOOSE A SQUADRON TO LOAD:" 30
    send_keys Enter
    wait_for_text "${MAIN_MENU_ITEMS[0]}" 30
    send_keys Enter
    wait_for_text "FLIGHT DUTY ROSTER CONTROL" 30
    send_keys Enter
    wait_for_row_text 24 "$BAR" 30
    screen_text
}

echo "-- the roster browser at 80x24, as the Linux build shows it"
E2E_ROWS=24
make_squadron_dir
use_linux_build
linux_browser=$(roster_browser_at_24_rows)
stop_session
use_windows_build
windows_browser=$(roster_browser_at_24_rows)
expect_equal "the roster browser at 80x24 under Wine" "$linux_browser" "$windows_browser"
for row in $(seq 3 22); do
    screen_row "$row" | grep -q '^[A-Z][A-Z]* *[A-Z]' || fail "window row $row shows no pilot"
done

echo "-- out through the menus, nothing saved"
send_keys Escape
wait_for_text "FLIGHT DUTY ROSTER CONTROL" 30
send_keys Escape
wait_for_text "${MAIN_MENU_ITEMS[0]}" 30
choose_menu_item 4
wait_for_text "$SAVE_QUESTION" 30
send_keys N
expect_program_ended_with 0
expect_directory_unchanged

finish
