/*
 * Drives the medals and kills editor with scripted keys and mouse reports, then checks the counts
 * stored in a PILOT and the text and colours on the screen. One field number from 0 to 16 runs
 * through it: 0 to 6 are medals, 7 to 12 aircraft, 13 to 16 ground targets. list_vanity draws the
 * page with one field highlighted, edit_vanity_field takes a single entry, and edit_vanity runs
 * the whole editor until Esc. The cursor is not read directly: the tests press Enter, type a 9 and
 * look which count changed.
 */
#include <functional>
#include <string>
#include <vector>

#include "roster/kills_medals_editor.h"
#include "support/screen_test.h"

namespace {

// The record starts zeroed and no count is set here, which the tests rely on when they expect 0 in
// the fields that were not edited.
PILOT make_pilot() {
    PILOT p{};
    p.interpret();
    p.set_name("KOVALENKO");
    p.set_callsign("MAGPIE");
    p.set_rank(LTCOL);
    return p;
}

// The count behind each of the seventeen fields, in field order.
int count_of(const PILOT& p, int field) {
    // Each group counts from 0 again in its own getter, so field 9 is aircraft 9 - 7 = 2 and field
    // 16 is ground target 16 - 13 = 3.
    if (field < 7) return p.get_medal(static_cast<signed char>(field));
    if (field < 13) return p.get_aircraft_killed(static_cast<signed char>(field - 7));
    return p.get_ground_killed(static_cast<signed char>(field - 13));
}

class KillsMedalsEditorTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        p = make_pilot();
    }
    PILOT p;
};

}  // namespace

TEST_F(KillsMedalsEditorTest, TheScreenShowsThePilotLineLabelsAndCounts) {
    p.set_medal(3, 2);
    p.set_aircraft_killed(3, 11);
    p.set_ground_killed(3, 255);
    // Field 16 is ground target 3, the one set to 255, so the highlight is expected on a count
    // that fills three digits.
    list_vanity(p, 16);
    EXPECT_EQ(trimmed_row(1), "PILOT: LT. COLONEL `MAGPIE' KOVALENKO");
    EXPECT_TRUE(span_has_colours(1, 1, 37, 15, 1));
    EXPECT_EQ(screen_text(1, 3, 17), "Medal of Honor:0 ");
    EXPECT_EQ(screen_text(1, 6, 17), "Distinguished :2 ");
    EXPECT_EQ(screen_text(1, 9, 17), "Purple Heart  :0 ");
    EXPECT_EQ(screen_text(32, 11, 16), "CONFIRMED KILLS:");
    EXPECT_TRUE(span_has_colours(32, 11, 16, 15, 1));
    EXPECT_EQ(screen_text(1, 12, 20), "CLASS A FIGHTERS: 0 ");
    EXPECT_EQ(screen_text(1, 15, 21), "CAS/ATTACK AIRCR: 11 ");
    EXPECT_EQ(screen_text(40, 12, 21), "DIFFICULT TARGET:  0 ");
    EXPECT_EQ(screen_text(40, 15, 23), "    SOFT TARGETS:  255 ");
    EXPECT_TRUE(span_has_colours(1, 6, 17, 14, 4));
    EXPECT_TRUE(span_has_colours(59, 15, 4, 4, 7)) << "the highlighted count";
    // The highlight covers the count alone; its label keeps the ordinary colours.
    EXPECT_TRUE(span_has_colours(40, 15, 18, 14, 4));
}

TEST_F(KillsMedalsEditorTest, ThePilotLineReadsADamagedCallsignAndNameOnlyWithinTheirFields) {
    // Fills both fields to their last byte, leaving no NUL to end either text.
    for (int i = 0; i < TEXT_FIELD_SIZE; ++i) {
        p.file_entry[ENTRY_NAME + i] = 'N';
        p.file_entry[ENTRY_CALLSIGN + i] = 'C';
    }
    // A telltale byte outside both texts: a Z in the pilot line would mean that a read ran on too
    // far.
    p.file_entry[ENTRY_DOGFIGHTING] = 'Z';
    // This rank has no title to show, and the line prints a question mark in its place.
    p.set_rank(static_cast<RANK_TYPE>(8));
    list_vanity(p, 0);
    EXPECT_EQ(trimmed_row(1), "PILOT: ? `" + std::string(16, 'C') + "' " + std::string(16, 'N'));
}

