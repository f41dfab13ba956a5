/*
 * Edits one field of a pilot with scripted typing and checks the stored value, the screen cells
 * and the message bar on row 25. Work starts from a pilot whose numbers are known and within
 * range, so a refused entry shows as the old value. Field numbers follow the roster row: 0 and 1
 * take text, 2 to 7, 11 and 12 take numbers, and 8 to 10 open the kills and medals editor. The
 * edit changes the fixture's pilot in place, so tests that need a fresh start assign it again.
 */
#include <cstring>
#include <string>
#include <vector>

#include "roster/pilot_field_editor.h"
#include "roster/roster_browser.h"
#include "support/screen_test.h"

namespace {

// All four bars are padded to 75 characters, because they are compared with the first 75 cells of
// row 25.
const std::string ROSTER_BAR = "TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU      ";
const std::string FIELD_ENTRY_BAR = "TYPE NEW VALUE, HIT <ENTER> WHEN COMPLETE                                  ";
const std::string RANK_BAR = "0) LIEUTENANT  1) CAPTAIN  2) MAJOR  3) LT COLONEL  4) COLONEL             ";
const std::string STATUS_BAR = "0)ACTIVE  1)FATIGUED  2)INJURED  3)KIA  4)MIA  5)POW  6)COURT-MARSHALLED   ";
constexpr int PILOT_ROW = 5;

// A keyboard that also notes what row 25 showed when each key was read.
class BarWatchingKeyboard : public KeySource {
public:
    explicit BarWatchingKeyboard(ScriptedKeyboard& keys) : keys_(keys) {}
    int next_key_code() override {
        // The bar is noted before the key is handed over, so bars[0] is what the row showed while
        // the editor waited for its first key.
        bars.push_back(screen_text(1, 25, 75));
        return keys_.next_key_code();
    }
    std::vector<std::string> bars;

private:
    ScriptedKeyboard& keys_;
};

PILOT start_pilot() {
    PILOT p{};
    // Comes before the setters, because it decodes the zeroed entry and would overwrite the rank,
    // skills and status set so far.
    p.interpret();
    p.set_name("START");
    p.set_callsign("OLD");
    p.set_rank(CAPT);
    p.set_num_missions(10);
    p.set_dogfighting_skill(50);
    p.set_bombing_skill(50);
    p.set_flying_skill(50);
    p.set_fatigue(50);
    p.set_status(ACTIVE);
    p.set_picture_num(7);
    return p;
}

int field_value(const PILOT& p, int field) {
    switch (field) {
        case 2: return p.get_rank();
        case 3: return p.get_num_missions();
        case 4: return p.get_dogfighting_skill();
        case 5: return p.get_bombing_skill();
        case 6: return p.get_flying_skill();
        case 7: return p.get_fatigue();
        case 11: return p.get_status();
        case 12: return p.get_picture_num();
        default: return -1;
    }
}

class PilotFieldEditorTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        p = start_pilot();
    }
    // Returns whether the edit used the whole screen.
    bool edit(int field) {
        bool whole_screen_used = false;
        run_with_keys([&] { whole_screen_used = edit_a_pilot(p, field, PILOT_ROW); });
        return whole_screen_used;
    }
    PILOT p;
};

}  // namespace

