/*
 * Drives edit_pilot_roster with scripted keys and clicks and reads the outcome from the screen
 * cells and the pilot records. SetUp gives the pilots names that hold their slot numbers, so
 * shown_cursor can work out the slot, the field and the scroll position from names and highlight
 * colours without looking into the browser. The drawing of one row is tested by itself through
 * row_of, which later also supplies the row expected after a refused entry. A test queues its
 * input first and then calls run_browser, which adds the closing Esc.
 */
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/squadron_in_memory.h"
#include "roster/roster_browser.h"
#include "support/screen_test.h"

namespace {

// The headings are 79 characters wide, so a comparison with a whole row of 80 cells adds one
// blank. The bar is 75 wide and is compared with columns 1 to 75.
const std::string HEADING_1 = "LAST NAME     CALLSIGN           RANK   #  --SKILLS--  FAT M -KILLS- STATUS PIC";
const std::string HEADING_2 = "_______________________________________MSN_A-A_BMB_FLY_____?_A-A_A-G___________";
const std::string ROSTER_BAR = "TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU      ";

// The brace lists in the cases follow this order, in which fatigue comes after the three skills as
// it does on the screen.
struct PilotValues {
    const char* name;
    const char* callsign;
    int rank;
    int missions;
    int dogfighting, bombing, flying, fatigue;
    int status;
    int picture;
};

PILOT make_pilot(const PilotValues& v) {
    PILOT p{};
    p.interpret();
    p.set_name(v.name);
    p.set_callsign(v.callsign);
    p.set_rank(static_cast<RANK_TYPE>(v.rank));
    p.set_num_missions(v.missions);
    p.set_dogfighting_skill(static_cast<uint8_t>(v.dogfighting));
    p.set_bombing_skill(static_cast<uint8_t>(v.bombing));
    p.set_flying_skill(static_cast<uint8_t>(v.flying));
    p.set_fatigue(static_cast<uint8_t>(v.fatigue));
    p.set_status(static_cast<STATUS_TYPE>(v.status));
    p.set_picture_num(static_cast<uint8_t>(v.picture));
    return p;
}

// Draws the pilot over row 3 and returns the whole row, so a row left there by the browser has to
// be read before this is called. h is the field to highlight, and -1 highlights none.
std::string row_of(const PILOT& p, int h = -1) {
    move_cursor(1, 3);
    display_pilot_brief(p, h);
    return screen_row_text(3);
}

class RosterBrowserTest : public ScreenTest, protected SquadronInMemory {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Slot k is pilot "Pkk", so the name on a row tells its slot.
        for (int k = 0; k < NUM_PILOT_SLOTS; ++k) {
            char name[8];
            std::snprintf(name, sizeof name, "P%02d", k);
            // Skills and fatigue start at 50, so the 20 that some tests type shows as a change.
            // Missions and picture follow the slot number like the name.
            pilot[k] = make_pilot({name, "CS", 0, k, 50, 50, 50, 50, 0, k});
        }
    }
    // The browser goes on until Esc or F1, so this Esc ends the run. It is put behind the keys
    // already queued; input added after this call would come too late.
    void run_browser() {
        keyboard.keys({KEY_ESC_CODE});
        run_with_keys([this] { edit_pilot_roster(pilot); });
    }
};

// The cursor as the screen shows it: the slot named on row 3, and the one
// field of the window drawn in the highlight colours.
struct ShownCursor {
    // Slots and fields count from 0. The fields are name 0, callsign 1, rank 2, missions 3, the
    // skills 4 to 6, fatigue 7, medal 8, the two kill columns 9 and 10, status 11 and picture 12.
    // top is the slot on row 3; with 20 rows for 30 slots it runs from 0 to 10.
    int slot, field, top;
    bool operator==(const ShownCursor& o) const { return slot == o.slot && field == o.field && top == o.top; }
};

// GoogleTest finds this function through the argument's namespace and uses it to print the cursor
// when a comparison fails.
void PrintTo(const ShownCursor& c, std::ostream* os) {
    *os << "(slot " << c.slot << ", field " << c.field << ", top " << c.top << ")";
}

// Takes the two digits of a name such as P07 from columns 2 and 3. std::stoi throws when no number
// stands there, so this works just for rows that still carry the names from SetUp.
int slot_named_on(int row) { return std::stoi(screen_text(2, row, 2)); }