TEST_F(KillsMedalsEditorTest, TheCursorWalksTheFieldsInNumberOrderAndWraps) {
    // Arrow keys and Home arrive as two codes, a 0 and then the scan code; Tab and Backspace are
    // single codes.
    const std::vector<int> TAB = {9}, BACKSPACE = {8}, UP = {0, 72}, DOWN = {0, 80}, LEFT = {0, 75},
                           RIGHT = {0, 77}, HOME = {0, 71};
    auto repeat = [](const std::vector<int>& keys, int times) {
        std::vector<int> all;
        for (int i = 0; i < times; ++i) all.insert(all.end(), keys.begin(), keys.end());
        return all;
    };
    struct Case {
        std::vector<int> moves;
        int field;
    };
    // Down, Right and Tab step forward, Up, Left and Backspace step back, over 17 fields in a
    // ring. Seven steps lead from the medals to the first aircraft count, 17 steps lead back to 0,
    // and one step back from 0 gives 16. An unknown key such as x moves nothing.
    const Case cases[] = {
        {{}, 0},
        {repeat(DOWN, 6), 6},
        {repeat(DOWN, 7), 7},
        {repeat(RIGHT, 7), 7},
        {repeat(TAB, 12), 12},
        {repeat(DOWN, 13), 13},
        {repeat(DOWN, 16), 16},
        {repeat(DOWN, 17), 0},
        {UP, 16},
        {LEFT, 16},
        {BACKSPACE, 16},
        {repeat(TAB, 14), 14},
        {HOME, 0},
        {{'x'}, 0},
    };
    for (const Case& c : cases) {
        // The field the cursor reached is the one whose count Enter then sets.
        p = make_pilot();
        keyboard = ScriptedKeyboard(c.moves);
        // The first Enter opens the entry, the second stores the 9, and Esc leaves the editor.
        keyboard.keys({KEY_ENTER_CODE}).type("9").keys({KEY_ENTER_CODE, KEY_ESC_CODE});
        run_with_keys([&] { edit_vanity(p); });
        SCOPED_TRACE("expected field " + std::to_string(c.field));
        // Looks at every field, so that a 9 stored in a second place fails as well.
        for (int field = 0; field < VANITY_FIELDS; ++field)
            EXPECT_EQ(count_of(p, field), field == c.field ? 9 : 0) << "field " << field;
    }
}

TEST_F(KillsMedalsEditorTest, CountsUpTo254AreStoredAndAnythingElseKeepsTheCount) {
    struct Case {
        std::string typed;
        int expected;
    };
    // The number at the start of the text counts: "12x" gives 12 and " 7" gives 7. Text without a
    // number keeps the old count instead of storing 0, though a typed "0" is stored. 255 is the
    // first value refused.
    const Case cases[] = {
        {"254", 254}, {"0", 0}, {"12x", 12}, {" 7", 7}, {"255", 5}, {"999", 5}, {"", 5}, {"abc", 5}, {"-1", 5},
    };
    // The first and the last field of each group, where a wrong offset between the groups would
    // show.
    for (int field : {0, 6, 7, 12, 13, 16}) {
        for (const Case& c : cases) {
            p = make_pilot();
            // The old count is 5 everywhere, a value no case types, so a kept count cannot be
            // mistaken for a stored one.
            for (int f = 0; f < VANITY_FIELDS; ++f) {
                if (f < 7) p.set_medal(static_cast<signed char>(f), 5);
                else if (f < 13) p.set_aircraft_killed(static_cast<signed char>(f - 7), 5);
                else p.set_ground_killed(static_cast<signed char>(f - 13), 5);
            }
            keyboard = ScriptedKeyboard();
            keyboard.type(c.typed).keys({KEY_ENTER_CODE});
            run_with_keys([&] { edit_vanity_field(p, field); });
            EXPECT_EQ(count_of(p, field), c.expected) << "field " << field << " typed \"" << c.typed << "\"";
        }
    }
}

TEST_F(KillsMedalsEditorTest, TheCountIsTypedInTheHighlightColoursAtItsValuePlace) {
    const struct {
        // Rows follow from the field number: medals stand at row 3 + field, aircraft at 12 +
        // (field - 7) and ground targets at 12 + (field - 13). Field 12 is therefore on row 17.
        int field, column, row;
    } places[] = {{0, 16, 3}, {6, 16, 9}, {7, 19, 12}, {12, 19, 17}, {13, 59, 12}, {16, 59, 15}};
    for (const auto& place : places) {
        reset_console();
        keyboard = ScriptedKeyboard();
        keyboard.type("42").keys({KEY_ENTER_CODE});
        run_with_keys([&] { edit_vanity_field(p, place.field); });
        EXPECT_EQ(screen_text(place.column, place.row, 4), "42  ") << "field " << place.field;
        EXPECT_TRUE(span_has_colours(place.column, place.row, 4, 4, 7)) << "field " << place.field;
    }
}

