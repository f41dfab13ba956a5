# Shared helpers of the end-to-end tests: the real program in tmux, on an
# 80x25 screen (80x24 where a test asks), in a fresh copy of a generated
# squadron directory.
#
# A test script starts with
#     source "$(dirname "$0")/lib.sh" "$@"
# where "$@" is <path-to-vordalin> <path-to-make_demo_squadrons>, as ctest
# passes them. A tool the tests need that is missing fails the test with its
# name: a test that cannot run never counts as passed (`make test` installs
# them first).
#
# Every tmux call goes to a private server (tmux -L vordalin-<pid>-<n>), so
# tests that ctest runs in parallel never see each other's sessions. The
# server, its session and the temporary directory are removed on exit.

set -u

E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_VORDALIN=$(realpath "${1:?usage: $0 <vordalin> <make_demo_squadrons>}")
E2E_GENERATOR=$(realpath "${2:?usage: $0 <vordalin> <make_demo_squadrons>}")

# Stops the test as failed when one of the named tools is not on the PATH.
e2e_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 ||
            { echo "FAIL: $tool is not installed; this end-to-end test needs it" >&2; exit 1; }
    done
}
# tmux runs the program; python3 reads colours and bytes; infocmp picks the terminal type.
e2e_require tmux python3 infocmp

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/vordalin-e2e.XXXXXX")
E2E_SOCKET="vordalin-$$-${RANDOM}"
E2E_SESSION=e2e
# The squadron directory the program runs in, and the untouched copy of it.
E2E_DIR="$E2E_TMP/squadrons"
E2E_ORIGINAL="$E2E_TMP/original"
# Printed reports go here, outside the squadron directory.
E2E_PRINTER="$E2E_TMP/printer.out"
E2E_FAILURES=0

