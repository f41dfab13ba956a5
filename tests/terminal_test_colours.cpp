// DOS colours on terminals with 16 colours, with 8, and with none.
#include <gtest/gtest.h>

#include "platform/curses/colours.h"

namespace {

// DOS colour 0-7 and the terminal colour that shows it.
struct ColourName {
    int dos;
    short terminal;
};
const ColourName DOS_COLOURS[8] = {
    {0, TERMINAL_BLACK}, {1, TERMINAL_BLUE},    {2, TERMINAL_GREEN},  {3, TERMINAL_CYAN},
    {4, TERMINAL_RED},   {5, TERMINAL_MAGENTA}, {6, TERMINAL_YELLOW}, {7, TERMINAL_WHITE},  // brown, light grey
};

unsigned char attribute(int text, int background) { return static_cast<unsigned char>(background << 4 | text); }

TEST(TerminalColoursTest, SixteenColoursUseTheBrightColoursForBrightText) {
    for (const ColourName& background : DOS_COLOURS) {
        for (int text = 0; text < 16; ++text) {
            TerminalStyle style = terminal_style(attribute(text, background.dos), 16);
            short expected = DOS_COLOURS[text & 7].terminal;
            if (text >= 8) expected = static_cast<short>(expected + TERMINAL_BRIGHT);
            EXPECT_EQ(style.foreground, expected) << "text " << text;
            EXPECT_EQ(style.background, background.terminal) << "background " << background.dos;
            EXPECT_FALSE(style.bold);
            EXPECT_FALSE(style.blink);
            EXPECT_FALSE(style.reverse);
        }
    }
    EXPECT_EQ(terminal_style(attribute(14, 4), 16).foreground, TERMINAL_YELLOW + TERMINAL_BRIGHT);
    EXPECT_EQ(terminal_style(attribute(15, 1), 16).foreground, TERMINAL_WHITE + TERMINAL_BRIGHT);
}

TEST(TerminalColoursTest, EightColoursShowBrightTextBold) {
    for (const ColourName& background : DOS_COLOURS) {
        for (int text = 0; text < 16; ++text) {
            TerminalStyle style = terminal_style(attribute(text, background.dos), 8);
            EXPECT_EQ(style.foreground, DOS_COLOURS[text & 7].terminal) << "text " << text;
            EXPECT_EQ(style.background, background.terminal) << "background " << background.dos;
            EXPECT_EQ(style.bold, text >= 8) << "text " << text;
        }
    }
}

TEST(TerminalColoursTest, BlinkUsesTheBlinkAttribute) {
    for (int colours : {16, 8, 0}) {
        TerminalStyle style = terminal_style(0x80 | attribute(14, 4), colours);
        EXPECT_TRUE(style.blink);
        EXPECT_EQ(style.background, TERMINAL_RED);
    }
}

TEST(TerminalColoursTest, WithoutColoursTheLightGreyHighlightIsShownReversed) {
    for (int background = 0; background < 8; ++background)
        EXPECT_EQ(terminal_style(attribute(4, background), 0).reverse, background == 7) << background;
}

}  // namespace
