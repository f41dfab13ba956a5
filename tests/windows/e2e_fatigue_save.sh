#!/usr/bin/env bash
# One pilot's fatigue set to 20 and saved, the same keys given to the Linux
# build and to vordalin.exe under Wine, each on a fresh copy of the same demo
# squadrons: the two directories are byte for byte the same afterwards, and
# the save changed the fatigue byte. Then the same save where squad0.sqm is a
# symbolic link: the link stays, its target takes the save.
source "$(dirname "$0")/wine_lib.sh" "$@"

SLOT=3       # a serving pilot of the first squadron (squad0.sqm)
FATIGUE=7    # the FAT field

edit_fatigue_and_save() {
    start_program
    choose_squadron 0
    open_roster_browser
    edit_roster_field $SLOT $FATIGUE 20
    screen_row $((SLOT + 3)) | cut -c56-59 | grep -qx '20% ' ||
        fail "the FAT column shows '$(screen_row $((SLOT + 3)) | cut -c56-59)', not '20% '"
    leave_roster_browser_for_main_menu
    save_changes
    quit_answering N
    stop_session
}

make_squadron_dir
offset=$(entry_offset $SLOT 37)
[ "$(read_unsigned squad0.sqm "$offset")" != 20 ] || abort "the demo pilot already has fatigue 20"

use_linux_build
edit_fatigue_and_save
rm -rf "$E2E_TMP/linux-result"
cp -a "$E2E_DIR" "$E2E_TMP/linux-result"

rm -rf "$E2E_DIR"
mkdir -p "$E2E_DIR"
cp -a "$E2E_ORIGINAL/." "$E2E_DIR/"
use_windows_build
edit_fatigue_and_save

expect_equal "the fatigue byte" 20 "$(read_unsigned squad0.sqm "$offset")"
expect_equal "the changed offsets of squad0.sqm" "$offset" "$(changed_offsets squad0.sqm | tr '\n' ' ' | sed 's/ $//')"
for name in $(ls "$E2E_TMP/linux-result") $(ls "$E2E_DIR"); do
    cmp -s "$E2E_TMP/linux-result/$name" "$E2E_DIR/$name" ||
        fail "$name is not byte for byte what the Linux build saved"
done

echo "-- squad0.sqm a symbolic link: the link stays and its target is saved"
make_squadron_dir
mkdir -p "$E2E_TMP/elsewhere"
mv "$E2E_DIR/squad0.sqm" "$E2E_TMP/elsewhere/roster.sqm"
ln -s "$E2E_TMP/elsewhere/roster.sqm" "$E2E_DIR/squad0.sqm"
edit_fatigue_and_save
[ -L "$E2E_DIR/squad0.sqm" ] || fail "squad0.sqm is no longer a symbolic link"
cmp -s "$E2E_TMP/elsewhere/roster.sqm" "$E2E_TMP/linux-result/squad0.sqm" ||
    fail "the link's target is not what the Linux build saved"
expect_equal "the files beside the target" "roster.sqm" "$(ls "$E2E_TMP/elsewhere")"

finish
