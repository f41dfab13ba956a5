// The console as terminal bytes. The writer keeps a picture of what the
// terminal shows and, for each new console screen, produces only the bytes
// that change it: cursor moves where the next changed cell is not where the
// cursor already stands, colour changes where the attribute differs from the
// one in effect, and the glyphs of the changed cells.
//
// The terminal's own sequences come from its terminfo entry (TerminalCodes),
// so the writer itself is a pure function of its inputs and testable without
// a terminal.
#pragma once

#include <string>

#include "platform/console.h"

// The terminfo sequences the writer uses, under their terminfo names, delay
// marks taken out (see without_delays); a null pointer is one the terminal
// lacks. cup and clear are required.
struct TerminalCodes {
    const char* clear = nullptr;  // clear the screen, cursor home
    const char* cup = nullptr;    // cursor to row, column (both from 0)
    const char* hpa = nullptr;    // cursor to a column in the same row
    const char* cuf = nullptr;    // cursor right by n
    const char* cub = nullptr;    // cursor left by n
    const char* cr = nullptr;     // cursor to column 1
    const char* sgr0 = nullptr;   // plain attributes
    const char* sgr = nullptr;    // plain attributes plus the ones asked for
    const char* bold = nullptr;
    const char* blink = nullptr;
    const char* rev = nullptr;
    const char* smso = nullptr;   // standout: the highlight where there is no reverse
    const char* smul = nullptr;   // underline: the highlight where there is nothing stronger
    const char* setaf = nullptr;  // text colour
    const char* setab = nullptr;  // background colour
    const char* smam = nullptr;   // auto margins on
    const char* rmam = nullptr;   // auto margins off
    const char* smir = nullptr;   // insert mode on
    const char* rmir = nullptr;   // insert mode off
    bool am = false;              // writing the last column may wrap to the next row
    bool bce = false;             // clearing and erasing fill in the background colour in effect
    // DIRECT_COLOURS (24-bit), INDEXED_COLOURS (256), 16, 8, or 0 for a
    // terminal without colours (platform/curses/colours.h)
    int colours = 0;
    bool utf8 = false;            // glyphs in UTF-8, else the ASCII fallback
};

// A console screen to be shown: its cells and where its cursor stands.
struct ScreenImage {
    ScreenCell cells[SCREEN_ROWS][SCREEN_COLUMNS];
    int column, row;  // from 1
};

// What the terminal shows, as far as the writer knows.
struct TerminalPicture {
    ScreenCell cells[SCREEN_ROWS][SCREEN_COLUMNS];
    bool cells_known = false;  // false: the next update clears and draws every cell
    int row = 0, column = 0;   // the terminal's cursor, from 1; 0 when not known
    int attribute = -1;        // the DOS attribute in effect; -1 is plain with colours not known
    int rows = 0;              // the window rows the screen is shown on: 25, or 24 with a row left out
    int left_out_row = 0;      // the console row left out of the window; 0 for none
};

// A terminfo string with its delay marks ($<5>, $<2*/>) taken out: the
// program writes its bytes itself, and terminals that needed the pauses are
// long gone; a delay mark must never reach the screen as text.
std::string without_delays(const char* sequence);

// The in-memory console as it stands.
ScreenImage console_image();

// Appends the bytes that bring the terminal from `picture` to `image`, the
// cursor last, and records the new picture. A window of 24 rows shows the
// screen without the row window_fit.h's row_left_out names; cells and cursor
// in `picture` are then the window's, top to bottom.
void append_screen_update(const TerminalCodes& codes, TerminalPicture& picture, const ScreenImage& image,
                          std::string& out, int window_rows = SCREEN_ROWS);

// Appends plain attributes and the cursor at the start of the terminal's last
// row (of `rows`), for the terminal library to give the terminal back from
// there; the next update, if any, draws the whole screen.
void append_leaving(const TerminalCodes& codes, TerminalPicture& picture, int rows, std::string& out);

// Appends a clear screen with `lines` from the top left, in plain attributes,
// as much of them as a terminal of `columns` and `rows` shows; the next update
// draws the whole screen.
void append_notice(const TerminalCodes& codes, TerminalPicture& picture, const char* const* lines, int line_count,
                   int columns, int rows, std::string& out);
