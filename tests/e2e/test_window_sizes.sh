#!/usr/bin/env bash
# Windows of other sizes than 80x25. In the usual 80x24 window every screen
# shows every row of its 25-row form that holds anything, in order, the bottom
# row (the prompt bars) last: the chooser, the main menu, the roster browser
# (its 20 pilot rows and its bar), the kills and medals screen, the supply form
# and the save question. Growing the window to 80x25 gives back the exact
# 25-row screen; below 24 rows the notice names the window's size and q leaves
# (but not while an edit is not saved)
# without saving. And the colour modes: the nearest of 256 colours on this
# 256-colour terminal, the VGA values where COLORTERM says 24-bit, and the
# terminal's own 16 when VORDALIN_COLOURS=16 asks for them.
source "$(dirname "$0")/lib.sh" "$@"

STAGES=(chooser main-menu roster-browser kills-and-medals supply-form save-question)

# Waits until the bottom row of the window shows a text.
wait_for_bottom_text() { wait_for_row_text "$E2E_ROWS" "$1"; }

# Goes through the screens from the start to the save question, keeping each
# screen's text in $1/STAGE and the save question's colours in $1/colours.
visit_screens() {
    local keep=$1
    mkdir -p "$keep"
    start_program
    wait_for_text "CHOOSE A SQUADRON TO LOAD:"
    wait_for_highlight 11 20
    screen_text >"$keep/chooser"
    send_keys Enter
    wait_for_main_menu
    screen_text >"$keep/main-menu"
    choose_menu_item 0
    wait_for_roster_menu
    send_keys Enter
    wait_for_bottom_text "TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU"
    wait_for_highlight 3 1
    screen_text >"$keep/roster-browser"
    send_repeated Tab 8                   # the M column of the first pilot
    wait_for_highlight 3 60
    send_keys Enter
    wait_for_text "CONFIRMED KILLS:"
    wait_for_highlight 3 16
    screen_text >"$keep/kills-and-medals"
    send_escape
    wait_for_bottom_text "TAB OR CURSOR CONTROL TO MOVE"
    send_escape
    wait_for_roster_menu
    send_escape
    wait_for_main_menu
    choose_menu_item 1
    wait_for_supply_menu
    choose_item 5 1                       # EDIT INVENTORY
    wait_for_text "SUPPLY STATUS"
    wait_for_highlight 3 23
    screen_text >"$keep/supply-form"
    send_escape
    wait_for_supply_menu
    send_escape
    wait_for_main_menu
    choose_menu_item 4
    wait_for_text "$SAVE_QUESTION"
    screen_text >"$keep/save-question"
    screen_colours >"$keep/colours"
}

# Waits until the notice, its lines joined, shows a text.
wait_for_notice() {
    local tries=200
    while ((tries-- > 0)); do
        screen_text | tr -s ' \n' '  ' | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    abort "the notice never said '$1'"
}

# The rows of a screen's text that hold anything but blanks, in order.
rows_with_text() { grep -v '^ *$' "$1"; }

echo "-- every screen at 80x25"
make_squadron_dir
visit_screens "$E2E_TMP/25"
send_keys N
expect_program_ended

echo "-- every screen at 80x24: every row that holds anything, in its place"
stop_session
E2E_ROWS=24
visit_screens "$E2E_TMP/24"
for stage in "${STAGES[@]}"; do
    whole="$E2E_TMP/25/$stage" shown="$E2E_TMP/24/$stage"
    expect_equal "$stage: the rows in the window" 24 "$(wc -l <"$shown")"
    expect_equal "$stage: the rows that hold anything" "$(rows_with_text "$whole")" "$(rows_with_text "$shown")"
    expect_equal "$stage: the bottom row" "$(sed -n 25p "$whole")" "$(sed -n 24p "$shown")"
    expect_equal "$stage: the rows above the one left out" "$(sed -n 1,23p "$whole")" "$(sed -n 1,23p "$shown")"
