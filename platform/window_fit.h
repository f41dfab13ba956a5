// How the 80x25 console fits the terminal window or console window it is shown
// in, for both presenters: at 80 columns and 25 rows or more it is shown
// whole; at exactly 24 rows one row that holds nothing is left out; in a
// smaller window a notice takes its place.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

// The fewest rows a window may have: one fewer than the console.
constexpr int LEAST_WINDOW_ROWS = SCREEN_ROWS - 1;

using ScreenRows = ScreenCell[SCREEN_ROWS][SCREEN_COLUMNS];

// Whether a window of `width` columns and `height` rows shows the screen (whole, or without
// one row at 24 rows).
bool window_shows_screen(int width, int height);

// The console row (1-25) a window of 24 rows leaves out: the lowest row above
// the last that holds nothing (every cell the same character in the same
// colours) and is not the cursor's row; when there is none, the top row that
// is neither the cursor's row nor the last. Every screen keeps its prompt bar
// (row 25) and its cursor on screen.
int row_left_out(const ScreenRows& cells, int cursor_row);

// The console rows shown in a window of `window_rows` rows: all 25, or all
// but `row_left_out`. `left_out` is 0 when nothing is left out.
int left_out_row_for(const ScreenRows& cells, int cursor_row, int window_rows);
// The window row (from 1) that shows console row `row`; 0 for the row left out.
int window_row_of(int row, int left_out);
// The console row that window row `window_row` (from 1) shows.
int console_row_of(int window_row, int left_out);

// The notice shown in a window too small for the screen, word-wrapped to the
// window's width: the size needed, the window's size, and the ways out. While
// the squadron holds edits not saved yet only Ctrl-C leaves (a stray Esc, the
// key that backs out of every screen, must not throw the edits away), and the
// notice says so.
std::vector<std::string> too_small_notice(int width, int height, bool edits_unsaved);
// Whether the key typed (its character) leaves the notice: Esc and q, while
// no edit would be lost by leaving.
bool leaves_the_notice(int typed, bool edits_unsaved);

// left_out_row_for the in-memory console as it stands.
int left_out_row_of_console(int window_rows);
