/*
 * Plays terminal output into a grid of cells and then compares that grid with a console image.
 * Feeding splits the bytes into glyphs and escape sequences; the sequences move the cursor, clear
 * cells or change the pen, and each glyph is stamped with the pen at the cursor. Cursor, pen,
 * modes and cells last from one feed to the next, but a half-read sequence does not, so each feed
 * must end on a whole one. Unexpected input is collected as errors, and the comparison reports
 * these before it looks at a single cell.
 */
#include "terminal_test_model.h"

#include <algorithm>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/curses/colours.h"

namespace {

// Starts with one zero, so the result is never empty and callers may read element 0 unchecked. A
// missing number counts as 0: "5;;7" gives 5, 0, 7.
std::vector<int> numbers_of(const std::string& parameters) {
    std::vector<int> numbers{0};
    for (char ch : parameters) {
        if (ch == ';')
            numbers.push_back(0);
        else
            numbers.back() = numbers.back() * 10 + (ch - '0');
    }
    return numbers;
}

// Zero counts as absent, as cursor sequences have it: both Esc [ H and Esc [ 0 ; 0 H go to column
// 1, row 1.
int first_or(const std::vector<int>& numbers, size_t index, int fallback) {
    return index < numbers.size() && numbers[index] != 0 ? numbers[index] : fallback;
}

// Blank cells show only their background and reverse or underline marks.
std::string difference(const ModelCell& shown, const ModelCell& wanted) {
    if (shown.glyph != wanted.glyph) return "glyph '" + shown.glyph + "', not '" + wanted.glyph + "'";
    if (shown.background != wanted.background) return "background " + std::to_string(shown.background);
    if (shown.reverse != wanted.reverse || shown.underline != wanted.underline) return "the highlight mark";
    if (wanted.glyph == " ") return "";
    if (shown.foreground != wanted.foreground) return "text colour " + std::to_string(shown.foreground);
    if (shown.bold != wanted.bold) return "bold";
    if (shown.blink != wanted.blink) return "blink";
    return "";
}

// Expects a byte of 0x80 or above, since the caller handles ASCII itself; 0xE2, for example,
// starts a glyph of three bytes.
size_t utf8_length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    return 2;
}

}  // namespace

void TerminalModel::feed(const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
        unsigned char byte = static_cast<unsigned char>(bytes[at]);
        if (byte == 0x1b) {
            if (at + 1 >= bytes.size()) return error("a lone Esc at the end");
            char next = bytes[at + 1];
            if (next == '(') {  // character set of G0: only the ordinary one is expected
                if (at + 2 >= bytes.size() || bytes[at + 2] != 'B') error("a character set other than ASCII");
                at += 3;
                continue;
            }
            if (next != '[') {
                error(std::string("Esc ") + next);
                at += 2;
                continue;
            }
            // For Esc [ 12;5H starting at 0, the scan runs from 2 to the H at 6, which leaves
            // "12;5" as parameters and H as the final byte.
            size_t end = at + 2;
            while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';' ||
                                          bytes[end] == '?'))
                ++end;
            if (end >= bytes.size()) return error("a sequence cut off");
            control_sequence(bytes.substr(at + 2, end - at - 2), bytes[end]);
            at = end + 1;
            continue;
        }
        // Dropping the pending wrap keeps the cursor in the row just filled; otherwise the next
        // glyph would still go one row down.
        if (byte == '\r') {
            column_ = 1;
            wrap_pending_ = false;
        } else if (byte == 0x0f) {
            // shift in: the ordinary character set, already in effect
        } else if (byte < 0x20 || byte == 0x7f) {
            error("control byte " + std::to_string(byte));
        } else if (byte < 0x80) {
            put_glyph(std::string(1, static_cast<char>(byte)));
        } else {
            // The whole glyph goes into one cell and moves the cursor one column, however many
            // bytes it has.
            size_t size = utf8_length(byte);
            put_glyph(bytes.substr(at, size));
            at += size;
            continue;
        }
        ++at;
    }
}

