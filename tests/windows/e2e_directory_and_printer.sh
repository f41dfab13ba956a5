#!/usr/bin/env bash
# vordalin.exe under Wine started from another directory with the squadron
# directory as its argument: the duty roster printed by default lands in
# vordalin.prn in the starting directory, byte for byte the page the Linux
# build prints for the same keys; a |command runs through the Windows shell
# in the starting directory. (What a command receives is checked by the unit
# tests: Wine's commands that read their input page it when a console is
# there.)
source "$(dirname "$0")/wine_lib.sh" "$@"

START="$E2E_TMP/start"

print_duty_roster_from_start() {
    rm -rf "$START"
    mkdir -p "$START"
    start_program_in "$START" ../squadrons
    choose_squadron 3
    print_duty_roster_from_main_menu
    quit_answering N
    stop_session
}

make_squadron_dir
E2E_PRINTER_VALUE=""                  # the default, vordalin.prn
use_linux_build
print_duty_roster_from_start
[ -f "$START/vordalin.prn" ] || abort "the Linux build printed no vordalin.prn"
cp "$START/vordalin.prn" "$E2E_TMP/linux.prn"

use_windows_build
print_duty_roster_from_start
[ -f "$START/vordalin.prn" ] || fail "the report is not in the starting directory"
cmp -s "$E2E_TMP/linux.prn" "$START/vordalin.prn" ||
    fail "the page differs from the Linux build's: $(cmp "$E2E_TMP/linux.prn" "$START/vordalin.prn" 2>&1 | head -1)"
expect_directory_unchanged

echo "-- a |command through the Windows shell, in the starting directory"
mkdir -p "$START"
E2E_PRINTER_VALUE="|cd > piped.prn"   # the shell's current directory
start_program_in "$START" ../squadrons
choose_squadron 0
choose_menu_item 1
wait_for_supply_menu
run_menu_operation 5 3                # PRINT INVENTORY
send_escape
wait_for_main_menu
quit_answering N
[ -s "$START/piped.prn" ] || fail "the |command did not run in the starting directory"
expect_equal "the |command's directory" "Z:${START//\//\\}" "$(tr -d '\r\n' <"$START/piped.prn")"
expect_directory_unchanged
unset E2E_PRINTER_VALUE

finish
