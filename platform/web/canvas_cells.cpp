#include "platform/web/canvas_cells.h"

namespace {

// The VGA's text-mode colours: the low intensity at two thirds, the high one
// adding a third, and brown (6) with its green halved.
const uint32_t VGA_PALETTE[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

constexpr unsigned char BLINK_BIT = 0x80;

bool same_cell(const ScreenCell& a, const ScreenCell& b) {
    return a.character == b.character && a.attribute == b.attribute;
}

}  // namespace

uint32_t vga_colour(int dos_colour) { return VGA_PALETTE[dos_colour & 0x0F]; }

CanvasCell canvas_cell_for(ScreenCell cell) {
    return {cell.character, static_cast<unsigned char>(cell.attribute & 0x0F),
            static_cast<unsigned char>((cell.attribute >> 4) & 0x07), (cell.attribute & BLINK_BIT) != 0};
}

void read_screen_cells(ScreenCells& cells) {
    for (int row = 0; row < SCREEN_ROWS; ++row)
        for (int column = 0; column < SCREEN_COLUMNS; ++column) cells[row][column] = screen_cell(column + 1, row + 1);
}

std::vector<CellChange> take_cell_changes(CanvasPicture& picture, const ScreenCells& screen) {
    std::vector<CellChange> changes;
    for (int row = 0; row < SCREEN_ROWS; ++row)
        for (int column = 0; column < SCREEN_COLUMNS; ++column) {
            const ScreenCell& cell = screen[row][column];
            if (picture.known && same_cell(picture.cells[row][column], cell)) continue;
            picture.cells[row][column] = cell;
            changes.push_back({column, row, canvas_cell_for(cell)});
        }
    picture.known = true;
    return changes;
}

void append_cell_change(std::vector<unsigned char>& bytes, const CellChange& change) {
    const CanvasCell& cell = change.cell;
    bytes.push_back(static_cast<unsigned char>(change.column));
    bytes.push_back(static_cast<unsigned char>(change.row));
    bytes.push_back(cell.character);
    bytes.push_back(cell.text_colour);
    bytes.push_back(static_cast<unsigned char>(cell.background | (cell.blinks ? BLINK_BIT : 0)));
}
