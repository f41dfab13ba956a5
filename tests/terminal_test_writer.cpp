// The terminal writer: the bytes it sends to turn one console screen into the
// next, with the sequences of a 16-colour terminal with auto margins, of an
// 8-colour one and of one without colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/curses/writer.h"

namespace {

// Terminfo sequences as the usual 256-colour terminal entry has them.
TerminalCodes sixteen_colour_codes() {
    TerminalCodes codes;
    codes.clear = "\x1b[H\x1b[2J";
    codes.cup = "\x1b[%i%p1%d;%p2%dH";
    codes.hpa = "\x1b[%i%p1%dG";
    codes.cuf = "\x1b[%p1%dC";
    codes.cub = "\x1b[%p1%dD";
    codes.cr = "\r";
    codes.sgr0 = "\x1b(B\x1b[m";
    codes.sgr = "%?%p9%t\x1b(0%e\x1b(B%;\x1b[0%?%p6%t;1%;%?%p5%t;2%;%?%p2%t;4%;%?%p1%p3%|%t;7%;%?%p4%t;5%;%?%p7%t;8%;m";
    codes.bold = "\x1b[1m";
    codes.blink = "\x1b[5m";
    codes.rev = "\x1b[7m";
    codes.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    codes.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    codes.smam = "\x1b[?7h";
    codes.rmam = "\x1b[?7l";
    codes.smir = "\x1b[4h";
    codes.rmir = "\x1b[4l";
    codes.am = true;
    codes.colours = 16;
    codes.utf8 = true;
    return codes;
}

// A terminal multiplexer's 8-colour entry: no margin switch, but insert mode.
TerminalCodes eight_colour_codes() {
    TerminalCodes codes = sixteen_colour_codes();
    codes.sgr0 = "\x1b[m\017";
    codes.sgr = "\x1b[0%?%p6%t;1%;%?%p1%t;3%;%?%p2%t;4%;%?%p3%t;7%;%?%p4%t;5%;%?%p5%t;2%;m%?%p9%t\016%e\017%;";
    codes.setaf = "\x1b[3%p1%dm";
    codes.setab = "\x1b[4%p1%dm";
    codes.smam = codes.rmam = nullptr;
    codes.colours = 8;
    return codes;
}

// Control bytes made readable: ESC as ^[, CR as ^M, SI as ^O.
std::string visible(const std::string& bytes) {
    std::string shown;
    for (char byte : bytes) {
        if (static_cast<unsigned char>(byte) < 32) {
            shown += '^';
            shown += static_cast<char>(byte + 64);
        } else {
            shown += byte;
        }
    }
    return shown;
}

constexpr unsigned char YELLOW_ON_RED = 0x4E;
constexpr unsigned char RED_ON_GREY = 0x74;
constexpr unsigned char WHITE_ON_RED = 0x4F;
constexpr unsigned char GREY_ON_RED = 0x47;

ScreenImage blank_screen(unsigned char attribute) {
    ScreenImage image;
    for (auto& row : image.cells)
        for (ScreenCell& cell : row) cell = ScreenCell{' ', attribute};
    image.column = image.row = 1;
    return image;
}

void put_text(ScreenImage& image, int column, int row, const std::string& text, unsigned char attribute) {
    for (char byte : text) image.cells[row - 1][column++ - 1] = ScreenCell{static_cast<unsigned char>(byte), attribute};
}

// A picture of the terminal after it has shown `shown`.
TerminalPicture picture_of(const TerminalCodes& codes, const ScreenImage& shown) {
    TerminalPicture picture;
    std::string ignored;
    append_screen_update(codes, picture, shown, ignored);
    return picture;
}

std::string update_bytes(const TerminalCodes& codes, const ScreenImage& before, const ScreenImage& after) {
    TerminalPicture picture = picture_of(codes, before);
    std::string bytes;
    append_screen_update(codes, picture, after, bytes);
    return visible(bytes);
}

struct Text {
    int column, row;
    std::string text;
    unsigned char attribute;
};

struct UpdateCase {
    const char* name;
    std::vector<Text> changes;
    int cursor_column, cursor_row;
    const char* bytes;  // as visible() shows them
};

// From a blank yellow-on-red screen (cursor home), which leaves yellow on red in effect.
const UpdateCase SIXTEEN_COLOUR_CASES[] = {
    {"no change", {}, 1, 1, ""},
    {"no change, the cursor moved", {}, 5, 3, "^[[3;5H"},
    {"one changed cell", {{10, 5, "X", YELLOW_ON_RED}}, 11, 5, "^[[5;10HX"},
    {"a run", {{10, 5, "ABC", YELLOW_ON_RED}}, 13, 5, "^[[5;10HABC"},
    {"two runs with a short gap written over", {{10, 5, "AB", YELLOW_ON_RED}, {14, 5, "CD", YELLOW_ON_RED}}, 16, 5,
     "^[[5;10HAB  CD"},
    {"two runs far apart: a column move", {{10, 5, "A", YELLOW_ON_RED}, {40, 5, "B", YELLOW_ON_RED}}, 41, 5,
     "^[[5;10HA^[[40GB"},
    {"runs on two rows", {{10, 5, "A", YELLOW_ON_RED}, {10, 6, "B", YELLOW_ON_RED}}, 11, 6, "^[[5;10HA^[[6;10HB"},
    {"text and background change as one sequence", {{10, 5, "X", RED_ON_GREY}}, 11, 5, "^[[5;10H^[[31;47mX"},
    {"only the text colour changes", {{10, 5, "X", WHITE_ON_RED}}, 11, 5, "^[[5;10H^[[97mX"},
    {"a gap in the next cell's colour is written over", {{10, 5, "A", RED_ON_GREY}, {12, 5, "B", YELLOW_ON_RED}}, 13, 5,
     "^[[5;10H^[[31;47mA^[[93;41m B"},
    {"after column 80 an absolute move, not the wrap", {{80, 5, "X", YELLOW_ON_RED}, {1, 6, "Y", YELLOW_ON_RED}}, 2,
     6, "^[[5;80HX^[[6;1HY"},
    {"the cursor back on the column 80 just written: an absolute move", {{80, 5, "X", YELLOW_ON_RED}}, 80, 5,
     "^[[5;80HX^[[5;80H"},
    {"the cursor left to column 1: a carriage return", {{20, 5, "X", YELLOW_ON_RED}}, 1, 5, "^[[5;20HX^M"},
    {"the cursor left in the row: a column move", {{20, 5, "X", YELLOW_ON_RED}}, 3, 5, "^[[5;20HX^[[3G"},
    {"a glyph above 127 in UTF-8", {{10, 5, "\xdb\xb0", YELLOW_ON_RED}}, 12, 5, "^[[5;10H\u2588\u2591"},
    {"a low code as its printable glyph", {{10, 5, "\x1b\x0d", YELLOW_ON_RED}}, 12, 5, "^[[5;10H\u2190\u266a"},
    {"the bottom right cell with the margins off", {{80, 25, "X", YELLOW_ON_RED}}, 1, 1,
     "^[[25;80H^[[?7lX^[[?7h^[[1;1H"},
};

TEST(TerminalWriterTest, SendsOnlyTheChangesOnASixteenColourTerminal) {
    TerminalCodes codes = sixteen_colour_codes();
    ScreenImage before = blank_screen(YELLOW_ON_RED);
    for (const UpdateCase& test : SIXTEEN_COLOUR_CASES) {
        ScreenImage after = before;
        for (const Text& change : test.changes) put_text(after, change.column, change.row, change.text, change.attribute);
        after.column = test.cursor_column;
        after.row = test.cursor_row;
        EXPECT_EQ(update_bytes(codes, before, after), test.bytes) << test.name;
    }
}

TEST(TerminalWriterTest, ASecondUpdateOfTheSameScreenSendsNothing) {
    TerminalCodes codes = sixteen_colour_codes();
    ScreenImage screen = blank_screen(YELLOW_ON_RED);
    put_text(screen, 3, 4, "EDIT SQUADRON ROSTER", RED_ON_GREY);
    screen.column = 7;
    screen.row = 9;
    TerminalPicture picture = picture_of(codes, screen);
    std::string bytes;
    append_screen_update(codes, picture, screen, bytes);
    EXPECT_EQ(visible(bytes), "");
}

TEST(TerminalWriterTest, TheFirstUpdateClearsAndDrawsEveryCell) {
    TerminalCodes codes = sixteen_colour_codes();
    ScreenImage screen = blank_screen(YELLOW_ON_RED);
    put_text(screen, 1, 1, "VORDALIN", WHITE_ON_RED);
    TerminalPicture picture;
    std::string bytes;
    append_screen_update(codes, picture, screen, bytes);
    std::string shown = visible(bytes);
    EXPECT_EQ(shown.substr(0, 44), "^[(B^[[m^[[H^[[2J^[[97;41mVORDALIN^[[93m    ");
    // Every row but the first is reached by an absolute move, after column 80.
    for (int row = 2; row <= SCREEN_ROWS; ++row)
        EXPECT_NE(shown.find("^[[" + std::to_string(row) + ";1H"), std::string::npos) << "row " << row;
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ' '), SCREEN_ROWS * SCREEN_COLUMNS - 8);
    EXPECT_TRUE(picture.cells_known);
}