e2e_cleanup() {
    tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
    # A test may have made a squadron file immutable (chattr +i) or read-only.
    if command -v chattr >/dev/null 2>&1; then chattr -R -i "$E2E_TMP" >/dev/null 2>&1 || true; fi
    chmod -R u+w "$E2E_TMP" >/dev/null 2>&1 || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# The tmux server reads this instead of any user configuration: no status
# line (so the pane is the whole 80x25 window), and a pane that stays after
# its program ends, so that the last screen can still be read.
E2E_TERM=tmux-256color
infocmp "$E2E_TERM" >/dev/null 2>&1 || E2E_TERM=screen
cat >"$E2E_TMP/tmux.conf" <<EOF
set -g status off
set -g remain-on-exit on
set -g default-terminal $E2E_TERM
set -g history-limit 0
set -sg escape-time 0
EOF

e2e_tmux() { tmux -L "$E2E_SOCKET" -f "$E2E_TMP/tmux.conf" "$@"; }

# ---------------------------------------------------------------- results

fail() {
    echo "FAIL: $*" >&2
    E2E_FAILURES=$((E2E_FAILURES + 1))
}

# Ends the test: 0 when nothing failed.
finish() {
    if [ "$E2E_FAILURES" -ne 0 ]; then
        echo "$E2E_FAILURES check(s) failed" >&2
        exit 1
    fi
    echo "PASS"
    exit 0
}

# Stops the test at once (after showing the screen), for failures that make
# the rest meaningless.
abort() {
    fail "$*"
    echo "--- screen ---" >&2
    screen_text >&2 || true
    echo "--------------" >&2
    exit 1
}

source "$E2E_LIB_DIR/../needs_root.sh"

# ------------------------------------------------------ squadron directories

# Generates the demo squadrons afresh into $E2E_DIR and keeps a copy in
# $E2E_ORIGINAL; with --upper-case, under the names a DOS emulator leaves.
make_squadron_dir() {
    rm -rf "$E2E_DIR" "$E2E_ORIGINAL"
    mkdir -p "$E2E_DIR" "$E2E_ORIGINAL"
    "$E2E_GENERATOR" "$@" "$E2E_DIR" || abort "the generator failed"
    cp -a "$E2E_DIR/." "$E2E_ORIGINAL/"
}

# ------------------------------------------------------------ the program

# Ends the session of a previous run, so that a script can run several flows.
# The next session gets a tmux server of its own: a server still on its way
# out would take the next session's client down with it.
E2E_SERVERS=0
stop_session() {
    e2e_tmux kill-server >/dev/null 2>&1 || true
    E2E_SERVERS=$((E2E_SERVERS + 1))
    E2E_SOCKET="vordalin-$$-${RANDOM}-$E2E_SERVERS"
}

# The window the program and the shell start in: 80 columns and E2E_ROWS
# rows (a test sets 24 to see the screen in the usual terminal window).
E2E_ROWS=25

# Starts the program in $E2E_DIR on a fresh screen of 80 by E2E_ROWS. A small shell
# around it writes its exit status to $E2E_STATUS_FILE when it ends (tmux
# itself sometimes learns a pane's exit status late, or not at all).
# Arguments NAME=VALUE are set in the program's environment (TERM=vt100).
# The program draws in the terminal's own 16 colours (VORDALIN_COLOURS=16),
# whatever COLORTERM the tests inherit, so that the colour checks read the
# console's colour numbers; a test of the other colour modes sets its own.
E2E_STATUS_FILE="$E2E_TMP/exit-status"
E2E_PROGRAM_SETTINGS=()
start_program() {
    E2E_PROGRAM_SETTINGS=("$@")
    start_program_in "$E2E_DIR"
    E2E_PROGRAM_SETTINGS=()
}

# Starts the program as start_program does, but in directory $1 and with the
# arguments $2 .... VORDALIN_PRINTER is $E2E_PRINTER_VALUE when a test sets
# it (a relative name, say), and unset when that is empty.
start_program_in() {
    local start=$1 command environment setting
    shift
    rm -f "$E2E_STATUS_FILE"
    environment=${E2E_PRINTER_VALUE-$E2E_PRINTER}
    if [ -n "$environment" ]; then
        environment=$(printf 'VORDALIN_PRINTER=%q' "$environment")
    else
        environment='-u VORDALIN_PRINTER'
    fi
    environment+=" VORDALIN_COLOURS=16"
    for setting in "${E2E_PROGRAM_SETTINGS[@]}"; do environment+=" $(printf '%q' "$setting")"; done
    command=$(printf 'exec env %s sh -c %q sh %q %q' "$environment" \
        'program=$1 status_file=$2; shift 2; "$program" "$@"; status=$?; echo $status >"$status_file.part"; mv "$status_file.part" "$status_file"' \
        "$E2E_VORDALIN" "$E2E_STATUS_FILE")
    [ $# -gt 0 ] && command+=$(printf ' %q' "$@")
    e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y "$E2E_ROWS" -c "$start" "$command" ||
        abort "tmux could not start the program"
    check_screen_size
}

# Starts a plain shell in $E2E_DIR on a fresh screen of 80 by E2E_ROWS; its prompt is
# "e2e$ ". Commands are then typed with type_line.
start_shell() {
    e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y "$E2E_ROWS" -c "$E2E_DIR" \
        "exec env PS1='e2e\$ ' VORDALIN_PRINTER='$E2E_PRINTER' VORDALIN_COLOURS=16 bash --norc --noprofile -i" ||
        abort "tmux could not start a shell"
    check_screen_size
    wait_for_text 'e2e$ '
}

check_screen_size() {
    local size
    size=$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_width}x#{pane_height}')
    [ "$size" = "80x$E2E_ROWS" ] || abort "the screen is $size, not 80x$E2E_ROWS"
}

# Sends tmux key names (Enter, Escape, Tab, BSpace, Up, Down, Left, Right,
# PPage, NPage, F1) or literal text, one argument per key or text.
send_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }

