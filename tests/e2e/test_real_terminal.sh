#!/usr/bin/env bash
# The program in a real terminal emulator: xterm on a virtual X server
# (Xvfb), told by COLORTERM=truecolor that it takes 24-bit colour, as most
# terminals of today say. At xterm's default 80x24 and at 80x25 its screenshot
# (xwd) shows the VGA colours themselves in known cells (the red screen, the
# yellow text, the light grey highlight, the white name line, the black prompt
# bar), and the roster browser with its 20 pilot rows and its prompt bar.
#
#   test_real_terminal.sh VORDALIN MAKE_DEMO_SQUADRONS [--screenshots DIRECTORY]
#
# With --screenshots it writes main-menu.png and roster-browser.png of an
# 80x25 xterm (in the larger 10x20 font) into DIRECTORY (`make screenshots`).
source "$(dirname "$0")/lib.sh" "$@"
e2e_require Xvfb xterm xwd xdotool

SCREENSHOTS=
[ "${3:-}" = --screenshots ] && SCREENSHOTS=$(realpath "${4:?--screenshots needs a directory}")

# The VGA colours of the screens.
RED=AA0000 YELLOW=FFFF55 LIGHT_GREY=AAAAAA WHITE=FFFFFF BLACK=000000 LIGHT_CYAN=55FFFF

X_PID= XTERM_PID= XTERM_WINDOW= XTERM_ROWS=
x_cleanup() {
    [ -n "$XTERM_PID" ] && kill "$XTERM_PID" 2>/dev/null
    [ -n "$X_PID" ] && kill "$X_PID" 2>/dev/null
    e2e_cleanup
}
trap x_cleanup EXIT

# A virtual X server on a free display, which it names when it is ready.
start_x_server() {
    local tries=200
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
    X_PID=$!
    while ((tries-- > 0)); do
        [ -s "$E2E_TMP/display" ] && break
        kill -0 "$X_PID" 2>/dev/null || abort "Xvfb did not start: $(tail -3 "$E2E_TMP/xvfb.log")"
        sleep 0.05
    done
    [ -s "$E2E_TMP/display" ] || abort "Xvfb never named its display"
    export DISPLAY=":$(head -1 "$E2E_TMP/display")"
    # On a busy machine the server can name its display a moment before it
    # takes connections: xterm is started only once a client gets through.
    tries=200
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        kill -0 "$X_PID" 2>/dev/null || abort "Xvfb ended: $(tail -3 "$E2E_TMP/xvfb.log")"
        ((tries-- > 0)) || abort "Xvfb on $DISPLAY takes no connection: $(tail -3 "$E2E_TMP/xvfb.log")"
        sleep 0.05
    done
}

# Starts the program in a fresh xterm in $E2E_DIR: $1 rows (default: xterm's
# own 80x24), then xterm's options. xterm clears COLORTERM from the
# environment it starts programs in, so it is set for the program itself.
start_xterm() {
    local rows=$1 tries=200
    shift
    XTERM_ROWS=${rows:-24}
    local geometry=()
    [ -n "$rows" ] && geometry=(-geometry "80x$rows")
    (cd "$E2E_DIR" && exec xterm "${geometry[@]}" "$@" -xrm 'XTerm*allowSendEvents: true' \
        -e env COLORTERM=truecolor VORDALIN_PRINTER="$E2E_PRINTER" "$E2E_VORDALIN") &
    XTERM_PID=$!
    while ((tries-- > 0)); do
        XTERM_WINDOW=$(xdotool search --pid "$XTERM_PID" 2>/dev/null | head -1)
        [ -n "$XTERM_WINDOW" ] && return 0
        sleep 0.05
    done
    abort "xterm's window never appeared"
}

stop_xterm() {
    kill "$XTERM_PID" 2>/dev/null
    wait "$XTERM_PID" 2>/dev/null
    XTERM_PID=
}

shot() { xwd -id "$XTERM_WINDOW" -silent -out "$E2E_TMP/shot.xwd"; }
screen_cell() { python3 "$E2E_LIB_DIR/xterm_screen.py" "$E2E_TMP/shot.xwd" "$XTERM_ROWS" cell "$1" "$2"; }

