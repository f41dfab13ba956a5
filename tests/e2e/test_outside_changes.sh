#!/usr/bin/env bash
# Another program writes the squadron's files while the program is open (the
# simulator flying a mission): a save asks before it overwrites that program's
# change in the roster, N leaves the squadron file as the other program left
# it, and the campaign file, which the user did not change, keeps the other
# program's fuel. Then two copies of the program on one squadron.
source "$(dirname "$0")/lib.sh" "$@"

QUESTION="squad0.sqm WAS CHANGED BY ANOTHER PROGRAM. OVERWRITE ITS CHANGES (Y/N)?"
KILLS=$(entry_offset 1 40)    # slot 1's class A fighter kills
FUEL=11710

# From the main menu: the name of slot $1 typed in the roster browser, back to the main menu.
rename_pilot() {
    open_roster_browser
    edit_roster_field "$1" 0 "$2"
    send_escape
    wait_for_roster_menu
    send_escape
    wait_for_main_menu
}

# From the main menu: SAVE CHANGES, up to the question about squad0.sqm.
save_until_the_question() {
    send_repeated Tab 3
    wait_for_highlight 13 20
    send_keys Enter
    wait_for_text "$QUESTION"
    expect_equal "the question's row" "         $QUESTION" "$(screen_row 20)"
}

echo "-- a start removes the temporary files of a copy killed mid-save, not a running one's"
make_squadron_dir
sh -c 'exit 0' &
ended=$!
wait "$ended"
dead="$E2E_DIR/.squad0.sqm.vordalin-tmp.$ended.0"
alive="$E2E_DIR/.squad0.cmm.vordalin-tmp.$$.0"
cp "$E2E_DIR/squad0.sqm" "$dead"
cp "$E2E_DIR/squad0.cmm" "$alive"
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
[ -e "$dead" ] && fail "the leftover of an ended process is still there"
[ -e "$alive" ] || fail "the temporary file of a running process was removed"
rm -f "$alive"

echo "-- the simulator changes both files; the user renames a pilot and saves"
choose_squadron 0
kills=$(read_unsigned squad0.sqm "$KILLS")
poke_bytes squad0.sqm "$KILLS" $((kills + 5))
poke_bytes squad0.cmm "$FUEL" 64 66 15 0           # 1000000
take_snapshot squad0.sqm
take_snapshot squad0.cmm
rename_pilot 0 "ACE"
save_until_the_question
send_keys N
wait_for_main_menu
expect_unchanged_since_snapshot squad0.sqm
expect_unchanged_since_snapshot squad0.cmm
expect_equal "the campaign file's fuel, the other program's" 1000000 "$(read_unsigned squad0.cmm "$FUEL" 4)"
echo "-- the question comes again, and Y saves the roster"
save_until_the_question
send_keys Y
wait_for_main_menu
expect_equal "the name saved" "ACE" "$(entry_name "$E2E_DIR/squad0.sqm" 0)"
expect_equal "the kills, as the user's roster has them" "$kills" "$(read_unsigned squad0.sqm "$KILLS")"
expect_equal "the fuel still the other program's" 1000000 "$(read_unsigned squad0.cmm "$FUEL" 4)"
expect_backup_of squad0.sqm
expect_backup_of squad0.cmm
# Saved: the saved roster is now what the next save compares with.
save_changes
screen_shows "$QUESTION" && fail "a save with nothing new asked again"
quit_answering N

echo "-- two copies of the program on the same squadron"
stop_session
make_squadron_dir
E2E_SESSION=first E2E_STATUS_FILE=$E2E_TMP/first-status start_program
E2E_SESSION=first choose_squadron 0
E2E_SESSION=second E2E_STATUS_FILE=$E2E_TMP/second-status start_program
E2E_SESSION=second choose_squadron 0
E2E_SESSION=first rename_pilot 0 "FIRST"
E2E_SESSION=first save_changes
take_snapshot squad0.sqm
E2E_SESSION=second rename_pilot 1 "SECOND"
E2E_SESSION=second save_until_the_question
E2E_SESSION=second send_keys N
E2E_SESSION=second wait_for_main_menu
expect_unchanged_since_snapshot squad0.sqm
expect_equal "the first copy's name" "FIRST" "$(entry_name "$E2E_DIR/squad0.sqm" 0)"
E2E_SESSION=second E2E_STATUS_FILE=$E2E_TMP/second-status quit_answering N
E2E_SESSION=first E2E_STATUS_FILE=$E2E_TMP/first-status quit_answering N
expect_unchanged_since_snapshot squad0.sqm

finish
