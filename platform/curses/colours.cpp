/*
 * Turns a DOS attribute byte into a terminal style, by one of three routes that terminal_style
 * picks from the colour count. The 24-bit and 256-colour routes both start from the VGA palette's
 * values, the second through a table of nearest matches; terminals with fewer colours get the
 * reordered colour numbers. extended_colour_parameters then spells the results of the first two
 * routes as sequence parameters.
 */
#include "platform/curses/colours.h"

namespace {

// DOS numbers its colours blue=1, green=2, red=4; terminals red=1, green=2, blue=4.
const short DOS_TO_TERMINAL[8] = {
    TERMINAL_BLACK, TERMINAL_BLUE,    TERMINAL_GREEN,  TERMINAL_CYAN,
    TERMINAL_RED,   TERMINAL_MAGENTA, TERMINAL_YELLOW, TERMINAL_WHITE,
};

constexpr int DOS_LIGHT_GREY = 7;

// The 256-colour terminal's colours 16-255: a 6x6x6 cube on these levels,
// then 24 greys from 8 in steps of 10.
const int CUBE_LEVELS[6] = {0, 95, 135, 175, 215, 255};
constexpr int CUBE_FIRST = 16, GREY_FIRST = 232, GREY_COUNT = 24;

// Takes 16-255 only: a lower index would read before CUBE_LEVELS. Index 124 is cube 108, so 108 /
// 36 = 3, 18 % 6 = 0 and 108 % 6 = 0, which gives {175, 0, 0}.
Rgb indexed_colour_value(int index) {
    if (index >= GREY_FIRST) {
        int level = 8 + 10 * (index - GREY_FIRST);
        return {level, level, level};
    }
    int cube = index - CUBE_FIRST;
    return {CUBE_LEVELS[cube / 36], CUBE_LEVELS[cube / 6 % 6], CUBE_LEVELS[cube % 6]};
}

// The squared distance: enough for comparing, so no root is taken.
int distance(Rgb a, Rgb b) {
    int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

int direct_colour(int dos_colour) {
    Rgb value = vga_colour(dos_colour);
    return DIRECT_COLOURS | value.red << 16 | value.green << 8 | value.blue;
}

}  // namespace

short terminal_colour_for_dos(int dos_colour) { return DOS_TO_TERMINAL[dos_colour & 7]; }

// Worked out once for the 16: every cell drawn asks for its colours.
int nearest_indexed_colour(int dos_colour) {
    static const struct NearestColours {
        int index[16];
        NearestColours() {
            for (int colour = 0; colour < 16; ++colour) {
                Rgb wanted = vga_colour(colour);
                int nearest = CUBE_FIRST;
                // Strictly less, so on a tie the lowest index stays.
                for (int candidate = CUBE_FIRST; candidate < GREY_FIRST + GREY_COUNT; ++candidate)
                    if (distance(indexed_colour_value(candidate), wanted) <
                        distance(indexed_colour_value(nearest), wanted))
                        nearest = candidate;
                index[colour] = nearest;
            }
        }
    } nearest;
    return nearest.index[dos_colour & 15];
}

TerminalStyle terminal_style(unsigned char attribute, int colours) {
    int text = attribute & 0x0F;
    int background = (attribute >> 4) & 0x07;
    bool bright = text >= 8;
    TerminalStyle style{};
    style.blink = (attribute & 0x80) != 0;
    // The widest count is tested first, since it would pass the smaller tests too. Bold and
    // reverse stay false on this route and the next.
    if (colours >= DIRECT_COLOURS) {
        style.foreground = direct_colour(text);
        style.background = direct_colour(background);
        return style;
    }
    if (colours >= INDEXED_COLOURS) {
        style.foreground = nearest_indexed_colour(text);
        style.background = nearest_indexed_colour(background);
        return style;
    }
    // Attribute 0x1E is text 14 on background 1: the background becomes 4 and the text 3, then 11
    // with 16 colours, or 3 in bold with 8.
    style.background = terminal_colour_for_dos(background);
    style.foreground = terminal_colour_for_dos(text);
    if (colours >= 16) {
        if (bright) style.foreground += TERMINAL_BRIGHT;
    } else {
        style.bold = bright;
    }
    if (colours < 8) style.reverse = background == DOS_LIGHT_GREY;
    return style;
}

std::string extended_colour_parameters(int colour, bool background) {
    std::string parameters = background ? "48;" : "38;";
    // The DIRECT_COLOURS bit tells the two forms apart. The mask on the red part drops that bit:
    // 0x1AA becomes 0xAA, 170.
    if ((colour & DIRECT_COLOURS) == 0) return parameters + "5;" + std::to_string(colour);
    return parameters + "2;" + std::to_string(colour >> 16 & 0xFF) + ";" + std::to_string(colour >> 8 & 0xFF) + ";" +
           std::to_string(colour & 0xFF);
}