TEST_F(PilotFieldEditorTest, NumbersInRangeAreStoredAndAnythingElseKeepsTheValue) {
    struct Case {
        int field;
        std::string typed;
        int expected;
    };
    // Leading blanks and a sign are accepted and reading stops at the first other character, so
    // "2abc" gives 2 and " +4" gives 4. Input without a number keeps the old value, and so does a
    // number out of range, except for missions (field 3), where -5 and 999 store 0. The picture
    // number takes two characters, so "123" becomes 12, while "101" for a skill is read whole and
    // refused.
    const Case cases[] = {
        {2, "3", LTCOL},   {2, "0", LT},     {2, "4", COL},      {2, "5", CAPT},     {2, "-1", CAPT},
        {2, "2abc", MAJ},  {2, "", CAPT},    {2, "x", CAPT},     {2, " +4", COL},
        {3, "7", 7},       {3, "255", 255},  {3, "-5", 0},       {3, "999", 0},      {3, "abc", 10},
        {3, "", 10},       {3, "0", 0},
        {4, "100", 100},   {4, "0", 0},      {4, "101", 50},     {4, "-5", 50},      {4, "", 50},
        {4, " 42", 42},    {4, "9x", 9},
        {5, "77", 77},     {5, "200", 50},   {6, "100", 100},    {6, "q", 50},       {7, "20", 20},
        {7, "101", 50},
        {11, "6", COURT},  {11, "3", KIA},   {11, "7", ACTIVE},  {11, "-1", ACTIVE}, {11, "", ACTIVE},
        {12, "50", 50},    {12, "0", 0},     {12, "51", 7},      {12, "123", 12},    {12, "", 7},
    };
    for (const Case& c : cases) {
        p = start_pilot();
        keyboard = ScriptedKeyboard();
        keyboard.type(c.typed).keys({KEY_ENTER_CODE});
        edit(c.field);
        EXPECT_EQ(field_value(p, c.field), c.expected) << "field " << c.field << " typed \"" << c.typed << "\"";
        EXPECT_EQ(keyboard.keys_left(), 0u);
    }
}

TEST_F(PilotFieldEditorTest, AnArrowTypedIntoANumberTypesNothing) {
    // Up sends 0 and 72, and 72 is also 'H'. If that were taken as text, "4H2" would be read as 4
    // instead of 42.
    keyboard.type("4").extended(SCAN_UP).type("2").keys({KEY_ENTER_CODE});
    edit(4);
    EXPECT_EQ(p.get_dogfighting_skill(), 42);
}

TEST_F(PilotFieldEditorTest, CursorAndAltKeysTypeNothingIntoAName) {
    keyboard.type("AB").extended(SCAN_LEFT).extended(SCAN_UP).extended(49).type("C").keys({KEY_ENTER_CODE});
    edit(0);
    EXPECT_EQ(p.name_text(), "ABC");
}

