/*
 * Draws a full-screen menu and loops until an item is chosen. Each pass of do_menu redraws the
 * items, reads one key or mouse report and changes the selection or ends the loop. Drawing and
 * mouse hit-testing both get their rows from item_row, so a click lands on the item seen there.
 * run_menu only supplies the colours.
 */
#include "ui/menu.h"

#include <cstring>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "ui/titles.h"

namespace {

constexpr int ITEM_COLUMN = 20;
constexpr int LAST_ITEM_ROW = 14;
constexpr int NAME_LINE_ROW = 1;
constexpr int HEADING_ROW = 3;

void print_centred(int row, const char* text) {
    move_cursor(centred_column(static_cast<int>(std::strlen(text))), row);
    console_write(text);
}

// Items are aligned to the bottom row, so a shorter menu starts lower: 4 items take rows 11 to 14,
// and 6 take rows 9 to 14.
int item_row(int item, int num_items) { return LAST_ITEM_ROW + 1 - num_items + item; }

void draw_items(int back, int fore, int hiback, int hifore, const char* const* menu, int num_items,
                int selection) {
    // Every item is repainted, so the one that lost the highlight gets its plain colours back
    // without separate erasing.
    for (int i = 0; i < num_items; ++i) {
        move_cursor(ITEM_COLUMN, item_row(i, num_items));
        bool highlighted = i == selection;
        set_text_colour(highlighted ? hifore : fore);
        set_background(highlighted ? hiback : back);
        console_write(menu[i]);
    }
}

// The item whose text covers the cell, or -1.
int item_at(const char* const* menu, int num_items, int column, int row) {
    // Inverse of item_row: with 4 items, row 12 gives 12 - 11 = 1. The range check must come
    // before menu[item] is read.
    int item = row - item_row(0, num_items);
    if (item < 0 || item >= num_items) return -1;
    int length = static_cast<int>(std::strlen(menu[item]));
    return column >= ITEM_COLUMN && column < ITEM_COLUMN + length ? item : -1;
}

// The wheel moves as Up and Down; a click highlights an item, and chooses it
// when it is highlighted already. Returns true when the report chose.
bool act_on_mouse(const MouseEvent& event, const char* const* menu, int num_items, int& selection) {
    switch (event.action) {
        // The step may leave the selection at -1 or num_items; do_menu wraps it before the next
        // draw.
        case MouseAction::WHEEL_UP: --selection; return false;
        case MouseAction::WHEEL_DOWN: ++selection; return false;
        case MouseAction::LEFT_CLICK: break;
    }
    int item = item_at(menu, num_items, event.column, event.row);
    if (item < 0) return false;
    if (item == selection) return true;
    selection = item;
    return false;
}

}  // namespace

// Assumes 80 columns: a text of 48 characters starts at 40 - 24 = 16. The halving rounds down, so
// 5 characters start at column 38.
int centred_column(int length) { return 40 - length / 2; }

int do_menu(int back, int fore, int hiback, int hifore, const char* const* menu, int num_items,
            const char* heading) {
    int selection = 0;
    bool locked = false;

    set_text_colour(colours_of(NAME_LINE_COLOURS).text);
    set_background(back);
    clear_screen();
    print_centred(NAME_LINE_ROW, TITLE2);
    set_text_colour(fore);
    print_centred(HEADING_ROW, heading);

    while (!locked) {
        draw_items(back, fore, hiback, hifore, menu, num_items, selection);
        int in1 = read_key_or_mouse();
        // The scan code is read at once, so that it is not taken for a separate key on the next
        // pass.
        int in2 = in1 == EXTENDED_KEY ? read_key() : 0;
        if (in1 == KEY_TAB_CODE) {
            ++selection;
        } else if (in1 == KEY_BACKSPACE_CODE) {
            --selection;
        } else if (in1 == KEY_ENTER_CODE) {
            locked = true;
        } else if (in1 == KEY_ESC_CODE) {
            selection = num_items - 1;
            locked = true;
        } else if (in1 == EXTENDED_KEY) {
            if (in2 == SCAN_UP || in2 == SCAN_RIGHT || in2 == SCAN_PAGE_UP) --selection;
            if (in2 == SCAN_DOWN || in2 == SCAN_PAGE_DOWN) ++selection;
        } else if (in1 == MOUSE_INPUT) {
            locked = act_on_mouse(last_mouse_event(), menu, num_items, selection);
        }
        // One wrap serves keys and wheel alike, since each moves by a single step. It also runs
        // before the loop ends, so the returned index is in range for a menu with at least one
        // item.
        if (selection < 0) selection = num_items - 1;
        if (selection >= num_items) selection = 0;
    }
    return selection;
}

int run_menu(ColourRole items, const char* const* menu, int num_items, const char* heading) {
    Colours item = colours_of(items);
    Colours bar = colours_of(HIGHLIGHT_COLOURS);
    return do_menu(item.background, item.text, bar.background, bar.text, menu, num_items, heading);
}
