#!/usr/bin/env bash
# Detailed roster edit: a serving pilot set to KIA. On leaving the browser the
# roster is re-sorted, serving pilots first; after the save the squadron file
# holds the new order and the new count at offset 2701.
source "$(dirname "$0")/lib.sh" "$@"

SLOT=2       # a serving pilot of the first squadron (squad0.sqm)
STATUS=11    # the STATUS field

make_squadron_dir
count_before=$(read_int16 squad0.sqm 2701)
[ "$(read_unsigned squad0.sqm "$(entry_offset $SLOT 38)")" -lt 3 ] || abort "the demo pilot is not serving"

start_program
choose_squadron 0
open_roster_browser
move_roster_cursor $SLOT $STATUS
send_keys Enter
wait_for_row_text 25 "0)ACTIVE  1)FATIGUED  2)INJURED  3)KIA  4)MIA  5)POW  6)COURT-MARSHALLED"
send_text 3
send_keys Enter
wait_for_row_text 25 "TAB OR CURSOR CONTROL TO MOVE"
screen_row $((SLOT + 3)) | cut -c70-76 | grep -qx 'KIA    ' ||
    fail "the STATUS column of the pilot's row shows '$(screen_row $((SLOT + 3)) | cut -c70-76)', not 'KIA'"

send_escape                       # leave the browser: recount and re-sort
wait_for_text "FLIGHT DUTY ROSTER CONTROL"
send_escape                       # Exit
wait_for_main_menu
save_changes
quit_answering N

expect_equal "the serving count at 2701" $((count_before - 1)) "$(read_int16 squad0.sqm 2701)"
expect_changes_only_inside squad0.sqm 61-2040 2701-2702
for name in $(ls "$E2E_ORIGINAL"); do
    [ "$name" = squad0.sqm ] || expect_file_unchanged "$name"
done

# The expected roster: the original entries with the pilot's status byte set
# to 3, put in order by the selection sort of the roster over all 30 slots,
# serving pilots before lost pilots, each group from the highest rank down.
report=$(python3 - "$E2E_ORIGINAL/squad0.sqm" "$E2E_DIR/squad0.sqm" $SLOT <<'PY'
import sys
before = open(sys.argv[1], 'rb').read()
after = open(sys.argv[2], 'rb').read()
slot = int(sys.argv[3])
entries = [bytearray(before[61 + 66 * k:61 + 66 * (k + 1)]) for k in range(30)]
entries[slot][38] = 3

def serving(e):
    return e[38] < 3

def before_in_order(p1, p2):
    if serving(p1) != serving(p2):
        return serving(p1)
    return p1[1] > p2[1]

for i in range(29):
    pick = i
    for j in range(i + 1, 30):
        if before_in_order(entries[j], entries[pick]):
            pick = j
    entries[i], entries[pick] = entries[pick], entries[i]

for k in range(30):
    actual = after[61 + 66 * k:61 + 66 * (k + 1)]
    if actual != bytes(entries[k]):
        name = bytes(entries[k][2:18]).split(b'\0')[0].decode()
        got = actual[2:18].split(b'\0')[0].decode()
        print(f"slot {k} holds {got}, expected {name}")
statuses = [after[61 + 66 * k + 38] for k in range(30)]
count = int.from_bytes(after[2701:2703], 'little', signed=True)
if any(s >= 3 for s in statuses[:count]) or any(s < 3 for s in statuses[count:]):
    print(f"statuses {statuses} do not split at {count}")
PY
)
[ -z "$report" ] || fail "the saved roster order is wrong: $(echo "$report" | head -5)"

finish
