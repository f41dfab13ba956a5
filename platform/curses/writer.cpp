#include "platform/curses/writer.h"

#include <curses.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/codepage.h"
#include "platform/curses/colours.h"
#include "platform/window_fit.h"

namespace {

// A terminfo sequence with its numeric parameters filled in; nothing when the
// terminal lacks it.
std::string with_parameters(const char* sequence, int first = 0, int second = 0) {
    if (sequence == nullptr) return {};
    const char* filled = tiparm(sequence, first, second);
    return filled != nullptr ? without_delays(filled) : "";
}

void append(std::string& out, const char* sequence) {
    if (sequence != nullptr) out += without_delays(sequence);
}

bool same_cell(ScreenCell a, ScreenCell b) { return a.character == b.character && a.attribute == b.attribute; }

void forget_cursor(TerminalPicture& picture) { picture.row = picture.column = 0; }

// ---------------------------------------------------------------- attributes

// The parameters of a plain ESC [ ... m sequence ("93" of ESC [ 9 3 m), or
// nothing when the sequence is of another form.
bool select_graphic_parameters(const std::string& sequence, std::string& parameters) {
    if (sequence.size() < 4 || sequence.compare(0, 2, "\x1b[") != 0 || sequence.back() != 'm') return false;
    parameters = sequence.substr(2, sequence.size() - 3);
    return parameters.find_first_not_of("0123456789;") == std::string::npos;
}

// The sequence that sets a text colour or background: the terminal's own for
// its numbered colours; for the colours beyond its 16 the one form every
// terminal that has them takes, ESC [ 38 ; 5 ; n m or ESC [ 38 ; 2 ; r ; g ; b m.
std::string colour_sequence(const TerminalCodes& codes, int colour, bool background) {
    if (codes.colours >= INDEXED_COLOURS) return "\x1b[" + extended_colour_parameters(colour, background) + "m";
    return with_parameters(background ? codes.setab : codes.setaf, colour);
}

// Text and background colour; as one sequence where both are of the ESC [ ... m
// form, which takes its parameters joined by semicolons.
void append_colours(const TerminalCodes& codes, const TerminalStyle* was, const TerminalStyle& want, std::string& out) {
    std::string text, background;
    if (was == nullptr || was->foreground != want.foreground) text = colour_sequence(codes, want.foreground, false);
    if (was == nullptr || was->background != want.background)
        background = colour_sequence(codes, want.background, true);
    std::string text_parameters, background_parameters;
    if (select_graphic_parameters(text, text_parameters) &&
        select_graphic_parameters(background, background_parameters)) {
        out += "\x1b[" + text_parameters + ";" + background_parameters + "m";
        return;
    }
    out += text;
    out += background;
}

// The modes a cell is drawn in. Without colours the highlight shows in the
// strongest mode the terminal has: reverse video, else standout, else bold,
// else underline.
struct Modes {
    bool bold, blink, reverse, standout, underline;
};

Modes modes_for(const TerminalCodes& codes, const TerminalStyle& style) {
    Modes modes{style.bold, style.blink, false, false, false};
    if (!style.reverse) return modes;
    if (codes.rev != nullptr)
        modes.reverse = true;
    else if (codes.smso != nullptr)
        modes.standout = true;
    else if (codes.bold != nullptr)
        modes.bold = true;
    else
        modes.underline = codes.smul != nullptr;
    return modes;
}

// The modes as asked, everything else plain; colours are then the terminal's
// own until set.
void append_modes(const TerminalCodes& codes, const TerminalStyle& style, std::string& out) {
    Modes want = modes_for(codes, style);
    if (codes.sgr != nullptr) {
        const char* filled = tiparm(codes.sgr, want.standout ? 1 : 0, want.underline ? 1 : 0, want.reverse ? 1 : 0,
                                    want.blink ? 1 : 0, 0, want.bold ? 1 : 0, 0, 0, 0);
        if (filled != nullptr) {
            out += without_delays(filled);
            return;
        }
    }
    append(out, codes.sgr0);
    if (want.bold) append(out, codes.bold);
    if (want.blink) append(out, codes.blink);
    if (want.reverse) append(out, codes.rev);
    if (want.standout) append(out, codes.smso);
    if (want.underline) append(out, codes.smul);
}

bool same_modes(const TerminalStyle& a, const TerminalStyle& b) {
    return a.bold == b.bold && a.blink == b.blink && a.reverse == b.reverse;
}

void set_attribute(const TerminalCodes& codes, TerminalPicture& picture, unsigned char attribute, std::string& out) {
    if (picture.attribute == attribute) return;
    TerminalStyle want = terminal_style(attribute, codes.colours);
    TerminalStyle plain{};
    TerminalStyle was = picture.attribute < 0 ? plain : terminal_style(static_cast<unsigned char>(picture.attribute),
                                                                       codes.colours);
    bool colours_known = picture.attribute >= 0;
    if (!same_modes(was, want)) {
        append_modes(codes, want, out);
        colours_known = false;
    }
    if (codes.colours > 0) append_colours(codes, colours_known ? &was : nullptr, want, out);
    picture.attribute = attribute;
}

// ---------------------------------------------------------------- cursor and cells

void write_cell(const TerminalCodes& codes, TerminalPicture& picture, int row, int column, ScreenCell cell,
                std::string& out) {
    set_attribute(codes, picture, cell.attribute, out);
    append_terminal_glyph(out, cell.character, codes.utf8);
    picture.cells[row - 1][column - 1] = cell;
    // After the last column the cursor may have wrapped, or may wait to: unknown.
    if (column == SCREEN_COLUMNS)
        forget_cursor(picture);
    else
        picture.column = column + 1;
}

// The unchanged cells from the cursor up to `column`, written over again: the
// cheapest move when they are few and all in `attribute`.
bool rewrite_gap(const TerminalCodes& codes, const TerminalPicture& picture, int column, int attribute,
                 std::string& move) {
    if (attribute < 0) return false;
    for (int c = picture.column; c < column; ++c) {
        ScreenCell cell = picture.cells[picture.row - 1][c - 1];
        if (cell.attribute != attribute) return false;
        append_terminal_glyph(move, cell.character, codes.utf8);
    }
    return true;
}

bool keep_if_shorter(std::string& best, const std::string& candidate, bool usable = true) {
    if (!usable || candidate.empty() || candidate.size() >= best.size()) return false;
    best = candidate;
    return true;
}

// The shortest way to the cell: an absolute move, or on the same row a
// column move, a move right or left, a carriage return, or writing over the
// cells in between, when they are in `next_attribute`, the attribute of the
// cell written next (-1: none), which is then set first.
void move_cursor_to(const TerminalCodes& codes, TerminalPicture& picture, int row, int column, int next_attribute,
                    std::string& out) {
    if (picture.row == row && picture.column == column) return;
    std::string best = with_parameters(codes.cup, row - 1, column - 1);
    bool over_gap = false;
    if (picture.row == row) {
        keep_if_shorter(best, with_parameters(codes.hpa, column - 1));
        if (column > picture.column) {
            keep_if_shorter(best, with_parameters(codes.cuf, column - picture.column));
            // Over cells in the colours in effect, or in the next cell's, set first.
            std::string gap;
            keep_if_shorter(best, gap, rewrite_gap(codes, picture, column, picture.attribute, gap));
            gap.clear();
            over_gap = keep_if_shorter(best, gap, rewrite_gap(codes, picture, column, next_attribute, gap));
        } else {
            keep_if_shorter(best, with_parameters(codes.cub, picture.column - column));
        }
        if (codes.cr != nullptr && (column == 1 || codes.cuf != nullptr)) {
            std::string back = codes.cr + (column > 1 ? with_parameters(codes.cuf, column - 1) : "");
            if (keep_if_shorter(best, back)) over_gap = false;
        }
    }
    if (over_gap) set_attribute(codes, picture, static_cast<unsigned char>(next_attribute), out);
    out += best;
    picture.row = row;
    picture.column = column;
}

// The bottom right cell, on a terminal whose auto margins would scroll the
// screen when it is written: written with the margins off where the terminal
// can do that, otherwise written in column 79 and pushed into column 80 by
// inserting column 79's own cell in front of it; left as it is on a terminal
// with neither.
void write_last_cell(const TerminalCodes& codes, TerminalPicture& picture, const ScreenImage& image, int rows,
                     std::string& out) {
    ScreenCell last = image.cells[rows - 1][SCREEN_COLUMNS - 1];
    if (codes.rmam != nullptr && codes.smam != nullptr) {
        move_cursor_to(codes, picture, rows, SCREEN_COLUMNS, last.attribute, out);
        out += codes.rmam;
        write_cell(codes, picture, rows, SCREEN_COLUMNS, last, out);
        out += codes.smam;
    } else if (codes.smir != nullptr && codes.rmir != nullptr) {
        ScreenCell before_last = image.cells[rows - 1][SCREEN_COLUMNS - 2];
        move_cursor_to(codes, picture, rows, SCREEN_COLUMNS - 1, last.attribute, out);
        write_cell(codes, picture, rows, SCREEN_COLUMNS - 1, last, out);
        move_cursor_to(codes, picture, rows, SCREEN_COLUMNS - 1, before_last.attribute, out);
        out += codes.smir;
        write_cell(codes, picture, rows, SCREEN_COLUMNS - 1, before_last, out);
        out += codes.rmir;
        forget_cursor(picture);
    }
    picture.cells[rows - 1][SCREEN_COLUMNS - 1] = last;
}

// The attribute most of the blank cells of the screen's first `rows` rows
// have: the one to clear in.
unsigned char commonest_blank_attribute(const ScreenImage& image, int rows) {
    int counts[256] = {};
    for (int row = 0; row < rows; ++row)
        for (ScreenCell cell : image.cells[row])
            if (cell.character == ' ') ++counts[cell.attribute];
    return static_cast<unsigned char>(std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts));
}

