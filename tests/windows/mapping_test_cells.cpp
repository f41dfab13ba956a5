// The in-memory console as Windows console cells, and the changed spans the
// presenter writes.
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/windows/console_cells.h"
#include "platform/window_fit.h"
#include "support/screen_test.h"

namespace {

// Turns the in-memory console into Windows cells and checks which of them would be written to the
// window. The first tests convert single cells; the later ones draw with the console calls, read
// the screen into rows of cells and let take_changes compare them with a ConsolePicture. That
// picture is the state shared between calls: it holds what was last handed over, so each test must
// take the first whole screen before it can look for smaller changes.
class ConsoleCellsTest : public ScreenTest {};

TEST_F(ConsoleCellsTest, TheAttributeIsTheConsolesOwnButForTheBlinkBit) {
    EXPECT_EQ(console_cell_for({'A', 0x4E}).attribute, 0x4E);  // yellow on red
    EXPECT_EQ(console_cell_for({'A', 0x74}).attribute, 0x74);  // red on light grey
    EXPECT_EQ(console_cell_for({'A', 0x0F}).attribute, 0x0F);
    // 0xCE without its top bit 0x80 is 0x4E, the same colours as in the first check.
    EXPECT_EQ(console_cell_for({'A', 0xCE}).attribute, 0x4E);  // blinking yellow on red
}

struct CodeCase {
    unsigned char code;
    char16_t character;
};

TEST_F(ConsoleCellsTest, CodesShowTheirCodePage437Glyphs) {
    const CodeCase cases[] = {
        {0, u' '},       {1, u'\u263a'},  {'A', u'A'},     {'~', u'~'},     {127, u'\u2302'},
        {0x80, u'\u00c7'}, {0x9b, u'\u00a2'}, {0xb0, u'\u2591'}, {0xc9, u'\u2554'}, {0xcd, u'\u2550'},
        {0xdb, u'\u2588'}, {0xe1, u'\u00df'}, {0xfe, u'\u25a0'}, {0xff, u'\u00a0'},
    };
    // The casts make a failure print plain numbers, which can be looked up in a code table.
    for (const CodeCase& c : cases)
        EXPECT_EQ(static_cast<int>(console_cell_for({c.code, 7}).character), static_cast<int>(c.character))
            << "code " << static_cast<int>(c.code);
}

TEST_F(ConsoleCellsTest, EveryCodeShowsAPrintableCharacterAndNoTwoCodesShowTheSame) {
    // One flag for each value a char16_t can have, so no character can index past the end.
    bool seen[0x10000] = {};
    // Code 0 is left out because it shows a space, as code 32 does, and would count as a
    // duplicate.
    for (int code = 1; code < 256; ++code) {
        char16_t shown = console_cell_for({static_cast<unsigned char>(code), 7}).character;
        EXPECT_GE(shown, 0x20) << "code " << code;
        EXPECT_FALSE(seen[shown]) << "code " << code;
        seen[shown] = true;
    }
}

// Tuples bring their own comparison and printing. Rows and columns count from 0, and the last
// column belongs to the span.
std::vector<std::tuple<int, int, int>> spans_of(const std::vector<ChangedSpan>& spans) {
    std::vector<std::tuple<int, int, int>> rows;
    for (const ChangedSpan& span : spans) rows.emplace_back(span.row, span.first_column, span.last_column);
    return rows;
}

// Reads the screen as it is now and takes the differences from the picture. Taking them also
// updates the picture, so a second call with nothing drawn in between returns no spans.
std::vector<ChangedSpan> changes(ConsolePicture& picture) {
    static ConsoleCellRows screen;
    read_console_screen(screen);
    return take_changes(picture, screen);
}

TEST_F(ConsoleCellsTest, TheFirstScreenIsWrittenWhole) {
    ConsolePicture picture;
    std::vector<std::tuple<int, int, int>> whole;
    for (int row = 0; row < SCREEN_ROWS; ++row) whole.emplace_back(row, 0, SCREEN_COLUMNS - 1);
    EXPECT_EQ(spans_of(changes(picture)), whole);
    EXPECT_TRUE(changes(picture).empty());
}

TEST_F(ConsoleCellsTest, OnlyTheChangedCellsOfEachRowAreWritten) {
    ConsolePicture picture;
    changes(picture);
    move_cursor(10, 3);
    console_write("AB");
    move_cursor(40, 3);
    console_write("C");
    move_cursor(80, 24);
    console_write("D");
    using Span = std::tuple<int, int, int>;
    // The cursor counts from 1 and the spans from 0. AB at columns 10 and 11 and C at column 40
    // share row 3, so they become one span from 9 to 39 that includes the unchanged cells between
    // them.
    EXPECT_EQ(spans_of(changes(picture)), (std::vector<Span>{{2, 9, 39}, {23, 79, 79}}));
    // The same text again changes nothing; a colour alone is a change.
    move_cursor(10, 3);
    console_write("AB");
    EXPECT_TRUE(changes(picture).empty());
    set_background(4);
    move_cursor(11, 3);
    console_write("B");
    EXPECT_EQ(spans_of(changes(picture)), (std::vector<Span>{{2, 10, 10}}));
    // Background 4 over foreground 7 is 4 * 16 + 7 = 0x47.
    EXPECT_EQ(picture.cells[2][10].attribute, 0x47);
    EXPECT_EQ(picture.cells[2][10].character, u'B');
}

TEST_F(ConsoleCellsTest, APictureNoLongerKnownIsWrittenWholeAgain) {
    ConsolePicture picture;
    changes(picture);
    picture.known = false;
    // No cell has changed, yet each row comes back, because an unknown picture cannot be compared
    // with.
    EXPECT_EQ(changes(picture).size(), static_cast<size_t>(SCREEN_ROWS));
}

// A console window of 24 rows: the screen without the row it leaves out, the
// rows below it one higher, the last row blank.
TEST_F(ConsoleCellsTest, TwentyFourRowsShowEveryRowButTheOneLeftOut) {
    // Marks each row with its own letter, row 1 with B up to row 25 with Z, so that a moved row
    // can be recognised; row 24 stays blank.
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        move_cursor(1, row);
        console_printf("%c", row == 24 ? ' ' : 'A' + row);
    }
    move_cursor(5, 3);
    EXPECT_EQ(left_out_row_of_console(24), 24);
    // 0 means that no row has to be left out.
    EXPECT_EQ(left_out_row_of_console(25), 0);
    static ConsoleCellRows screen;
    read_console_screen(screen, 24);
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(screen[row - 1][0].character, u'A' + row) << row;
    EXPECT_EQ(screen[23][0].character, u'A' + 25);  // the prompt bar's row, in the window's last
    EXPECT_EQ(screen[24][0].character, u' ');
    // The second argument is the row to leave out, not a height. Without row 10, row 11 with its L
    // moves up to index 9, while row 9 with its J stays at index 8.
    read_console_screen(screen, 10);
    EXPECT_EQ(screen[9][0].character, u'A' + 11);
    EXPECT_EQ(screen[8][0].character, u'A' + 9);
}

}  // namespace