# Sends text character by character, without interpreting key names.
send_text() { e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"; }

# Types a line into the shell and presses Enter.
type_line() {
    send_text "$1"
    send_keys Enter
}

# Sends Escape and waits long enough that the program cannot take the next
# key as sent together with the Esc (a terminal's Alt key).
send_escape() {
    send_keys Escape
    sleep 0.3
}

# Sends a key n times.
send_repeated() {
    local key=$1 count=$2 i
    for ((i = 0; i < count; i++)); do send_keys "$key"; done
}

# ---------------------------------------------------------------- the screen

# The screen as 25 lines of text.
screen_text() { e2e_tmux capture-pane -p -N -t "$E2E_SESSION"; }

# The screen with its colours as escape sequences.
screen_colours() { e2e_tmux capture-pane -p -e -N -t "$E2E_SESSION"; }

# Line n (1-25) of the screen.
screen_row() { screen_text | sed -n "${1}p"; }

screen_shows() { screen_text | grep -qF -- "$1"; }

# Waits until the screen shows a text, polling every 50 ms for at most
# $2 seconds (default 10); aborts with the screen shown when it does not come.
wait_for_text() {
    local text=$1 timeout=${2:-10} tries
    tries=$((timeout * 20))
    while ((tries-- > 0)); do
        screen_shows "$text" && return 0
        sleep 0.05
    done
    abort "the screen never showed '$text'"
}

# Waits until the screen no longer shows a text.
wait_for_text_gone() {
    local text=$1 timeout=${2:-10} tries
    tries=$((timeout * 20))
    while ((tries-- > 0)); do
        screen_shows "$text" || return 0
        sleep 0.05
    done
    abort "the screen still shows '$text'"
}

# Waits until row n of the screen shows a text.
wait_for_row_text() {
    local row=$1 text=$2 timeout=${3:-10} tries
    tries=$((timeout * 20))
    while ((tries-- > 0)); do
        screen_row "$row" | grep -qF -- "$text" && return 0
        sleep 0.05
    done
    abort "row $row never showed '$text'"
}

# The colours of the cell in column $2 of row $1 (both from 1) as
# "foreground background bold", in the terminal's colour numbers (0-15;
# "default" when none is set), read from the escape sequences of the capture.
cell_colours() {
    screen_colours | python3 "$E2E_LIB_DIR/cell_colours.py" "$1" "$2"
}

# 1 when the cell in column $2 of row $1 is in reverse video, else 0.
cell_reversed() {
    screen_colours | python3 "$E2E_LIB_DIR/cell_colours.py" "$1" "$2" reverse
}

# Console colour numbers (0-15, the text-mode palette: 1 blue, 4 red,
# 14 yellow ...) as terminal colour numbers (1 red, 4 blue, ...).
e2e_terminal_colour() {
    local -a map=(0 4 2 6 1 5 3 7 8 12 10 14 9 13 11 15)
    echo "${map[$1]}"
}

# Checks that the cell in column $2 of row $1 shows console text colour $3 on
# console background $4. A bright text colour may come as the bright colour
# or as the plain one in bold.
expect_cell_colours() {
    local row=$1 column=$2 fore=$3 back=$4 fg bg bold want_fg want_bg
    read -r fg bg bold <<<"$(cell_colours "$row" "$column")"
    want_fg=$(e2e_terminal_colour "$fore")
    want_bg=$(e2e_terminal_colour "$back")
    if [ "$fg" != "$want_fg" ] &&
        ! { [ "$want_fg" -ge 8 ] && [ "$fg" = "$((want_fg - 8))" ] && [ "$bold" = 1 ]; }; then
        fail "row $row column $column: text colour is '$fg' (bold $bold), expected console colour $fore"
    fi
    [ "$bg" = "$want_bg" ] ||
        fail "row $row column $column: background is '$bg', expected console colour $back"
}

expect_screen_shows() {
    screen_shows "$1" || fail "the screen does not show '$1'"
}

# ---------------------------------------------------------------- the process

program_ended() { [ -f "$E2E_STATUS_FILE" ]; }

# Waits until the program has ended and checks that it exited with status 0
# (a sanitizer report makes it non-zero).
expect_program_ended() {
    local tries=$((${1:-10} * 20)) status
    while ((tries-- > 0)); do
        if program_ended; then
            status=$(cat "$E2E_STATUS_FILE")
            [ "$status" = 0 ] || fail "the program exited with status $status"
            return 0
        fi
        sleep 0.05
    done
    abort "the program is still running"
}

# ---------------------------------------------------------------- the files

# Every file of the original directory is byte for byte the same in the
# working directory, and no file has been added.
expect_directory_unchanged() {
    local name
    for name in $(ls "$E2E_ORIGINAL"); do
        cmp -s "$E2E_ORIGINAL/$name" "$E2E_DIR/$name" || fail "$name has changed"
    done
    for name in $(ls "$E2E_DIR"); do
        [ -e "$E2E_ORIGINAL/$name" ] || fail "$name has been created"
    done
}

expect_file_unchanged() {
    cmp -s "$E2E_ORIGINAL/$1" "$E2E_DIR/$1" || fail "$1 has changed"
}

# Checks that file $1 differs from its original only at offsets inside the
# given ranges ("11668-11713" or a single "11716"), and has the same length.
expect_changes_only_inside() {
    local name=$1
    shift
    expect_changes_between "$E2E_ORIGINAL/$name" "$E2E_DIR/$name" "$name" "$@"
}

# Checks that file $2 differs from file $1 only at offsets inside the given
# ranges ($4 ...), and has the same length; $3 names the file in messages.
expect_changes_between() {
    local before=$1 after=$2 label=$3
    shift 3
    local report
    report=$(python3 - "$before" "$after" "$@" <<'EOF'
import sys
before = open(sys.argv[1], 'rb').read()
after = open(sys.argv[2], 'rb').read()
allowed = []
for r in sys.argv[3:]:
    low, _, high = r.partition('-')
    allowed.append((int(low), int(high or low)))
if len(before) != len(after):
    print(f"length changed from {len(before)} to {len(after)}")
for i, (a, b) in enumerate(zip(before, after)):
    if a != b and not any(low <= i <= high for low, high in allowed):
        print(f"byte {i} changed from {a} to {b}")
EOF
    )
    [ -z "$report" ] || fail "$label changed outside the expected ranges: $(echo "$report" | head -5)"
}

# The offsets at which file $1 differs from its original, one per line.
changed_offsets() {
    cmp -l "$E2E_ORIGINAL/$1" "$E2E_DIR/$1" | awk '{ print $1 - 1 }'
}

# Unsigned little-endian value of $3 bytes (1, 2 or 4) at offset $2 of file $1
# in the working directory.
read_unsigned() {
    local file=$1 offset=$2 size=${3:-1}
    od -An -t "u$size" -j "$offset" -N "$size" --endian=little "$E2E_DIR/$file" | tr -d ' '
}

# Signed 16-bit little-endian value at offset $2 of file $1.
read_int16() {
    od -An -t d2 -j "$2" -N 2 --endian=little "$E2E_DIR/$1" | tr -d ' '
}

expect_equal() {
    local what=$1 expected=$2 actual=$3
    [ "$expected" = "$actual" ] || fail "$what is '$actual', expected '$expected'"
}

# ------------------------------------------------------------ common flows

MAIN_MENU_ITEMS=("EDIT SQUADRON ROSTER " "EDIT SUPPLY INVENTORY" "CHANGE SQUADRONS     "
                 "SAVE CHANGES         " "QUIT                 ")
SAVE_QUESTION="Do you want to save your changes (Y/N)?"
source "$E2E_LIB_DIR/name_line.sh"

# In a menu whose first item is highlighted, moves the highlight down to item
# $1 (from 0) with Tab and chooses it with Enter.
choose_menu_item() {
    send_repeated Tab "$1"
    send_keys Enter
}

# Waits for the squadron chooser, loads the squadron at position $1 of the
# list (default 0) and waits for the main menu.
choose_squadron() {
    wait_for_text "CHOOSE A SQUADRON TO LOAD:"
    choose_menu_item "${1:-0}"
    wait_for_text "${MAIN_MENU_ITEMS[0]}"
}

# From the main menu: QUIT, answer the save question with $1 (Y or N), and
# wait for the program to end.
quit_answering() {
    choose_menu_item 4
    wait_for_text "$SAVE_QUESTION"
    send_keys "$1"
    expect_program_ended
}

# Waits until the cell in column $2 of row $1 has the highlight background
# (console colour 7, light grey).
wait_for_highlight() {
    local row=$1 column=$2 tries=200 fg bg
    while ((tries-- > 0)); do
        read -r fg bg _ <<<"$(cell_colours "$row" "$column")"
        [ "$bg" = "$(e2e_terminal_colour 7)" ] && return 0
        sleep 0.05
    done
    abort "row $row column $column never showed the highlight"
}

# Waits until the main menu is on the screen with its first item highlighted.
wait_for_main_menu() {
    wait_for_row_text 10 "${MAIN_MENU_ITEMS[0]}"
    wait_for_row_text 14 "${MAIN_MENU_ITEMS[4]}"
    wait_for_highlight 10 20
}

# From the main menu: SAVE CHANGES. The save is over when the menu comes
# back with its first item highlighted again.
save_changes() {
    send_repeated Tab 3
    wait_for_highlight 13 20
    send_keys Enter
    wait_for_main_menu
}

# From the main menu: EDIT SQUADRON ROSTER, then Detailed Roster Edit; waits
# for the roster browser.
open_roster_browser() {
    choose_menu_item 0
    wait_for_text "FLIGHT DUTY ROSTER CONTROL"
    choose_menu_item 0
    wait_for_row_text 25 "TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU"
}

# From the roster browser: Esc to the roster menu, Esc to the main menu.
leave_roster_browser_for_main_menu() {
    send_escape
    wait_for_text "FLIGHT DUTY ROSTER CONTROL"
    send_escape
    wait_for_main_menu
}

# The column at which each field of a roster row begins, field 0 first. A
# unit test (RosterScreen.TheEndToEndHelpersKnowTheFieldColumns) checks this
# line against the program's own table.
ROSTER_FIELD_COLUMNS=(1 15 34 40 44 48 52 56 60 62 66 70 77)

# In the roster browser, just opened (cursor on field 0 of slot 0): moves the
# cursor to field $2 of slot $1 (slots 0-19) and waits for the highlight there.
move_roster_cursor() {
    local slot=$1 field=$2
    send_repeated Down "$slot"
    send_repeated Tab "$field"
    wait_for_highlight $((slot + 3)) "${ROSTER_FIELD_COLUMNS[$field]}"
}

# In the roster browser, just opened: types $3 into field $2 of slot $1 and
# Enter, and waits for the browser's bar to come back.
edit_roster_field() {
    move_roster_cursor "$1" "$2"
    send_keys Enter
    wait_for_row_text 25 "TYPE NEW VALUE, HIT <ENTER> WHEN COMPLETE"
    send_text "$3"
    send_keys Enter
    wait_for_row_text 25 "TAB OR CURSOR CONTROL TO MOVE"
}

# From the main menu: Print Duty Roster in the roster menu, then back to the
# main menu (without waiting for the printout).
print_duty_roster_from_main_menu() {
    choose_menu_item 0
    wait_for_roster_menu
    run_menu_operation 8 6                # Print Duty Roster
    send_escape
    wait_for_main_menu
}

# Offset of byte $2 of the entry of slot $1 in a squadron file.
entry_offset() { echo $((61 + 66 * $1 + $2)); }

# From the main menu: Auto Perfect on the roster and FULL RESUPPLY on the
# inventory, back to the main menu.
edit_roster_and_inventory() {
    choose_menu_item 0
    wait_for_roster_menu
    run_menu_operation 8 2            # Auto Perfect
    send_escape
    wait_for_main_menu
    choose_menu_item 1
    wait_for_supply_menu
    send_keys Enter                   # FULL RESUPPLY
    wait_for_supply_menu
    send_escape
    wait_for_main_menu
}

# ------------------------------------------------------------ menus by rows

# The menu engine puts the items of a menu of $1 items on rows 15 - $1 to 14,
# in column 20; the row of item $2 (from 0).
menu_item_row() { echo $((15 - $1 + $2)); }

# In a menu of $1 items whose first item is highlighted: moves the highlight
# to item $2 with Tab, waits until it shows there, and presses Enter.
choose_item() {
    local count=$1 item=$2
    send_repeated Tab "$item"
    [ "$item" -eq 0 ] || wait_for_highlight "$(menu_item_row "$count" "$item")" 20
    send_keys Enter
}

# Chooses item $2 (not 0) of a menu of $1 items whose operation comes back to
# the same menu, and waits until the menu is drawn again with its first item
# highlighted: the operation is then over.
run_menu_operation() {
    choose_item "$1" "$2"
    wait_for_highlight "$(menu_item_row "$1" 0)" 20
}

wait_for_roster_menu() {
    wait_for_text "FLIGHT DUTY ROSTER CONTROL"
    wait_for_highlight 7 20
}

wait_for_supply_menu() {
    wait_for_text "SUPPLY REQUISITION & INVENTORY CONTROL"
    wait_for_highlight 10 20
}

ROSTER_MENU_ITEMS=("Detailed Roster Edit       " "Auto Unfatigue             " "Auto Perfect               "
                   "Auto Restore to Active Duty" "Randomize All Pictures     " "Sort Squadron Roster       "
                   "Print Duty Roster          " "Exit                       ")
SORT_MENU_ITEMS=("Sort by Alphabetical Order  " "Sort by Fatigue             " "Sort by # of Combat Missions"
                 "Sort by Composite Kills     " "Sort by Composite Skills    " "Exit                        ")
SUPPLY_MENU_ITEMS=("FULL RESUPPLY    " "EDIT INVENTORY   " "FUEL REQUISITION " "PRINT INVENTORY  "
                   "EXIT             ")

# The screen still answers keys: in a menu of $1 items with its first item
# highlighted, Tab moves the highlight to the second item and Backspace back.
expect_menu_answers() {
    local count=$1
    send_keys Tab
    wait_for_highlight "$(menu_item_row "$count" 1)" 20
    send_keys BSpace
    wait_for_highlight "$(menu_item_row "$count" 0)" 20
}

# The program has not ended (no crash, no early exit).
expect_program_running() {
    program_ended && abort "the program ended with status $(cat "$E2E_STATUS_FILE")"
    return 0
}

# A file error message waits for one key: waits for the message, checks the
# program still runs, and presses a key.
acknowledge_message() {
    wait_for_text "$1"
    expect_program_running
    send_keys Space
    wait_for_text_gone "$1"
}

# ------------------------------------------------- squadron directories, more

# After a test has damaged the generated files in $E2E_DIR: the damaged
# directory becomes the original that the checks compare with.
keep_as_original() {
    rm -rf "$E2E_ORIGINAL"
    mkdir -p "$E2E_ORIGINAL"
    cp -a "$E2E_DIR/." "$E2E_ORIGINAL/"
}

# Writes the bytes $3 ... (decimal) at offset $2 of file $1 in $E2E_DIR.
poke_bytes() {
    python3 - "$E2E_DIR/$1" "$2" "${@:3}" <<'EOF'
import sys
path, offset = sys.argv[1], int(sys.argv[2])
values = bytes(int(v) for v in sys.argv[3:])
data = bytearray(open(path, 'rb').read())
data[offset:offset + len(values)] = values
open(path, 'wb').write(data)
EOF
}

# Cuts file $1 of $E2E_DIR to $2 bytes.
truncate_file() { truncate -s "$2" "$E2E_DIR/$1"; }

# Snapshots: a copy of file $1 of $E2E_DIR taken now, so that the next save
# can be checked against the state before it.
take_snapshot() { cp "$E2E_DIR/$1" "$E2E_TMP/snapshot.$1"; }
snapshot_path() { echo "$E2E_TMP/snapshot.$1"; }

# File $1 differs from its snapshot only inside the given ranges.
expect_changes_since_snapshot() {
    local name=$1
    shift
    expect_changes_between "$(snapshot_path "$name")" "$E2E_DIR/$name" "$name (since the last save)" "$@"
}

expect_unchanged_since_snapshot() {
    cmp -s "$(snapshot_path "$1")" "$E2E_DIR/$1" || fail "$1 has changed since the last save"
}

# The ranges of entry bytes $1 ... (offsets within the 66-byte entry, or
# ranges of them "34-37") in all 30 slots, as file offsets.
entry_ranges() {
    local slot range low high
    for slot in $(seq 0 29); do
        for range in "$@"; do
            low=${range%-*} high=${range#*-}
            echo "$(entry_offset "$slot" "$low")-$(entry_offset "$slot" "$high")"
        done
    done
}

# Byte $2 of the entries of slots 0-29 in file $1 of $E2E_DIR, space-separated.
entry_values() {
    local slot values=()
    for slot in $(seq 0 29); do values+=("$(read_unsigned "$1" "$(entry_offset "$slot" "$2")")"); done
    echo "${values[*]}"
}

# The name text of slot $2 in squadron file $1 (a path).
entry_name() {
    python3 - "$1" "$2" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read()
start = 61 + 66 * int(sys.argv[2]) + 2
print(data[start:start + 16].split(b'\0')[0].decode('latin-1'))
EOF
}

# The squadron's two files changed only in the regions a save may write
# (squadron file 61-2040 and 2701-2702, byte 0 never; campaign file
# 11668-11713 and 11716), and every other file of the directory is unchanged.
# The only files created are the backups of those two, each holding its file
# as it was.
expect_only_save_regions_changed() {
    local n=$1 name
    expect_changes_only_inside "squad$n.sqm" 61-2040 2701-2702
    expect_changes_only_inside "squad$n.cmm" 11668-11713 11716
    for name in $(ls "$E2E_ORIGINAL"); do
        case $name in "squad$n.sqm" | "squad$n.cmm") ;; *) expect_file_unchanged "$name" ;; esac
    done
    for name in $(ls "$E2E_DIR"); do
        [ -e "$E2E_ORIGINAL/$name" ] && continue
        case $name in
            "squad$n.sqm.bak" | "squad$n.cmm.bak") expect_backup_of "${name%.bak}" ;;
            *) fail "$name has been created" ;;
        esac
    done
}

