#!/usr/bin/env bash
# Suspend and resume, and the keys that end the program: in a shell, Ctrl-Z
# gives the terminal back as it was (modes, mouse reports off) and `fg` brings
# back the same screen, cell for cell in text and colours, in a menu and in
# the line editor; Ctrl-\ and Ctrl-C end the program like a signal, with the
# terminal's settings as they were and no core file left behind.
source "$(dirname "$0")/lib.sh" "$@"

# The pane's mouse reporting: "standard sgr" flags, 1 when on.
mouse_flags() { e2e_tmux display-message -p -t "$E2E_SESSION" '#{mouse_standard_flag} #{mouse_sgr_flag}'; }

# The screen with its colours, to compare before and after.
screen_with_colours() { screen_colours; }

# Types a command whose output ends with a marker, and waits for the marker.
run_in_shell() {
    local marker="done-$RANDOM"
    type_line "$1; echo $marker"
    wait_for_row_marker "$marker"
}
wait_for_row_marker() {
    local tries=200
    while ((tries-- > 0)); do
        screen_text | grep -q -- "^$1 *$" && return 0
        sleep 0.05
    done
    abort "the shell never printed '$1'"
}

# Ctrl-Z, a check that the shell has the terminal with its own settings, then fg.
suspend_and_resume() {
    local what=$1 before after
    before=$(screen_with_colours)
    send_keys C-z
    # The full-screen mode goes off just before the program stops; what is
    # typed from then on is the shell's.
    local tries=200
    while ((tries-- > 0)); do
        [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{alternate_on}')" = 0 ] && break
        sleep 0.05
    done
    [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{alternate_on}')" = 0 ] ||
        abort "$what: after Ctrl-Z the full-screen mode is still on"
    run_in_shell "jobs"
    expect_screen_shows "Stopped"
    expect_equal "$what: mouse reporting while stopped" "0 0" "$(mouse_flags)"
    run_in_shell "stty -g >'$E2E_TMP/modes-stopped'"
    cmp -s "$E2E_TMP/modes-before" "$E2E_TMP/modes-stopped" ||
        fail "$what: stty -g while stopped differs from before the start"
    type_line "fg"
    tries=200
    while ((tries-- > 0)); do
        after=$(screen_with_colours)
        [ "$after" = "$before" ] && break
        sleep 0.05
    done
    [ "$after" = "$before" ] || {
        fail "$what: the screen after fg differs from the one before Ctrl-Z"
        diff <(echo "$before" | cat -v) <(echo "$after" | cat -v) | head -10 >&2
    }
    expect_equal "$what: mouse reporting after fg" "1 1" "$(mouse_flags)"
    expect_equal "$what: the full-screen mode after fg" 1 "$(e2e_tmux display -p -t "$E2E_SESSION" '#{alternate_on}')"
}

# The program started from the shell as a user does, alone on its line (an
# interactive shell goes on to the next command of a line as soon as the
# program stops, and drops the rest of the line when Ctrl-C ends it).
run_program_line() {
    type_line "$1 '$E2E_VORDALIN'"
    wait_for_text "CHOOSE A SQUADRON TO LOAD:"
}

# Once the shell has the terminal again: the program's exit status on the
# screen ("ENDED n") and the terminal's settings in modes-after.
after_program() {
    local tries=200
    while ((tries-- > 0)); do
        [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_current_command}')" = bash ] && break
        sleep 0.05
    done
    run_in_shell "echo \"END\"\"ED \$?\"; stty -g >'$E2E_TMP/modes-after'"
}

# From the main menu: QUIT, N, and the program ended with status 0.
quit_to_the_shell() {
    choose_menu_item 4
    wait_for_text "$SAVE_QUESTION"
    send_keys N
    after_program
    expect_screen_shows "ENDED 0"
}

make_squadron_dir
start_shell
run_in_shell "stty -g >'$E2E_TMP/modes-before'"

echo "-- Ctrl-Z and fg in a menu, then in the line editor"
run_program_line ""
choose_squadron 1
expect_equal "mouse reporting while running" "1 1" "$(mouse_flags)"
send_keys Tab
wait_for_highlight 11 20
suspend_and_resume "main menu"
# The menu still answers after the resume.
send_keys Tab
wait_for_highlight 12 20
send_keys BSpace BSpace
wait_for_highlight 10 20

open_roster_browser
move_roster_cursor 0 1
send_keys Enter                    # the callsign in the line editor
wait_for_row_text 25 "ENTER"
send_text "ACE"
sleep 0.3
suspend_and_resume "line editor"
send_text "X"
sleep 0.3
screen_shows "ACEX" || fail "the line editor lost its text over the suspension"
send_keys Enter
wait_for_row_text 25 "TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU"
send_escape
wait_for_roster_menu
send_escape
wait_for_main_menu
quit_to_the_shell
cmp -s "$E2E_TMP/modes-before" "$E2E_TMP/modes-after" || fail "the terminal's settings changed after the program"
expect_equal "mouse reporting after the end" "0 0" "$(mouse_flags)"
expect_directory_unchanged

echo "-- Ctrl-Z while the printer waits for its command stops the program at once"
# The command says when it has started and then waits for a go; the program
# waits for it to end, for at most a few seconds. Ctrl-Z in that wait must
# stop the program then, not after the printer has given up: with the go given
# while the program is stopped and then fg, the report is delivered.
printer_started="$E2E_TMP/printer-started"
printer_go="$E2E_TMP/printer-go"
run_in_shell "clear"
run_program_line "VORDALIN_PRINTER='|touch $printer_started; while [ ! -f $printer_go ]; do sleep 0.02; done; cat >$E2E_PRINTER'"
choose_squadron 1
reset_printer
choose_menu_item 0
wait_for_roster_menu
choose_item 8 6                     # Print Duty Roster
tries=200
while ((tries-- > 0)) && [ ! -f "$printer_started" ]; do sleep 0.05; done
[ -f "$printer_started" ] || abort "the printer command never started"
send_keys C-z
tries=200
while ((tries-- > 0)); do
    [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{alternate_on}')" = 0 ] && break
    sleep 0.05
done
run_in_shell "jobs"
expect_screen_shows "Stopped"
touch "$printer_go"
type_line "fg"
wait_for_printout
wait_for_roster_menu
screen_shows "ERROR PRINTING REPORT" && fail "Ctrl-Z in the printer's wait: the printer gave up before the stop"
send_escape
wait_for_main_menu
quit_to_the_shell

for key in 'C-\' C-c; do
    echo "-- $key ends the program as its signal does"
    [ "$key" = C-c ] && status=130 || status=131
    run_in_shell "clear"
    run_program_line ""
    send_keys "$key"
    after_program
    expect_screen_shows "ENDED $status"
    cmp -s "$E2E_TMP/modes-before" "$E2E_TMP/modes-after" || fail "$key: the terminal's settings changed"
    [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{alternate_on}')" = 0 ] || fail "$key: the full-screen mode is still on"
    expect_equal "$key: mouse reporting after the end" "0 0" "$(mouse_flags)"
    expect_directory_unchanged
done

echo "-- VORDALIN_MOUSE=0 leaves the mouse to the terminal"
run_in_shell "clear"
run_program_line "VORDALIN_MOUSE=0"
expect_equal "mouse reporting with VORDALIN_MOUSE=0" "0 0" "$(mouse_flags)"
send_escape
wait_for_main_menu
quit_to_the_shell

finish
