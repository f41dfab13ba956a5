// The terminal presenter: shows the in-memory console on a real terminal (with
// ncurses on Unix, the console calls on Windows) and turns the terminal's keys
// into the console's key codes.
#pragma once

// What either presenter shows, from the top left, while the window is smaller
// than 80x25.
constexpr const char* TOO_SMALL_NOTICE[] = {
    "VORDALIN needs a window of at least 80 columns and 25 rows.",
    "Please make this window larger.",
};

// Takes over the terminal and installs it as the key source. Returns false,
// after one line on standard error, when standard input or output is not a
// terminal; nothing has been touched then.
bool start_terminal();
// Gives the terminal back and leaves the last screen's text readable in it.
void stop_terminal();