# The backup of file $1 ($1.bak, or $1.BAK for a name without lower-case
# letters) holds the original of $1 byte for byte.
expect_backup_of() {
    local backup=$1.bak
    [[ $1 =~ [a-z] ]] || backup=$1.BAK
    [ -f "$E2E_DIR/$backup" ] || { fail "$backup is missing"; return; }
    cmp -s "$E2E_ORIGINAL/$1" "$E2E_DIR/$backup" || fail "$backup does not hold $1 as it was"
}

# ---------------------------------------------------------------- printouts

# Removes the printed reports, so that the next report is the whole file.
reset_printer() { rm -f "$E2E_PRINTER"; }

# The number of line-feed bytes printed so far.
printed_line_feeds() { [ -f "$E2E_PRINTER" ] && tr -cd '\n' <"$E2E_PRINTER" | wc -c || echo 0; }

# Waits until the printer has received $1 line feeds (default 66, one page).
wait_for_printout() {
    local want=${1:-66} tries=200
    while ((tries-- > 0)); do
        [ "$(printed_line_feeds)" -ge "$want" ] && return 0
        sleep 0.05
    done
    abort "the printer received $(printed_line_feeds) line feeds, not $want"
}

# Line $1 of the printed reports.
printed_line() { sed -n "${1}p" "$E2E_PRINTER"; }

