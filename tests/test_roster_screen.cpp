/*
 * Checks the roster screen's layout against the program's own table of field columns: where fields
 * start, how wide they print and how the two heading rows stand above them. The drawing tests call
 * a display function and then read characters, colours and the cursor position back from the
 * console. The last test holds a shell script's copy of the columns to the same table, so moving a
 * field means changing both.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "roster/roster_screen.h"
#include "support/screen_test.h"

namespace {

class RosterScreenTest : public ScreenTest {};

// A pilot whose values are the widest each field can show from a sound file.
PILOT widest_pilot() {
    PILOT p{};
    p.interpret();
    p.set_name("ABCDEFGHIJKL");
    p.set_callsign("ABCDEFGHIJKLMNO");
    p.set_rank(LTCOL);
    p.set_num_missions(255);
    p.set_dogfighting_skill(100);
    p.set_bombing_skill(99);
    p.set_flying_skill(0);
    p.set_fatigue(100);
    p.set_status(COURT);
    p.set_picture_num(50);
    for (int category = 0; category < NUM_AIRCRAFT_CATEGORIES; ++category)
        p.set_aircraft_killed(static_cast<signed char>(category), 150);  // a total of 900
    p.set_ground_killed(0, 255);
    p.set_medal(0, 1);
    return p;
}

}  // namespace

TEST_F(RosterScreenTest, TheFieldsStartInTheirColumnsAndFillTheRowToColumn79) {
    // The starts are written out instead of being summed from the widths, so a changed width that
    // shifts later fields fails here. The last field starts at 77 and is 3 wide, which gives 80,
    // one past the row's last column.
    const std::vector<int> starts = {1, 15, 34, 40, 44, 48, 52, 56, 60, 62, 66, 70, 77};
    for (int field = 0; field < ROSTER_FIELDS; ++field) EXPECT_EQ(starts[field], column_start_locs[field]) << field;
    EXPECT_EQ(LAST_ROW_COLUMN + 1, column_start_locs[PICTURE_FIELD] + ROSTER_COLUMNS[PICTURE_FIELD].width);
}

// Drawn with field h highlighted, the field takes exactly its width: the
// highlight begins at its column and ends where the next field begins.
TEST_F(RosterScreenTest, EachFieldPrintsAsWideAsItsColumn) {
    // A default record and a full one bracket the contents: the first needs padding to reach the
    // width, the second must not spill into the next column.
    for (const PILOT& p : {PILOT{}, widest_pilot()}) {
        for (int field = 0; field < ROSTER_FIELDS; ++field) {
            SCOPED_TRACE("field " + std::to_string(field));
            // A fresh console for each field keeps the previous field's highlight from influencing
            // the colours read below.
            reset_console();
            move_cursor(1, 3);
            display_pilot_brief(p, field);
            int start = column_start_locs[field];
            int width = ROSTER_COLUMNS[field].width;
            EXPECT_TRUE(span_has_colours(start, 3, width, 4, 7)) << trimmed_row(3);
            // Field 0 starts at column 1 and has no cell to its left.
            if (start > 1) {
                EXPECT_EQ("14/4", cell_colours(start - 1, 3));
            }
            // Behind the last field, column 77 + 3 = 80 is outside the row and keeps the console's
            // 7/0; behind any other field the unhighlighted rest of the row goes on in 14/4.
            EXPECT_EQ(start + width > LAST_ROW_COLUMN ? "7/0" : "14/4", cell_colours(start + width, 3));
        }
    }
}

TEST_F(RosterScreenTest, TheHeadingRowsStandOverTheirFields) {
    display_pilot_heading(1);
    EXPECT_EQ("LAST NAME     CALLSIGN           RANK   #  --SKILLS--  FAT M -KILLS- STATUS PIC", trimmed_row(1));
    EXPECT_EQ("_______________________________________MSN_A-A_BMB_FLY_____?_A-A_A-G___________", trimmed_row(2));
    for (int field = 0; field < ROSTER_FIELDS; ++field) {
        const RosterColumn& column = ROSTER_COLUMNS[field];
        std::string heading = column.heading, underlined = column.underlined;
        EXPECT_EQ(heading, screen_text(column_start_locs[field], 1, static_cast<int>(heading.size()))) << field;
        EXPECT_EQ(underlined, screen_text(column_start_locs[field], 2, static_cast<int>(underlined.size()))) << field;
    }
    EXPECT_EQ(80, cursor_column()) << "the heading ends with column 79 of row 2";
    EXPECT_EQ(2, cursor_row());
}

// The end-to-end helpers move the roster cursor by these columns; they must
// be the program's.
TEST(RosterScreen, TheEndToEndHelpersKnowTheFieldColumns) {
    const std::string path = std::string(VORDALIN_E2E_DIR) + "/lib.sh";
    std::ifstream library(path);
    ASSERT_TRUE(library) << "cannot read " << path;
    std::string line;
    const std::string name = "ROSTER_FIELD_COLUMNS=(";
    // With a start position of 0, rfind is a prefix test. The loop ends at the first match or at
    // the end of the file, and the assertion below tells the two apart.
    while (std::getline(library, line) && line.rfind(name, 0) != 0) {
    }
    ASSERT_EQ(0u, line.rfind(name, 0)) << "no line " << name << "...) in " << path;
    std::istringstream numbers(line.substr(name.size()));
    std::vector<int> columns;
    // Reading stops at the closing parenthesis: "77)" still yields 77 and the next extraction
    // fails. The count check then catches a missing or surplus column.
    for (int column; numbers >> column;) columns.push_back(column);
    ASSERT_EQ(static_cast<size_t>(ROSTER_FIELDS), columns.size()) << line;
    for (int field = 0; field < ROSTER_FIELDS; ++field) EXPECT_EQ(column_start_locs[field], columns[field]) << field;
}
