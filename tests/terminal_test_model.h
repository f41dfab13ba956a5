// A small model of a terminal for the writer tests: it takes the bytes the
// writer sends and keeps the cells a terminal of 80 columns and 25 (or 24)
// rows would show. It knows
// what the writer may send (cursor moves, colours and modes, clears, the
// margin and insert switches, text) and records anything else as an error,
// so a test sees both what the screen shows and what the writer should not
// have sent.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/curses/writer.h"

struct ModelCell {
    std::string glyph = " ";
    int foreground = -1;  // terminal colour number, DIRECT_COLOURS | 0xRRGGBB; -1 the terminal's own
    int background = -1;
    bool bold = false, blink = false, reverse = false, underline = false;
};

class TerminalModel {
public:
    // `back_colour_erase`: clearing fills with the background colour in effect;
    // `auto_margins`: a glyph written in the last column wraps the next one.
    TerminalModel(bool back_colour_erase, bool auto_margins, int rows = SCREEN_ROWS)
        : back_colour_erase_(back_colour_erase), rows_(rows), auto_margins_(auto_margins) {}

    void feed(const std::string& bytes);

    const ModelCell& cell(int column, int row) const { return cells_[row - 1][column - 1]; }
    int cursor_column() const { return column_; }
    int cursor_row() const { return row_; }
    int rows() const { return rows_; }
    int scrolls() const { return scrolls_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    void control_sequence(const std::string& parameters, char final);
    void select_graphic(const std::vector<int>& numbers);
    void put_glyph(const std::string& glyph);
    void erase(int from_row, int from_column, int to_row, int to_column);
    void error(const std::string& what) { errors_.push_back(what); }

    bool back_colour_erase_;
    int rows_;
    ModelCell cells_[SCREEN_ROWS][SCREEN_COLUMNS];
    ModelCell pen_;  // the colours and modes in effect (its glyph unused)
    int row_ = 1, column_ = 1;
    bool wrap_pending_ = false;
    bool auto_margins_;
    bool insert_mode_ = false;
    int scrolls_ = 0;
    std::vector<std::string> errors_;
};

// A console cell as the terminal of `codes` shows it.
ModelCell expected_look(const TerminalCodes& codes, ScreenCell cell);
// What the model shows wrong of the image, "" when nothing: every cell and
// the cursor, and nothing sent it does not know, no scrolling; in a model of
// 24 rows every row but `left_out`, the rows below it one higher.
std::string what_the_model_shows_wrong(const TerminalModel& model, const TerminalCodes& codes,
                                       const ScreenImage& image, int left_out = 0);