# Today's date as the reports print it (d/m/yyyy); two dates when the day
# changes during the test.
E2E_DATE_AT_START=$(date +%-d/%-m/%Y)
expect_printed_date() {
    local line=$1 pattern=$2 now
    now=$(date +%-d/%-m/%Y)
    [ "$line" = "${pattern//DATE/$E2E_DATE_AT_START}" ] || [ "$line" = "${pattern//DATE/$now}" ] ||
        fail "the printed line is '$line', expected '${pattern//DATE/$now}'"
}

# Printed pages are checked against golden pages in tests/e2e/golden/, made
# once by the known-good program and checked in. Their date lines carry
# GOLDEN_DATE in place of the day they were printed; a printout matches when
# it equals the golden page with today's date there instead. To make them
# afresh after a deliberate change of a report:
#     tests/e2e/update_golden_pages.sh build-test
# (every test then writes the pages it prints instead of comparing them).
E2E_GOLDEN_DIR="$E2E_LIB_DIR/golden"
GOLDEN_DATE=25/12/1993

# The page in $1 with the date at the end of line $2 (before at most one
# blank) changed from $3 to $4.
page_with_date() { sed "${2}s| $3\( \?\)\$| $4\1|" "$1"; }

# The printed reports are exactly golden page $1, whose date is on line $2.
expect_golden_page() {
    local golden="$E2E_GOLDEN_DIR/$1.txt" date_line=$2 date
    if [ -n "${E2E_UPDATE_GOLDEN:-}" ]; then
        for date in "$E2E_DATE_AT_START" "$(date +%-d/%-m/%Y)"; do
            page_with_date "$E2E_PRINTER" "$date_line" "$date" "$GOLDEN_DATE" >"$E2E_TMP/golden-page"
            if ! cmp -s "$E2E_TMP/golden-page" "$E2E_PRINTER"; then
                mkdir -p "$E2E_GOLDEN_DIR"
                cp "$E2E_TMP/golden-page" "$golden"
                echo "wrote golden page $1"
                return 0
            fi
        done
        fail "golden page $1 not written: line $date_line of the printout holds no date of today"
        return 0
    fi
    [ -f "$golden" ] || { fail "golden page $1 is missing"; return 0; }
    for date in "$E2E_DATE_AT_START" "$(date +%-d/%-m/%Y)"; do
        page_with_date "$golden" "$date_line" "$GOLDEN_DATE" "$date" >"$E2E_TMP/expected-page"
        cmp -s "$E2E_TMP/expected-page" "$E2E_PRINTER" && return 0
    done
    fail "the printed page differs from golden page $1: $(diff "$E2E_TMP/expected-page" "$E2E_PRINTER" | head -6)"
}

