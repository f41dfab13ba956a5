#!/usr/bin/env bash
# SAVE CHANGES without any edit, then QUIT and N: every file is byte for byte
# as it was.
source "$(dirname "$0")/lib.sh" "$@"

make_squadron_dir
start_program
choose_squadron 2
save_changes
quit_answering N
expect_directory_unchanged

# The same with the first squadron and a Y to the question: two saves in a row
# still change nothing.
stop_session
make_squadron_dir
start_program
choose_squadron 0
save_changes
quit_answering Y
expect_directory_unchanged

finish
