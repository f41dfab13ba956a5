// The 80x25 console in windows of other sizes: the row a 24-row window leaves
// out for each kind of screen, the mapping of window rows to console rows
// (for the mouse), and the notice of a window too small.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/window_fit.h"

namespace {

// The low four bits are the text colour and the next three the background: 0x4E is text 14 on
// background 4.
constexpr unsigned char YELLOW_ON_RED = 0x4E;
constexpr unsigned char RED_ON_GREY = 0x74;
constexpr unsigned char BLACK_ON_RED = 0x40;

// A console picture that starts as blank yellow on red. Its methods return the image itself, so
// calls can be chained on a temporary, which is then copied into the test case.
struct Image {
    ScreenRows cells;
    Image() {
        for (auto& row : cells)
            for (ScreenCell& cell : row) cell = {' ', YELLOW_ON_RED};
    }
    // Rows and columns count from 1 as on the console, while the cells count from 0: text(1, 30,
    // ...) starts at cells[0][29]. Nothing is clipped, so the text must fit in its row.
    Image& text(int row, int column, const char* text, unsigned char attribute = YELLOW_ON_RED) {
        for (size_t i = 0; i < std::strlen(text); ++i)
            cells[row - 1][column - 1 + static_cast<int>(i)] = {static_cast<unsigned char>(text[i]), attribute};
        return *this;
    }
    // Makes all cells of the row alike. Such a row counts as holding nothing even when the
    // character is not a blank.
    Image& fill(int row, unsigned char character, unsigned char attribute = YELLOW_ON_RED) {
        for (ScreenCell& cell : cells[row - 1]) cell = {character, attribute};
        return *this;
    }
};

// A menu: the name line, a heading, five items from row 10, the rest blank.
Image menu() {
    Image image;
    image.text(1, 30, "VORDALIN version 1.00", 0x4F).text(3, 16, "SQUADRON MANAGER");
    // The first item is drawn in the highlight colours. Row 24 stays blank, which makes it the row
    // to leave out.
    for (int row = 10; row <= 14; ++row) image.text(row, 20, "ITEM", row == 10 ? RED_ON_GREY : YELLOW_ON_RED);
    return image;
}

// The roster browser: two heading rows, 20 pilot rows, two blank rows, the bar.
Image roster() {
    Image image;
    // Row 2 is uniform and so could be left out too, but the blank rows 23 and 24 are lower and go
    // first.
    image.text(1, 1, "LAST NAME     CALLSIGN", 0x4F).fill(2, '_', 0x4F);
    for (int row = 3; row <= 22; ++row) image.text(row, 1, "VAROVIN       EMBER");
    image.text(25, 1, "TAB OR CURSOR CONTROL TO MOVE", BLACK_ON_RED);
    return image;
}

// Every row holds something.
Image full() {
    Image image;
    // One X among blanks keeps a row from being uniform. The cases below then clear single rows to
    // choose which ones may go.
    for (int row = 1; row <= SCREEN_ROWS; ++row) image.text(row, 1 + row, "X");
    return image;
}

// The search goes up from row 24 and passes over the cursor's row. With a note in row 24 of the
// roster it finds row 23. If no row qualifies, the top row goes, or row 2 when the cursor is in
// row 1.
TEST(WindowFitTest, TheRowLeftOutIsTheLowestBlankRowAboveTheLast) {
    struct Case {
        const char* screen;
        Image image;
        int cursor_row;
        int left_out;
    } cases[] = {
        {"a menu", menu(), 14, 24},
        {"the roster browser", roster(), 3, 24},
        {"row 24 in use, row 23 blank", Image(roster()).text(24, 5, "NOTE"), 3, 23},
        {"the bar in row 25 is never left out", Image(menu()).text(24, 5, "NOTE"), 14, 23},
        {"a row of one character in one colour holds nothing", Image(full()).fill(12, '_', 0x4F), 3, 12},
        {"a blank row with one cell in another colour holds something",
         Image(full()).fill(12, ' ').text(12, 40, " ", RED_ON_GREY).fill(9, ' '), 3, 9},
        {"not the cursor's row", Image(full()).fill(20, ' ').fill(6, ' '), 20, 6},
        {"no blank row: the top row", full(), 14, 1},
        {"no blank row, the cursor in the top row: the second", full(), 1, 2},
        {"only the cursor's row blank: the top row", Image(full()).fill(24, ' '), 24, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(row_left_out(c.image.cells, c.cursor_row), c.left_out) << c.screen;
}

TEST(WindowFitTest, OnlyAWindowOfFewerThan25RowsLeavesARowOut) {
    Image image = roster();
    EXPECT_EQ(left_out_row_for(image.cells, 3, 24), 24);
    // 0 stands for no row left out, which works because rows count from 1.
    EXPECT_EQ(left_out_row_for(image.cells, 3, 25), 0);
    EXPECT_EQ(left_out_row_for(image.cells, 3, 60), 0);
}

// Rows above the gap keep their number and rows below it move up by one. With row 12 left out,
// console row 13 is window row 12, and window row 12 maps back to 13.
TEST(WindowFitTest, WindowRowsMapToTheConsoleRowsTheyShow) {
    for (int left_out : {1, 12, 24}) {
        int shown = 0;
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            int window_row = window_row_of(row, left_out);
            if (row == left_out) {
                // The hidden row has no place in the window, so it gets 0 and is not mapped back.
                EXPECT_EQ(window_row, 0);
                continue;
            }
            EXPECT_EQ(window_row, ++shown) << "row " << row << ", row " << left_out << " left out";
            EXPECT_EQ(console_row_of(window_row, left_out), row) << "row " << row << ", row " << left_out << " left out";
        }
        // One of the 25 rows is hidden, so the counter must end at the least height a window may
        // have.
        EXPECT_EQ(shown, LEAST_WINDOW_ROWS);
    }
    // Nothing left out: every row is its own.
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        EXPECT_EQ(window_row_of(row, 0), row);
        EXPECT_EQ(console_row_of(row, 0), row);
    }
}

// Both limits are inclusive, and missing either one by a single column or row is enough to fail.
TEST(WindowFitTest, TheScreenNeedsEightyColumnsAndTwentyFourRows) {
    EXPECT_TRUE(window_shows_screen(80, 24));
    EXPECT_TRUE(window_shows_screen(80, 25));
    EXPECT_TRUE(window_shows_screen(132, 50));
    EXPECT_FALSE(window_shows_screen(79, 25));
    EXPECT_FALSE(window_shows_screen(80, 23));
    EXPECT_FALSE(window_shows_screen(0, 0));
}

// Puts wrapped lines back together with single spaces, so the wording can be compared wherever the
// lines were broken.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

TEST(WindowFitTest, TheNoticeNamesBothSizesAndTheWaysOut) {
    std::vector<std::string> lines = too_small_notice(80, 20, false);
    EXPECT_EQ(joined(lines),
              "VORDALIN needs a window of at least 80 columns and 24 rows; this one has 80 columns and 20 rows. "
              "Please make this window larger. Esc, q or Ctrl-C leaves without saving.");
    // The other two sentences take one line each, as a sentence starts on a new line: 2 + 1 + 1 =
    // 4.
    EXPECT_EQ(lines.size(), 4u);  // the first sentence takes two lines of 80
}

TEST(WindowFitTest, WithEditsNotSavedOnlyCtrlCIsOffered) {
    std::vector<std::string> lines = too_small_notice(80, 20, true);
    EXPECT_EQ(joined(lines),
              "VORDALIN needs a window of at least 80 columns and 24 rows; this one has 80 columns and 20 rows. "
              "Please make this window larger. Your changes are not saved yet: Ctrl-C leaves without saving them.");
}

// The keys follow the notice's wording: once edits are unsaved, Esc (27) and q stop working. Enter
// (13), x and 0 do not leave even when there is nothing to lose.
TEST(WindowFitTest, EscAndQLeaveTheNoticeOnlyWhenNoEditWouldBeLost) {
    struct Case {
        int typed;
        bool edits_unsaved;
        bool leaves;
    };
    for (Case c : {Case{27, false, true}, Case{'q', false, true}, Case{'Q', false, true}, Case{27, true, false},
                   Case{'q', true, false}, Case{'x', false, false}, Case{13, false, false}, Case{0, false, false}})
        EXPECT_EQ(leaves_the_notice(c.typed, c.edits_unsaved), c.leaves) << c.typed << " " << c.edits_unsaved;
}

TEST(WindowFitTest, TheNoticeIsWrappedToANarrowWindow) {
    for (int columns : {40, 25, 14}) {
        std::vector<std::string> lines = too_small_notice(columns, 10, false);
        for (const std::string& line : lines) EXPECT_LE(line.size(), static_cast<size_t>(columns)) << columns;
        // Joining is needed before the search: "this one has 14" is 15 characters long and cannot
        // stand on one line of 14 columns.
        std::string text = joined(lines);
        EXPECT_NE(text.find("this one has " + std::to_string(columns)), std::string::npos) << text;
    }
    std::vector<std::string> lines = too_small_notice(40, 10, false);
    // The line breaks between words. These 38 characters fit into 40 columns, but adding "columns"
    // would make 46.
    EXPECT_EQ(lines[0], "VORDALIN needs a window of at least 80");
    EXPECT_EQ(lines.back(), "Esc, q or Ctrl-C leaves without saving.");
}

}  // namespace
