#!/usr/bin/env bash
# Terminals without colours and with delays in their descriptions (vt100,
# vt220): no delay mark ever reaches the screen, every menu stands in its
# place, and the highlight shows in reverse video and follows the keys. A
# terminal type that cannot be used is named in the error line with its
# control characters made visible.
source "$(dirname "$0")/lib.sh" "$@"

# No "$<" anywhere on the screen.
expect_no_delay_marks() {
    screen_text | grep -qF '$<' && fail "$1: a delay mark is on the screen: $(screen_text | grep -F '$<' | head -2)"
    return 0
}

# Waits until the cell is in reverse video (the highlight without colours).
wait_for_reversed() {
    local row=$1 column=$2 tries=200
    while ((tries-- > 0)); do
        [ "$(cell_reversed "$row" "$column")" = 1 ] && return 0
        sleep 0.05
    done
    abort "row $row column $column never showed in reverse video"
}

expect_not_reversed() {
    [ "$(cell_reversed "$1" "$2")" = 0 ] || fail "$3: row $1 column $2 is in reverse video"
}

# Item $2 of a menu whose items are the rest of the arguments stands on its
# row in column 20, highlighted; the items around it are not.
expect_menu_in_place() {
    local what=$1 highlighted=$2
    shift 2
    local items=("$@") count=$# i row
    for ((i = 0; i < count; i++)); do
        row=$(menu_item_row "$count" "$i")
        expect_equal "$what: row $row, columns 20-$((19 + ${#items[$i]}))" "${items[$i]}" \
            "$(screen_row "$row" | cut -c20-$((19 + ${#items[$i]})))"
        if [ "$i" = "$highlighted" ]; then
            wait_for_reversed "$row" 20
        else
            expect_not_reversed "$row" 20 "$what"
        fi
    done
    expect_no_delay_marks "$what"
}

CHOOSER_ITEMS=("Vordal Kestrels" "Ember Lanterns" "Nine Bells Flight" "Granite Herons")

make_squadron_dir
for type in vt100 vt220; do
    echo "-- TERM=$type"
    stop_session
    start_program TERM=$type
    wait_for_text "CHOOSE A SQUADRON TO LOAD:"
    wait_for_reversed 11 20
    expect_menu_in_place "$type chooser" 0 "${CHOOSER_ITEMS[@]}"
    send_keys Down
    wait_for_reversed 12 20
    expect_menu_in_place "$type chooser after Down" 1 "${CHOOSER_ITEMS[@]}"
    send_keys Up Enter
    wait_for_text "${MAIN_MENU_ITEMS[0]}"
    wait_for_reversed 10 20
    expect_menu_in_place "$type main menu" 0 "${MAIN_MENU_ITEMS[@]}"
    send_keys Tab
    wait_for_reversed 11 20
    expect_menu_in_place "$type main menu after Tab" 1 "${MAIN_MENU_ITEMS[@]}"
    send_keys BSpace
    wait_for_reversed 10 20
    send_keys Enter
    wait_for_text "FLIGHT DUTY ROSTER CONTROL"
    wait_for_reversed 7 20
    expect_menu_in_place "$type roster menu" 0 "${ROSTER_MENU_ITEMS[@]}"
    send_keys Enter
    wait_for_row_text 25 "TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU"
    wait_for_reversed 3 1
    send_keys Tab
    wait_for_reversed 3 15
    expect_not_reversed 3 1 "$type roster browser after Tab"
    expect_no_delay_marks "$type roster browser"
    send_escape
    wait_for_text "FLIGHT DUTY ROSTER CONTROL"
    wait_for_reversed 7 20
    send_escape
    wait_for_reversed 10 20
    choose_menu_item 4
    wait_for_text "$SAVE_QUESTION"
    expect_no_delay_marks "$type save question"
    send_keys N
    expect_program_ended
    expect_directory_unchanged
done

echo "-- an unusable terminal type is named with its control characters visible"
stop_session
start_shell
# The terminal library keeps a small record of the refused terminal for the
# life of the program; the leak check is told so, and of nothing else. The
# leak report has no function names here (symbolize=0), as in a clang build
# without llvm-symbolizer: the suppression holds all the same.
type_line "TERM=\$'no\\e[31msuch' ASAN_OPTIONS=symbolize=0 LSAN_OPTIONS=suppressions='$E2E_LIB_DIR/refused-terminal.supp':print_suppressions=0 \
'$E2E_VORDALIN' 2>'$E2E_TMP/refused'; echo \"STA\"\"TUS \$?\""
wait_for_text "STATUS "
expect_screen_shows "STATUS 1"
expect_equal "the error line" "vordalin: cannot use this terminal (TERM=no\\x1B[31msuch)" "$(cat "$E2E_TMP/refused")"
grep -q "$(printf '\033')" "$E2E_TMP/refused" && fail "the error line holds an Esc byte"
expect_directory_unchanged

finish
