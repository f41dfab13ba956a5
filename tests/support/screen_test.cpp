/*
 * Reads text and colours back from the console's cells, one cell or row at a time, in forms that
 * tests can compare directly.
 */
#include "support/screen_test.h"

std::string screen_text(int column, int row, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(screen_cell(column + i, row).character);
    return text;
}

std::string trimmed_row(int row) {
    std::string text = screen_row_text(row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string cell_colours(int column, int row) {
    return std::to_string(cell_text_colour(column, row)) + "/" + std::to_string(cell_background(column, row));
}

bool span_has_colours(int column, int row, int length, int text_colour, int background) {
    for (int i = 0; i < length; ++i)
        if (cell_text_colour(column + i, row) != text_colour || cell_background(column + i, row) != background)
            return false;
    return true;
}
