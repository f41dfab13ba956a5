#!/usr/bin/env bash
# Control characters in the texts of the printed reports: none can be typed
# into a name (Esc cancels the entry, control and cursor keys type nothing), a
# name and a callsign holding form feed, line feed,
# carriage return and 127 from a damaged squadron file, and 127 in the
# squadron's name. The duty roster and the inventory each print as one page
# of 66 lines with no control byte but the line feeds (the characters as
# blanks), and a save keeps every byte of the texts as stored.
source "$(dirname "$0")/lib.sh" "$@"

FILE=squad0.sqm                           # the first squadron listed, Vordal Kestrels

# Stops the test unless the printout holds $1 lines and no control byte
# other than its line feeds.
expect_page_without_control_bytes() {
    local lines controls
    lines=$(printed_line_feeds)
    expect_equal "the line feeds of the page" "$1" "$lines"
    controls=$(tr -d '\n\040-\176\200-\377' <"$E2E_PRINTER" | wc -c)
    expect_equal "the control bytes on the page besides its line feeds" 0 "$controls"
}

make_squadron_dir
# Slots 20 and 21 are serving and off the browser's first screen.
poke_bytes $FILE "$(entry_offset 20 2)" 70 79 82 77 12 70 69 69 68 0                # FORM^LFEED
poke_bytes $FILE "$(entry_offset 20 18)" 76 73 78 69 10 70 69 69 68 0               # LINE^JFEED
poke_bytes $FILE "$(entry_offset 21 2)" 67 82 13 88 127 0                           # CR^MX^?
poke_bytes $FILE "$(entry_offset 21 18)" 27 91 50 74 0                              # ^[[2J
name_offset=$(read_unsigned sqdnames.stm 4)                                         # name 2: Vordal Kestrels
poke_bytes sqdnames.stm $((name_offset + 7)) 127                         # Vordal ^?estrels
keep_as_original
start_program
choose_squadron 0
take_snapshot $FILE

echo "-- no control character is typed into a name: Esc cancels, Ctrl-A and Left type nothing"
open_roster_browser
move_roster_cursor 3 0
send_keys Enter
wait_for_row_text 25 "TYPE NEW VALUE, HIT <ENTER> WHEN COMPLETE"
send_text "ESC"
send_escape
wait_for_row_text 25 "TAB OR CURSOR CONTROL TO MOVE"
send_keys Enter
wait_for_row_text 25 "TYPE NEW VALUE, HIT <ENTER> WHEN COMPLETE"
send_text "ESC"
send_keys C-a Left
send_text "X"
send_keys Enter
wait_for_row_text 25 "TAB OR CURSOR CONTROL TO MOVE"
send_escape
wait_for_roster_menu

echo "-- the duty roster: 66 lines, the control characters as blanks"
reset_printer
run_menu_operation 8 6                    # Print Duty Roster
wait_for_printout
expect_page_without_control_bytes 66
expect_duty_roster_printed control-characters
send_escape
wait_for_main_menu

echo "-- the inventory: 66 lines, 127 in the squadron name as a blank"
reset_printer
choose_menu_item 1
wait_for_supply_menu
run_menu_operation 5 3                    # PRINT INVENTORY
wait_for_printout
expect_page_without_control_bytes 66
expect_inventory_printed control-characters
send_escape
wait_for_main_menu

echo "-- a save keeps the bytes of the texts"
save_changes
expect_changes_since_snapshot $FILE "$(entry_offset 3 2)-$(entry_offset 3 17)"
expect_equal "the typed name" "ESCX" "$(entry_name "$E2E_DIR/$FILE" 3)"
quit_answering N
expect_only_save_regions_changed 0

finish