// Tests the first cell of each field on the 20 pilot rows for the highlight. If none has it, slot
// and field stay -1; if several have it, the last one found is returned. In both cases the count
// check fails the test.
ShownCursor shown_cursor() {
    ShownCursor shown{-1, -1, slot_named_on(3)};
    int highlighted = 0;
    for (int row = 3; row <= 22; ++row)
        for (int field = 0; field < ROSTER_FIELDS; ++field)
            if (cell_colours(column_start_locs[field], row) == "4/7") {
                ++highlighted;
                shown.slot = slot_named_on(row);
                shown.field = field;
            }
    EXPECT_EQ(highlighted, 1) << "exactly one field is highlighted";
    return shown;
}

}  // namespace

TEST_F(RosterBrowserTest, RowsShowEveryFieldInItsColumnAndFormat) {
    struct Case {
        const char* what;
        PilotValues values;
        int medals;             // Purple Hearts
        int aircraft_kills[2];  // class A and class B fighters
        int ground_kills;       // soft targets
        std::string expected;
    };
    // The columns are 14, 19 and 6 cells wide, then 4 each for missions, the three skills and
    // fatigue, 2 for the medal, 4 for each kill column, 7 for the status and 3 for the picture.
    // That makes 79, and the last blank fills the row to 80. In the first case the fighter kills 3
    // and 4 are added up to 007.
    const Case cases[] = {
        {"skills 99, 100 and 5; 7 missions; a medal; court martial cut to six",
         {"kovalenko", "magpie", CAPT, 7, 99, 100, 5, 0, COURT, 9}, 1, {3, 4}, 12,
         "KOVALENKO     " "MAGPIE             " "CAPT  " "007 " "99% " "100 " "5 % " "0 % " "Y " "007 " "012 "
         "COURT  " " 9 " " "},
        {"no medals, a long name and callsign cut to their columns",
         {"ABCDEFGHIJKL", "VERYLONGCALLSIGN", COL, 255, 100, 0, 42, 100, INJURED, 50}, 0, {0, 0}, 0,
         "ABCDEFGHIJKL  " "VERYLONGCALLSIG    " "COL   " "255 " "100 " "0 % " "42% " "100 " "N " "000 " "000 "
         "INJURE " "50 " " "},
        {"lieutenant, active, picture 0",
         {"A", "B", LT, 0, 0, 0, 0, 0, ACTIVE, 0}, 0, {0, 0}, 0,
         "A             " "B                  " "LT    " "000 " "0 % " "0 % " "0 % " "0 % " "N " "000 " "000 "
         "ACTIVE " " 0 " " "},
    };
    for (const Case& c : cases) {
        PILOT p = make_pilot(c.values);
        p.set_medal(6, static_cast<uint8_t>(c.medals));
        p.set_aircraft_killed(0, static_cast<uint8_t>(c.aircraft_kills[0]));
        p.set_aircraft_killed(1, static_cast<uint8_t>(c.aircraft_kills[1]));
        p.set_ground_killed(3, static_cast<uint8_t>(c.ground_kills));
        EXPECT_EQ(row_of(p), c.expected) << c.what;
    }
}

TEST_F(RosterBrowserTest, OnlyTheHighlightedFieldTakesTheHighlightColours) {
    PILOT p = make_pilot({"KOVALENKO", "MAGPIE", CAPT, 7, 99, 100, 5, 0, ACTIVE, 9});
    row_of(p, 7);
    // Field 7 is fatigue, columns 56 to 59. The 55 cells before it and the 20 behind it, columns
    // 60 to 79, must keep the row's own colours.
    EXPECT_TRUE(span_has_colours(56, 3, 4, 4, 7)) << cell_colours(56, 3);
    EXPECT_TRUE(span_has_colours(1, 3, 55, 14, 4));
    EXPECT_TRUE(span_has_colours(60, 3, 20, 14, 4));
    row_of(p, -1);
    EXPECT_TRUE(span_has_colours(1, 3, 79, 14, 4));
}

