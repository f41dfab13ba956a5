// The in-memory console as Windows console cells, and the rows of it that
// changed since the last screen shown. Pure (no Windows header), so the
// conversion and the comparison are tested on every system.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/console.h"

// One cell as WriteConsoleOutputW takes it: a UTF-16 character and the
// console attribute.
struct ConsoleCell {
    char16_t character;
    uint16_t attribute;
};

inline bool operator==(const ConsoleCell& a, const ConsoleCell& b) {
    return a.character == b.character && a.attribute == b.attribute;
}

// The console cell that shows a console code and DOS attribute. The DOS
// attribute is the Windows console's own, but for bit 7: DOS blinks there,
// Windows brightens the background, so it is dropped and the background
// stays the one the program asked for.
ConsoleCell console_cell_for(ScreenCell cell);

using ConsoleCellRows = ConsoleCell[SCREEN_ROWS][SCREEN_COLUMNS];

// The in-memory console's screen as console cells: every row, or, for a
// window of 24 rows, every row but `left_out` (window_fit.h), the rows below
// it moved up and the last row blank.
void read_console_screen(ConsoleCellRows& cells, int left_out = 0);

// The columns from first to last (from 0, inclusive) of one row (from 0) that
// hold every changed cell of that row.
struct ChangedSpan {
    int row;
    int first_column;
    int last_column;
};

// What the console shows, as far as the presenter knows.
struct ConsolePicture {
    ConsoleCellRows cells;
    bool known = false;  // false: the next update writes every row whole
};

// The spans that bring `picture` to `screen`, one per changed row, top first;
// `picture` then holds `screen`.
std::vector<ChangedSpan> take_changes(ConsolePicture& picture, const ConsoleCellRows& screen);
