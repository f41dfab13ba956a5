#!/usr/bin/env bash
# Names outside any one code page, under Wine: the squadron directory named in
# Cyrillic on the command line, a fatigue edit saved there, and the duty
# roster printed to a file named in Cyrillic: the files are byte for byte
# what the Linux build saves and prints for the same keys. Started in that
# directory without an argument, it finds the squadrons there too.
source "$(dirname "$0")/wine_lib.sh" "$@"

# The names reach Wine as UTF-8, and the helpers quote them as they are.
export LC_ALL=C.UTF-8

DIRECTORY_NAME="эскадрилья"
PRINTER_NAME="отчёт.prn"
SLOT=3       # a serving pilot of the first squadron (squad0.sqm)
FATIGUE=7    # the FAT field

E2E_DIR="$E2E_TMP/$DIRECTORY_NAME"
E2E_PRINTER_VALUE="$PRINTER_NAME"     # relative: in the starting directory, $E2E_TMP

edit_fatigue_print_and_save() {
    rm -f "$E2E_TMP/$PRINTER_NAME"
    start_program_in "$E2E_TMP" "$DIRECTORY_NAME"
    choose_squadron 0
    open_roster_browser
    edit_roster_field $SLOT $FATIGUE 20
    leave_roster_browser_for_main_menu
    print_duty_roster_from_main_menu
    save_changes
    quit_answering N
    stop_session
}

make_squadron_dir
offset=$(entry_offset $SLOT 37)

use_linux_build
edit_fatigue_print_and_save
[ -s "$E2E_TMP/$PRINTER_NAME" ] || abort "the Linux build printed nothing to $PRINTER_NAME"
rm -rf "$E2E_TMP/linux-result"
cp -a "$E2E_DIR" "$E2E_TMP/linux-result"
cp "$E2E_TMP/$PRINTER_NAME" "$E2E_TMP/linux.prn"

rm -rf "$E2E_DIR"
mkdir -p "$E2E_DIR"
cp -a "$E2E_ORIGINAL/." "$E2E_DIR/"
use_windows_build
edit_fatigue_print_and_save

expect_equal "the fatigue byte" 20 "$(read_unsigned squad0.sqm "$offset")"
for name in $(ls "$E2E_TMP/linux-result") $(ls "$E2E_DIR"); do
    cmp -s "$E2E_TMP/linux-result/$name" "$E2E_DIR/$name" ||
        fail "$name is not byte for byte what the Linux build saved"
done
[ -f "$E2E_TMP/$PRINTER_NAME" ] || fail "nothing was printed to $PRINTER_NAME"
cmp -s "$E2E_TMP/linux.prn" "$E2E_TMP/$PRINTER_NAME" || fail "the page differs from the Linux build's"
unset E2E_PRINTER_VALUE

echo "-- started in the directory named in Cyrillic, without an argument"
make_squadron_dir
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:" 30
wait_for_row_text 11 "Vordal Kestrels"
send_keys Enter
wait_for_main_menu
quit_answering N
expect_directory_unchanged

finish
