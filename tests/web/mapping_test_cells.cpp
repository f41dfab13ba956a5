// The console's cells as the page draws them: VGA colours from the attribute
// byte, and only the cells that changed.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/console.h"
#include "platform/web/canvas_cells.h"
#include "support/screen_test.h"

namespace {

class CanvasCellsTest : public ScreenTest {};

// The byte splits into text (low four bits), background (next three) and blink (top bit). 0xCE is
// 1100 1110 in binary: text 14, background 4, blinking. Without the top bit it is 0x4E, the same
// colours at rest.
TEST_F(CanvasCellsTest, TheAttributeByteGivesTextBackgroundAndBlink) {
    struct Case {
        unsigned char attribute;
        int text, background;
        bool blinks;
    };
    const Case cases[] = {
        {0x4E, 14, 4, false},  // yellow on red
        {0x74, 4, 7, false},   // the highlight: red on light grey
        {0x0F, 15, 0, false},
        {0xCE, 14, 4, true},   // the loading notice: blinking yellow on red
        {0x07, 7, 0, false},
    };
    for (const Case& c : cases) {
        CanvasCell cell = canvas_cell_for({'A', c.attribute});
        EXPECT_EQ(cell.character, 'A');
        EXPECT_EQ(cell.text_colour, c.text) << static_cast<int>(c.attribute);
        EXPECT_EQ(cell.background, c.background) << static_cast<int>(c.attribute);
        EXPECT_EQ(cell.blinks, c.blinks) << static_cast<int>(c.attribute);
    }
}

// The picture remembers what was last drawn, and taking the changes also updates it. That is why a
// second call with the same screen gives nothing.
TEST_F(CanvasCellsTest, TheFirstPictureDrawsEveryCellThenOnlyChangedOnes) {
    CanvasPicture picture;
    ScreenCells screen;
    read_screen_cells(screen);
    EXPECT_EQ(take_cell_changes(picture, screen).size(), static_cast<size_t>(SCREEN_COLUMNS * SCREEN_ROWS));
    EXPECT_TRUE(take_cell_changes(picture, screen).empty());

    move_cursor(5, 3);
    set_text_colour(14);
    set_background(4);
    console_write("AB");
    move_cursor(79, 25);
    console_write(" ");  // a blank as before, but in other colours
    move_cursor(1, 1);
    set_text_colour(7);
    set_background(0);
    console_write(" ");  // just what was there
    read_screen_cells(screen);
    // The cursor counts from 1 and the changes from 0, so a write at (5, 3) is reported as {4, 2}.
    // The blank at (79, 25) is listed for its colours alone, and the one at (1, 1) is missing
    // because nothing about it changed. A set makes the order of the changes irrelevant.
    std::set<std::pair<int, int>> drawn;
    for (const CellChange& change : take_cell_changes(picture, screen)) drawn.insert({change.column, change.row});
    EXPECT_EQ(drawn, (std::set<std::pair<int, int>>{{4, 2}, {5, 2}, {78, 24}}));
    EXPECT_TRUE(take_cell_changes(picture, screen).empty());
}

TEST_F(CanvasCellsTest, AForgottenPictureIsDrawnWhole) {
    CanvasPicture picture;
    ScreenCells screen;
    read_screen_cells(screen);
    take_cell_changes(picture, screen);
    // Clearing the flag makes the next call treat each cell as changed, although the screen is the
    // same as before.
    picture.known = false;
    EXPECT_EQ(take_cell_changes(picture, screen).size(), static_cast<size_t>(SCREEN_COLUMNS * SCREEN_ROWS));
}

// The order is column, row, character, text colour, background. Blink travels in the top bit of
// the background byte, so 4 becomes 0x84. Each call appends, so several changes can share one
// buffer.
TEST_F(CanvasCellsTest, AChangeGoesToThePageAsFiveBytes) {
    std::vector<unsigned char> bytes;
    append_cell_change(bytes, {79, 24, {0xDB, 14, 4, true}});
    append_cell_change(bytes, {0, 0, {'A', 4, 7, false}});
    EXPECT_EQ(bytes, (std::vector<unsigned char>{79, 24, 0xDB, 14, 4 | 0x80, 0, 0, 'A', 4, 7}));
    EXPECT_EQ(bytes.size(), static_cast<size_t>(2 * CELL_CHANGE_BYTES));
}

}  // namespace
