// The text console: an 80x25 screen of character codes and DOS colour
// attributes, held in memory. Every screen of the program draws here; the
// terminal presenter shows this buffer, and tests read it back cell by cell.
#pragma once

#include <cstdarg>
#include <string>

constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;

// One cell: a code page 437 character and a DOS attribute byte
// (bits 0-3 text colour, bits 4-6 background, bit 7 blink).
struct ScreenCell {
    unsigned char character;
    unsigned char attribute;
};

// Fills the screen with blanks in the current colours; the cursor goes home.
void clear_screen();
// Text colour 0-15; adding 128 makes the text blink.
void set_text_colour(int colour);
// Background 0-7; only the low three bits of the value count.
void set_background(int colour);
// Moves the cursor to (column, row), both counted from 1.
void move_cursor(int column, int row);
// Formatted output at the cursor in the current colours. A line feed moves one
// row down in the same column, a carriage return moves to column 1, text wraps
// after column 80 and the screen scrolls up after row 25; every other byte is
// drawn as a character.
void console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void console_vprintf(const char* format, va_list arguments);
// The last column a roster row or a form line may use: column 80 is never
// written, so a line can neither wrap into the next row nor scroll the screen.
constexpr int LAST_ROW_COLUMN = 79;
// Formatted output at the cursor that stops at LAST_ROW_COLUMN. A line feed or
// carriage return inside the text (a damaged name can hold one) shows as a
// blank, so the text stays on its own row.
void print_within_row(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes the bytes of text as console_printf would, without formatting.
void console_write(const std::string& text);
// Flushes every open output stream, and shows the screen as it stands where a
// terminal presents the console (a screen drawn before a long step, like the
// chooser's wait screen, is then seen before the next key is awaited).
void flush_all_streams();
void set_flush_presenter(void (*present)());

int cursor_column();
int cursor_row();
int current_text_colour();  // including the blink bit
int current_background();

// Reading the screen back (columns and rows from 1; out of range gives a blank).
ScreenCell screen_cell(int column, int row);
int cell_text_colour(int column, int row);  // 0-15
int cell_background(int column, int row);   // 0-7
bool cell_blinks(int column, int row);
// The characters of one row, all 80 of them.
std::string screen_row_text(int row);

// How many characters have been drawn on each row since the program started;
// lets a caller see which rows a step rewrote.
unsigned long row_write_count(int row);

// Puts the console back to its start: blank, light grey on black, cursor home.
void reset_console();
