#!/usr/bin/env bash
# Squadron files that do not load or cannot be saved: empty squadron files, a
# campaign file shorter than its inventory block, a squadron file that cannot
# be written, and a squadron file removed between load and save. Each: the
# message, no crash, the screens still answer keys, the roster browser and
# both printouts work, a file that did not load is never written, and the
# other file of the squadron is still saved.
source "$(dirname "$0")/lib.sh" "$@"

LOAD_SQUAD_ERROR="ERROR IN LOADING SQUAD!!!!!!!"
LOAD_CAMPAIGN_ERROR="ERROR LOADING CAMPAIGN FILE!!!!"
SAVE_SQUAD_ERROR="ERROR IN SAVING SQUAD!!!!!!!"
SAVE_CAMPAIGN_ERROR="ERROR SAVING CAMPAIGN FILE!!!!"

# From the main menu: SAVE CHANGES, answering the message $1 with a key.
save_changes_reporting() {
    send_repeated Tab 3
    wait_for_highlight 13 20
    send_keys Enter
    acknowledge_message "$1"
    wait_for_main_menu
}

echo "-- empty squad1.sqm and squad3.sqm: slots not in use"
make_squadron_dir
truncate_file squad1.sqm 0
truncate_file squad3.sqm 0
keep_as_original
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
# Three slots are listed: 0, the empty slot 1 (with no name) and 2.
wait_for_row_text 12 "Vordal Kestrels"
wait_for_row_text 14 "Nine Bells Flight"
expect_equal "the empty slot's name" "" "$(screen_row 13 | sed 's/ *$//')"
screen_shows "Granite Herons" && fail "the empty squad3.sqm is listed"
wait_for_highlight 12 20
send_keys Tab                             # the empty slot 1
send_keys Enter
acknowledge_message "$LOAD_SQUAD_ERROR"
wait_for_main_menu
expect_menu_answers 5
visit_roster_and_printouts                # nothing of a roster was loaded
head -66 "$E2E_PRINTER" >"$E2E_TMP/duty-roster"
tail -n +67 "$E2E_PRINTER" >"$E2E_TMP/inventory"
mv "$E2E_TMP/duty-roster" "$E2E_PRINTER"
expect_duty_roster_printed nothing-loaded     # leaving the browser counted 30 serving
mv "$E2E_TMP/inventory" "$E2E_PRINTER"
expect_inventory_printed demo-squadron1-unnamed
save_changes_reporting "$SAVE_SQUAD_ERROR"
expect_directory_unchanged                # the campaign file saved unchanged, the empty file not written
quit_answering N
expect_directory_unchanged

echo "-- empty squad0.sqm: no squadron in use, the failure message"
stop_session
make_squadron_dir
truncate_file squad0.sqm 0
keep_as_original
start_program
expect_program_ended
wait_for_text "you have not created any squadrons yet!"
expect_directory_unchanged

echo "-- squad0.cmm shorter than 11717 bytes"
stop_session
make_squadron_dir
truncate_file squad0.cmm 11716
keep_as_original
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
wait_for_highlight 11 20
send_keys Enter
acknowledge_message "$LOAD_CAMPAIGN_ERROR"
wait_for_main_menu
expect_menu_answers 5
choose_menu_item 1
wait_for_supply_menu
choose_item 5 1                           # EDIT INVENTORY: nothing was loaded
wait_for_row_text 3 "# of MiG-29 Fulcrums: 00 "
wait_for_row_text 19 "FUEL REMAINING: 0  "
send_escape
wait_for_supply_menu
send_escape
wait_for_main_menu
choose_menu_item 0
wait_for_roster_menu
run_menu_operation 8 1                    # Auto Unfatigue: the squadron file still saves
send_escape
wait_for_main_menu
visit_roster_and_printouts
tail -n +67 "$E2E_PRINTER" >"$E2E_TMP/inventory"
mv "$E2E_TMP/inventory" "$E2E_PRINTER"
expect_inventory_printed nothing-loaded
save_changes_reporting "$SAVE_CAMPAIGN_ERROR"
expect_file_unchanged squad0.cmm
mapfile -t ranges < <(entry_ranges 37)
expect_changes_only_inside squad0.sqm "${ranges[@]}"
expect_equal "the saved fatigue" "$(printf '100 %.0s' $(seq 30) | sed 's/ $//')" "$(entry_values squad0.sqm 37)"
quit_answering N
expect_only_save_regions_changed 0
expect_file_unchanged squad0.cmm

echo "-- squad0.sqm cannot be written"
stop_session
make_squadron_dir
if [ "$(id -u)" != 0 ]; then
    chmod 444 "$E2E_DIR/squad0.sqm"
else
    # Root writes through chmod 444; an immutable file stops it.
    e2e_require chattr
    chattr +i "$E2E_DIR/squad0.sqm" ||
        abort "as root, squad0.sqm must be made immutable (chattr +i), which the file system of $E2E_TMP refuses; set TMPDIR to a directory on one that allows it"
fi
start_program
choose_squadron 0
choose_menu_item 1
wait_for_supply_menu
run_menu_operation 5 2                # FUEL REQUISITION
send_escape
wait_for_main_menu
visit_roster_and_printouts
save_changes_reporting "$SAVE_SQUAD_ERROR"
expect_file_unchanged squad0.sqm
expect_changes_only_inside squad0.cmm 11710-11713
expect_equal "the fuel saved all the same" 450000 "$(read_unsigned squad0.cmm 11710 4)"
expect_menu_answers 5
choose_item 5 4                       # QUIT, Y: the same message, then the main menu again
wait_for_text "$SAVE_QUESTION"
send_keys Y
acknowledge_message "$SAVE_SQUAD_ERROR"
wait_for_main_menu
expect_program_running
quit_answering N                      # N leaves
expect_only_save_regions_changed 0
expect_file_unchanged squad0.sqm
if [ "$(id -u)" = 0 ]; then chattr -i "$E2E_DIR/squad0.sqm"; else chmod 644 "$E2E_DIR/squad0.sqm"; fi

echo "-- squad1.sqm removed between load and save"
stop_session
make_squadron_dir
start_program
choose_squadron 1
rm "$E2E_DIR/squad1.sqm"
choose_menu_item 1
wait_for_supply_menu
run_menu_operation 5 2                    # FUEL REQUISITION
send_escape
wait_for_main_menu
visit_roster_and_printouts
save_changes_reporting "$SAVE_SQUAD_ERROR"
[ -e "$E2E_DIR/squad1.sqm" ] && fail "the save created squad1.sqm"
expect_changes_only_inside squad1.cmm 11710-11713
expect_equal "the fuel saved all the same" 450000 "$(read_unsigned squad1.cmm 11710 4)"
expect_menu_answers 5
quit_answering N
[ -e "$E2E_DIR/squad1.sqm" ] && fail "squad1.sqm has been created"
for name in $(ls "$E2E_ORIGINAL"); do
    case $name in squad1.sqm | squad1.cmm) ;; *) expect_file_unchanged "$name" ;; esac
done

finish
