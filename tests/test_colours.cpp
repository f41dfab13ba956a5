/*
 * Checks that use_field_colours sets colour 4 on background 7 when the two field numbers are
 * equal, and 14 on 4 otherwise.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "ui/colours.h"

TEST(FieldColourTest, EqualFieldNumbersGiveTheHighlight) {
    struct Case {
        int field;
        int highlighted_field;
        int text_colour;
        int background;
    } cases[] = {
        {3, 3, 4, 7}, {3, 4, 14, 4}, {0, 0, 4, 7}, {0, 1, 14, 4}, {16, 16, 4, 7}, {4, 3, 14, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + "," + std::to_string(c.highlighted_field));
        reset_console();
        // Neither 9 nor 2 is an expected value, so a colour the call failed to set would show.
        set_text_colour(9);
        set_background(2);
        use_field_colours(c.field, c.highlighted_field);
        EXPECT_EQ(current_text_colour(), c.text_colour);
        EXPECT_EQ(current_background(), c.background);
    }
}
