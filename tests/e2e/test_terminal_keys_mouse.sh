#!/usr/bin/env bash
# Keys and the mouse as a real terminal sends them: Alt keys (Esc and the key
# at once) do nothing in the chooser, the main menu and a command menu;
# Ctrl-S and Ctrl-Q are keys, not flow control; SGR mouse reports move the
# highlight and choose in the menus, move the cursor and edit in the roster
# browser and the kills and medals screen, and do nothing outside items or
# while a line is typed; a refused count shows the kept value alone; a stop and
# continue from outside and a resize end in the whole screen.
source "$(dirname "$0")/lib.sh" "$@"

# SGR mouse reports: ESC [ < button ; column ; row M (press), m (release).
click() {
    send_text "$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' "$1" "$2" "$1" "$2")"
}
right_click() { send_text "$(printf '\033[<2;%d;%dM\033[<2;%d;%dm' "$1" "$2" "$1" "$2")"; }
wheel_down() { send_text "$(printf '\033[<65;%d;%dM' "$1" "$2")"; }
wheel_up() { send_text "$(printf '\033[<64;%d;%dM' "$1" "$2")"; }

# Waits long enough for the program to have acted on what was sent.
settle() { sleep 0.3; }

expect_highlight_only_at() {
    local what=$1 row=$2 first=$3 last=$4 r bg
    for ((r = first; r <= last; r++)); do
        read -r _ bg _ <<<"$(cell_colours "$r" 20)"
        if [ "$r" = "$row" ]; then
            [ "$bg" = "$(e2e_terminal_colour 7)" ] || fail "$what: row $r is not highlighted"
        else
            [ "$bg" = "$(e2e_terminal_colour 7)" ] && fail "$what: row $r is highlighted"
        fi
    done
    return 0
}

expect_program_running() {
    program_ended && abort "the program has ended"
    return 0
}

make_squadron_dir
KEPT_MEDALS=$(read_unsigned squad1.sqm "$(entry_offset 0 52)")
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
wait_for_highlight 11 20

echo "-- Alt keys do nothing in the chooser"
# Esc Esc is two Escs, which load the last squadron: Alt+Esc is sent in the
# form of the keyboard enhancement protocol.
for key in M-n M-y M-q M-x M-1 M-Enter; do send_keys "$key"; done
send_text "$(printf '\033[27;3u')"
settle
expect_screen_shows "CHOOSE A SQUADRON TO LOAD:"
expect_highlight_only_at "the chooser after Alt keys" 11 11 14
send_keys Down
wait_for_highlight 12 20

echo "-- clicks and the wheel in the chooser"
click 5 5                                 # outside every item
right_click 25 13                         # another button
settle
expect_highlight_only_at "the chooser after clicks outside" 12 11 14
click 25 13
wait_for_highlight 13 20
expect_highlight_only_at "the chooser after a click" 13 11 14
wheel_down 25 13
wait_for_highlight 14 20
wheel_up 25 13
wheel_up 25 13
wait_for_highlight 12 20
click 22 12                               # the highlighted item: chosen, as Enter
wait_for_main_menu

echo "-- Alt keys, Ctrl-S and Ctrl-Q do nothing in the main menu"
for key in M-n M-y M-q M-s M-c M-e C-s; do send_keys "$key"; done
settle
expect_program_running
expect_screen_shows "${MAIN_MENU_ITEMS[4]}"
expect_highlight_only_at "the main menu after Alt keys" 10 10 14
send_keys Tab                             # answered at once: Ctrl-S froze nothing
wait_for_highlight 11 20
send_keys C-q BSpace
wait_for_highlight 10 20

echo "-- clicks in the main menu and a command menu"
click 30 13
wait_for_highlight 13 20
expect_highlight_only_at "the main menu after a click" 13 10 14
click 21 10
wait_for_highlight 10 20
click 21 10                               # EDIT SQUADRON ROSTER chosen
wait_for_roster_menu
for key in M-d M-a M-p M-x; do send_keys "$key"; done
settle
expect_screen_shows "FLIGHT DUTY ROSTER CONTROL"
expect_highlight_only_at "the roster menu after Alt keys" 7 7 14
wheel_down 30 7
wheel_down 30 7
wait_for_highlight 9 20
click 30 7
wait_for_highlight 7 20
click 30 7                                # Detailed Roster Edit
wait_for_row_text 25 "TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU"
wait_for_highlight 3 1

echo "-- clicks in the roster browser"
click 18 5                                # slot 2, the callsign
wait_for_highlight 5 15
click 78 24                               # below the roster: nothing
settle
wait_for_highlight 5 15
wheel_down 18 5
wait_for_highlight 6 15
click 18 6                                # the field under the cursor: edited, as Enter
wait_for_row_text 25 "ENTER"
click 2 10                                # while a line is typed: nothing
send_text "ZED"
send_keys Enter
wait_for_row_text 25 "TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU"
wait_for_highlight 6 15
expect_equal "the callsign typed after a click" "ZED" "$(screen_row 6 | cut -c15-17)"

echo "-- a refused count on the kills and medals screen shows the kept value alone"
click 60 3                                # slot 0, the M column
wait_for_highlight 3 60
send_keys Enter
wait_for_text "CONFIRMED KILLS:"
wait_for_highlight 3 16
for typed in 255 abc; do
    send_keys Enter
    send_text "$typed"
    send_keys Enter
    settle
    wait_for_highlight 3 16
    expect_equal "the Medal of Honor count after $typed was refused" "$(printf '%-4s' "$KEPT_MEDALS")" \
        "$(screen_row 3 | cut -c16-19)"
done
click 5 4                                 # the next medal's label
wait_for_highlight 4 16
send_escape
wait_for_row_text 25 "TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU"
send_escape
wait_for_roster_menu
send_escape
wait_for_main_menu

echo "-- stopped and continued from outside, the program answers again on the same screen"
before=$(screen_colours)
program_pid=$(pgrep -P "$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_pid}')")
[ -n "$program_pid" ] || abort "the program's process is not found"
kill -STOP "$program_pid"
sleep 0.2
kill -CONT "$program_pid"
send_keys Tab
wait_for_highlight 11 20
send_keys BSpace
wait_for_highlight 10 20
expect_equal "the screen after a stop and continue" "$before" "$(screen_colours)"

echo "-- a resize ends in the whole screen"
e2e_tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
wait_for_text "Please make this window larger."
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
tries=200
while ((tries-- > 0)); do
    [ "$(screen_colours)" = "$before" ] && break
    sleep 0.05
done
[ "$(screen_colours)" = "$before" ] || {
    fail "the screen after the resize differs from the one before"
    diff <(echo "$before" | cat -v) <(screen_colours | cat -v) | head -10 >&2
}
send_keys Tab
wait_for_highlight 11 20

send_keys BSpace
wait_for_highlight 10 20
quit_answering N
expect_directory_unchanged
finish
