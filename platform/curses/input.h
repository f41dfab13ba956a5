// The terminal as the program's key source: raw bytes read from the terminal,
// decoded into console codes and mouse reports, handed out one at a time.
// Before each wait for a key the console is shown, and the recorded signals
// are acted on (see signals.h).
#pragma once

#include <string>

#include "platform/keyboard.h"

KeySource& terminal_key_source();
// Drops whatever was read and not yet handed out.
void forget_pending_input();

// Sends `question` and waits up to `milliseconds` for the terminal's primary
// device attributes, which the question must end by asking for (every
// terminal answers that). True when the terminal answered that it has the
// keyboard enhancement protocol before it. Keys typed meanwhile are kept.
bool ask_terminal_for_keyboard_flags(const std::string& question, int milliseconds);