TEST_F(KillsMedalsEditorTest, ACountAbove254FromAFileIsShownAndCanBeReplaced) {
    // 255 fits the stored byte but is refused when typed, so the test has to set it directly.
    p.set_aircraft_killed(0, 255);
    // Seven steps down from field 0 reach field 7, the first aircraft count.
    keyboard.extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN);
    keyboard.keys({KEY_ENTER_CODE}).type("7").keys({KEY_ENTER_CODE, KEY_ESC_CODE});
    run_with_keys([&] { edit_vanity(p); });
    EXPECT_EQ(p.get_aircraft_killed(0), 7);
    // Esc has cleared the screen by now, so the page is drawn again before it is read.
    list_vanity(p, 0);
    EXPECT_EQ(screen_text(19, 12, 4), "7   ") << "the typed field blanked the old digits";
}

TEST_F(KillsMedalsEditorTest, EscLeavesWithTheScreenCleared) {
    p.set_aircraft_killed(0, 255);
    keyboard.keys({KEY_ESC_CODE});
    run_with_keys([&] { edit_vanity(p); });
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(trimmed_row(row), "") << "row " << row;
    EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(KillsMedalsEditorTest, ARefusedCountLeavesOnlyTheKeptCountOnTheScreen) {
    struct Case {
        int field;
        int kept;
        const char* typed;
        int column, row;
    };
    // The typed texts differ in length from the kept counts, so leftovers would show: "999" over
    // 12 would leave a third digit if the redraw did not blank it.
    const Case cases[] = {
        {0, 1, "255", 16, 3},  {0, 0, "abc", 16, 3}, {7, 12, "999", 19, 12},
        {13, 7, "-1", 59, 12}, {16, 0, "x9", 59, 15}, {6, 254, "", 16, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " typed \"" + c.typed + "\"");
        reset_console();
        p = make_pilot();
        if (c.field < 7) p.set_medal(static_cast<signed char>(c.field), static_cast<uint8_t>(c.kept));
        else if (c.field < 13) p.set_aircraft_killed(static_cast<signed char>(c.field - 7), static_cast<uint8_t>(c.kept));
        else p.set_ground_killed(static_cast<signed char>(c.field - 13), static_cast<uint8_t>(c.kept));
        // As the editor runs it: the screen, the entry, the screen again.
        list_vanity(p, c.field);
        keyboard = ScriptedKeyboard();
        keyboard.type(c.typed).keys({KEY_ENTER_CODE});
        run_with_keys([&] { edit_vanity_field(p, c.field); });
        list_vanity(p, c.field);
        EXPECT_EQ(count_of(p, c.field), c.kept);
        // The drawn highlight covers the digits and one blank, while the entry had coloured all
        // four columns. For a kept 12, columns 19 to 21 are highlighted and column 22 must be back
        // in ordinary colours. For 254 nothing remains to the right, and the last check has width
        // 0.
        std::string kept = std::to_string(c.kept) + " ";
        EXPECT_EQ(screen_text(c.column, c.row, 4), kept + std::string(4 - kept.size(), ' '));
        EXPECT_TRUE(span_has_colours(c.column, c.row, static_cast<int>(kept.size()), 4, 7));
        EXPECT_TRUE(span_has_colours(c.column + static_cast<int>(kept.size()), c.row,
                                     4 - static_cast<int>(kept.size()), 14, 4));
    }
}

TEST_F(KillsMedalsEditorTest, ClicksPutTheCursorOnACountAndEditIt) {
    // The field each click lands on, seen from the count that Enter then sets.
    struct Case {
        const char* what;
        std::function<void(ScriptedKeyboard&)> input;
        int field;
    };
    // A click on a label or a count selects the field of that row: row 5 is medal 5 - 3 = 2, and
    // row 17 is aircraft field 7 + 17 - 12 = 12. Column 19 beside a medal count is already outside
    // and leaves the cursor at 0. The wheel moves one field on or back and wraps like the keys,
    // even when the pointer is not on a count.
    const Case cases[] = {
        {"a medal count", [](ScriptedKeyboard& k) { k.click(16, 5); }, 2},
        {"a medal label", [](ScriptedKeyboard& k) { k.click(1, 9); }, 6},
        {"an aircraft count's last digit", [](ScriptedKeyboard& k) { k.click(21, 17); }, 12},
        {"a ground label", [](ScriptedKeyboard& k) { k.click(40, 13); }, 14},
        {"a ground count", [](ScriptedKeyboard& k) { k.click(61, 15); }, 16},
        {"beside a count", [](ScriptedKeyboard& k) { k.click(19, 5); }, 0},
        {"between the columns", [](ScriptedKeyboard& k) { k.click(30, 13); }, 0},
        {"the pilot line", [](ScriptedKeyboard& k) { k.click(3, 1); }, 0},
        {"the kills title", [](ScriptedKeyboard& k) { k.click(35, 11); }, 0},
        {"below the counts", [](ScriptedKeyboard& k) { k.click(16, 18); }, 0},
        {"wheel down", [](ScriptedKeyboard& k) { k.mouse(MouseAction::WHEEL_DOWN, 16, 5); }, 1},
        {"wheel up wraps", [](ScriptedKeyboard& k) { k.mouse(MouseAction::WHEEL_UP, 1, 1); }, 16},
    };
    for (const Case& c : cases) {
        p = make_pilot();
        reset_console();
        keyboard = ScriptedKeyboard();
        c.input(keyboard);
        keyboard.keys({KEY_ENTER_CODE}).type("9").keys({KEY_ENTER_CODE, KEY_ESC_CODE});
        run_with_keys([&] { edit_vanity(p); });
        SCOPED_TRACE(c.what);
        for (int field = 0; field < VANITY_FIELDS; ++field)
            EXPECT_EQ(count_of(p, field), field == c.field ? 9 : 0) << "field " << field;
    }

    // A second click on the count under the cursor edits it, as Enter.
    p = make_pilot();
    keyboard = ScriptedKeyboard();
    // The first click moves the cursor from field 0 to 13. The second lands one column further on,
    // which is still the same count, and opens the entry without an Enter.
    keyboard.click(59, 12).click(60, 12).type("42").keys({KEY_ENTER_CODE, KEY_ESC_CODE});
    run_with_keys([&] { edit_vanity(p); });
    EXPECT_EQ(keyboard.keys_left(), 0u);
    EXPECT_EQ(p.get_ground_killed(0), 42);
}

namespace {

// A keyboard that notes what a place on the screen showed at each key read.
class PlaceWatchingKeyboard : public KeySource {
public:
    // Holds a reference to the scripted keyboard, which must outlive this object.
    PlaceWatchingKeyboard(ScriptedKeyboard& keys, int column, int row, int width)
        : keys_(keys), column_(column), row_(row), width_(width) {}
    int next_key_code() override {
        // The place is noted before the key is handed out, so shown[k] is the screen after the
        // first k keys have been handled.
        shown.push_back(screen_text(column_, row_, width_));
        return keys_.next_key_code();
    }
    std::vector<std::string> shown;

private:
    ScriptedKeyboard& keys_;
    int column_, row_, width_;
};

}  // namespace

TEST_F(KillsMedalsEditorTest, EscInAnEntryKeepsTheCountAndShowsItAgain) {
    p.set_medal(0, 17);
    // The first Esc ends just the entry, the Tab shows that the editor is still running, and the
    // second Esc leaves it.
    keyboard.keys({KEY_ENTER_CODE}).type("9").keys({KEY_ESC_CODE, KEY_TAB_CODE, KEY_ESC_CODE});
    PlaceWatchingKeyboard watching(keyboard, 16, 3, 4);
    // Reads must pass through the watcher, so it is installed here by hand, and running out of
    // keys has to be caught in the test itself.
    ScopedKeySource installed(watching);
    try {
        edit_vanity(p);
    } catch (const KeyScriptExhausted&) {
        ADD_FAILURE() << "the editor did not end on the last Esc";
    }
    EXPECT_EQ(p.get_medal(0), 17);
    // One note for each of the five keys: before Enter, with the entry open, after the 9, after
    // the first Esc and after the Tab.
    ASSERT_EQ(watching.shown.size(), 5u);
    EXPECT_EQ(watching.shown[2], "9   ") << "while typing";
    EXPECT_EQ(watching.shown[3], "17  ") << "after Esc: the count drawn again";
    EXPECT_EQ(keyboard.keys_left(), 0u);
}
