/*
 * Drives the supply form with scripted keys and mouse actions, then compares the text screen and
 * the inventory with expected values. Drawing is tested by calling list_supplies on a prepared
 * inventory, single entries by edit_supply_field, and moves, clicks and whole sessions by
 * edit_supplies; one test comes in through supply_menu. The seventeen fields are numbered in form
 * order: 0 aircraft, 1 to 12 ordnance, 13 chaff, 14 flares, 15 shells, 16 fuel. Loops over cases
 * start each round with a fresh console, a fresh keyboard or both, so that old colours and unread
 * keys cannot decide the next result.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/squadron_in_memory.h"
#include "shell/command_menus.h"
#include "supply/resupply_rules.h"
#include "supply/supply_form.h"
#include "support/screen_test.h"
#include "ui/colours.h"

namespace {

// Where each field's value stands on the form and how many cells it covers
// after FULL RESUPPLY (its digits and the blanks of its format).
struct ValueSpan {
    // Columns and rows count from 1, as cell_colours and trimmed_row take them.
    int column;
    int row;
    int length;
};

// Indexed by field number. The label "# of MiG-29 Fulcrums: " fills 22 cells, so field 0 starts at
// column 23, and "18" plus one blank makes its length 3. Ordnance has two blanks after its digits:
// 5 cells for "250" but 4 for "20" in field 5. These lengths therefore hold only for the
// resupplied numbers, while the starting cells hold for other values too.
const ValueSpan RESUPPLIED_SPANS[SUPPLY_FIELDS] = {
    {23, 3, 3},  {15, 5, 5},  {15, 6, 5},  {15, 7, 5},  {15, 8, 5},   {15, 9, 4},
    {15, 10, 5}, {15, 11, 5}, {15, 12, 5}, {15, 13, 5}, {15, 14, 5},  {15, 15, 5},
    {15, 16, 5}, {8, 17, 6},  {24, 17, 6}, {18, 18, 6}, {17, 19, 8},
};

// The rows are written without trailing blanks because they are compared with trimmed_row. The
// equivalent on the fuel row is the fuel divided by 7000, rounded down: 450000 / 7000 gives 64.
const char* const RESUPPLIED_FORM[SCREEN_ROWS] = {
    "                                  SUPPLY STATUS",
    "",
    "# of MiG-29 Fulcrums: 18",
    "",
    " R-60 APHID : 250",
    " R-73 ARCHER: 192",
    " R-27R ALAMO: 175",
    " AS-7 KERRY : 150",
    " UNDEFINED  : 20",
    " UB-32-57   : 142",
    " FAB 250    : 250",
    " UNDEFINED  : 200",
    " UNDEFINED  : 175",
    " UNDEFINED  : 150",
    " RBK-500    : 250",
    " FAB 250HD  : 192",
    "CHAFF: 05880   FLARES: 05880",
    "20mm Ammunition: 99400",
    "FUEL REMAINING: 450000       (EQUIV. 64 MiG-29s)",
    "", "", "", "", "", "",
};

// Starts from a value-initialised inventory and returns a new one on each call, so a test may
// alter its own and still compare it with a second, untouched result.
supplies resupplied() {
    supplies s{};
    default_supply(s);
    return s;
}

// The end of the span is exclusive: {23, 3, 3} covers columns 23, 24 and 25 of row 3, and column
// 26 is outside.
bool in_span(const ValueSpan& span, int column, int row) {
    return row == span.row && column >= span.column && column < span.column + span.length;
}

// The one field whose value shows in highlight colours, or -1.
int highlighted_field() {
    // Looks at just the first cell of each value, which stays in place however many digits the
    // value has, so this also works on edited inventories. Two highlights give -2, which no case
    // expects, so they fail the test instead of passing as the first one found.
    int found = -1;
    for (int field = 0; field < SUPPLY_FIELDS; ++field) {
        const ValueSpan& span = RESUPPLIED_SPANS[field];
        if (cell_colours(span.column, span.row) != "4/7") continue;
        if (found != -1) return -2;  // more than one
        found = field;
    }
    return found;
}

// Every member, so that a comparison names the one that differs.
std::string describe(const supplies& s) {
    std::string text = "planes " + std::to_string(s.NUM_AIRCRAFT) + " ord";
    // Goes through the whole byte array, including the odd bytes that no form field sets, so a
    // stray write into one of them shows in the comparison.
    for (uint8_t byte : s.ord) text += " " + std::to_string(byte);
    text += " ecm " + std::to_string(s.ECM) + " bullets " + std::to_string(s.BULLETS) + " chaff " +
            std::to_string(s.CHAFF) + " flares " + std::to_string(s.FLARES) + " fuel " + std::to_string(s.FUEL);
    return text;
}

class SupplyFormTest : public ScreenTest, protected SquadronInMemory {};

TEST_F(SupplyFormTest, FormAfterFullResupplyShowsEveryLabelAndValue) {
    list_supplies(resupplied(), 0);
    for (int row = 1; row <= SCREEN_ROWS; ++row) EXPECT_EQ(trimmed_row(row), RESUPPLIED_FORM[row - 1]) << "row " << row;
}

// Checks the full screen for each field, so a highlight that spills one cell past its value, or
// colours a label, fails. The assertion ends the test at the first wrong cell instead of reporting
// one failure per cell.
TEST_F(SupplyFormTest, OnlyTheHighlightedValueShowsRedOnLightGrey) {
    supplies s = resupplied();
    for (int field = 0; field < SUPPLY_FIELDS; ++field) {
        reset_console();
        list_supplies(s, field);
        const ValueSpan& span = RESUPPLIED_SPANS[field];
        for (int row = 1; row <= SCREEN_ROWS; ++row)
            for (int column = 1; column <= SCREEN_COLUMNS; ++column)
                ASSERT_EQ(cell_colours(column, row), in_span(span, column, row) ? "4/7" : "14/4")
                    << "field " << field << " at column " << column << ", row " << row;
        // Drawing must end with the normal colours set again, even when the highlighted value is
        // the last one drawn.
        EXPECT_EQ(current_text_colour(), 14);
        EXPECT_EQ(current_background(), 4);
    }
}

TEST_F(SupplyFormTest, ValueFormatsZeroFillAndShowPatternsSigned) {
    supplies s{};
    s.set_planes(7);
    // Ordnance slots count from 0 and stand from row 5 down, so slot 11 is field 12 on row 16. Its
    // 3 is shown without zero fill, unlike aircraft (two digits) and chaff and flares (five).
    s.set_ordnance(11, 3);
    s.set_chaff(120);
    s.set_flares(65535);
    s.set_bullets(4294967291u);  // -5
    // One unit short of a full load of 7000, so the equivalent must round down to 0.
    s.set_fuel(6999);
    list_supplies(s, 0);
    EXPECT_EQ(trimmed_row(3), "# of MiG-29 Fulcrums: 07");
    EXPECT_EQ(trimmed_row(16), " FAB 250HD  : 3");
    EXPECT_EQ(trimmed_row(17), "CHAFF: 00120   FLARES: 65535");
    EXPECT_EQ(trimmed_row(18), "20mm Ammunition: -5");
    EXPECT_EQ(trimmed_row(19), "FUEL REMAINING: 6999         (EQUIV. 0 MiG-29s)");
}

TEST_F(SupplyFormTest, FuelEquivalentIsASigned16BitCount) {
    supplies s{};
    // 229376000 / 7000 is 32768, one more than a signed 16-bit number holds, so it shows as
    // -32768.
    s.set_fuel(229376000u);  // 32768 loads
    list_supplies(s, 0);
    EXPECT_EQ(trimmed_row(19), "FUEL REMAINING: 229376000    (EQUIV. -32768 MiG-29s)");
    // The amount prints as signed, but the division uses the unsigned pattern: 4294962296 / 7000
    // is 613566, and its low 16 bits (613566 - 9 * 65536) are 23742.
    s.set_fuel(4294962296u);  // -5000
    list_supplies(s, 0);
    EXPECT_EQ(trimmed_row(19), "FUEL REMAINING: -5000        (EQUIV. 23742 MiG-29s)");
}

// The keys are raw codes as the keyboard delivers them; a 0 introduces a two-code key, so {0, 80}
// is one key press.
struct MoveCase {
    std::vector<int> keys;
    int expected_field;
};

TEST_F(SupplyFormTest, HighlightMovesWithEveryKeyAndWraps) {
    // Code 9 and the pairs with 80 and 77 step forward; code 8 and the pairs with 72 and 75 step
    // back. So {9, 9, 9, 8} goes 1, 2, 3, 2, and {0, 72, 9} wraps from 0 to 16 and returns to 0.
    // The last case holds codes that must leave the highlight alone.
    const std::vector<MoveCase> cases = {
        {{}, 0},
        {{9}, 1},
        {{0, 80}, 1},
        {{0, 77}, 1},
        {{0, 72}, 16},
        {{0, 75}, 16},
        {{8}, 16},
        {{9, 9, 9, 8}, 2},
        {{0, 72, 9}, 0},
        {{0, 72, 0, 80}, 0},
        {{'x', 0, 59, 0, 73, 0, 81, 10}, 0},
    };
    for (const MoveCase& c : cases) {
        reset_console();
        keyboard = ScriptedKeyboard(c.keys);
        // Esc closes the form, so edit_supplies returns. No keys left afterwards means that both
        // codes of each pair were read and that nothing closed the form early.
        keyboard.keys({KEY_ESC_CODE});
        run_with_keys([this] { edit_supplies(supply); });
        EXPECT_EQ(highlighted_field(), c.expected_field) << "after " << c.keys.size() << " codes";
        EXPECT_EQ(keyboard.keys_left(), 0u);
    }
}

TEST_F(SupplyFormTest, SeventeenStepsGoRoundTheWholeForm) {
    default_supply(supply);
    // Parentheses make sixteen elements of value 9; braces would make a list of the two numbers 16
    // and 9.
    std::vector<int> tabs(16, 9);
    keyboard = ScriptedKeyboard(tabs);
    keyboard.keys({KEY_ESC_CODE});
    run_with_keys([this] { edit_supplies(supply); });
    EXPECT_EQ(highlighted_field(), 16);

    reset_console();
    keyboard = ScriptedKeyboard(tabs);
    keyboard.keys({KEY_TAB_CODE, KEY_ESC_CODE});
    run_with_keys([this] { edit_supplies(supply); });
    EXPECT_EQ(highlighted_field(), 0);

    // The first call leaves the highlight on field 1. The second gets nothing but Esc, so the
    // field it shows is its own starting field.
    reset_console();
    keyboard = ScriptedKeyboard({EXTENDED_KEY, SCAN_DOWN, KEY_ESC_CODE});
    run_with_keys([this] { edit_supplies(supply); });
    reset_console();
    keyboard = ScriptedKeyboard({KEY_ESC_CODE});
    run_with_keys([this] { edit_supplies(supply); });
    EXPECT_EQ(highlighted_field(), 0) << "the highlight is not remembered between calls";
}

// Sets one field's member directly and reads it back.
void set_field(supplies& s, int field, uint32_t value) {
    // Writes the members without the class's setters, so the expected inventory does not depend on
    // their range rules. Ordnance uses the even bytes: field 1 is ord[0], field 12 is ord[22], and
    // the odd bytes stay as they were. The casts keep the low bits of a value that is too large.
    if (field == 0) s.NUM_AIRCRAFT = static_cast<uint8_t>(value);
    else if (field <= 12) s.ord[2 * (field - 1)] = static_cast<uint8_t>(value);
    else if (field == 13) s.CHAFF = static_cast<uint16_t>(value);
    else if (field == 14) s.FLARES = static_cast<uint16_t>(value);
    else if (field == 15) s.BULLETS = value;
    else s.FUEL = value;
}

// A refused entry is written as a case whose before and after are equal.
struct EntryCase {
    int field;
    std::string typed;  // then Enter
    uint32_t before;
    uint32_t after;
};

TEST_F(SupplyFormTest, EachFieldStoresOrRefusesTheTypedNumber) {
    // Aircraft take 1 to 18 and ordnance 0 to 255; other numbers are refused. Chaff and flares
    // keep the low 16 bits instead: 70000 - 65536 is 4464, and -1 becomes 65535. Shells and fuel
    // keep 32 bits, so -5 is stored as 4294967291. A leading blank or plus sign is accepted, and
    // reading stops at the first character that does not fit: "7x" gives 7, while "x7" has no
    // number and keeps the old value.
    const std::vector<EntryCase> cases = {
        {0, "18", 12, 18},
        {0, "1", 12, 1},
        {0, "0", 12, 12},
        {0, "19", 12, 12},
        {0, "-1", 12, 12},
        {0, " 5", 12, 5},
        {0, "7x", 12, 7},
        {0, "x7", 12, 12},
        {0, "-", 12, 12},
        {0, "123", 12, 12},  // only "12" is taken
        {0, "193", 4, 4},    // "19"
        {1, "255", 9, 255},
        {1, "0", 9, 0},
        {1, "256", 9, 9},
        {1, "999", 9, 9},
        {1, "-1", 9, 9},
        {1, "2555", 9, 255},  // the fourth digit is dropped
        {1, "+42", 9, 42},
        {7, "12", 9, 12},
        {12, "77", 9, 77},
        {12, "H3", 9, 9},  // a letter stops the number
        {13, "70000", 5880, 4464},
        {13, "-1", 5880, 65535},
        {13, "65535", 0, 65535},
        {14, "-1", 5880, 65535},
        {14, "70000", 0, 4464},
        {14, "123456", 0, 12345},
        {15, "1234567", 0, 1234567},
        {15, "12345678", 0, 1234567},
        {15, "-5", 99400, 4294967291u},
        {15, "0", 99400, 0},
        {16, "-5000", 450000, 4294962296u},
        {16, "-999999", 450000, 4293967297u},
        {16, "9999999", 450000, 9999999},
        {16, "abc", 450000, 450000},
    };
    for (const EntryCase& c : cases) {
        supplies s = resupplied();
        s.ord[1] = 0x5A;  // a carried byte that no entry may touch
        set_field(s, c.field, c.before);
        // Copied after the old value is set, then changed in the one field, so the comparison also
        // fails if the entry touches another member.
        supplies expected = s;
        set_field(expected, c.field, c.after);
        keyboard = ScriptedKeyboard();
        keyboard.type(c.typed).keys({KEY_ENTER_CODE});
        run_with_keys([&] { edit_supply_field(s, c.field); });
        EXPECT_EQ(describe(s), describe(expected)) << "field " << c.field << " typed \"" << c.typed << "\"";
        EXPECT_EQ(keyboard.keys_left(), 0u);
    }
}

TEST_F(SupplyFormTest, EnterAloneKeepsEveryField) {
    supplies s = resupplied();
    s.set_bullets(4294967291u);
    // Neither this member nor the odd ordnance byte below has a field on the form, so both must
    // come through the seventeen entries unchanged.
    s.ECM = 300;
    s.ord[3] = 0x77;
    const supplies before = s;
    for (int field = 0; field < SUPPLY_FIELDS; ++field) {
        keyboard = ScriptedKeyboard({KEY_ENTER_CODE});
        run_with_keys([&] { edit_supply_field(s, field); });
        EXPECT_EQ(describe(s), describe(before)) << "field " << field;
    }
}

// linelength is one less than the cells the input bar covers: 2 for aircraft means columns 23 to
// 25, the same three cells as its highlighted value.
struct InputPlaceCase {
    int field;
    int column;
    int row;
    int linelength;
};

TEST_F(SupplyFormTest, InputBarStandsAtTheFieldInHighlightColours) {
    const std::vector<InputPlaceCase> cases = {
        {0, 23, 3, 2},   {1, 15, 5, 4},   {6, 15, 10, 4},  {12, 15, 16, 4},
        {13, 8, 17, 5},  {14, 24, 17, 5}, {15, 18, 18, 8}, {16, 17, 19, 8},
    };
    for (const InputPlaceCase& c : cases) {
        reset_console();
        // The normal colours are set before the clear so that the cells on both sides of the bar
        // have a known 14/4 to be compared with.
        use_field_colours(0, 1);
        clear_screen();
        supplies s{};
        keyboard = ScriptedKeyboard();
        keyboard.type("1").keys({KEY_ENTER_CODE});
        run_with_keys([&] { edit_supply_field(s, c.field); });
        // The field's columns and the blank just after it are drawn in the bar's colours.
        EXPECT_EQ(screen_text(c.column, c.row, c.linelength + 1), "1" + std::string(static_cast<size_t>(c.linelength), ' '))
            << "field " << c.field;
        EXPECT_TRUE(span_has_colours(c.column, c.row, c.linelength + 1, 4, 7)) << "field " << c.field;
        EXPECT_EQ(cell_colours(c.column - 1, c.row), "14/4") << "field " << c.field;
        EXPECT_EQ(cell_colours(c.column + c.linelength + 1, c.row), "14/4") << "field " << c.field;
        EXPECT_EQ(current_text_colour(), 14);
        EXPECT_EQ(current_background(), 4);
    }
}

TEST_F(SupplyFormTest, EditedValuesShowOnTheFormAndStayAfterEsc) {
    default_supply(supply);
    // Thirteen Tabs lead from aircraft to chaff. After that each round is Enter to open the field,
    // the number, Enter to store it and Tab to go on, which ends on fuel, field 16.
    std::vector<int> to_chaff(13, 9);
    keyboard = ScriptedKeyboard(to_chaff);
    keyboard.keys({KEY_ENTER_CODE}).type("70000").keys({KEY_ENTER_CODE, KEY_TAB_CODE, KEY_ENTER_CODE}).type("-1").keys({KEY_ENTER_CODE, KEY_TAB_CODE, KEY_ENTER_CODE}).type("-5").keys({KEY_ENTER_CODE, KEY_TAB_CODE, KEY_ENTER_CODE});
    keyboard.type("-5000").keys({KEY_ENTER_CODE, KEY_ESC_CODE});
    run_with_keys([this] { edit_supplies(supply); });
    // The form stays on the screen after Esc, so these rows show what was drawn after the last
    // entry. 70000 appears as its low 16 bits, 04464.
    EXPECT_EQ(trimmed_row(17), "CHAFF: 04464   FLARES: 65535");
    EXPECT_EQ(trimmed_row(18), "20mm Ammunition: -5");
    EXPECT_EQ(trimmed_row(19), "FUEL REMAINING: -5000        (EQUIV. 23742 MiG-29s)");
    EXPECT_EQ(highlighted_field(), 16);
    EXPECT_EQ(supply.get_chaff(), 4464);
    EXPECT_EQ(supply.get_flares(), 65535);
    EXPECT_EQ(supply.get_bullets(), 4294967291u);
    EXPECT_EQ(supply.get_fuel(), 4294962296u);
}

TEST_F(SupplyFormTest, EditInventoryItemOpensTheFormOnTheLoadedSupply) {
    default_supply(supply);
    keyboard = ScriptedKeyboard({KEY_TAB_CODE, KEY_ENTER_CODE, KEY_ENTER_CODE});  // EDIT INVENTORY, then open the aircraft field
    keyboard.type("5").keys({KEY_ENTER_CODE, KEY_ESC_CODE, KEY_ESC_CODE});      // leave the form, then the menu
    run_with_keys([this] { supply_menu(squadron); });
    // Read from supply itself, so the form opened by the menu must have edited that inventory and
    // not a copy.
    EXPECT_EQ(supply.get_planes(), 5);
    EXPECT_EQ(keyboard.keys_left(), 0u);
}

}  // namespace

// A click counts on a field's label as well as on its value. An ordnance value has its digits in
// columns 15 to 17, so 17 hits and 18 misses. The flares area begins at column 14, two cells
// before its word, which leaves column 13 as the gap after chaff. A miss expects 0, because the
// highlight starts there and must not move.
TEST_F(SupplyFormTest, ClicksPutTheHighlightOnAFieldAndTheWheelMovesIt) {
    struct Case {
        const char* what;
        std::function<void(ScriptedKeyboard&)> input;
        int field;
    };
    const Case cases[] = {
        {"an ordnance label's first cell", [](ScriptedKeyboard& k) { k.click(2, 5); }, 1},
        {"the last ordnance value", [](ScriptedKeyboard& k) { k.click(17, 16); }, 12},
        {"column 1 of an ordnance row", [](ScriptedKeyboard& k) { k.click(1, 5); }, 0},
        {"past an ordnance value", [](ScriptedKeyboard& k) { k.click(18, 5); }, 0},
        {"the chaff value", [](ScriptedKeyboard& k) { k.click(12, 17); }, 13},
        {"between chaff and flares", [](ScriptedKeyboard& k) { k.click(13, 17); }, 0},
        {"the flares label", [](ScriptedKeyboard& k) { k.click(14, 17); }, 14},
        {"the flares value", [](ScriptedKeyboard& k) { k.click(28, 17); }, 14},
        {"past the flares", [](ScriptedKeyboard& k) { k.click(29, 17); }, 0},
        {"a long shells value", [](ScriptedKeyboard& k) { k.click(28, 18); }, 15},
        {"the fuel value", [](ScriptedKeyboard& k) { k.click(17, 19); }, 16},
        {"the fuel equivalent", [](ScriptedKeyboard& k) { k.click(35, 19); }, 0},
        {"the title", [](ScriptedKeyboard& k) { k.click(36, 1); }, 0},
        {"an empty row", [](ScriptedKeyboard& k) { k.click(5, 4); }, 0},
        {"wheel up wraps", [](ScriptedKeyboard& k) { k.mouse(MouseAction::WHEEL_UP, 1, 1); }, 16},
        {"wheel down", [](ScriptedKeyboard& k) { k.mouse(MouseAction::WHEEL_DOWN, 1, 1); }, 1},
    };
    for (const Case& c : cases) {
        reset_console();
        supply = resupplied();
        keyboard = ScriptedKeyboard();
        c.input(keyboard);
        keyboard.keys({KEY_ESC_CODE});
        run_with_keys([this] { edit_supplies(supply); });
        EXPECT_EQ(highlighted_field(), c.field) << c.what;
        EXPECT_EQ(keyboard.keys_left(), 0u) << c.what;
        // A first click on another field moves the highlight without opening an entry.
        EXPECT_EQ(describe(supply), describe(resupplied())) << c.what << ": nothing was edited";
    }
}

TEST_F(SupplyFormTest, AClickOnTheHighlightedFieldEditsIt) {
    // Click 1 opens aircraft at once, since it is already highlighted. The click at column 15 of
    // row 9 moves the highlight to field 5, and the one at column 16, another cell of the same
    // field, opens it.
    supply = resupplied();
    // Field 0 is highlighted from the start; then two clicks on slot 4 (field 5).
    keyboard.click(23, 3).type("5").keys({KEY_ENTER_CODE}).click(15, 9).click(16, 9).type("77").keys({KEY_ENTER_CODE, KEY_ESC_CODE});
    run_with_keys([this] { edit_supplies(supply); });
    EXPECT_EQ(keyboard.keys_left(), 0u);
    EXPECT_EQ(supply.get_planes(), 5);
    EXPECT_EQ(supply.get_ordnance(4), 77);
    EXPECT_EQ(trimmed_row(9), " UNDEFINED  : 77");
}

TEST_F(SupplyFormTest, ARefusedEntryLeavesTheFormShowingTheStoredValues) {
    // Refused or empty entries on several fields, then Esc: the form as last
    // drawn is the form of the stored, unchanged inventory.
    supply = resupplied();
    // 19 is one above the highest aircraft count, so it is refused and the highlight stays on
    // field 0 for the Tab that follows.
    keyboard.keys({KEY_ENTER_CODE}).type("19").keys({KEY_ENTER_CODE});                   // aircraft
    keyboard.keys({KEY_TAB_CODE, KEY_ENTER_CODE}).type("999").keys({KEY_ENTER_CODE});
    keyboard.keys({KEY_TAB_CODE, KEY_ENTER_CODE}).type("abc").keys({KEY_ENTER_CODE});
    keyboard.keys({KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_ENTER_CODE}).type("256").keys({KEY_ENTER_CODE});      // UB-32-57 (field 6)
    // Seven Tabs, from field 6 to field 13.
    for (int k = 6; k < 13; ++k) keyboard.keys({KEY_TAB_CODE});
    keyboard.keys({KEY_ENTER_CODE}).type("x1").keys({KEY_ENTER_CODE});                   // chaff
    keyboard.keys({KEY_TAB_CODE, KEY_TAB_CODE, KEY_ENTER_CODE}).type("zz").keys({KEY_ENTER_CODE});             // shells
    keyboard.keys({KEY_TAB_CODE, KEY_ENTER_CODE}).keys({KEY_ENTER_CODE, KEY_ESC_CODE});                       // fuel: Enter alone
    run_with_keys([this] { edit_supplies(supply); });
    EXPECT_EQ(keyboard.keys_left(), 0u);
    EXPECT_EQ(describe(supply), describe(resupplied()));
    // Compares whole rows, so typed characters left on the screen by a refused entry would fail
    // here even though the inventory is unchanged.
    for (int row = 1; row <= SCREEN_ROWS; ++row) EXPECT_EQ(trimmed_row(row), RESUPPLIED_FORM[row - 1]) << "row " << row;
}

TEST_F(SupplyFormTest, EscInAnEntryKeepsTheValueAndTheFormGoesOn) {
    default_supply(supply);
    const int kept_planes = supply.get_planes();
    // Aircraft: "7" then Esc; Tab to the first ordnance slot, which then takes 5.
    keyboard = ScriptedKeyboard({KEY_ENTER_CODE});
    // The first Esc ends only the entry. If it closed the form as well, the Tab and the 5 would
    // stay unread; the last Esc is the one that leaves.
    keyboard.type("7").keys({KEY_ESC_CODE, KEY_TAB_CODE, KEY_ENTER_CODE}).type("5").keys({KEY_ENTER_CODE, KEY_ESC_CODE});
    run_with_keys([this] { edit_supplies(supply); });
    EXPECT_EQ(supply.get_planes(), kept_planes);
    EXPECT_EQ(supply.get_ordnance(0), 5);
    // Three cells, the full width of the entry bar: the typed 7 must be drawn over by the kept
    // count and its blank.
    EXPECT_EQ(screen_text(23, 3, 3), std::to_string(kept_planes) + " ");
    EXPECT_EQ(keyboard.keys_left(), 0u);
}
