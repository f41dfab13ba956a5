#!/usr/bin/env bash
# FULL RESUPPLY, saved: the campaign file changes only in the count bytes of
# its inventory block, with the standard load, ECM and ordnance slots 12-15
# included although no screen shows them.
source "$(dirname "$0")/lib.sh" "$@"

make_squadron_dir
start_program
choose_squadron 1                 # the second squadron listed: squad1.sqm and squad1.cmm
choose_menu_item 1                # EDIT SUPPLY INVENTORY
wait_for_text "SUPPLY REQUISITION & INVENTORY CONTROL"
send_keys Enter                   # FULL RESUPPLY
# The menu looks the same after the resupply; the form shows that it happened.
choose_menu_item 1                # EDIT INVENTORY
wait_for_text "SUPPLY STATUS"
wait_for_row_text 3 "# of MiG-29 Fulcrums: 18"
expect_screen_shows "FUEL REMAINING: 450000"
expect_screen_shows "(EQUIV. 64 MiG-29s)"
screen_row 17 | grep -qF "CHAFF: 05880   FLARES: 05880" || fail "row 17 does not show the chaff and flares of the standard load"
send_escape                       # leave the form
wait_for_text "SUPPLY REQUISITION & INVENTORY CONTROL"
send_escape                       # EXIT
wait_for_main_menu
save_changes
quit_answering N

# Only the count byte of each ordnance slot may change; the byte carried
# beside it stays.
ranges=(11668-11671 11704-11713 11716)
for t in $(seq 0 15); do ranges+=($((11672 + 2 * t))); done
expect_changes_only_inside squad1.cmm "${ranges[@]}"
for name in $(ls "$E2E_ORIGINAL"); do
    [ "$name" = squad1.cmm ] || expect_file_unchanged "$name"
done

expect_equal "the cannon shells" 99400 "$(read_unsigned squad1.cmm 11668 4)"
counts=(250 192 175 150 20 142 250 200 175 150 250 192 100 100 100 100)
for t in $(seq 0 15); do
    expect_equal "the count of ordnance slot $t" "${counts[$t]}" "$(read_unsigned squad1.cmm $((11672 + 2 * t)))"
done
expect_equal "the flares" 5880 "$(read_unsigned squad1.cmm 11704 2)"
expect_equal "the chaff" 5880 "$(read_unsigned squad1.cmm 11706 2)"
expect_equal "the ECM" 50 "$(read_unsigned squad1.cmm 11708 2)"
expect_equal "the fuel" 450000 "$(read_unsigned squad1.cmm 11710 4)"
expect_equal "the aircraft" 18 "$(read_unsigned squad1.cmm 11716)"

finish
