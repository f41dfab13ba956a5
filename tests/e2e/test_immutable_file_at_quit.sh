#!/usr/bin/env bash
# A save at QUIT that cannot write the squadron file (made immutable with
# chattr +i) reports it and returns to the main menu with the edits, instead
# of ending; once the file may be written again, SAVE CHANGES stores them.
source "$(dirname "$0")/lib.sh" "$@"

needs_root "making a squadron file immutable (chattr +i)"
e2e_require chattr
make_squadron_dir
if ! chattr +i "$E2E_DIR/sqdnames.stm" 2>/dev/null; then
    echo "not run: the file system of $E2E_TMP keeps no immutable files"
    exit 77
fi
chattr -i "$E2E_DIR/sqdnames.stm"

start_program
choose_squadron 0
open_roster_browser
edit_roster_field 0 0 "KEPT"
send_escape
wait_for_roster_menu
send_escape
wait_for_main_menu
chattr +i "$E2E_DIR/squad0.sqm"
choose_menu_item 4
wait_for_text "$SAVE_QUESTION"
send_keys Y
acknowledge_message "ERROR IN SAVING SQUAD!!!!!!!"
wait_for_main_menu
expect_program_running
expect_directory_unchanged

echo "-- the file writable again: SAVE CHANGES stores the edit"
chattr -i "$E2E_DIR/squad0.sqm"
save_changes
expect_equal "the name saved" "KEPT" "$(entry_name "$E2E_DIR/squad0.sqm" 0)"
expect_backup_of squad0.sqm
quit_answering N
expect_equal "the exit status" 0 "$(cat "$E2E_STATUS_FILE")"

finish