TEST_F(RosterBrowserTest, DamagedValuesShowAsQuestionMarksAndTextsStayInTheirField) {
    PILOT p = make_pilot({"X", "Y", CAPT, 0, 0, 0, 0, 0, ACTIVE, 0});
    // Name and callsign with no NUL in their 16 bytes, and printable bytes behind the callsign.
    for (int i = 0; i < TEXT_FIELD_SIZE; ++i) {
        p.file_entry[ENTRY_NAME + i] = 'N';
        p.file_entry[ENTRY_CALLSIGN + i] = 'C';
    }
    // Z is 90, so these bytes are in range as skills, but letters would appear on the row if the
    // callsign were read past its 16 bytes.
    p.file_entry[ENTRY_DOGFIGHTING] = 'Z';
    p.file_entry[ENTRY_BOMBING] = 'Z';
    p.set_rank(static_cast<RANK_TYPE>(9));
    p.set_status(static_cast<STATUS_TYPE>(7));
    std::string row = row_of(p);
    // The name is cut to 13 letters and a blank, so the callsign still starts at column 15. The
    // callsign has 19 cells and shows its 16 bytes in full.
    EXPECT_EQ(row.substr(0, 14), std::string(13, 'N') + " ");
    EXPECT_EQ(row.substr(14, 19), std::string(16, 'C') + "   ");
    EXPECT_EQ(row.substr(33, 6), "?     ");
    EXPECT_EQ(row.substr(69, 7), "?      ");
}

TEST_F(RosterBrowserTest, WideNumbersShiftTheRowButNeverPassColumn79) {
    PILOT p = make_pilot({"WIDE", "ROW", LT, 0, 0, 0, 0, 0, ACTIVE, 0});
    // 1530 is 6 times 255 and 1020 is 4 times 255, the largest sums that byte counters can give
    // here.
    for (int i = 0; i < NUM_AIRCRAFT_CATEGORIES; ++i) p.set_aircraft_killed(static_cast<signed char>(i), 255);
    for (int i = 0; i < NUM_GROUND_CATEGORIES; ++i) p.set_ground_killed(static_cast<signed char>(i), 255);
    // After the shift the picture number starts at column 79, so just the minus sign of -100 fits.
    p.file_entry[ENTRY_PICTURE] = static_cast<char>(-100);
    // The count also reveals a write that leaves row 4 looking the same, which comparing its text
    // would miss.
    unsigned long next_row_writes = row_write_count(4);
    std::string row = row_of(p);
    // 1530 and 1020 each take one column more; status and picture move right
    // by two, and the picture is cut at column 79.
    EXPECT_EQ(row.substr(61, 18), "1530 1020 ACTIVE -");
    EXPECT_EQ(row[79], ' ');
    EXPECT_EQ(row_write_count(4), next_row_writes);
    EXPECT_EQ(cursor_row(), 3);
}

TEST_F(RosterBrowserTest, LineBreaksInADamagedNameStayOnTheRow) {
    PILOT p = make_pilot({"AB", "CD", LT, 0, 0, 0, 0, 0, ACTIVE, 0});
    p.file_entry[ENTRY_NAME + 1] = '\n';
    p.file_entry[ENTRY_CALLSIGN] = '\r';
    unsigned long next_row_writes = row_write_count(4);
    std::string row = row_of(p);
    // The line feed and the carriage return each turn into one blank, so the D keeps its place in
    // column 16, the second cell of the callsign.
    EXPECT_EQ(row.substr(0, 17), "A              D ");
    EXPECT_EQ(row_write_count(4), next_row_writes);
}

TEST_F(RosterBrowserTest, EntryShowsHeadingTwentySlotsAndTheRosterBar) {
    run_browser();
    EXPECT_EQ(screen_row_text(1), HEADING_1 + " ");
    EXPECT_EQ(screen_row_text(2), HEADING_2 + " ");
    EXPECT_TRUE(span_has_colours(1, 1, 79, 15, 4));
    EXPECT_TRUE(span_has_colours(1, 2, 79, 15, 4));
    EXPECT_EQ(screen_text(1, 25, 75), ROSTER_BAR);
    EXPECT_TRUE(span_has_colours(1, 25, 75, 0, 4));
    for (int row = 3; row <= 22; ++row) EXPECT_EQ(slot_named_on(row), row - 3);
    EXPECT_EQ(trimmed_row(23), "");
    EXPECT_EQ(trimmed_row(24), "");
    EXPECT_TRUE(span_has_colours(1, 23, 80, 14, 4));
    EXPECT_TRUE(span_has_colours(1, 3, 14, 4, 7));
    EXPECT_EQ(shown_cursor(), (ShownCursor{0, 0, 0}));
}