// Whether a blank in this cell's attribute looks as the cleared screen does:
// in the background colour of `cleared_attribute` where the terminal clears
// in the colours in effect (-1: it does not), in plain modes without colours.
bool blank_looks_cleared(const TerminalCodes& codes, ScreenCell cell, int cleared_attribute) {
    if (cell.character != ' ') return false;
    TerminalStyle style = terminal_style(cell.attribute, codes.colours);
    Modes modes = modes_for(codes, style);
    if (modes.reverse || modes.standout || modes.underline) return false;
    if (codes.colours == 0) return true;
    if (cleared_attribute < 0) return false;
    return style.background == terminal_style(static_cast<unsigned char>(cleared_attribute), codes.colours).background;
}

// Clears the screen, in the commonest background of `image` where the
// terminal clears in the colours in effect; returns the attribute cleared in,
// -1 when the cleared cells' colours are the terminal's own.
int start_afresh(const TerminalCodes& codes, TerminalPicture& picture, const ScreenImage* image, int rows,
                 std::string& out) {
    append(out, codes.sgr0);
    picture.attribute = -1;
    int cleared_attribute = -1;
    if (image != nullptr && codes.bce && codes.colours > 0) {
        cleared_attribute = commonest_blank_attribute(*image, rows);
        set_attribute(codes, picture, static_cast<unsigned char>(cleared_attribute), out);
    }
    append(out, codes.clear);
    picture.row = picture.column = 1;
    return cleared_attribute;
}

