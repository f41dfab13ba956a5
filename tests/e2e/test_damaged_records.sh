#!/usr/bin/env bash
# Damaged squadron files that still load: a serving count of 500, and a
# pilot with rank byte 9 and status byte 200 (the damaged name file has
# test_damaged_names.sh). Each: no crash, the screens still answer keys, the
# roster browser and both printouts work, and a save writes nothing outside
# the squadron's regions.
source "$(dirname "$0")/lib.sh" "$@"

echo "-- a serving count of 500 at offset 2701"
make_squadron_dir
COUNT=$(read_int16 squad0.sqm 2701)
poke_bytes squad0.sqm 2701 244 1
keep_as_original
start_program
choose_squadron 0
expect_menu_answers 5
reset_printer
choose_menu_item 0
wait_for_roster_menu
run_menu_operation 8 6                    # Print Duty Roster: all 30 slots as serving
wait_for_printout
expect_duty_roster_printed count-500
choose_item 8 5
wait_for_text "FLIGHT DUTY ROSTER SORT"
wait_for_highlight 9 20
choose_item 6 1                           # Sort by Fatigue, within the 30 slots
wait_for_roster_menu
send_escape
wait_for_main_menu
save_changes
expect_only_save_regions_changed 0
expect_equal "the count after a sort" 500 "$(read_int16 squad0.sqm 2701)"
report=$(python3 "$E2E_LIB_DIR/roster_order.py" "$E2E_DIR/squad0.sqm" 30 fatigue)
[ -z "$report" ] || fail "the sort with a count of 500: $(echo "$report" | head -3)"
visit_roster_and_printouts                # leaving the browser recounts: 500 becomes $COUNT
save_changes
expect_only_save_regions_changed 0
expect_equal "the count after the browser" "$COUNT" "$(read_int16 squad0.sqm 2701)"
expect_menu_answers 5
quit_answering N

echo "-- rank byte 9 and status byte 200 in slot 0"
stop_session
make_squadron_dir
poke_bytes squad0.sqm "$(entry_offset 0 1)" 9
poke_bytes squad0.sqm "$(entry_offset 0 38)" 200
keep_as_original
NAME=$(entry_name "$E2E_DIR/squad0.sqm" 0)
start_program
choose_squadron 0
open_roster_browser
wait_for_row_text 3 "$(printf '%-13.13s' "$NAME")"
expect_equal "the RANK field" "?     " "$(screen_row 3 | cut -c34-39)"
expect_equal "the STATUS field" "?      " "$(screen_row 3 | cut -c70-76)"
send_repeated Tab 8                       # the M column opens the kills and medals editor
wait_for_highlight 3 60
send_keys Enter
wait_for_text "CONFIRMED KILLS:"
wait_for_row_text 1 "PILOT: ? \`"
send_escape
wait_for_row_text 25 "TAB OR CURSOR CONTROL TO MOVE"
expect_program_running
send_escape                               # status 200 is not serving: recount and re-sort
wait_for_roster_menu
expect_menu_answers 8
send_escape
wait_for_main_menu
save_changes
expect_only_save_regions_changed 0
expect_equal "the count" $((COUNT - 1)) "$(read_int16 squad0.sqm 2701)"
slot=$(for k in $(seq 0 29); do [ "$(entry_name "$E2E_DIR/squad0.sqm" "$k")" = "$NAME" ] && echo "$k"; done)
[ -n "$slot" ] || abort "the damaged pilot is no longer in the roster"
[ "$slot" -ge $((COUNT - 1)) ] || fail "the pilot with status 200 stands in serving slot $slot"
expect_equal "the saved rank byte" 9 "$(read_unsigned squad0.sqm "$(entry_offset "$slot" 1)")"
expect_equal "the saved status byte" 200 "$(read_unsigned squad0.sqm "$(entry_offset "$slot" 38)")"
visit_roster_and_printouts
head -66 "$E2E_PRINTER" >"$E2E_TMP/duty-roster"
grep -q "^$(printf '%-12.12s' "$NAME") .* ?      .* ?         " "$E2E_TMP/duty-roster" ||
    fail "the duty roster does not print '?' for the rank and the status of $NAME"
mv "$E2E_TMP/duty-roster" "$E2E_PRINTER"
expect_duty_roster_printed rank-9-status-200
quit_answering Y
expect_only_save_regions_changed 0

finish