done
for row in $(seq 3 22); do
    sed -n "${row}p" "$E2E_TMP/24/roster-browser" | grep -q '^[A-Z][A-Z]* *[A-Z]' ||
        fail "roster browser at 80x24: window row $row shows no pilot"
done
expect_cell_colours 20 10 15 4   # the save question, white on red

echo "-- grown to 80x25: the exact 25-row screen"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
tries=200
while ((tries-- > 0)); do
    [ "$(screen_colours)" = "$(cat "$E2E_TMP/25/colours")" ] && break
    sleep 0.05
done
expect_equal "the save question at 80x25 after the window grew" "$(cat "$E2E_TMP/25/colours")" "$(screen_colours)"

echo "-- below 24 rows: the notice names the window's size, and q leaves without saving"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 23
wait_for_notice "VORDALIN needs a window of at least 80 columns and 24 rows; this one has 80 columns and 23 rows."
wait_for_notice "Please make this window larger. Esc, q or Ctrl-C leaves without saving."
send_keys Y                       # no answer to the question behind the notice
e2e_tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
wait_for_notice "this one has 60 columns and 20 rows."
expect_program_running
send_keys q
expect_program_ended
expect_directory_unchanged
screen_text | grep -qF "$SAVE_QUESTION" && fail "the last screen was printed into the small window"

echo "-- the colours: 256 on this 256-colour terminal, 24-bit where COLORTERM says so, 16 by hand"
# Text and background of the first chooser item (red on light grey) and of the
# name line (white on red), as the program's sequences set them.
expect_colours() {
    local what=$1
    shift
    wait_for_text "CHOOSE A SQUADRON TO LOAD:"
    wait_for_text "Granite Herons"
    expect_equal "$what: the highlight" "$1" "$(cell_colours 11 20 | cut -d' ' -f1-2)"
    expect_equal "$what: the name line" "$2" "$(cell_colours 1 30 | cut -d' ' -f1-2)"
    send_keys C-c
    tries=200
    while ((tries-- > 0)) && ! program_ended; do sleep 0.05; done
}
E2E_ROWS=25
stop_session
start_program VORDALIN_COLOURS= COLORTERM=
expect_colours "by the terminal type" "124 248" "231 124"
stop_session
start_program VORDALIN_COLOURS= COLORTERM=truecolor
expect_colours "COLORTERM=truecolor" "AA0000 AAAAAA" "FFFFFF AA0000"
stop_session
start_program VORDALIN_COLOURS=24bit COLORTERM=
expect_colours "VORDALIN_COLOURS=24bit" "AA0000 AAAAAA" "FFFFFF AA0000"
stop_session
start_program VORDALIN_COLOURS=16 COLORTERM=truecolor
expect_colours "VORDALIN_COLOURS=16" "1 7" "15 1"

echo "-- with an edit not saved, Esc and q do not leave the notice; growing the window goes on"
stop_session
start_program
choose_squadron 0
open_roster_browser
edit_roster_field 0 7 55          # slot 0's fatigue
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 20
wait_for_notice "Your changes are not saved yet: Ctrl-C leaves without saving them."
screen_text | tr -s ' \n' '  ' | grep -qF "Esc, q or Ctrl-C" && fail "the notice offers Esc and q with an edit not saved"
send_keys Escape
send_keys q
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
wait_for_row_text 25 "TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU"
expect_program_running
send_keys Escape                  # the roster menu: the Esc and q were dropped, not kept
wait_for_text "FLIGHT DUTY ROSTER CONTROL"
expect_program_running
send_keys C-c
tries=200
while ((tries-- > 0)) && ! program_ended; do sleep 0.05; done
expect_directory_unchanged

echo "-- Esc in the notice leaves too"
stop_session
E2E_ROWS=20
start_program
wait_for_notice "this one has 80 columns and 20 rows."
send_keys Escape
expect_program_ended
expect_directory_unchanged

finish