TEST(TerminalWriterTest, TheBottomRightCellIsInsertedWhereTheMarginsCannotBeSwitchedOff) {
    TerminalCodes codes = eight_colour_codes();
    ScreenImage before = blank_screen(YELLOW_ON_RED);
    ScreenImage after = before;
    put_text(after, 79, 25, "AB", YELLOW_ON_RED);
    // B goes into column 79, and A is inserted in front of it, which pushes B
    // into column 80 without the cursor ever passing the last column.
    EXPECT_EQ(update_bytes(codes, before, after), "^[[25;79HA^[[1DB^[[1D^[[4hA^[[4l^[[1;1H");
    codes.am = false;
    EXPECT_EQ(update_bytes(codes, before, after), "^[[25;79HAB^[[1;1H");
}

TEST(TerminalWriterTest, EightColoursShowBrightTextBoldAndDropItWithTheColoursSetAgain) {
    TerminalCodes codes = eight_colour_codes();
    ScreenImage before = blank_screen(GREY_ON_RED);
    ScreenImage after = before;
    put_text(after, 10, 5, "A", YELLOW_ON_RED);
    put_text(after, 11, 5, "B", GREY_ON_RED);
    after.column = 12;
    after.row = 5;
    EXPECT_EQ(update_bytes(codes, before, after), "^[[5;10H^[[0;1m^O^[[33;41mA^[[0m^O^[[37;41mB");
}

