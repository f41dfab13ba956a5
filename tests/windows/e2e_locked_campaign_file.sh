#!/usr/bin/env bash
# A save while another program holds the campaign file open without sharing
# it (share mode 0, a helper built with the same cross compiler): the campaign
# file's error is reported, the roster is still saved, the campaign file is
# untouched, and both backups hold the files as they were before the save.
source "$(dirname "$0")/wine_lib.sh" "$@"

holder=${E2E_WINDOWS_HELPERS:?run by run_tests.sh, which names the helpers\' directory}/hold_file_unshared.exe
[ -f "$holder" ] || abort "$holder is missing"

make_squadron_dir
start_program
choose_squadron 0
open_roster_browser
edit_roster_field 0 0 "HELD"
leave_roster_browser_for_main_menu

# The helper runs in the squadron directory, so Wine is given relative names;
# under the same Wine server as the program (which keeps the share modes),
# and, as the program's wrapper does, without TMPDIR.
rm -f "$E2E_TMP/held.ready" "$E2E_TMP/held.stop"
(cd "$E2E_DIR" && exec env -u TMPDIR wine "$holder" squad0.cmm '..\held.ready' '..\held.stop') &
holder_pid=$!
tries=400
while ((tries-- > 0)) && [ ! -f "$E2E_TMP/held.ready" ]; do sleep 0.05; done
[ -f "$E2E_TMP/held.ready" ] || abort "the helper never held squad0.cmm"

send_repeated Tab 3
wait_for_highlight 13 20
send_keys Enter
acknowledge_message "ERROR SAVING CAMPAIGN FILE!!!!"
wait_for_main_menu
touch "$E2E_TMP/held.stop"
wait "$holder_pid" || fail "the helper ended with status $?"

expect_equal "the name saved" "HELD" "$(entry_name "$E2E_DIR/squad0.sqm" 0)"
expect_file_unchanged squad0.cmm
expect_backup_of squad0.sqm
expect_backup_of squad0.cmm
quit_answering N

finish
