// DOS colour attributes as terminal colours. The console's 16 text colours and
// 8 backgrounds become the terminal's; bright text uses the terminal's bright
// colours when it has 16, bold when it has only 8.
#pragma once

// Terminal colour numbers, in the order every colour terminal uses.
constexpr short TERMINAL_BLACK = 0;
constexpr short TERMINAL_RED = 1;
constexpr short TERMINAL_GREEN = 2;
constexpr short TERMINAL_YELLOW = 3;
constexpr short TERMINAL_BLUE = 4;
constexpr short TERMINAL_MAGENTA = 5;
constexpr short TERMINAL_CYAN = 6;
constexpr short TERMINAL_WHITE = 7;
constexpr short TERMINAL_BRIGHT = 8;  // added to a colour on 16-colour terminals

struct TerminalStyle {
    short foreground;  // terminal colour number
    short background;  // terminal colour number, 0-7
    bool bold;         // bright text on a terminal with 8 colours
    bool blink;
    bool reverse;      // the highlight background on a terminal without colours
};

// The terminal colour that shows DOS colour 0-7 (1 is blue, 4 red, 6 brown...).
short terminal_colour_for_dos(int dos_colour);
// How a cell with DOS attribute `attribute` is drawn on a terminal with
// `colours` colours (16, 8, or fewer for none).
TerminalStyle terminal_style(unsigned char attribute, int colours);
