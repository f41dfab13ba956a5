#!/usr/bin/env bash
# vordalin.exe under Wine: Alt keys (letters, digits, punctuation, cursor
# and function keys, Backspace, Enter) do nothing in the chooser, the main
# menu and a command menu (they are extended keys there, as on the PC and
# on Unix: Alt+Enter chooses nothing); and Ctrl-C after an edit ends the
# program with nothing written.
source "$(dirname "$0")/wine_lib.sh" "$@"

ALT_KEYS=(M-n M-y M-q M-x M-1 M-0 M-, M-Up M-Down M-BSpace M-Enter M-F1)

# Sends every Alt key and checks that the screen stayed as it was.
expect_alt_keys_ignored() {
    local where=$1 before after key
    before=$(screen_text)
    for key in "${ALT_KEYS[@]}"; do send_keys "$key"; done
    sleep 0.5
    expect_program_running
    after=$(screen_text)
    [ "$after" = "$before" ] ||
        fail "an Alt key changed the screen in $where: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]')"
}

make_squadron_dir
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:" 30
wait_for_highlight 11 20
expect_alt_keys_ignored "the chooser"
wait_for_highlight 11 20
send_keys Enter                 # the first squadron, still highlighted
wait_for_main_menu
expect_alt_keys_ignored "the main menu"
wait_for_highlight 10 20
send_keys Enter
wait_for_roster_menu
expect_alt_keys_ignored "the roster menu"
wait_for_highlight 7 20

echo "-- Ctrl-C after an edit: the program ends, nothing is saved"
run_menu_operation 8 1          # Auto Unfatigue
send_keys C-c
# 0xC000013A, the status of a Windows program ended by Ctrl-C; Wine's exit
# status keeps its low byte.
expect_program_ended_with 58
expect_directory_unchanged

finish
