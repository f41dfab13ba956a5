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
// Acts on the recorded signals (a stop, a resize, a leaving signal) outside
// a wait for a key, and redraws when they call for it: for the few seconds
// the printer may wait (platform/waiting.h).
void attend_to_signals_while_busy();

// Sends `question` and waits up to `milliseconds` for the terminal's primary
// device attributes, which the question must end by asking for (every
// terminal answers that). True when the terminal answered that it has the
// keyboard enhancement protocol before it. Keys typed meanwhile are kept.
bool ask_terminal_for_keyboard_flags(const std::string& question, int milliseconds);
