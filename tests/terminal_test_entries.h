// Terminfo entries for the writer's tests and its fuzz target, as real
// terminals have them.
#pragma once

#include "platform/curses/writer.h"

// The usual 256-colour terminal entry, drawing in its 16 colours.
TerminalCodes sixteen_colour_codes();
// A terminal multiplexer's 8-colour entry: no margin switch, but insert mode;
// clearing in its own colours.
TerminalCodes eight_colour_codes();
// The old DEC terminal's entry: no colours, no column move, delay marks in
// its sequences, and insert mode for the last cell.
TerminalCodes no_colour_codes();
// Without sgr and without reverse video: the highlight falls to standout.
TerminalCodes standout_only_codes();
// The usual entry drawing in `colours` (platform/curses/colours.h).
TerminalCodes codes_with_colours(int colours, bool back_colour_erase = true, bool utf8 = true);