TEST_F(RosterBrowserTest, KeysMoveTheCursorAndScrollTheWindow) {
    auto repeat = [](std::vector<int> keys, int times) {
        std::vector<int> all;
        for (int i = 0; i < times; ++i) all.insert(all.end(), keys.begin(), keys.end());
        return all;
    };
    auto then = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // An extended key arrives as two values, a 0 and then its scan code; Tab and Backspace are
    // single values.
    const std::vector<int> TAB = {9}, BACKSPACE = {8}, UP = {0, 72}, DOWN = {0, 80}, LEFT = {0, 75},
                           RIGHT = {0, 77}, PAGE_UP = {0, 73}, PAGE_DOWN = {0, 81}, HOME = {0, 71};
    struct Case {
        const char* what;
        std::vector<int> keys;
        ShownCursor expected;
    };
    // The window scrolls just far enough to keep the cursor in it: slot 25 reached from above
    // gives top 25 - 19 = 6. The page keys move the window, and the cursor changes slot only if it
    // would fall outside. Page Down from slot 3 gives top 10 and pulls the cursor to slot 10,
    // while slot 25 is still visible and stays. Page Up from slot 25 goes from top 6 to top 0 and
    // pulls the cursor back to 19, the last slot shown.
    const Case cases[] = {
        {"Up on slot 0 stays", UP, {0, 0, 0}},
        {"Down to slot 19 keeps the window", repeat(DOWN, 19), {19, 0, 0}},
        {"Down from slot 19 scrolls one slot", repeat(DOWN, 20), {20, 0, 1}},
        {"Down on slot 29 stays", repeat(DOWN, 30), {29, 0, 10}},
        {"Up back to the top of a scrolled window", then(repeat(DOWN, 20), repeat(UP, 19)), {1, 0, 1}},
        {"Up past the window scrolls up", then(repeat(DOWN, 20), repeat(UP, 20)), {0, 0, 0}},
        {"Tab walks the fields", TAB, {0, 1, 0}},
        {"Tab past field 12 goes to the next slot", repeat(TAB, 13), {1, 0, 0}},
        {"Right is Tab", repeat(RIGHT, 13), {1, 0, 0}},
        {"Tab past field 12 of slot 19 scrolls", then(repeat(DOWN, 19), repeat(TAB, 13)), {20, 0, 1}},
        {"Tab on field 12 of slot 29 wraps on the slot", then(repeat(DOWN, 29), repeat(TAB, 13)), {29, 0, 10}},
        {"Backspace on field 0 of slot 0 wraps on the slot", BACKSPACE, {0, 12, 0}},
        {"Left is Backspace", LEFT, {0, 12, 0}},
        {"Backspace before field 0 goes to the previous slot", then(repeat(DOWN, 2), BACKSPACE), {1, 12, 0}},
        {"Backspace above the window scrolls up", then(PAGE_DOWN, LEFT), {9, 12, 9}},
        {"Up and Down keep the field", then(repeat(TAB, 4), then(DOWN, DOWN)), {2, 4, 0}},
        {"Page Down from slot 3", then(repeat(DOWN, 3), PAGE_DOWN), {10, 0, 10}},
        {"Page Down from slot 25", then(repeat(DOWN, 25), PAGE_DOWN), {25, 0, 10}},
        {"Page Up from slot 25", then(repeat(DOWN, 25), PAGE_UP), {19, 0, 0}},
        {"Page Up from slot 5", then(repeat(DOWN, 5), PAGE_UP), {5, 0, 0}},
        {"other keys do nothing", then(repeat(TAB, 2), then(HOME, {'x'})), {0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One fixture serves the whole table, so the screen and the script have to start over for
        // each case.
        reset_console();
        keyboard = ScriptedKeyboard(c.keys);
        run_browser();
        EXPECT_EQ(keyboard.keys_left(), 0u);
        EXPECT_EQ(shown_cursor(), c.expected);
    }
}

TEST_F(RosterBrowserTest, F1LeavesLikeEsc) {
    // F1 counts as two keys read because it is an extended key. The browser is called directly
    // here, since the Esc from run_browser would be left unread.
    keyboard.extended(SCAN_F1);
    run_with_keys([this] { edit_pilot_roster(pilot); });
    EXPECT_EQ(keyboard.keys_left(), 0u);
    EXPECT_EQ(keyboard.keys_read(), 2u);
}

TEST_F(RosterBrowserTest, AMoveWithinARowRedrawsOnlyThatRow) {
    // Keys read: 0 Tab, 1-2 Down, 3 Tab, 4-5 Up to slot 0, 6 'x', 7-8 Up on slot 0,
    // on field 2; 9-11 Backspace (the third wraps from field 0 to field 12), 12 Esc.
    keyboard.keys({KEY_TAB_CODE}).extended(SCAN_DOWN).keys({KEY_TAB_CODE}).extended(SCAN_UP).keys({'x'}).extended(SCAN_UP).keys({KEY_BACKSPACE_CODE, KEY_BACKSPACE_CODE, KEY_BACKSPACE_CODE});
    run_browser();
    std::vector<int> all_pilot_rows;
    for (int row = 3; row <= 22; ++row) all_pilot_rows.push_back(row);
    // The two numbers are the positions of the move's last key and of the key read next, so the
    // rows in between were drawn in answer to that move. For an extended key the second of its two
    // values counts, hence 2 and 3 for Down.
    EXPECT_EQ(keyboard.rows_drawn_between(0, 1), std::vector<int>{3}) << "Tab within slot 0";
    EXPECT_EQ(keyboard.rows_drawn_between(2, 3), all_pilot_rows) << "Down";
    EXPECT_EQ(keyboard.rows_drawn_between(3, 4), std::vector<int>{4}) << "Tab within slot 1";
    EXPECT_EQ(keyboard.rows_drawn_between(5, 6), all_pilot_rows) << "Up";
    EXPECT_EQ(keyboard.rows_drawn_between(6, 7), std::vector<int>{3}) << "an ignored key";
    // The cursor stays where it was, yet the pilot rows are drawn again: what counts is that the
    // key moves by slots, not whether the slot changes. The wrapping Backspace below is treated in
    // the same way.
    EXPECT_EQ(keyboard.rows_drawn_between(8, 9), all_pilot_rows) << "Up on slot 0";
    EXPECT_EQ(keyboard.rows_drawn_between(9, 10), std::vector<int>{3}) << "Backspace within slot 0";
    EXPECT_EQ(keyboard.rows_drawn_between(11, 12), all_pilot_rows) << "Backspace wrapping on slot 0";
}

TEST_F(RosterBrowserTest, EnterEditsTheFieldUnderTheCursorOnAnySlot) {
    // Slot 29 lies far beyond this count, and the edit has to work there too.
    num_pilots = 3;
    // Slot 2, fatigue: 20. Then down to slot 29 and Tab round to its LAST NAME: zed.
    keyboard.extended(SCAN_DOWN).extended(SCAN_DOWN).keys({KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_ENTER_CODE}).type("20").keys({KEY_ENTER_CODE});
    for (int i = 0; i < 27; ++i) keyboard.extended(SCAN_DOWN);
    // The cursor is still on field 7 after the first edit and 27 steps down. Five Tabs take it to
    // field 12, and the sixth wraps to field 0 of slot 29, as there is no next slot.
    keyboard.keys({KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_ENTER_CODE}).type("zed").keys({KEY_ENTER_CODE});
    run_browser();
    EXPECT_EQ(pilot[2].get_fatigue(), 20);
    EXPECT_EQ(pilot[29].name_text(), "ZED");
    // With slot 29 at the bottom, top is 10, so its row is 29 - 10 + 3 = 22. The typed zed is
    // stored and shown in capitals.
    EXPECT_EQ(screen_text(1, 22, 4), "ZED ");
    EXPECT_EQ(screen_text(1, 25, 75), ROSTER_BAR);
}

TEST_F(RosterBrowserTest, TheKillsAndMedalsEditorIsFollowedByAWholeRedraw) {
    // Medal column of slot 0, then one Medal of Honor and Esc back to the roster.
    keyboard.keys({KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_ENTER_CODE, KEY_ENTER_CODE}).type("1").keys({KEY_ENTER_CODE, KEY_ESC_CODE});
    run_browser();
    EXPECT_EQ(pilot[0].get_medal(0), 1);
    EXPECT_EQ(screen_row_text(1), HEADING_1 + " ");
    EXPECT_EQ(screen_text(1, 25, 75), ROSTER_BAR);
    // The column showed N before the edit, so Y proves that the redraw uses the changed pilot.
    EXPECT_EQ(screen_text(60, 3, 2), "Y ");
    EXPECT_TRUE(span_has_colours(60, 3, 2, 4, 7));
    for (int row = 3; row <= 22; ++row) EXPECT_EQ(slot_named_on(row), row - 3);
}

TEST_F(RosterBrowserTest, ClicksPutTheCursorOnAFieldAndTheWheelMovesAsUpAndDown) {
    using Script = std::function<void(ScriptedKeyboard&)>;
    struct Case {
        const char* what;
        Script input;
        ShownCursor expected;
    };
    // The pointer stands on row 10 for the wheel steps, but they must move the cursor from where
    // it is and leave the pointer's place out of account.
    auto wheel = [](ScriptedKeyboard& k, MouseAction action, int times) {
        for (int i = 0; i < times; ++i) k.mouse(action, 40, 10);
    };
    // A click on row r means slot top + r - 3, so row 3 after Page Down is slot 10. Columns 14 and
    // 15 are the border between name and callsign. In the wheel case 21 steps end on slot 21,
    // which needs top 21 - 19 = 2.
    const Case cases[] = {
        {"a click on FAT of slot 2", [](ScriptedKeyboard& k) { k.click(56, 5); }, {2, 7, 0}},
        {"on the last cell of a field", [](ScriptedKeyboard& k) { k.click(14, 4); }, {1, 0, 0}},
        {"on the first cell of the next", [](ScriptedKeyboard& k) { k.click(15, 4); }, {1, 1, 0}},
        {"on PIC of the last row", [](ScriptedKeyboard& k) { k.click(79, 22); }, {19, 12, 0}},
        {"column 80 belongs to no field", [](ScriptedKeyboard& k) { k.click(80, 6); }, {0, 0, 0}},
        {"the heading rows", [](ScriptedKeyboard& k) { k.click(20, 1).click(20, 2); }, {0, 0, 0}},
        {"rows 23 and 24", [](ScriptedKeyboard& k) { k.click(20, 23).click(20, 24); }, {0, 0, 0}},
        {"the roster bar", [](ScriptedKeyboard& k) { k.click(20, 25); }, {0, 0, 0}},
        {"a click in the scrolled window",
         [](ScriptedKeyboard& k) { k.extended(SCAN_PAGE_DOWN).click(62, 3); }, {10, 9, 10}},
        {"wheel down keeps the field",
         [&](ScriptedKeyboard& k) { k.click(44, 3); wheel(k, MouseAction::WHEEL_DOWN, 2); }, {2, 4, 0}},
        {"wheel down past the window scrolls",
         [&](ScriptedKeyboard& k) { wheel(k, MouseAction::WHEEL_DOWN, 21); }, {21, 0, 2}},
        {"wheel up on slot 0 stays", [&](ScriptedKeyboard& k) { wheel(k, MouseAction::WHEEL_UP, 1); }, {0, 0, 0}},
        {"wheel up after a click", [&](ScriptedKeyboard& k) { k.click(34, 8); wheel(k, MouseAction::WHEEL_UP, 2); },
         {3, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_console();
        keyboard = ScriptedKeyboard();
        c.input(keyboard);
        run_browser();
        EXPECT_EQ(keyboard.keys_left(), 0u);
        EXPECT_EQ(shown_cursor(), c.expected);
    }
}

TEST_F(RosterBrowserTest, AClickOnTheFieldUnderTheCursorEditsItAsEnter) {
    // Slot 2, fatigue: a click moves there, a second click edits; 20 is stored.
    // Then slot 4's name, by two clicks on different cells of it.
    keyboard.click(56, 5).click(58, 5).type("20").keys({KEY_ENTER_CODE});
    keyboard.click(1, 7).click(9, 7).type("zed").keys({KEY_ENTER_CODE});
    run_browser();
    EXPECT_EQ(keyboard.keys_left(), 0u);
    EXPECT_EQ(pilot[2].get_fatigue(), 20);
    EXPECT_EQ(pilot[4].name_text(), "ZED");
    EXPECT_EQ(screen_text(56, 5, 4), "20% ");
    EXPECT_EQ(screen_text(1, 7, 4), "ZED ");
    EXPECT_EQ(screen_text(1, 25, 75), ROSTER_BAR);
}

TEST_F(RosterBrowserTest, AClickOnTheCursorsRowRedrawsOnlyThatRow) {
    // Keys read: 0 a click on slot 0's callsign, 1 a click on slot 3, 2 a click
    // beside the rows, 3 Esc.
    keyboard.click(20, 3).click(20, 6).click(20, 24);
    run_browser();
    std::vector<int> all_pilot_rows;
    for (int row = 3; row <= 22; ++row) all_pilot_rows.push_back(row);
    EXPECT_EQ(keyboard.rows_drawn_between(0, 1), std::vector<int>{3}) << "within slot 0";
    EXPECT_EQ(keyboard.rows_drawn_between(1, 2), all_pilot_rows) << "to another slot";
    // Slot 3 is on row 6. A click that moves nothing still draws the cursor's row again, as an
    // ignored key does.
    EXPECT_EQ(keyboard.rows_drawn_between(2, 3), std::vector<int>{6}) << "a click on no field";
}

TEST_F(RosterBrowserTest, ARefusedEntryLeavesTheRowShowingTheStoredValues) {
    // Each typed field of slot 0, given a value its field refuses, and the row
    // as the stored pilot draws it afterwards: nothing typed is left on it.
    struct Case {
        int field;
        const char* typed;
    };
    // The entries fail in different ways: 101 is one above a full skill, -5 is below zero, abc is
    // no number, and rank 9 is one the row could show just as a question mark. The picture field
    // refuses an empty entry as well as 99.
    const Case cases[] = {
        {2, "9"},   {2, "abcde"}, {3, "abc"}, {4, "999"}, {5, "101"}, {6, "-5"},
        {7, "x"},   {11, "77777"}, {11, "x"}, {12, "99"}, {12, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " typed \"" + c.typed + "\"");
        reset_console();
        // Taken before the edit, so an entry stored by mistake makes the two rows differ.
        PILOT before = pilot[0];
        keyboard = ScriptedKeyboard();
        for (int k = 0; k < c.field; ++k) keyboard.keys({KEY_TAB_CODE});
        keyboard.keys({KEY_ENTER_CODE}).type(c.typed).keys({KEY_ENTER_CODE});
        run_browser();
        // Read first, because row_of draws over this row.
        std::string shown = screen_row_text(3);
        EXPECT_EQ(shown, row_of(before, c.field)) << "the row of the pilot as it was";
        EXPECT_TRUE(span_has_colours(column_start_locs[c.field], 3, 2, 4, 7));
    }
}

TEST_F(RosterBrowserTest, EscInAnEditKeepsTheFieldAndTheBrowserGoesOn) {
    // Each typed field of slot 0: something typed, then Esc. The pilot is as it
    // was, its row shows the stored values, and the next key (Tab) is the
    // browser's again.
    const int typed_fields[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12};
    for (int field : typed_fields) {
        SCOPED_TRACE("field " + std::to_string(field));
        reset_console();
        PILOT before = pilot[0];
        keyboard = ScriptedKeyboard();
        for (int k = 0; k < field; ++k) keyboard.keys({KEY_TAB_CODE});
        // This Esc may end just the edit. If it ended the browser too, the Tab and the Esc added
        // by run_browser would remain unread, and keys_left would not be 0.
        keyboard.keys({KEY_ENTER_CODE}).type("4Z").keys({KEY_ESC_CODE, KEY_TAB_CODE});
        run_browser();
        EXPECT_EQ(pilot[0].name_text(), before.name_text());
        EXPECT_EQ(pilot[0].callsign_text(), before.callsign_text());
        EXPECT_EQ(screen_row_text(3), row_of(before, field + 1));
        EXPECT_EQ(screen_text(1, 25, 75), ROSTER_BAR);
        EXPECT_EQ(keyboard.keys_left(), 0u);
    }
}
