/*
 * Checks how keys and mouse reports turn into moves on a form. Scripted input goes through
 * read_form_key, which names one action, or through run_form, which draws, reads and edits until
 * Esc; field_after gives the field the cursor stands on after an action. A small three-field form,
 * given as a function from screen cell to field number, tells the reader what a click hits.
 */
#include <string>

#include "support/screen_test.h"
#include "ui/form_keys.h"

namespace {

// A form of three fields for the reader: field k covers columns 10-14 of row k + 5.
int three_fields_at(int column, int row) {
    // Gives -1 outside the fields, and otherwise the row less 5: row 7, column 14 is field 2.
    if (column < 10 || column > 14) return -1;
    return row >= 5 && row <= 7 ? row - 5 : -1;
}

std::string describe(const FormKey& key) {
    // Indexed by the value of the action, so the texts must stay in the order of FormAction; only
    // GO_TO shows its field, as in "go to 2".
    const char* names[] = {"nothing", "previous", "next", "edit", "leave", "go to"};
    std::string text = names[static_cast<int>(key.action)];
    if (key.action == FormAction::GO_TO) text += " " + std::to_string(key.field);
    return text;
}

class FormKeysTest : public ScreenTest {};

}  // namespace

TEST_F(FormKeysTest, EachKeyAndMouseReportAsksForOneMove) {
    struct Case {
        const char* what;
        std::function<void(ScriptedKeyboard&)> input;
        std::string expected;
    };
    const Case cases[] = {
        {"Up", [](ScriptedKeyboard& k) { k.extended(SCAN_UP); }, "previous"},
        {"Left", [](ScriptedKeyboard& k) { k.extended(SCAN_LEFT); }, "previous"},
        {"Backspace", [](ScriptedKeyboard& k) { k.keys({KEY_BACKSPACE_CODE}); }, "previous"},
        {"Down", [](ScriptedKeyboard& k) { k.extended(SCAN_DOWN); }, "next"},
        {"Right", [](ScriptedKeyboard& k) { k.extended(SCAN_RIGHT); }, "next"},
        {"Tab", [](ScriptedKeyboard& k) { k.keys({KEY_TAB_CODE}); }, "next"},
        {"Enter", [](ScriptedKeyboard& k) { k.keys({KEY_ENTER_CODE}); }, "edit"},
        {"Esc", [](ScriptedKeyboard& k) { k.keys({KEY_ESC_CODE}); }, "leave"},
        {"Page Down", [](ScriptedKeyboard& k) { k.extended(SCAN_PAGE_DOWN); }, "nothing"},
        {"Home", [](ScriptedKeyboard& k) { k.extended(SCAN_HOME); }, "nothing"},
        {"F1", [](ScriptedKeyboard& k) { k.extended(SCAN_F1); }, "nothing"},
        {"a letter", [](ScriptedKeyboard& k) { k.keys({'x'}); }, "nothing"},
        {"a digit", [](ScriptedKeyboard& k) { k.keys({'7'}); }, "nothing"},
        {"scan code 13 is not Enter", [](ScriptedKeyboard& k) { k.extended(KEY_ENTER_CODE); }, "nothing"},
        {"click on the cursor's field", [](ScriptedKeyboard& k) { k.click(12, 6); }, "edit"},
        {"click on its first cell", [](ScriptedKeyboard& k) { k.click(10, 6); }, "edit"},
        {"click on another field", [](ScriptedKeyboard& k) { k.click(14, 7); }, "go to 2"},
        {"click on field 0", [](ScriptedKeyboard& k) { k.click(10, 5); }, "go to 0"},
        {"click beside a field", [](ScriptedKeyboard& k) { k.click(15, 6); }, "nothing"},
        {"click on a row with no field", [](ScriptedKeyboard& k) { k.click(12, 8); }, "nothing"},
        {"wheel up", [](ScriptedKeyboard& k) { k.mouse(MouseAction::WHEEL_UP, 40, 20); }, "previous"},
        {"wheel down", [](ScriptedKeyboard& k) { k.mouse(MouseAction::WHEEL_DOWN, 12, 6); }, "next"},
    };
    for (const Case& c : cases) {
        // Keys a failed case left unread must not reach the next one.
        keyboard = ScriptedKeyboard();
        c.input(keyboard);
        FormKey key{FormAction::LEAVE, -1};
        // The cursor is on field 1, row 6: a click there asks to edit, while one on the field in
        // row 5 or 7 asks to go to it.
        run_with_keys([&] { key = read_form_key(1, three_fields_at); });
        EXPECT_EQ(describe(key), c.expected) << c.what;
        EXPECT_EQ(keyboard.keys_left(), 0u) << c.what << ": an extended key is read whole";
    }
}

TEST_F(FormKeysTest, MovesWrapOverTheFieldsAndOtherKeysKeepTheField) {
    struct Case {
        FormKey key;
        int from;
        int expected;
    };
    // Seventeen fields, 0 to 16: NEXT from 16 wraps to 0 and PREVIOUS from 0 to 16. The number in
    // the key counts for GO_TO alone.
    const Case cases[] = {
        {{FormAction::NEXT, 0}, 0, 1},     {{FormAction::NEXT, 0}, 16, 0},    {{FormAction::PREVIOUS, 0}, 0, 16},
        {{FormAction::PREVIOUS, 0}, 9, 8}, {{FormAction::GO_TO, 12}, 3, 12},  {{FormAction::EDIT, 0}, 5, 5},
        {{FormAction::NOTHING, 0}, 5, 5},  {{FormAction::LEAVE, 0}, 16, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field_after(c.key, c.from, 17), c.expected) << describe(c.key) << " from " << c.from;
}

TEST_F(FormKeysTest, TheFormIsDrawnBeforeEveryKeyAndEditsTheCursorsField) {
    std::string log;
    // Down moves to field 1 and Enter edits it. The first click on row 7 moves to field 2, the
    // second edits it. The letter q changes nothing but still brings a draw, and Esc leaves
    // without one.
    keyboard.extended(SCAN_DOWN).keys({KEY_ENTER_CODE}).click(11, 7).click(11, 7).keys({'q', KEY_ESC_CODE});
    run_with_keys([&] {
        run_form(
            3, three_fields_at, [&](int field) { log += "draw " + std::to_string(field) + ", "; },
            [&](int field) { log += "edit " + std::to_string(field) + ", "; });
    });
    EXPECT_EQ(log, "draw 0, draw 1, edit 1, draw 1, draw 2, edit 2, draw 2, draw 2, ");
    EXPECT_EQ(keyboard.keys_left(), 0u);
}