void TerminalModel::control_sequence(const std::string& parameters, char final) {
    bool private_mode = !parameters.empty() && parameters[0] == '?';
    std::vector<int> numbers = numbers_of(private_mode ? parameters.substr(1) : parameters);
    if (parameters.find('$') != std::string::npos) error("a delay mark");
    // Returns before the pending wrap is cleared below, so switching the margins does not cancel a
    // wrap already due.
    if (private_mode) {
        if (numbers[0] == 7 && (final == 'h' || final == 'l'))
            auto_margins_ = final == 'h';
        else
            error("private mode " + parameters + final);
        return;
    }
    switch (final) {
        case 'H':
            row_ = std::min(first_or(numbers, 0, 1), rows_);
            column_ = std::min(first_or(numbers, 1, 1), SCREEN_COLUMNS);
            break;
        case 'G': column_ = std::min(first_or(numbers, 0, 1), SCREEN_COLUMNS); break;
        case 'C': column_ = std::min(column_ + first_or(numbers, 0, 1), SCREEN_COLUMNS); break;
        case 'D': column_ = std::max(column_ - first_or(numbers, 0, 1), 1); break;
        case 'J':
            // The raw number is read here, not through first_or, because 0 has its own meaning:
            // clear from the cursor to the end. Neither form moves the cursor.
            if (numbers[0] == 2)
                erase(1, 1, rows_, SCREEN_COLUMNS);
            else if (numbers[0] == 0)
                erase(row_, column_, rows_, SCREEN_COLUMNS);
            else
                error("erase " + parameters + "J");
            break;
        case 'K': erase(row_, column_, row_, SCREEN_COLUMNS); break;
        case 'm': select_graphic(numbers); break;
        case 'h':
        case 'l':
            if (numbers[0] == 4)
                insert_mode_ = final == 'h';
            else
                error("mode " + parameters + final);
            break;
        default: error(std::string("sequence ") + parameters + final); return;
    }
    // After a move the next glyph must land exactly where the cursor was put, not at the start of
    // the following row.
    wrap_pending_ = false;
}

void TerminalModel::select_graphic(const std::vector<int>& numbers) {
    for (size_t i = 0; i < numbers.size(); ++i) {
        int n = numbers[i];
        // A sequence without parameters arrives as a single 0, so Esc [ m resets the pen too.
        if (n == 0) {
            pen_ = ModelCell{};
        } else if (n == 1) {
            pen_.bold = true;
        } else if (n == 4) {
            pen_.underline = true;
        } else if (n == 5) {
            pen_.blink = true;
        } else if (n == 7) {
            pen_.reverse = true;
        } else if (n >= 30 && n <= 37) {
            pen_.foreground = n - 30;
        } else if (n >= 90 && n <= 97) {
            // The bright colours follow the first eight: 93 becomes 11, while 33 becomes 3.
            pen_.foreground = n - 90 + 8;
        } else if (n >= 40 && n <= 47) {
            pen_.background = n - 40;
        } else if ((n == 38 || n == 48) && i + 2 < numbers.size() && numbers[i + 1] == 5) {
            if (numbers[i + 2] > 255) error("colour " + std::to_string(numbers[i + 2]));
            (n == 38 ? pen_.foreground : pen_.background) = numbers[i + 2];
            // Steps over the 5 and the index, which would otherwise be read as renditions of their
            // own, the 5 as blink.
            i += 2;
        } else if ((n == 38 || n == 48) && i + 4 < numbers.size() && numbers[i + 1] == 2) {
            int red = numbers[i + 2], green = numbers[i + 3], blue = numbers[i + 4];
            // The flag keeps direct values apart from palette numbers: 170;85;0 is stored as
            // DIRECT_COLOURS | 0xAA5500.
            if (red > 255 || green > 255 || blue > 255) error("a colour value above 255");
            (n == 38 ? pen_.foreground : pen_.background) = DIRECT_COLOURS | red << 16 | green << 8 | blue;
            i += 4;
        } else {
            error("graphic rendition " + std::to_string(n));
        }
    }
}

