// The full-screen menu engine that every menu of the program is a call to.
#pragma once

// Draws the name line, the centred heading and the items (ending on row 14),
// lets the user move the highlight, and returns the index of the item chosen.
// Esc chooses the last item. Backgrounds keep only their low three bits.
int do_menu(int back, int fore, int hiback, int hifore, const char* const* menu, int num_items,
            const char* heading);

// The column at which a text of `length` characters starts when centred.
int centred_column(int length);
