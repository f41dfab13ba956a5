/*
 * Converts the in-memory console into UTF-16 characters with attributes, and reduces redrawing to
 * one span per changed row. read_console_screen builds the new picture, and take_changes compares
 * it with the previous one and brings that up to date.
 */
#include "platform/windows/console_cells.h"

#include "platform/codepage.h"
#include "platform/window_fit.h"

namespace {
// Clears bit 7 and keeps both colours: 0x9E becomes 0x1E.
constexpr uint16_t WITHOUT_BLINK = 0x7F;
}

ConsoleCell console_cell_for(ScreenCell cell) {
    return {static_cast<char16_t>(cp437_code_point(cell.character)),
            static_cast<uint16_t>(cell.attribute & WITHOUT_BLINK)};
}

void read_console_screen(ConsoleCellRows& cells, int left_out) {
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        int shown = console_row_of(row + 1, left_out);  // past the last row: a blank
        for (int column = 0; column < SCREEN_COLUMNS; ++column)
            cells[row][column] = console_cell_for(screen_cell(column + 1, shown));
    }
}

std::vector<ChangedSpan> take_changes(ConsolePicture& picture, const ConsoleCellRows& screen) {
    std::vector<ChangedSpan> spans;
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        int first = -1, last = -1;
        for (int column = 0; column < SCREEN_COLUMNS; ++column) {
            if (picture.known && picture.cells[row][column] == screen[row][column]) continue;
            if (first < 0) first = column;
            last = column;
            picture.cells[row][column] = screen[row][column];
        }
        // A span runs from the first to the last changed column and includes unchanged cells
        // between them: changes at columns 3 and 9 give one span, 3 to 9.
        if (first >= 0) spans.push_back({row, first, last});
    }
    picture.known = true;
    return spans;
}
