// What the page draws of the in-memory console: each cell's glyph and colours
// in the VGA palette, and the cells that changed since the page last drew.
// Pure (no browser header), so the drawing decisions are tested on every system.
#pragma once

#include <vector>

#include "platform/console.h"

// One cell as the page draws it: the code page 437 glyph, the text and
// background colours (0-15, 0-7, drawn in the VGA palette of
// platform/vga_palette.h) and whether the text blinks, as the DOS attribute
// byte says.
struct CanvasCell {
    unsigned char character;
    unsigned char text_colour;
    unsigned char background;
    bool blinks;
};

CanvasCell canvas_cell_for(ScreenCell cell);

// A cell to draw, at column and row counted from 0.
struct CellChange {
    int column;
    int row;
    CanvasCell cell;
};

// What the page shows, as far as the presenter knows.
struct CanvasPicture {
    ScreenCell cells[SCREEN_ROWS][SCREEN_COLUMNS];
    bool known = false;  // false: the next update draws every cell
};

using ScreenCells = ScreenCell[SCREEN_ROWS][SCREEN_COLUMNS];

// The in-memory console's cells.
void read_screen_cells(ScreenCells& cells);

// The cells that bring `picture` to `screen`, row by row from the top; only
// cells whose character or attribute changed are drawn. `picture` then holds
// `screen`.
std::vector<CellChange> take_cell_changes(CanvasPicture& picture, const ScreenCells& screen);

// The bytes the page takes for one cell change: column, row, character,
// text colour, background plus 128 when the text blinks.
constexpr int CELL_CHANGE_BYTES = 5;
void append_cell_change(std::vector<unsigned char>& bytes, const CellChange& change);