# The printed reports are exactly one duty roster page: golden page
# duty-roster-$1 (the date on line 2).
expect_duty_roster_printed() { expect_golden_page "duty-roster-$1" 2; }

# The printed reports are exactly one inventory page: golden page
# inventory-$1 (the date on line 1).
expect_inventory_printed() { expect_golden_page "inventory-$1" 1; }

# Checks only the background of a cell (a blank cell's text colour shows nothing).
expect_cell_background() {
    local row=$1 column=$2 back=$3 fg bg bold
    read -r fg bg bold <<<"$(cell_colours "$row" "$column")"
    [ "$bg" = "$(e2e_terminal_colour "$back")" ] ||
        fail "row $row column $column: background is '$bg', expected console colour $back"
}

# From the main menu: the roster browser opened and left, the duty roster and
# the inventory printed, and back to the main menu. The printer file then
# holds the two pages, duty roster first.
visit_roster_and_printouts() {
    reset_printer
    open_roster_browser
    send_escape
    wait_for_roster_menu
    run_menu_operation 8 6                # Print Duty Roster
    wait_for_printout 66
    send_escape
    wait_for_main_menu
    choose_menu_item 1
    wait_for_supply_menu
    run_menu_operation 5 3                # PRINT INVENTORY
    wait_for_printout 132
    send_escape
    wait_for_main_menu
}

# From the main menu: SAVE CHANGES, then the directory checked against the
# original: only the regions of squadron $1's two files may have changed.
save_and_check() {
    save_changes
    expect_only_save_regions_changed "$1"
}

