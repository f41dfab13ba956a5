// The terminal's side of the screen: its terminfo sequences, what the writer
// knows it shows, and the sending of bytes. Everything the presenter writes to
// the terminal goes out here, in single writes.
#pragma once

#include <string>

#include "platform/curses/writer.h"
#include "platform/keyboard.h"

// Reads the terminal's sequences from its terminfo entry, once the terminal
// library has started. False when the terminal cannot clear or move the cursor.
bool read_terminal_codes(bool utf8);
const TerminalCodes& terminal_codes();

// A terminfo string without its delay marks, or nothing when the terminal lacks it.
std::string terminal_capability(const char* name);

// Shows the console as it stands; only what changed since last time is sent.
void present_console();
// The next present_console draws the whole screen afresh.
void forget_terminal_screen();
// Takes the window's new size after a resize; the whole screen is drawn next.
void take_new_window_size();
// Whether the window shows the screen: 80 columns and 24 rows or more.
bool screen_fits();
// The colours the screen is drawn in (platform/curses/colours.h): the ones
// VORDALIN_COLOURS names (16, 256 or 24bit); else 24-bit colour where the
// terminal says it takes it (COLORTERM truecolor or 24bit, or the RGB
// capability of its terminfo entry), 256 where its entry has them, else its
// own 16 or 8, or none.
int chosen_colour_count();
// A mouse report in window rows as the console row shown there (the window
// may leave a row out).
MouseEvent mouse_on_console(MouseEvent event);

// Plain attributes and the cursor on the last row, to give the terminal back.
void send_leaving();
// Sends the bytes as far as the terminal takes them.
void send_bytes(const std::string& bytes);
