#!/usr/bin/env bash
# Every item of the roster menu but the sort (test_roster_sort_paths.sh),
# reached from the first screen by the keys a user presses, each checked on
# the screen and, after a save, in the squadron file: the detailed roster edit
# (name, rank, status, Page Down / Page Up, the kills and medals editor), the
# printed duty roster, Auto Unfatigue, Auto Perfect, Randomize All Pictures,
# Auto Restore to Active Duty and Exit.
source "$(dirname "$0")/lib.sh" "$@"

FILE=squad0.sqm              # the first squadron listed, Vordal Kestrels
BAR_ROSTER="TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU      "
BAR_FIELD="TYPE NEW VALUE, HIT <ENTER> WHEN COMPLETE                                  "
BAR_RANK="0) LIEUTENANT  1) CAPTAIN  2) MAJOR  3) LT COLONEL  4) COLONEL             "
BAR_STATUS="0)ACTIVE  1)FATIGUED  2)INJURED  3)KIA  4)MIA  5)POW  6)COURT-MARSHALLED   "
SHORT_RANK=(LT CAPT MAJOR LTC COL)
STATUS_NAME=(ACTIVE FATIGUED INJURED KIA MIA POW COURT)

make_squadron_dir
COUNT=$(read_int16 $FILE 2701)
[ "$COUNT" -lt 30 ] || abort "the demo squadron has no lost pilots"
rank_before=$(read_unsigned $FILE "$(entry_offset 1 1)")
new_rank=$(((rank_before + 1) % 5))
status_before=$(read_unsigned $FILE "$(entry_offset 2 38)")
[ "$status_before" -lt 3 ] || abort "slot 2 of the demo squadron is not serving"
new_status=$((status_before == 1 ? 2 : 1))      # another serving status: no re-sort
# A serving pilot in slots 3-19 without medals, for the kills and medals editor.
MEDAL_SLOT=$(python3 - "$E2E_DIR/$FILE" "$COUNT" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read()
for k in range(3, min(20, int(sys.argv[2]))):
    if sum(data[61 + 66 * k + 52:61 + 66 * k + 59]) == 0:
        print(k)
        break
EOF
)
[ -n "$MEDAL_SLOT" ] || abort "no serving pilot without medals in slots 3-19"

row_columns() { screen_row "$1" | cut -c"$2"; }

start_program
choose_squadron 0
take_snapshot $FILE

echo "-- detailed roster edit: name, rank, status, Page Down / Page Up, medals"
open_roster_browser
wait_for_row_text 1 "LAST NAME     CALLSIGN           RANK   #  --SKILLS--  FAT M -KILLS- STATUS PIC"
wait_for_row_text 2 "_______________________________________MSN_A-A_BMB_FLY_____?_A-A_A-G___________"
wait_for_highlight 3 1
name3=$(entry_name "$E2E_DIR/$FILE" 3)
wait_for_row_text 6 "$(printf '%-13.13s' "$name3")"
expect_cell_colours 25 1 0 4              # the prompt bar: black on red

send_keys Enter                           # LAST NAME of slot 0
wait_for_row_text 25 "$BAR_FIELD"
send_text "quillon bex"
send_keys Enter
wait_for_row_text 25 "$BAR_ROSTER"
expect_equal "the LAST NAME field of slot 0" "QUILLON BEX  " "$(row_columns 3 1-13)"

send_keys Down Tab Tab                    # RANK of slot 1
wait_for_highlight 4 34
send_keys Enter
wait_for_row_text 25 "$BAR_RANK"
expect_equal "row 25 while the rank is typed" "$BAR_RANK" "$(row_columns 25 1-75)"
send_text "$new_rank"
send_keys Enter
wait_for_row_text 25 "$BAR_ROSTER"
expect_equal "the RANK field of slot 1" "$(printf '%-5s' "${SHORT_RANK[$new_rank]}")" "$(row_columns 4 34-38)"

send_keys Down
send_repeated Tab 9                       # STATUS of slot 2
wait_for_highlight 5 70
send_keys Enter
wait_for_row_text 25 "$BAR_STATUS"
expect_equal "row 25 while the status is typed" "$BAR_STATUS" "$(row_columns 25 1-75)"
send_text "$new_status"
send_keys Enter
wait_for_row_text 25 "$BAR_ROSTER"
expect_equal "the STATUS field of slot 2" "$(printf '%-6.6s' "${STATUS_NAME[$new_status]}")" "$(row_columns 5 70-75)"

send_keys NPage                           # window 10-29, cursor on slot 10
wait_for_row_text 3 "$(printf '%-13.13s' "$(entry_name "$E2E_DIR/$FILE" 10)")"
wait_for_row_text 22 "$(printf '%-13.13s' "$(entry_name "$E2E_DIR/$FILE" 29)")"
wait_for_highlight 3 70
send_keys PPage                           # window 0-19, the cursor stays on slot 10
wait_for_row_text 3 "QUILLON BEX"
wait_for_highlight 13 70

