#!/usr/bin/env bash
# The wait at the end in a console of the program's own, as a double-click
# gives it (VORDALIN_PAUSE_AT_END=1 stands for the guess here): the message
# the program ends with stays, with a line saying a key closes the window,
# until a key is pressed; an ending without a message, after Esc and N, does
# not wait, nor does Ctrl-C. An error line names the directory in its own
# script.
source "$(dirname "$0")/wine_lib.sh" "$@"

export LC_ALL=C.UTF-8
CLOSING_PROMPT="Press any key to close this window."

# The prompt is shown and the program waits for the key; after it, status $1.
expect_wait_then_end_with() {
    expect_left_in_terminal "$CLOSING_PROMPT"
    program_ended && fail "the program ended without waiting for a key"
    send_keys x
    expect_program_ended_with "$1"
}

echo "-- the missing-files message waits for a key"
make_squadron_dir
rm "$E2E_DIR/squad4.sqm" "$E2E_ORIGINAL/squad4.sqm"
start_program VORDALIN_PAUSE_AT_END=1
expect_left_in_terminal "you have not created any squadrons yet!" 30
expect_wait_then_end_with 0
expect_directory_unchanged
stop_session

echo "-- a directory that does not exist: the error line, in Cyrillic, waits too"
E2E_PROGRAM_SETTINGS=(VORDALIN_PAUSE_AT_END=1)
start_program_in "$E2E_TMP" "нет-такой"
E2E_PROGRAM_SETTINGS=()
expect_left_in_terminal "vordalin: нет-такой: No such file or directory" 30
expect_wait_then_end_with 1
stop_session

echo "-- Esc and N leave no message: nothing waits"
make_squadron_dir
start_program VORDALIN_PAUSE_AT_END=1
choose_squadron 0
send_escape
wait_for_text "$SAVE_QUESTION"
send_keys N
expect_program_ended_with 0
screen_text | grep -qF "$CLOSING_PROMPT" && fail "the program asked for a key after a plain quit"
expect_directory_unchanged
stop_session

echo "-- Ctrl-C ends the program at once"
start_program VORDALIN_PAUSE_AT_END=1
choose_squadron 0
send_keys C-c
expect_program_ended_with 58    # 0xC000013A, its low byte as Wine's exit status
screen_text | grep -qF "$CLOSING_PROMPT" && fail "the program asked for a key after Ctrl-C"
expect_directory_unchanged

finish
