#!/usr/bin/env bash
# The program as the Linux archive holds it, in tmux on the demo squadrons:
# the chooser lists them, a squadron loads into the main menu, and QUIT
# without saving leaves every file as it was.
#
#   program_from_tarball.sh <the archive's vordalin> <make_demo_squadrons> <version>
version=${3:?usage: $0 <vordalin> <make_demo_squadrons> <version>}
source "$(dirname "$0")/../e2e/lib.sh" "$@"

make_squadron_dir
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
expect_screen_shows "VORDALIN version $version"
screen_row 11 | cut -c20- | grep -q "^Vordal Kestrels" || fail "the chooser does not list 'Vordal Kestrels' on row 11"
expect_cell_colours 11 20 4 7   # the first squadron highlighted: red on light grey
choose_squadron 0
wait_for_main_menu
quit_answering N
expect_directory_unchanged
finish
