#!/usr/bin/env bash
# Detailed roster edit: one pilot's fatigue set to 20, saved; exactly that
# byte of the squadron file changes, and nothing else in the directory.
source "$(dirname "$0")/lib.sh" "$@"

SLOT=3       # a serving pilot of the first squadron (squad0.sqm)
FATIGUE=7    # the FAT field

make_squadron_dir
offset=$(entry_offset $SLOT 37)
before=$(read_unsigned squad0.sqm "$offset")
[ "$before" != 20 ] || abort "the demo pilot already has fatigue 20"

start_program
choose_squadron 0
open_roster_browser
edit_roster_field $SLOT $FATIGUE 20
screen_row $((SLOT + 3)) | cut -c56-59 | grep -qx '20% ' ||
    fail "the FAT column of the pilot's row shows '$(screen_row $((SLOT + 3)) | cut -c56-59)', not '20% '"

send_escape                       # leave the browser
wait_for_text "FLIGHT DUTY ROSTER CONTROL"
send_escape                       # Exit, the last item of the roster menu
wait_for_main_menu
save_changes
quit_answering N

expect_equal "the changed offsets of squad0.sqm" "$offset" "$(changed_offsets squad0.sqm | tr '\n' ' ' | sed 's/ $//')"
expect_equal "the fatigue byte" 20 "$(read_unsigned squad0.sqm "$offset")"
for name in $(ls "$E2E_ORIGINAL"); do
    [ "$name" = squad0.sqm ] || expect_file_unchanged "$name"
done

finish
