#!/usr/bin/env bash
# Nothing the program opens can hang it: a FIFO as the printer with no
# reader, a |command that never reads, and FIFOs named like each kind of data
# file. The program answers keys within seconds and the edits made before are
# still saved by a later save.
source "$(dirname "$0")/lib.sh" "$@"

PRINTER_MESSAGE="ERROR PRINTING REPORT!!!!"
COMMAND_PID="$E2E_TMP/command.pid"

# Stops the command of a |command printer, which would otherwise outlive the test.
stop_printer_command() {
    [ -f "$COMMAND_PID" ] && kill "$(cat "$COMMAND_PID")" 2>/dev/null
    rm -f "$COMMAND_PID"
}
trap 'stop_printer_command; e2e_cleanup' EXIT

# From the main menu: FULL RESUPPLY, then PRINT INVENTORY to a destination
# that never takes it: the message comes within seconds, one key ends it, the
# supply menu answers, and SAVE CHANGES still stores the resupply.
print_to_a_destination_that_never_takes_it() {
    start_program
    choose_squadron 0
    choose_menu_item 1
    wait_for_supply_menu
    send_keys Enter                   # FULL RESUPPLY
    wait_for_supply_menu
    choose_item 5 3                   # PRINT INVENTORY
    wait_for_text "$PRINTER_MESSAGE"
    expect_program_running
    send_keys Space
    wait_for_supply_menu
    expect_menu_answers 5
    send_escape
    wait_for_main_menu
    save_changes
    quit_answering N
    expect_equal "the aircraft after the resupply" 18 "$(read_unsigned squad0.cmm 11716)"
    expect_only_save_regions_changed 0
}

echo "-- a FIFO with no reader as the printer"
make_squadron_dir
mkfifo "$E2E_TMP/printer.fifo"
E2E_PRINTER_VALUE="$E2E_TMP/printer.fifo"
print_to_a_destination_that_never_takes_it

echo "-- a |command that never reads and never ends"
stop_session
make_squadron_dir
E2E_PRINTER_VALUE="|echo \$\$ >'$COMMAND_PID'; exec sleep 100000"
print_to_a_destination_that_never_takes_it
[ -f "$COMMAND_PID" ] || fail "the printer command did not run"
stop_printer_command
unset E2E_PRINTER_VALUE

echo "-- FIFOs named like the squadron files and the name file: missing, the program ends"
for name in squad0.sqm squad4.sqm sqdnames.stm; do
    stop_session
    make_squadron_dir
    rm "$E2E_DIR/$name" "$E2E_ORIGINAL/$name"
    mkfifo "$E2E_DIR/$name"
    start_program
    wait_for_text "you have not created any squadrons yet!"
    expect_program_ended
    [ -p "$E2E_DIR/$name" ] || fail "$name is no longer the FIFO"
done

echo "-- a FIFO named like the chosen squadron's campaign file"
stop_session
make_squadron_dir
rm "$E2E_DIR/squad1.cmm" "$E2E_ORIGINAL/squad1.cmm"
mkfifo "$E2E_DIR/squad1.cmm"
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
choose_menu_item 1
acknowledge_message "ERROR LOADING CAMPAIGN FILE!!!!"
wait_for_main_menu
choose_menu_item 0
wait_for_roster_menu
run_menu_operation 8 2                # Auto Perfect
send_escape
wait_for_main_menu
send_repeated Tab 3
wait_for_highlight 13 20
send_keys Enter                       # SAVE CHANGES
acknowledge_message "ERROR SAVING CAMPAIGN FILE!!!!"
wait_for_main_menu
quit_answering N
expect_changes_only_inside squad1.sqm 61-2040 2701-2702
cmp -s "$E2E_ORIGINAL/squad1.sqm" "$E2E_DIR/squad1.sqm" && fail "the roster was not saved"
[ -p "$E2E_DIR/squad1.cmm" ] || fail "squad1.cmm is no longer the FIFO"

finish
