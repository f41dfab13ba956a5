/*
 * Finds which console cells the page has to redraw and packs them for it. read_screen_cells takes
 * a snapshot, take_cell_changes compares it with the caller's CanvasPicture and updates that
 * picture in the same pass, and append_cell_change turns each resulting change into five bytes.
 */
#include "platform/web/canvas_cells.h"

namespace {

constexpr unsigned char BLINK_BIT = 0x80;

bool same_cell(const ScreenCell& a, const ScreenCell& b) {
    return a.character == b.character && a.attribute == b.attribute;
}

}  // namespace

CanvasCell canvas_cell_for(ScreenCell cell) {
    // Attribute 0x9E gives text colour 14 (low four bits), background 1 (bits 4-6) and blinking
    // text (bit 7).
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
    // The background is at most 7, so bit 7 is free to carry the blink flag: background 1 with
    // blink is sent as 0x81.
    bytes.push_back(static_cast<unsigned char>(cell.background | (cell.blinks ? BLINK_BIT : 0)));
}