TEST_F(PilotFieldEditorTest, EscKeepsTheNameAndTheCallsign) {
    keyboard.type("NEW").keys({KEY_ESC_CODE});
    edit(0);
    EXPECT_EQ(p.name_text(), "START");
    keyboard = ScriptedKeyboard();
    keyboard.keys({KEY_ESC_CODE});
    edit(1);
    EXPECT_EQ(p.callsign_text(), "OLD");
    EXPECT_EQ(screen_text(1, 25, 75), ROSTER_BAR);
    EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(PilotFieldEditorTest, ASkillAboveTheRangeFromADamagedFileIsKeptAsItIs) {
    // Set directly, because the setter would cap it at 100. Enter alone must not store the value
    // again through that setter, or 150 would become 100.
    p.dogfighting = 150;
    keyboard.keys({KEY_ENTER_CODE});
    edit(4);
    EXPECT_EQ(p.get_dogfighting_skill(), 150);
}

TEST_F(PilotFieldEditorTest, NamesAndCallsignsAreStoredInCapitals) {
    keyboard.type("kovalenko").keys({KEY_ENTER_CODE});
    edit(0);
    EXPECT_EQ(p.name_text(), "KOVALENKO");

    keyboard = ScriptedKeyboard();
    keyboard.type("abcdefghijklmnopqrstuvw").keys({KEY_ENTER_CODE});  // 20 taken, 15 stored
    edit(1);
    EXPECT_EQ(p.callsign_text(), "ABCDEFGHIJKLMNO");
    // The field shows 18 cells, so of the 20 letters taken, a to t, the first two have scrolled
    // off. The screen keeps the small letters; only the stored text is in capitals.
    EXPECT_EQ(screen_text(15, PILOT_ROW, 19), "cdefghijklmnopqrst ") << "the last 18 typed";

    keyboard = ScriptedKeyboard();
    // In a name an empty entry is a value: Enter stores twelve blanks, and Esc is the key that
    // keeps the old text.
    keyboard.keys({KEY_ENTER_CODE});
    edit(0);
    EXPECT_EQ(p.name_text(), std::string(12, ' ')) << "Enter alone blanks the name";
}

TEST_F(PilotFieldEditorTest, EachFieldTypesAtItsColumnUnderItsBarAndEndsWithTheRosterBar) {
    struct Case {
        int field;
        int column;
        const std::string& bar;
        unsigned long bar_writes;  // row 25 is drawn once, or twice for the status
    };
    const Case cases[] = {
        {0, 1, FIELD_ENTRY_BAR, 75},   {1, 15, FIELD_ENTRY_BAR, 75}, {2, 34, RANK_BAR, 75},
        {3, 40, FIELD_ENTRY_BAR, 75},  {4, 44, FIELD_ENTRY_BAR, 75}, {7, 56, FIELD_ENTRY_BAR, 75},
        {11, 70, STATUS_BAR, 150},     {12, 77, FIELD_ENTRY_BAR, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("field " + std::to_string(c.field));
        reset_console();
        keyboard = ScriptedKeyboard();
        keyboard.type("1").keys({KEY_ENTER_CODE});
        BarWatchingKeyboard watching(keyboard);
        unsigned long bar_writes_before = row_write_count(25);
        {
            ScopedKeySource installed(watching);
            edit_a_pilot(p, c.field, PILOT_ROW);
        }
        ASSERT_EQ(watching.bars.size(), 2u);
        EXPECT_EQ(watching.bars[0], c.bar);
        // The rows count from 0, so rows[24] is row 25. The count is taken at the first key and so
        // leaves out the roster bar drawn at the end; one bar of 75 characters makes 75 writes.
        EXPECT_EQ(keyboard.row_writes_at_each_key()[0].rows[24] - bar_writes_before, c.bar_writes);
        EXPECT_EQ(screen_text(c.column, PILOT_ROW, 1), "1");
        EXPECT_EQ(cell_colours(c.column, PILOT_ROW), "0/4") << "typed in the bar's colours";
        EXPECT_EQ(screen_text(1, 25, 75), ROSTER_BAR);
        EXPECT_TRUE(span_has_colours(1, 25, 75, 0, 4));
    }
}

TEST_F(PilotFieldEditorTest, MedalAndKillColumnsOpenTheKillsAndMedalsEditorOnItsFirstField) {
    for (int field : {8, 9, 10}) {
        SCOPED_TRACE("field " + std::to_string(field));
        p = start_pilot();
        keyboard = ScriptedKeyboard();
        // The first Enter opens the field the editor starts on, 3 and Enter store it, and Esc
        // leaves the editor.
        keyboard.keys({KEY_ENTER_CODE}).type("3").keys({KEY_ENTER_CODE, KEY_ESC_CODE});
        EXPECT_TRUE(edit(field)) << "the browser must draw the whole screen again";
        EXPECT_EQ(p.get_medal(0), 3);
        EXPECT_EQ(screen_text(1, 25, 75), ROSTER_BAR);
    }
}

TEST_F(PilotFieldEditorTest, AnyOtherEditLeavesTheRestOfTheScreenToTheBrowser) {
    keyboard.type("20").keys({KEY_ENTER_CODE});
    EXPECT_FALSE(edit(7));
}

TEST_F(PilotFieldEditorTest, AFieldOutsideTheRowChangesNothing) {
    for (int field : {-1, 13}) {
        PILOT before = p;
        // No key is queued, so an edit that waited for one would run out of script.
        run_with_keys([&] { edit_a_pilot(p, field, PILOT_ROW); });
        // The entry and the decoded values are both compared, because a changed number such as
        // fatigue reaches the entry bytes only at compile().
        EXPECT_EQ(std::memcmp(before.file_entry, p.file_entry, PILOT_ENTRY_SIZE), 0);
        for (int f : {2, 3, 4, 5, 6, 7, 11, 12}) EXPECT_EQ(field_value(p, f), field_value(before, f));
        EXPECT_EQ(screen_text(1, 25, 75), ROSTER_BAR);
    }
}