// The screen as the window shows it: every row, or (in a window of 24 rows)
// the rows below the one left out moved up one; the cursor on its window row.
ScreenImage shown_in_window(const ScreenImage& image, int cursor_row, int left_out) {
    if (left_out == 0) return image;
    ScreenImage shown = image;
    for (int row = left_out; row < SCREEN_ROWS; ++row)
        std::copy(std::begin(image.cells[row]), std::end(image.cells[row]), std::begin(shown.cells[row - 1]));
    shown.row = window_row_of(cursor_row, left_out);
    return shown;
}

int clamped(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

std::string without_delays(const char* sequence) {
    std::string kept;
    for (const char* at = sequence; *at != '\0';) {
        if (at[0] == '$' && at[1] == '<') {
            const char* end = at + 2;
            while (*end != '\0' && (std::strchr("0123456789.*/", *end) != nullptr)) ++end;
            if (*end == '>' && end > at + 2) {
                at = end + 1;
                continue;
            }
        }
        kept += *at++;
    }
    return kept;
}

ScreenImage console_image() {
    ScreenImage image;
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column)
            image.cells[row - 1][column - 1] = screen_cell(column, row);
    image.column = cursor_column();
    image.row = cursor_row();
    return image;
}

void append_screen_update(const TerminalCodes& codes, TerminalPicture& picture, const ScreenImage& console,
                          std::string& out, int window_rows) {
    int cursor_row = clamped(console.row, 1, SCREEN_ROWS);
    picture.left_out_row = left_out_row_for(console.cells, cursor_row, window_rows);
    int rows = picture.left_out_row != 0 ? LEAST_WINDOW_ROWS : SCREEN_ROWS;
    if (rows != picture.rows) picture.cells_known = false;
    picture.rows = rows;
    ScreenImage image = shown_in_window(console, cursor_row, picture.left_out_row);
    bool whole = !picture.cells_known;
    int cleared_attribute = whole ? start_afresh(codes, picture, &image, rows, out) : -1;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            ScreenCell cell = image.cells[row - 1][column - 1];
            if (!whole && same_cell(cell, picture.cells[row - 1][column - 1])) continue;
            // After a clear, blanks that look as the cleared screen does need no writing.
            if (whole && blank_looks_cleared(codes, cell, cleared_attribute)) {
                picture.cells[row - 1][column - 1] = cell;
                continue;
            }
            if (codes.am && row == rows && column == SCREEN_COLUMNS) {
                write_last_cell(codes, picture, image, rows, out);
                continue;
            }
            move_cursor_to(codes, picture, row, column, cell.attribute, out);
            write_cell(codes, picture, row, column, cell, out);
        }
    }
    picture.cells_known = true;
    int row = picture.left_out_row != 0 ? image.row : cursor_row;
    move_cursor_to(codes, picture, row, clamped(image.column, 1, SCREEN_COLUMNS), picture.attribute, out);
}

void append_leaving(const TerminalCodes& codes, TerminalPicture& picture, int rows, std::string& out) {
    append(out, codes.sgr0);
    out += with_parameters(codes.cup, std::max(rows, 1) - 1, 0);
    picture.attribute = -1;
    picture.cells_known = false;
    forget_cursor(picture);
}

void append_notice(const TerminalCodes& codes, TerminalPicture& picture, const char* const* lines, int line_count,
                   int columns, int rows, std::string& out) {
    start_afresh(codes, picture, nullptr, 0, out);
    for (int row = 0; row < line_count && row < rows; ++row) {
        // The terminal's last cell is left alone, so that the screen cannot scroll.
        int room = codes.am && row == rows - 1 ? columns - 1 : columns;
        out += with_parameters(codes.cup, row, 0);
        out.append(lines[row], std::min(std::strlen(lines[row]), static_cast<size_t>(std::max(room, 0))));
    }
    picture.cells_known = false;
    forget_cursor(picture);
}
