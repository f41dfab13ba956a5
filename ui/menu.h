// The full-screen menu engine that every menu of the program is a call to.
#pragma once

#include <cstddef>

#include "ui/colours.h"

// Draws the name line, the centred heading and the items (ending on row 14),
// lets the user move the highlight, and returns the index of the item chosen.
// Esc chooses the last item. Backgrounds keep only their low three bits.
// With the mouse: a left click on an item highlights it, a click on the item
// already highlighted chooses it, and the wheel moves as Up and Down.
int do_menu(int back, int fore, int hiback, int hifore, const char* const* menu, int num_items,
            const char* heading);

// do_menu in the program's menu colours: the heading and items in `items`
// (SCREEN_COLOURS but in the chooser), the bar in HIGHLIGHT_COLOURS.
int run_menu(ColourRole items, const char* const* menu, int num_items, const char* heading);
// The same for a whole item table, its count taken from the table.
template <size_t N>
int run_menu(const char* const (&menu)[N], const char* heading, ColourRole items = SCREEN_COLOURS) {
    return run_menu(items, menu, static_cast<int>(N), heading);
}

// The column at which a text of `length` characters starts when centred.
int centred_column(int length);
