#!/usr/bin/env bash
# A damaged sqdnames.stm: the name of the first squadron starts past the end
# of the file, and the fourth squadron's name is the file's last, with no NUL
# before the end. The chooser lists both (one empty) and still answers keys;
# each squadron loads, its roster browser and printouts work with the name as
# read, and saves write nothing outside the squadron's regions.
source "$(dirname "$0")/lib.sh" "$@"

echo "-- sqdnames.stm: a name offset past its end, a name without its NUL"
make_squadron_dir
# Name 2 (squad0.sqm) starts past the end of the file; name 3 (squad3.sqm) is
# the file's last name, whose closing NUL is cut off.
last_name_offset=$(read_unsigned sqdnames.stm 12)
poke_bytes sqdnames.stm 4 250
poke_bytes sqdnames.stm 6 "$last_name_offset"
truncate_file sqdnames.stm $(($(stat -c %s "$E2E_DIR/sqdnames.stm") - 1))
[ "$(stat -c %s "$E2E_DIR/sqdnames.stm")" -lt 250 ] || abort "offset 250 is not past the end of sqdnames.stm"
keep_as_original
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
wait_for_row_text 14 "Old Quarry Ravens"
expect_equal "the first squadron's name" "" "$(screen_row 11 | sed 's/ *$//')"
send_keys Tab                             # the chooser answers keys
wait_for_highlight 12 20
send_keys Tab
wait_for_highlight 13 20
send_keys BSpace
wait_for_highlight 12 20
send_keys BSpace                          # back to the first, empty, name
send_keys Enter
wait_for_main_menu
visit_roster_and_printouts
printed_line 1 | grep -qx "  Squadron Duty Roster for  Squadron" ||
    fail "the duty roster heading with an empty name is '$(printed_line 1)'"
expect_printed_date "$(printed_line 67)" "     INVENTORY FOR  SQUADRON DATE"
save_changes
expect_only_save_regions_changed 0
choose_item 5 2                           # CHANGE SQUADRONS
wait_for_text "$SAVE_QUESTION"
send_keys N
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
wait_for_row_text 14 "Old Quarry Ravens"
send_escape                               # the last listed: the name without its NUL
wait_for_main_menu
visit_roster_and_printouts
printed_line 1 | grep -qx "  Squadron Duty Roster for Old Quarry Ravens Squadron" ||
    fail "the duty roster heading is '$(printed_line 1)'"
expect_printed_date "$(printed_line 67)" "     INVENTORY FOR Old Quarry Ravens SQUADRON DATE"
quit_answering Y
expect_only_save_regions_changed 3

finish
