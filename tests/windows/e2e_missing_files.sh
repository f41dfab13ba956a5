#!/usr/bin/env bash
# vordalin.exe under Wine in a directory without squad4.sqm: the failure
# message is left in the console after the program ends, with status 0, as
# the Linux build does, and nothing is written.
source "$(dirname "$0")/wine_lib.sh" "$@"

make_squadron_dir
rm "$E2E_DIR/squad4.sqm" "$E2E_ORIGINAL/squad4.sqm"
start_program
expect_program_ended_with 0
# Wine's console in a terminal does not draw the user's screen again when
# the program's screen is given back, so the message's lines are looked for
# wherever they landed.
wait_for_text "SOME OF YOUR MiG-29 SQUAD FILES ARE MISSING or"
wait_for_text "you have not created any squadrons yet!"
expect_directory_unchanged

echo "-- an empty directory ends the same way"
stop_session
rm -f "$E2E_DIR"/* "$E2E_ORIGINAL"/*
start_program
expect_program_ended_with 0
wait_for_text "you have not created any squadrons yet!"
expect_directory_unchanged

finish
