// The terminal presenter: shows the in-memory console on a real terminal (with
// ncurses on Unix, the console calls on Windows) and turns the terminal's keys
// into the console's key codes.
#pragma once

// Both show the screen whole from 25 rows, without one row at 24 and the
// notice of platform/window_fit.h in a smaller window.

// Takes over the terminal and installs it as the key source. Returns false,
// after one line on standard error, when standard input or output is not a
// terminal; nothing has been touched then.
bool start_terminal();
// Gives the terminal back and leaves the last screen's text readable in it.
void stop_terminal();
