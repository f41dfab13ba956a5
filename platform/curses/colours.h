// DOS colour attributes as terminal colours, in one of three ways:
// - the terminal's own colour numbers (16 colours, or 8 with bright text in
//   bold; none), which show in the terminal's theme;
// - the nearest of a 256-colour terminal's colours 16-255 (the colour cube and
//   the greys, which themes leave alone), for the DOS look in most terminals;
// - the VGA palette's own values, where the terminal takes 24-bit colour.
#pragma once

#include <string>

#include "platform/vga_palette.h"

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

// The colour counts beyond the 16: a terminal's 256 numbered colours, and
// 24-bit colour, where a colour is DIRECT_COLOURS | 0xRRGGBB.
constexpr int INDEXED_COLOURS = 256;
constexpr int DIRECT_COLOURS = 1 << 24;

struct TerminalStyle {
    int foreground;  // terminal colour number, or DIRECT_COLOURS | 0xRRGGBB
    int background;  // the same; of the terminal's own colours only 0-7
    bool bold;       // bright text on a terminal with 8 colours
    bool blink;
    bool reverse;    // the highlight background on a terminal without colours
};

// The terminal colour that shows DOS colour 0-7 (1 is blue, 4 red, 6 brown...).
short terminal_colour_for_dos(int dos_colour);
// The colour of 16-255 of a 256-colour terminal nearest DOS colour 0-15.
int nearest_indexed_colour(int dos_colour);
// How a cell with DOS attribute `attribute` is drawn on a terminal with
// `colours` colours: DIRECT_COLOURS, INDEXED_COLOURS, 16, 8, or fewer for none.
TerminalStyle terminal_style(unsigned char attribute, int colours);
// The parameters of the select graphic rendition sequence (ESC [ ... m) that
// sets an indexed or a 24-bit colour as text colour or background:
// "38;5;124", "48;2;170;0;0".
std::string extended_colour_parameters(int colour, bool background);
