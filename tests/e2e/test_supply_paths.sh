#!/usr/bin/env bash
# The supply menu from the first screen (FULL RESUPPLY has its own test): EDIT
# INVENTORY with fields typed and saved, FUEL REQUISITION, PRINT INVENTORY
# and EXIT; after each save the campaign file changed only in the bytes of
# the fields that changed.
source "$(dirname "$0")/lib.sh" "$@"

FILE=squad2.cmm   # the third squadron listed, Nine Bells Flight (squad2.sqm and squad2.cmm)

make_squadron_dir
slot3_before=$(read_unsigned $FILE $((11672 + 2 * 3)))
start_program
choose_squadron 2
take_snapshot $FILE

echo "-- EDIT INVENTORY: aircraft, two ordnance slots, chaff, flares, shells, fuel"
choose_menu_item 1
wait_for_supply_menu
choose_item 5 1                           # EDIT INVENTORY
wait_for_text "SUPPLY STATUS"
screen_row 1 | cut -c35- | grep -q "^SUPPLY STATUS" || fail "the title is not at column 35 of row 1"
wait_for_row_text 3 "# of MiG-29 Fulcrums: $(printf '%02d' "$(read_unsigned $FILE 11716)")"
wait_for_highlight 3 23
expect_cell_colours 3 23 4 7              # the highlighted value: red on light grey
expect_cell_colours 3 1 14 4              # the label: yellow on red

# Types $1 into the highlighted field and waits until row $2 shows $3.
type_field() {
    send_keys Enter
    send_text "$1"
    send_keys Enter
    wait_for_row_text "$2" "$3"
}
type_field 12 3 "# of MiG-29 Fulcrums: 12 "
send_repeated Down 3                      # slot 2, R-27R ALAMO
wait_for_highlight 7 15
type_field 200 7 " R-27R ALAMO: 200  "
send_keys Down                            # slot 3: 256 is refused
wait_for_highlight 8 15
type_field 256 8 " AS-7 KERRY : $slot3_before  "
send_repeated Tab 9                       # chaff
wait_for_highlight 17 8
type_field 70000 17 "CHAFF: 04464 "
send_keys Tab                             # flares
wait_for_highlight 17 24
type_field 1234 17 "CHAFF: 04464   FLARES: 01234 "
send_keys Tab                             # cannon shells
wait_for_highlight 18 18
type_field 123456 18 "20mm Ammunition: 123456 "
send_keys Tab                             # fuel
wait_for_highlight 19 17
type_field 77000 19 "FUEL REMAINING: 77000  "
wait_for_row_text 19 "(EQUIV. 11 MiG-29s)"
send_keys Tab                             # past the fuel: back to the aircraft
wait_for_highlight 3 23
send_escape
wait_for_supply_menu
choose_item 5 4                           # EXIT
wait_for_main_menu
save_and_check 2
expect_changes_since_snapshot $FILE 11716 $((11672 + 2 * 2)) 11706-11707 11704-11705 11668-11671 11710-11713
expect_equal "the aircraft" 12 "$(read_unsigned $FILE 11716)"
expect_equal "ordnance slot 2" 200 "$(read_unsigned $FILE $((11672 + 2 * 2)))"
expect_equal "ordnance slot 3" "$slot3_before" "$(read_unsigned $FILE $((11672 + 2 * 3)))"
expect_equal "the chaff" 4464 "$(read_unsigned $FILE 11706 2)"
expect_equal "the flares" 1234 "$(read_unsigned $FILE 11704 2)"
expect_equal "the shells" 123456 "$(read_unsigned $FILE 11668 4)"
expect_equal "the fuel" 77000 "$(read_unsigned $FILE 11710 4)"
take_snapshot $FILE

echo "-- FUEL REQUISITION"
choose_menu_item 1
wait_for_supply_menu
run_menu_operation 5 2
choose_item 5 1                           # the form shows the new fuel
wait_for_row_text 19 "FUEL REMAINING: 450000  "
wait_for_row_text 19 "(EQUIV. 64 MiG-29s)"
wait_for_row_text 3 "# of MiG-29 Fulcrums: 12 "
send_escape
wait_for_supply_menu
send_escape                               # Esc chooses EXIT
wait_for_main_menu
save_and_check 2
expect_changes_since_snapshot $FILE 11710-11713
expect_equal "the fuel" 450000 "$(read_unsigned $FILE 11710 4)"
take_snapshot $FILE

echo "-- PRINT INVENTORY"
reset_printer
choose_menu_item 1
wait_for_supply_menu
run_menu_operation 5 3
wait_for_printout
send_escape
wait_for_main_menu
quit_answering Y
expect_inventory_printed after-supply-edits
[ "$(tr -cd '\r\f' <"$E2E_PRINTER" | wc -c)" = 0 ] || fail "the inventory holds a carriage return or form feed"
expect_unchanged_since_snapshot $FILE
expect_only_save_regions_changed 2
expect_file_unchanged squad2.sqm

finish