# Waits until the cell in row $1 (of the window), column $2 shows background
# $3 and, when given, text colour $4; fails when it never does.
wait_for_cell() {
    local row=$1 column=$2 background=$3 text=${4:-} tries=200 seen
    while ((tries-- > 0)); do
        shot
        seen=$(screen_cell "$row" "$column")
        [ "$seen" = "$background ${text:-${seen#* }}" ] && return 0
        sleep 0.05
    done
    fail "xterm at 80x$XTERM_ROWS: row $row column $column is '$seen', not '$background ${text:-any}'"
    return 1
}

expect_cell() {
    local seen
    seen=$(screen_cell "$1" "$2")
    [ "$seen" = "$3 $4" ] || fail "xterm at 80x$XTERM_ROWS: row $1 column $2 is '$seen', not '$3 $4'"
}

press() { xdotool key --window "$XTERM_WINDOW" "$@" 2>/dev/null; }

# The main menu, the roster browser and back, checking the colours; the
# bottom row of the window is the prompt bar's.
check_screens() {
    local bottom=$XTERM_ROWS row
    wait_for_cell 11 20 "$LIGHT_GREY" "$RED" || abort "the chooser never came"
    expect_cell 12 20 "$RED" "$LIGHT_CYAN"          # the next squadron, light cyan on red
    expect_cell 1 30 "$RED" "$WHITE"                # the name line
    press Return
    wait_for_cell 11 20 "$RED" "$YELLOW" || abort "the main menu never came"
    expect_cell 10 20 "$LIGHT_GREY" "$RED"          # EDIT SQUADRON ROSTER highlighted
    expect_cell 5 5 "$RED" -                        # a blank of the red screen
    [ -n "$SCREENSHOTS" ] && python3 "$E2E_LIB_DIR/xterm_screen.py" "$E2E_TMP/shot.xwd" "$XTERM_ROWS" png \
        "$SCREENSHOTS/main-menu.png"
    press Return
    wait_for_cell 7 20 "$LIGHT_GREY" "$RED" || abort "the roster menu never came"
    press Return
    wait_for_cell "$bottom" 1 "$RED" "$BLACK" || abort "the roster browser's prompt bar never came"
    wait_for_cell 3 1 "$LIGHT_GREY" "$RED"          # the cursor's field
    expect_cell 1 1 "$RED" "$WHITE"                 # the heading
    for row in $(seq 3 22); do
        expect_cell "$row" 16 "$RED" "$YELLOW"      # a callsign on each of the 20 pilot rows
    done
    # Every character of the bar shows (each has pixels of its own).
    local bar="TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU" shown
    bar=${bar// /}
    shown=$(python3 "$E2E_LIB_DIR/xterm_screen.py" "$E2E_TMP/shot.xwd" "$XTERM_ROWS" text-cells "$bottom")
    [ "$shown" = "${#bar}" ] ||
        fail "xterm at 80x$XTERM_ROWS: the prompt bar in row $bottom shows $shown characters, not ${#bar}"
    [ -n "$SCREENSHOTS" ] && python3 "$E2E_LIB_DIR/xterm_screen.py" "$E2E_TMP/shot.xwd" "$XTERM_ROWS" png \
        "$SCREENSHOTS/roster-browser.png"
    press Escape
    wait_for_cell 7 20 "$LIGHT_GREY" "$RED"
    return 0
}

make_squadron_dir
start_x_server
if [ -n "$SCREENSHOTS" ]; then
    echo "-- screenshots of an 80x25 xterm into $SCREENSHOTS"
    mkdir -p "$SCREENSHOTS"
    start_xterm 25 -fn 10x20
    check_screens
    stop_xterm
    finish
fi

echo "-- xterm at its default 80x24: the screen without one blank row, in the VGA colours"
start_xterm ""
check_screens
stop_xterm
expect_directory_unchanged

echo "-- xterm at 80x25: every row, in the VGA colours"
start_xterm 25
check_screens
stop_xterm
expect_directory_unchanged

finish
