/*
 * Checks console output by writing text and reading the screen cells and the cursor back, with
 * columns and rows counted from 1 on a screen of 80 by 25.
 */
#include "support/screen_test.h"

using ConsoleTest = ScreenTest;

TEST_F(ConsoleTest, ControlCharactersMoveTheCursorAndOtherBytesAreDrawn) {
    set_text_colour(14);
    set_background(4);
    move_cursor(5, 2);
    // After B the cursor is at column 7; the line feed only goes down, so C lands at column 7 of
    // row 3, and byte 7 is drawn as a cell.
    console_printf("AB\nC\rD%c", 7);
    EXPECT_EQ(screen_text(5, 2, 2), "AB");
    EXPECT_EQ(screen_text(7, 3, 1), "C");
    EXPECT_EQ(screen_text(1, 3, 2), "D\a");
    EXPECT_EQ(cell_colours(5, 2), "14/4");
    EXPECT_EQ(cursor_column(), 3);
    EXPECT_EQ(cursor_row(), 3);
}

TEST_F(ConsoleTest, TextWrapsAfterColumn80AndScrollsAfterRow25) {
    move_cursor(79, 24);
    console_write("XYZ");
    EXPECT_EQ(screen_text(79, 24, 2), "XY");
    EXPECT_EQ(screen_text(1, 25, 1), "Z");
    // On row 25 the line feed moves the text up one row instead of the cursor down.
    console_write("\n");
    EXPECT_EQ(cursor_row(), 25);
    EXPECT_EQ(screen_text(79, 23, 2), "XY");
    EXPECT_EQ(screen_text(1, 24, 1), "Z");
}

TEST_F(ConsoleTest, BackgroundKeepsLowThreeBitsAndTextColourMayBlink) {
    set_background(15);
    // 142 is 128 + 14: the blink bit and colour 14.
    set_text_colour(142);
    console_write("!");
    EXPECT_EQ(cell_background(1, 1), 7);
    EXPECT_EQ(cell_text_colour(1, 1), 14);
    EXPECT_TRUE(cell_blinks(1, 1));
}

TEST_F(ConsoleTest, ClearFillsWithCurrentBackgroundAndHomesTheCursor) {
    set_background(4);
    set_text_colour(14);
    move_cursor(30, 12);
    clear_screen();
    EXPECT_TRUE(span_has_colours(1, 1, 80, 14, 4));
    EXPECT_TRUE(span_has_colours(1, 25, 80, 14, 4));
    EXPECT_EQ(cursor_column(), 1);
    EXPECT_EQ(cursor_row(), 1);
}
