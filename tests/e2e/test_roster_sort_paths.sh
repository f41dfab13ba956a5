#!/usr/bin/env bash
# The sort menu, reached from the first screen: each of the five sorts, saved,
# orders the serving slots within rank by its key and leaves the lost slots
# behind them untouched; its Exit item and Esc leave the order as it was.
source "$(dirname "$0")/lib.sh" "$@"

FILE=squad3.sqm              # the fourth squadron listed, with 8 lost pilots

make_squadron_dir
COUNT=$(read_int16 $FILE 2701)
[ "$COUNT" -lt 30 ] || abort "the demo squadron has no lost pilots"
row_columns() { screen_row "$1" | cut -c"$2"; }

start_program
choose_squadron 3
take_snapshot $FILE

echo "-- the five sorts, then Exit and Esc in the sort menu"
# The serving entries after a sort are those before it, in another order.
expect_serving_permuted() {
    local report
    report=$(python3 - "$(snapshot_path $FILE)" "$E2E_DIR/$FILE" "$COUNT" <<'EOF'
import sys
before, after = (open(p, 'rb').read() for p in sys.argv[1:3])
count = int(sys.argv[3])
entries = lambda d: sorted(d[61 + 66 * k:61 + 66 * (k + 1)] for k in range(count))
if entries(before) != entries(after):
    print("the serving entries are not those of before the sort")
EOF
)
    [ -z "$report" ] || fail "$report"
}
open_sort_menu() {
    choose_menu_item 0                    # EDIT SQUADRON ROSTER
    wait_for_roster_menu
    choose_item 8 5                       # Sort Squadron Roster
    wait_for_text "FLIGHT DUTY ROSTER SORT"
    wait_for_highlight 9 20
}
sort_keys=(alphabet fatigue missions kills skills)
for k in 0 1 2 3 4; do
    open_sort_menu
    [ "$k" -ne 0 ] || {
        screen_row 6 | grep -q "^NOTE: ALL LISTINGS SORTED BY RANK AS WELL" ||
            fail "row 6 does not start with the sort note"
        expect_equal "row 9" "${SORT_MENU_ITEMS[0]}" "$(row_columns 9 20-47)"
    }
    choose_item 6 "$k"
    wait_for_roster_menu
    send_escape
    wait_for_main_menu
    save_and_check 3
    expect_changes_since_snapshot $FILE "61-$(($(entry_offset "$COUNT" 0) - 1))"
    expect_serving_permuted
    report=$(python3 "$E2E_LIB_DIR/roster_order.py" "$E2E_DIR/$FILE" "$COUNT" "${sort_keys[$k]}")
    [ -z "$report" ] || fail "after '${SORT_MENU_ITEMS[$k]}': $(echo "$report" | head -3)"
    expect_equal "the count after a sort" "$COUNT" "$(read_int16 $FILE 2701)"
    take_snapshot $FILE
done
# Leaving the sort menu by its Exit item and by Esc: the order stays that of
# the last sort.
choose_menu_item 0
wait_for_roster_menu
choose_item 8 5
wait_for_text "FLIGHT DUTY ROSTER SORT"
wait_for_highlight 9 20
choose_item 6 5                           # Exit
wait_for_roster_menu
choose_item 8 5
wait_for_text "FLIGHT DUTY ROSTER SORT"
wait_for_highlight 9 20
send_escape                               # Esc chooses Exit
wait_for_roster_menu
send_escape
wait_for_main_menu
save_and_check 3
expect_unchanged_since_snapshot $FILE

echo "-- QUIT without saving again"
quit_answering N
expect_only_save_regions_changed 3

finish
