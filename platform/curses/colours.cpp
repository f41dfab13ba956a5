#include "platform/curses/colours.h"

namespace {

// DOS numbers its colours blue=1, green=2, red=4; terminals red=1, green=2, blue=4.
const short DOS_TO_TERMINAL[8] = {
    TERMINAL_BLACK, TERMINAL_BLUE,    TERMINAL_GREEN,  TERMINAL_CYAN,
    TERMINAL_RED,   TERMINAL_MAGENTA, TERMINAL_YELLOW, TERMINAL_WHITE,
};

constexpr int DOS_LIGHT_GREY = 7;

}  // namespace

short terminal_colour_for_dos(int dos_colour) { return DOS_TO_TERMINAL[dos_colour & 7]; }

TerminalStyle terminal_style(unsigned char attribute, int colours) {
    int text = attribute & 0x0F;
    int background = (attribute >> 4) & 0x07;
    bool bright = text >= 8;
    TerminalStyle style{};
    style.blink = (attribute & 0x80) != 0;
    style.background = terminal_colour_for_dos(background);
    style.foreground = terminal_colour_for_dos(text);
    if (colours >= 16) {
        if (bright) style.foreground = static_cast<short>(style.foreground + TERMINAL_BRIGHT);
    } else {
        style.bold = bright;
    }
    if (colours < 8) style.reverse = background == DOS_LIGHT_GREY;
    return style;
}