void TerminalModel::put_glyph(const std::string& glyph) {
    // The wrap is delayed: a glyph in column 80 leaves the cursor there, and only the next glyph
    // moves it on. A full last row therefore scrolls nothing by itself.
    if (wrap_pending_) {
        wrap_pending_ = false;
        column_ = 1;
        if (row_ == rows_) {
            // The screen scrolls: the writer must never let this happen.
            ++scrolls_;
            for (int r = 1; r < rows_; ++r) std::copy(cells_[r], cells_[r] + SCREEN_COLUMNS, cells_[r - 1]);
            erase(rows_, 1, rows_, SCREEN_COLUMNS);
        } else {
            ++row_;
        }
    }
    // Some terminals scroll at once when the bottom right cell is written.
    if (auto_margins_ && row_ == rows_ && column_ == SCREEN_COLUMNS) error("the bottom right cell written with auto margins on");
    ModelCell* row = cells_[row_ - 1];
    // Cells from the cursor on move one to the right and the last one drops off. Copying runs
    // backward because the ranges overlap: at column 78, cell 79 goes to 80 before 78 goes to 79.
    if (insert_mode_) std::copy_backward(row + column_ - 1, row + SCREEN_COLUMNS - 1, row + SCREEN_COLUMNS);
    // The pen overwrites the entire cell, glyph included, so the glyph has to be set afterwards.
    row[column_ - 1] = pen_;
    row[column_ - 1].glyph = glyph;
    // With auto margins off, the cursor stays in the last column and a further glyph overwrites
    // that cell.
    if (column_ < SCREEN_COLUMNS)
        ++column_;
    else
        wrap_pending_ = auto_margins_;
}

// Clears in reading order, both ends included: from row 5, column 10 to the last cell, row 5 loses
// columns 10 to 80 and the rows below lose everything.
void TerminalModel::erase(int from_row, int from_column, int to_row, int to_column) {
    ModelCell blank;
    if (back_colour_erase_) blank.background = pen_.background;
    for (int row = from_row; row <= to_row; ++row)
        for (int column = row == from_row ? from_column : 1; column <= (row == to_row ? to_column : SCREEN_COLUMNS);
             ++column)
            cells_[row - 1][column - 1] = blank;
}

ModelCell expected_look(const TerminalCodes& codes, ScreenCell cell) {
    TerminalStyle style = terminal_style(cell.attribute, codes.colours);
    ModelCell look;
    // A new cell holds a space, and the glyph is appended, so the space has to go first.
    look.glyph.clear();
    append_terminal_glyph(look.glyph, cell.character, codes.utf8);
    // Without colours both stay -1, matching a model whose pen never received one.
    if (codes.colours > 0) {
        look.foreground = style.foreground;
        look.background = style.background;
    }
    look.bold = style.bold;
    look.blink = style.blink;
    // A terminal with no reverse, whose standout is really underline, shows reversed cells
    // underlined. Both pointers are tested before the string is built from one.
    bool marked_by_underline = codes.rev == nullptr && codes.smso != nullptr && std::string(codes.smso) == "\x1b[4m";
    look.reverse = style.reverse && !marked_by_underline;
    look.underline = style.reverse && marked_by_underline;
    return look;
}

std::string what_the_model_shows_wrong(const TerminalModel& model, const TerminalCodes& codes,
                                       const ScreenImage& image, int left_out) {
    if (!model.errors().empty()) return "the writer sent " + model.errors()[0];
    if (model.scrolls() > 0) return "the screen scrolled";
    // Each look worked out once: a screen has few different cells.
    std::unordered_map<int, ModelCell> looks;
    for (int row = 1; row <= model.rows(); ++row) {
        // With row 23 left out, model row 22 is compared with console row 22, but model row 23
        // with console row 24. A nonzero `left_out` needs a 24-row model, or the last row would
        // read past the image.
        int console_row = left_out != 0 && row >= left_out ? row + 1 : row;
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            ScreenCell cell = image.cells[console_row - 1][column - 1];
            // Character and attribute share one key: 'A' in 0x4E gives 0x414E.
            int key = cell.character << 8 | cell.attribute;
            auto look = looks.find(key);
            if (look == looks.end()) look = looks.emplace(key, expected_look(codes, cell)).first;
            std::string wrong = difference(model.cell(column, row), look->second);
            if (!wrong.empty())
                return "column " + std::to_string(column) + " window row " + std::to_string(row) + " (row " +
                       std::to_string(console_row) + "): " + wrong;
        }
    }
    // A cursor below the omitted row moves up with its text: 25 becomes 24 when 23 is left out.
    int cursor_row = left_out != 0 && image.row > left_out ? image.row - 1 : image.row;
    if (model.cursor_column() != image.column || model.cursor_row() != cursor_row)
        return "the cursor is at " + std::to_string(model.cursor_column()) + "," + std::to_string(model.cursor_row()) +
               ", not " + std::to_string(image.column) + "," + std::to_string(cursor_row);
    return "";
}
