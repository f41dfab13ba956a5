/*
 * Keeps the text screen in memory as a grid of characters and attributes, with one cursor and one
 * current attribute shared by all the functions here. Text goes in a byte at a time at the cursor,
 * which wraps at the right edge and scrolls the grid at the bottom. Callers count columns and rows
 * from 1, the arrays from 0. Drawing is left to a presenter that flush_all_streams calls if one is
 * set.
 */
#include "platform/console.h"

#include <cstdio>

#include "platform/formatted_text.h"

namespace {

constexpr unsigned char LIGHT_GREY_ON_BLACK = 0x07;

struct ConsoleState {
    ScreenCell cells[SCREEN_ROWS][SCREEN_COLUMNS];
    int column = 1;
    int row = 1;
    unsigned char attribute = LIGHT_GREY_ON_BLACK;
    // Counts writes, not changes: a cell written again with the same contents still adds one.
    unsigned long writes[SCREEN_ROWS] = {};
};

ConsoleState& console() {
    // Built on first use, so the cells are blank before any caller sees them.
    static ConsoleState state = [] {
        ConsoleState fresh;
        for (auto& row : fresh.cells)
            for (auto& cell : row) cell = {' ', LIGHT_GREY_ON_BLACK};
        return fresh;
    }();
    return state;
}

void scroll_up(ConsoleState& c) {
    // Goes from the top down, so each row is copied before it is overwritten.
    for (int r = 0; r + 1 < SCREEN_ROWS; ++r)
        for (int col = 0; col < SCREEN_COLUMNS; ++col) c.cells[r][col] = c.cells[r + 1][col];
    for (auto& cell : c.cells[SCREEN_ROWS - 1]) cell = {' ', c.attribute};
    // Scrolling touches every row, so every count moves.
    for (auto& count : c.writes) ++count;
}

void next_row(ConsoleState& c) {
    if (c.row >= SCREEN_ROWS) {
        scroll_up(c);
        c.row = SCREEN_ROWS;
    } else {
        ++c.row;
    }
}

// The console is passed in: texts are written a byte at a time, and looking
// it up for each byte would cost more than the byte.
void put_byte(ConsoleState& c, unsigned char byte) {
    if (byte == '\n') {
        // The column stays: "ab\ncd" from column 1 puts the c in column 3. A return to column 1
        // takes '\r'.
        next_row(c);
        return;
    }
    if (byte == '\r') {
        c.column = 1;
        return;
    }
    c.cells[c.row - 1][c.column - 1] = {byte, c.attribute};
    ++c.writes[c.row - 1];
    // The wrap comes at once, not with the next character, so filling the bottom right cell
    // scrolls the screen.
    if (c.column >= SCREEN_COLUMNS) {
        c.column = 1;
        next_row(c);
    } else {
        ++c.column;
    }
}

int clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

void clear_screen() {
    ConsoleState& c = console();
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        for (auto& cell : c.cells[r]) cell = {' ', c.attribute};
        c.writes[r] += SCREEN_COLUMNS;
    }
    c.column = 1;
    c.row = 1;
}

void set_text_colour(int colour) {
    ConsoleState& c = console();
    // 0x8F takes the blink bit and the four text colour bits, leaving the background: attribute
    // 0x1F with colour 0x8C gives 0x9C.
    c.attribute = static_cast<unsigned char>((c.attribute & 0x70) | (colour & 0x8F));
}

void set_background(int colour) {
    ConsoleState& c = console();
    // Only three bits fit the background, because the top one is blink; colour 4 turns 0x07 into
    // 0x47.
    c.attribute = static_cast<unsigned char>((c.attribute & 0x8F) | ((colour & 0x07) << 4));
}

void move_cursor(int column, int row) {
    ConsoleState& c = console();
    c.column = clamp(column, 1, SCREEN_COLUMNS);
    c.row = clamp(row, 1, SCREEN_ROWS);
}

void console_write(const std::string& text) {
    ConsoleState& c = console();
    for (char ch : text) put_byte(c, static_cast<unsigned char>(ch));
}

void console_vprintf(const char* format, va_list arguments) { console_write(formatted_text(format, arguments)); }

void console_printf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    console_vprintf(format, arguments);
    va_end(arguments);
}

void print_within_row(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = formatted_text(format, arguments);
    va_end(arguments);
    ConsoleState& c = console();
    // Line ends become blanks because put_byte would leave the row on '\n' or jump back on '\r'.
    // Text beyond LAST_ROW_COLUMN is dropped.
    for (size_t i = 0; i < text.size() && c.column <= LAST_ROW_COLUMN; ++i)
        put_byte(c, static_cast<unsigned char>((text[i] == '\n' || text[i] == '\r') ? ' ' : text[i]));
}

namespace {
void (*flush_presenter)() = nullptr;
}

void set_flush_presenter(void (*present)()) { flush_presenter = present; }

void flush_all_streams() {
    std::fflush(nullptr);
    if (flush_presenter != nullptr) flush_presenter();
}

int cursor_column() { return console().column; }
int cursor_row() { return console().row; }
// Keeps the blink bit, so the value can go back into set_text_colour; cell_text_colour leaves it
// out.
int current_text_colour() { return console().attribute & 0x8F; }
int current_background() { return (console().attribute >> 4) & 0x07; }

ScreenCell screen_cell(int column, int row) {
    // Positions off the screen read as a grey blank, so screen_row_text gives a full line of
    // blanks for a row that does not exist.
    if (column < 1 || column > SCREEN_COLUMNS || row < 1 || row > SCREEN_ROWS)
        return {' ', LIGHT_GREY_ON_BLACK};
    return console().cells[row - 1][column - 1];
}

int cell_text_colour(int column, int row) { return screen_cell(column, row).attribute & 0x0F; }
int cell_background(int column, int row) { return (screen_cell(column, row).attribute >> 4) & 0x07; }
bool cell_blinks(int column, int row) { return (screen_cell(column, row).attribute & 0x80) != 0; }

std::string screen_row_text(int row) {
    std::string text;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column)
        text += static_cast<char>(screen_cell(column, row).character);
    return text;
}

unsigned long row_write_count(int row) {
    if (row < 1 || row > SCREEN_ROWS) return 0;
    return console().writes[row - 1];
}

// Unlike clear_screen, this also puts the attribute back to light grey; the write counts run on.
void reset_console() {
    ConsoleState& c = console();
    c.attribute = LIGHT_GREY_ON_BLACK;
    for (auto& r : c.cells)
        for (auto& cell : r) cell = {' ', LIGHT_GREY_ON_BLACK};
    c.column = 1;
    c.row = 1;
}
