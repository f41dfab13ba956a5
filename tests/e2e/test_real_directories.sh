#!/usr/bin/env bash
# Squadron directories as players have them: file names in upper or mixed
# case, the directory given as the argument (reports still landing where the
# program was started), the backups a run leaves, and DIR arguments that
# cannot be used.
source "$(dirname "$0")/lib.sh" "$@"

SQUADRON_REGIONS=(61-2040 2701-2702)
CAMPAIGN_REGIONS=(11668-11713 11716)

# Renames every file of $E2E_DIR and $E2E_ORIGINAL by the sed expression $1.
rename_squadron_files() {
    local dir name
    for dir in "$E2E_DIR" "$E2E_ORIGINAL"; do
        for name in $(ls "$dir"); do mv "$dir/$name" "$dir/$(echo "$name" | sed "$1")"; done
    done
}

# After an edit and a save of the squadron whose files are $1 and $2: only
# their regions changed, each has its backup holding the original, and no
# other file (no other spelling of a name) was created or changed.
expect_saved_under_own_names() {
    local squadron=$1 campaign=$2 name
    expect_changes_only_inside "$squadron" "${SQUADRON_REGIONS[@]}"
    expect_changes_only_inside "$campaign" "${CAMPAIGN_REGIONS[@]}"
    cmp -s "$E2E_ORIGINAL/$squadron" "$E2E_DIR/$squadron" && fail "$squadron was not saved"
    cmp -s "$E2E_ORIGINAL/$campaign" "$E2E_DIR/$campaign" && fail "$campaign was not saved"
    expect_backup_of "$squadron"
    expect_backup_of "$campaign"
    for name in $(ls "$E2E_ORIGINAL"); do
        [ "$name" = "$squadron" ] || [ "$name" = "$campaign" ] || expect_file_unchanged "$name"
    done
    for name in $(ls "$E2E_DIR"); do
        [ -e "$E2E_ORIGINAL/$name" ] && continue
        case $name in "$squadron".bak | "$squadron".BAK | "$campaign".bak | "$campaign".BAK) ;;
            *) fail "$name has been created" ;; esac
    done
}

echo "-- upper-case names, as a DOS emulator leaves them"
make_squadron_dir --upper-case
[ -f "$E2E_DIR/SQUAD0.SQM" ] || abort "the generator made no upper-case names"
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
expect_screen_shows "Ember Lanterns"
choose_squadron 1
edit_roster_and_inventory
save_changes
quit_answering N
expect_saved_under_own_names SQUAD1.SQM SQUAD1.CMM
[ -f "$E2E_DIR/SQUAD1.SQM.BAK" ] || fail "the backup of SQUAD1.SQM is not SQUAD1.SQM.BAK"

echo "-- mixed-case names"
stop_session
make_squadron_dir
rename_squadron_files 's/^squad/Squad/; s/\.sqm$/.SQM/; s/^sqdnames/SqdNames/'
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
expect_screen_shows "Nine Bells Flight"
choose_squadron 2
edit_roster_and_inventory
save_changes
quit_answering Y
expect_saved_under_own_names Squad2.SQM Squad2.cmm
[ -f "$E2E_DIR/Squad2.SQM.bak" ] || fail "the backup of Squad2.SQM is not Squad2.SQM.bak"

echo "-- two saves in one run: the backups keep the files as they were before the first"
stop_session
make_squadron_dir
start_program
choose_squadron 0
edit_roster_and_inventory
save_changes
take_snapshot squad0.sqm
choose_menu_item 0
wait_for_roster_menu
run_menu_operation 8 4                # Randomize All Pictures
send_escape
wait_for_main_menu
save_changes
quit_answering N
cmp -s "$(snapshot_path squad0.sqm)" "$E2E_DIR/squad0.sqm" && fail "the second save did not change squad0.sqm"
expect_only_save_regions_changed 0
expect_backup_of squad0.sqm
expect_backup_of squad0.cmm

echo "-- a second run that changes only the roster backs up both files, as a pair"
stop_session
make_squadron_dir
start_program
choose_squadron 0
edit_roster_and_inventory
quit_answering Y
take_snapshot squad0.sqm
take_snapshot squad0.cmm
stop_session
start_program
choose_squadron 0
choose_menu_item 0
wait_for_roster_menu
run_menu_operation 8 4                # Randomize All Pictures
send_escape
wait_for_main_menu
quit_answering Y
cmp -s "$(snapshot_path squad0.sqm)" "$E2E_DIR/squad0.sqm.bak" ||
    fail "squad0.sqm.bak does not hold the roster as the second run found it"
expect_unchanged_since_snapshot squad0.cmm
cmp -s "$(snapshot_path squad0.cmm)" "$E2E_DIR/squad0.cmm.bak" ||
    fail "squad0.cmm.bak does not hold the inventory as the second run found it"

