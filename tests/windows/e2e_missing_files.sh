#!/usr/bin/env bash
# vordalin.exe under Wine in a directory without squad4.sqm: the failure
# message is left in the console after the program ends, with status 0, as
# the Linux build does, and nothing is written.
source "$(dirname "$0")/wine_lib.sh" "$@"

make_squadron_dir
rm "$E2E_DIR/squad4.sqm" "$E2E_ORIGINAL/squad4.sqm"
start_program
expect_program_ended_with 0
expect_left_in_terminal "SOME OF YOUR MiG-29 SQUAD FILES ARE MISSING or"
expect_left_in_terminal "you have not created any squadrons yet!"
expect_directory_unchanged

echo "-- an empty directory ends the same way"
stop_session
rm -f "$E2E_DIR"/* "$E2E_ORIGINAL"/*
start_program
expect_program_ended_with 0
expect_left_in_terminal "SOME OF YOUR MiG-29 SQUAD FILES ARE MISSING or"
expect_left_in_terminal "you have not created any squadrons yet!"
expect_directory_unchanged

finish
