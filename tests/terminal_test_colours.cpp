// DOS colours on terminals with 24-bit colour, 256 colours, 16, 8, and none.
#include <gtest/gtest.h>

#include "platform/curses/colours.h"

namespace {

// DOS colour 0-7 and the terminal colour that shows it.
struct ColourName {
    int dos;
    short terminal;
};
// Each entry sits at the index equal to its DOS number, so the tests can look up a text colour
// with DOS_COLOURS[text & 7]. Keep that order when editing.
const ColourName DOS_COLOURS[8] = {
    {0, TERMINAL_BLACK}, {1, TERMINAL_BLUE},    {2, TERMINAL_GREEN},  {3, TERMINAL_CYAN},
    {4, TERMINAL_RED},   {5, TERMINAL_MAGENTA}, {6, TERMINAL_YELLOW}, {7, TERMINAL_WHITE},  // brown, light grey
};

// Text 0-15 fills the low four bits and background 0-7 the next three: attribute(14, 4) is 0x4E. A
// background of 8 or more would set the top bit, which means blink.
unsigned char attribute(int text, int background) { return static_cast<unsigned char>(background << 4 | text); }

TEST(TerminalColoursTest, SixteenColoursUseTheBrightColoursForBrightText) {
    for (const ColourName& background : DOS_COLOURS) {
        for (int text = 0; text < 16; ++text) {
            TerminalStyle style = terminal_style(attribute(text, background.dos), 16);
            // Masking with 7 removes the brightness bit, so text 14 looks up entry 6, yellow, and
            // the bright offset is added afterwards.
            short expected = DOS_COLOURS[text & 7].terminal;
            if (text >= 8) expected = static_cast<short>(expected + TERMINAL_BRIGHT);
            EXPECT_EQ(style.foreground, expected) << "text " << text;
            EXPECT_EQ(style.background, background.terminal) << "background " << background.dos;
            // Brightness is already in the colour number here, so bold must stay off.
            EXPECT_FALSE(style.bold);
            EXPECT_FALSE(style.blink);
            EXPECT_FALSE(style.reverse);
        }
    }
    // Fixed cases beside the loop, which do not depend on the table or on its arithmetic.
    EXPECT_EQ(terminal_style(attribute(14, 4), 16).foreground, TERMINAL_YELLOW + TERMINAL_BRIGHT);
    EXPECT_EQ(terminal_style(attribute(15, 1), 16).foreground, TERMINAL_WHITE + TERMINAL_BRIGHT);
}

TEST(TerminalColoursTest, EightColoursShowBrightTextBold) {
    for (const ColourName& background : DOS_COLOURS) {
        for (int text = 0; text < 16; ++text) {
            TerminalStyle style = terminal_style(attribute(text, background.dos), 8);
            EXPECT_EQ(style.foreground, DOS_COLOURS[text & 7].terminal) << "text " << text;
            EXPECT_EQ(style.background, background.terminal) << "background " << background.dos;
            // With only eight colours, bold is what tells text 12 from text 4; both have the red
            // foreground.
            EXPECT_EQ(style.bold, text >= 8) << "text " << text;
        }
    }
}

TEST(TerminalColoursTest, BlinkUsesTheBlinkAttribute) {
    for (int colours : {16, 8, 0}) {
        // 0x80 | 0x4E is 0xCE, whose upper four bits are 12. The background must still come out as
        // 4, red, so the blink bit may not leak into it.
        TerminalStyle style = terminal_style(0x80 | attribute(14, 4), colours);
        EXPECT_TRUE(style.blink);
        EXPECT_EQ(style.background, TERMINAL_RED);
    }
}

TEST(TerminalColoursTest, WithoutColoursTheLightGreyHighlightIsShownReversed) {
    // Red text is used so that only the background can decide; 7 is the one value that reverses.
    for (int background = 0; background < 8; ++background)
        EXPECT_EQ(terminal_style(attribute(4, background), 0).reverse, background == 7) << background;
}

// The VGA palette as the DOS console shows it, and the nearest of a
// 256-colour terminal's colours 16-255 (cube levels 0, 95, 135, 175, 215,
// 255; greys 8 + 10k from 232), worked out by hand.
struct VgaColour {
    // Starts with the 2 that selects direct colour in an SGR sequence, then red, green and blue in
    // decimal, ready to follow "38;" or "48;".
    const char* rgb;
    int nearest;
};
// Brown, 170;85;0, is nearest to cube levels 175, 95 and 0, steps 3, 1 and 0, so 16 + 36*3 + 6*1 +
// 0 = 130. Dark grey, 85;85;85, is nearer to grey 88 (k = 8, colour 240) than to cube level 95.
const VgaColour VGA[16] = {
    {"2;0;0;0", 16},        {"2;0;0;170", 19},      {"2;0;170;0", 34},      {"2;0;170;170", 37},
    {"2;170;0;0", 124},     {"2;170;0;170", 127},   {"2;170;85;0", 130},    {"2;170;170;170", 248},
    {"2;85;85;85", 240},    {"2;85;85;255", 63},    {"2;85;255;85", 83},    {"2;85;255;255", 87},
    {"2;255;85;85", 203},   {"2;255;85;255", 207},  {"2;255;255;85", 227},  {"2;255;255;255", 231},
};

TEST(TerminalColoursTest, TwentyFourBitColoursAreTheVgaValues) {
    for (int colour = 0; colour < 16; ++colour) {
        // The background takes the low three bits of the same number, so colour 9 is drawn on
        // background 1 and the blink bit stays clear.
        TerminalStyle style = terminal_style(attribute(colour, colour & 7), DIRECT_COLOURS);
        EXPECT_EQ(extended_colour_parameters(style.foreground, false), std::string("38;") + VGA[colour].rgb) << colour;
        EXPECT_EQ(extended_colour_parameters(style.background, true), std::string("48;") + VGA[colour & 7].rgb)
            << colour;
        EXPECT_FALSE(style.bold);
        EXPECT_FALSE(style.reverse);
    }
}

TEST(TerminalColoursTest, TwoHundredFiftySixColoursAreTheNearestOfTheCubeAndTheGreys) {
    for (int colour = 0; colour < 16; ++colour) {
        // Checked directly first, then through the style and its parameters, so a failure shows
        // whether the choice of colour or its encoding is wrong.
        EXPECT_EQ(nearest_indexed_colour(colour), VGA[colour].nearest) << colour;
        TerminalStyle style = terminal_style(attribute(colour, colour & 7), INDEXED_COLOURS);
        EXPECT_EQ(extended_colour_parameters(style.foreground, false),
                  "38;5;" + std::to_string(VGA[colour].nearest)) << colour;
        EXPECT_EQ(extended_colour_parameters(style.background, true),
                  "48;5;" + std::to_string(VGA[colour & 7].nearest)) << colour;
        EXPECT_FALSE(style.bold);
        EXPECT_FALSE(style.reverse);
    }
}

TEST(TerminalColoursTest, BlinkStaysInEveryColourMode) {
    // Blink is an attribute, not a colour, so it has to survive even where colours are sent as
    // extended parameters.
    for (int colours : {INDEXED_COLOURS, DIRECT_COLOURS}) EXPECT_TRUE(terminal_style(0x80 | attribute(14, 4), colours).blink);
}

}  // namespace