TEST(TerminalWriterTest, WithoutColoursTheHighlightIsReversedAndBrightTextBold) {
    TerminalCodes codes = sixteen_colour_codes();
    codes.colours = 0;
    ScreenImage before = blank_screen(YELLOW_ON_RED);
    ScreenImage after = before;
    put_text(after, 10, 5, "A", RED_ON_GREY);
    put_text(after, 11, 5, "B", WHITE_ON_RED);
    after.column = 12;
    after.row = 5;
    EXPECT_EQ(update_bytes(codes, before, after), "^[[5;10H^[(B^[[0;7mA^[(B^[[0;1mB");
}

TEST(TerminalWriterTest, WithoutUtf8GlyphsAboveAsciiShowTheirFallback) {
    TerminalCodes codes = sixteen_colour_codes();
    codes.utf8 = false;
    ScreenImage before = blank_screen(YELLOW_ON_RED);
    ScreenImage after = before;
    put_text(after, 10, 5, "\xdb\xc4\x81", YELLOW_ON_RED);
    after.column = 13;
    after.row = 5;
    EXPECT_EQ(update_bytes(codes, before, after), "^[[5;10H#-u");
}

TEST(TerminalWriterTest, TheNoticeAndLeavingStartPlainAndTheNextUpdateDrawsAll) {
    TerminalCodes codes = sixteen_colour_codes();
    ScreenImage screen = blank_screen(YELLOW_ON_RED);
    const char* const lines[] = {"needs 80 columns", "larger please"};
    TerminalPicture picture = picture_of(codes, screen);
    std::string bytes;
    append_notice(codes, picture, lines, 2, 10, 2, bytes);
    // Cut to the window, and the last cell of its last row left alone.
    EXPECT_EQ(visible(bytes), "^[(B^[[m^[[H^[[2J^[[1;1Hneeds 80 c^[[2;1Hlarger pl");
    EXPECT_FALSE(picture.cells_known);

    picture = picture_of(codes, screen);
    bytes.clear();
    append_leaving(codes, picture, 25, bytes);
    EXPECT_EQ(visible(bytes), "^[(B^[[m^[[25;1H");
    bytes.clear();
    append_screen_update(codes, picture, screen, bytes);
    EXPECT_EQ(visible(bytes).substr(0, 17), "^[(B^[[m^[[H^[[2J");
}

}  // namespace