if [ "$MEDAL_SLOT" -ge 10 ]; then send_repeated Down $((MEDAL_SLOT - 10)); else send_repeated Up $((10 - MEDAL_SLOT)); fi
send_repeated BSpace 3                    # the M column
wait_for_highlight $((MEDAL_SLOT + 3)) 60
expect_equal "the M column before" "N" "$(row_columns $((MEDAL_SLOT + 3)) 60)"
send_keys Enter
wait_for_text "CONFIRMED KILLS:"
wait_for_row_text 1 "PILOT: "
wait_for_highlight 3 16                   # the Medal of Honor count
send_keys Enter
send_text 3
send_keys Enter
wait_for_row_text 3 "Medal of Honor:3 "
send_escape                               # back to the browser, redrawn whole
wait_for_row_text 25 "$BAR_ROSTER"
wait_for_row_text $((MEDAL_SLOT + 3)) "$(printf '%-13.13s' "$(entry_name "$E2E_DIR/$FILE" "$MEDAL_SLOT")")"
wait_for_highlight $((MEDAL_SLOT + 3)) 60
expect_equal "the M column after" "Y" "$(row_columns $((MEDAL_SLOT + 3)) 60)"

send_escape                               # leave the browser: the count is unchanged
wait_for_roster_menu
send_escape                               # Exit
wait_for_main_menu
save_and_check 0
expect_changes_since_snapshot $FILE "$(entry_offset 0 2)-$(entry_offset 0 13)" "$(entry_offset 1 1)" \
    "$(entry_offset 2 38)" "$(entry_offset "$MEDAL_SLOT" 52)"
expect_equal "the saved name" "QUILLON BEX" "$(entry_name "$E2E_DIR/$FILE" 0)"
expect_equal "the saved rank" "$new_rank" "$(read_unsigned $FILE "$(entry_offset 1 1)")"
expect_equal "the saved status" "$new_status" "$(read_unsigned $FILE "$(entry_offset 2 38)")"
expect_equal "the saved Medal of Honor count" 3 "$(read_unsigned $FILE "$(entry_offset "$MEDAL_SLOT" 52)")"
take_snapshot $FILE

echo "-- Print Duty Roster"
reset_printer
choose_menu_item 0
wait_for_roster_menu
run_menu_operation 8 6
wait_for_printout
expect_duty_roster_printed after-roster-edits
grep -qx "                   PERSONNEL S.O.L." "$E2E_PRINTER" || fail "the duty roster has no S.O.L. section"

echo "-- Auto Unfatigue"
run_menu_operation 8 1
send_escape
wait_for_main_menu
save_and_check 0
mapfile -t ranges < <(entry_ranges 37)
expect_changes_since_snapshot $FILE "${ranges[@]}"
expect_equal "the fatigue of the 30 slots" "$(printf '100 %.0s' $(seq 30) | sed 's/ $//')" "$(entry_values $FILE 37)"
take_snapshot $FILE

echo "-- Auto Perfect"
choose_menu_item 0
wait_for_roster_menu
run_menu_operation 8 2
send_escape
wait_for_main_menu
save_and_check 0
mapfile -t ranges < <(entry_ranges 34-37)
expect_changes_since_snapshot $FILE "${ranges[@]}"
for byte in 34 35 36 37; do
    expect_equal "entry byte $byte of the 30 slots" "$(printf '100 %.0s' $(seq 30) | sed 's/ $//')" \
        "$(entry_values $FILE $byte)"
done
take_snapshot $FILE

echo "-- Randomize All Pictures"
choose_menu_item 0
wait_for_roster_menu
run_menu_operation 8 4
send_escape
wait_for_main_menu
save_and_check 0
mapfile -t ranges < <(entry_ranges 0)
expect_changes_since_snapshot $FILE "${ranges[@]}"
pictures=$(entry_values $FILE 0)
expect_equal "the number of distinct pictures" 30 "$(tr ' ' '\n' <<<"$pictures" | sort -u | wc -l)"
for picture in $pictures; do
    [ "$picture" -le 50 ] || fail "picture number $picture is above 50"
done
take_snapshot $FILE

echo "-- Auto Restore to Active Duty, then the duty roster without S.O.L."
choose_menu_item 0
wait_for_roster_menu
run_menu_operation 8 3
reset_printer
run_menu_operation 8 6
wait_for_printout
send_escape
wait_for_main_menu
save_and_check 0
mapfile -t ranges < <(entry_ranges 38)
expect_changes_since_snapshot $FILE "${ranges[@]}" 2701-2702
expect_equal "the statuses of the 30 slots" "$(printf '0 %.0s' $(seq 30) | sed 's/ $//')" "$(entry_values $FILE 38)"
expect_equal "the count at 2701" 30 "$(read_int16 $FILE 2701)"
expect_duty_roster_printed after-restore-to-active-duty
grep -q "PERSONNEL S.O.L." "$E2E_PRINTER" && fail "the duty roster after Auto Restore has an S.O.L. section"

echo "-- Exit by its item, then QUIT"
choose_menu_item 0
wait_for_roster_menu
choose_item 8 7                           # Exit
wait_for_main_menu
quit_answering N
expect_only_save_regions_changed 0

finish