echo "-- vordalin DIR from another directory: reports land in the starting directory"
stop_session
make_squadron_dir
START="$E2E_TMP/start"
mkdir -p "$START"
E2E_PRINTER_VALUE=""                  # the default, vordalin.prn
start_program_in "$START" ../squadrons
choose_squadron 3
print_duty_roster_from_main_menu
quit_answering N
[ -f "$START/vordalin.prn" ] || fail "the report is not in the starting directory"
[ "$(tr -cd '\n' <"$START/vordalin.prn" | wc -c)" -eq 66 ] || fail "the report in the starting directory is not one page"
expect_directory_unchanged

echo "-- a relative VORDALIN_PRINTER and a |command run in the starting directory"
stop_session
mkdir -p "$START/reports"
E2E_PRINTER_VALUE="reports/duty.prn"
start_program_in "$START" "$E2E_DIR"
choose_squadron 0
print_duty_roster_from_main_menu
quit_answering N
[ -s "$START/reports/duty.prn" ] || fail "a relative VORDALIN_PRINTER is not taken from the starting directory"
stop_session
E2E_PRINTER_VALUE="|cat > piped.prn"
start_program_in "$START" "$E2E_DIR"
choose_squadron 0
choose_menu_item 1
wait_for_supply_menu
run_menu_operation 5 3                # PRINT INVENTORY
send_escape
wait_for_main_menu
quit_answering N
[ -s "$START/piped.prn" ] || fail "a |command does not run in the starting directory"
expect_directory_unchanged
unset E2E_PRINTER_VALUE

echo "-- the demo generator makes the directory it is given, as the README shows"
"$E2E_GENERATOR" --upper-case "$E2E_TMP/new-demo" 2>"$E2E_TMP/err" || fail "the generator failed on a new directory: $(cat "$E2E_TMP/err")"
[ -f "$E2E_TMP/new-demo/SQUAD0.SQM" ] || fail "the generator did not fill a new directory"
"$E2E_GENERATOR" "$E2E_TMP/no-such-parent/demo" 2>"$E2E_TMP/err" && fail "the generator made a directory in a missing one"
[ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || fail "a directory the generator cannot make gives $(wc -l <"$E2E_TMP/err") lines, not one"

echo "-- bad DIR arguments: one line naming it and the reason, nothing drawn"
touch "$E2E_TMP/plain-file"
mkdir -p "$E2E_TMP/locked"
chmod 000 "$E2E_TMP/locked"
check_bad_directory() {
    local dir=$1 reason=$2 status
    shift 2
    "$@" "$E2E_VORDALIN" "$dir" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null
    status=$?
    [ "$status" -eq 1 ] || fail "$dir: exit status $status, not 1"
    [ "$(cat "$E2E_TMP/err")" = "vordalin: $dir: $reason" ] || fail "$dir: standard error is '$(cat "$E2E_TMP/err")'"
    [ -s "$E2E_TMP/out" ] && fail "$dir: something was written to standard output"
}
check_bad_directory "$E2E_TMP/no-such-dir" "No such file or directory"
check_bad_directory "$E2E_TMP/plain-file" "Not a directory"
# Started in a directory that has been removed: the squadron directory is
# fine, the starting one (where reports go) is what cannot be found.
mkdir "$E2E_TMP/removed"
(cd "$E2E_TMP/removed" && rmdir "$E2E_TMP/removed" && "$E2E_VORDALIN" "$E2E_DIR") >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null
[ $? -eq 1 ] || fail "started in a removed directory: the exit status is not 1"
[ "$(cat "$E2E_TMP/err")" = "vordalin: $E2E_DIR: the directory it was started in cannot be found: No such file or directory" ] ||
    fail "started in a removed directory: standard error is '$(cat "$E2E_TMP/err")'"
"$E2E_VORDALIN" "" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null
[ $? -eq 1 ] || fail "an empty directory name does not exit with status 1"
[ "$(cat "$E2E_TMP/err")" = "vordalin: the directory name is empty" ] ||
    fail "an empty directory name: standard error is '$(cat "$E2E_TMP/err")'"
chmod 755 "$E2E_TMP"
# Root reads any directory: it looks as an ordinary user.
as_ordinary_user=()
[ "$(id -u)" = 0 ] && as_ordinary_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
check_bad_directory "$E2E_TMP/locked" "Permission denied" "${as_ordinary_user[@]}"
chmod 755 "$E2E_TMP/locked"
"$E2E_VORDALIN" "$E2E_DIR" "$E2E_DIR" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null
[ $? -eq 2 ] || fail "two directories do not exit with status 2"
grep -qx "vordalin: too many arguments; usage: vordalin \[--help | --version\] \[DIRECTORY\]" "$E2E_TMP/err" ||
    fail "two directories do not give the usage line: $(cat "$E2E_TMP/err")"
"$E2E_VORDALIN" --help >/dev/full 2>"$E2E_TMP/err"
[ $? -ne 0 ] || fail "--help to a full disk exits with status 0"
"$E2E_VORDALIN" --version >/dev/full 2>"$E2E_TMP/err"
[ $? -ne 0 ] || fail "--version to a full disk exits with status 0"
[ -s "$E2E_TMP/err" ] || fail "a failed --version says nothing"

finish
