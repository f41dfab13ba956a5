/*
 * Decides which console row to drop in a window one row short, converts row numbers between window
 * and console, and words the notice for smaller windows. The row chosen by row_left_out is the
 * `left_out` that window_row_of and console_row_of take, so both must be given the same value for
 * one picture; 0 means that nothing is dropped.
 */
#include "platform/window_fit.h"

#include "platform/keyboard.h"

namespace {

bool holds_nothing(const ScreenCell (&row)[SCREEN_COLUMNS]) {
    for (const ScreenCell& cell : row)
        if (cell.character != row[0].character || cell.attribute != row[0].attribute) return false;
    return true;
}

// Breaks `text` at blanks into lines of at most `width` characters; a word
// longer than that is cut.
void append_wrapped(std::vector<std::string>& lines, const std::string& text, int width) {
    // At least one character per line, even for a width of zero or less: with no room the loop
    // that cuts long words would never shorten them.
    size_t room = width > 0 ? static_cast<size_t>(width) : 1;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        while (word.size() > room) {
            // The line begun so far goes out first to keep the words in order. At width 4 "window"
            // becomes "wind", and "ow" stays to begin the next line.
            if (!line.empty()) lines.push_back(line);
            line.clear();
            lines.push_back(word.substr(0, room));
            word.erase(0, room);
        }
        // The 1 counts the blank that would join the word to the line.
        if (!line.empty() && line.size() + 1 + word.size() > room) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
}

}  // namespace

bool window_shows_screen(int width, int height) { return width >= SCREEN_COLUMNS && height >= LEAST_WINDOW_ROWS; }

int row_left_out(const ScreenRows& cells, int cursor_row) {
    for (int row = SCREEN_ROWS - 1; row >= 1; --row)
        if (row != cursor_row && holds_nothing(cells[row - 1])) return row;
    return cursor_row == 1 ? 2 : 1;
}

int left_out_row_for(const ScreenRows& cells, int cursor_row, int window_rows) {
    return window_rows < SCREEN_ROWS ? row_left_out(cells, cursor_row) : 0;
}

// With row 5 left out, row 4 stays 4, row 5 gives 0 and row 6 moves up to 5.
int window_row_of(int row, int left_out) {
    if (left_out == 0 || row < left_out) return row;
    return row == left_out ? 0 : row - 1;
}

// The inverse of window_row_of for the rows shown: with row 5 left out, window row 5 shows console
// row 6.
int console_row_of(int window_row, int left_out) {
    return left_out != 0 && window_row >= left_out ? window_row + 1 : window_row;
}

std::vector<std::string> too_small_notice(int width, int height, bool edits_unsaved) {
    std::vector<std::string> notice;
    append_wrapped(notice,
                   "VORDALIN needs a window of at least " + std::to_string(SCREEN_COLUMNS) + " columns and " +
                       std::to_string(LEAST_WINDOW_ROWS) + " rows; this one has " + std::to_string(width) +
                       " columns and " + std::to_string(height) + " rows.",
                   width);
    append_wrapped(notice, "Please make this window larger.", width);
    if (edits_unsaved)
        append_wrapped(notice, "Your changes are not saved yet: Ctrl-C leaves without saving them.", width);
    else
        append_wrapped(notice, "Esc, q or Ctrl-C leaves without saving.", width);
    return notice;
}

bool leaves_the_notice(int typed, bool edits_unsaved) {
    // Must agree with the keys that too_small_notice names for the same edits_unsaved.
    return !edits_unsaved && (typed == KEY_ESC_CODE || typed == 'q' || typed == 'Q');
}

int left_out_row_of_console(int window_rows) {
    if (window_rows >= SCREEN_ROWS) return 0;
    static ScreenRows cells;
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) cells[row - 1][column - 1] = screen_cell(column, row);
    return row_left_out(cells, cursor_row());
}
