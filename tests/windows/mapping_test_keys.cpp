// The Windows console's key and mouse events, and the console codes and
// mouse reports they become.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/keyboard.h"
#include "platform/windows/console_input.h"

// Where the comparisons of mouse reports are found by the standard library.
bool operator==(const MouseEvent& a, const MouseEvent& b) {
    // These three fields are the whole comparison. A field added to MouseEvent has to be added
    // here too, or the mouse tests would pass whatever it holds.
    return a.action == b.action && a.column == b.column && a.row == b.row;
}

std::ostream& operator<<(std::ostream& out, const MouseEvent& event) {
    // Prints the action as a number, then the cell, so a click at column 20 and row 10 ends in
    // @20,10 in a failure message.
    return out << static_cast<int>(event.action) << "@" << event.column << "," << event.row;
}

namespace {

// Virtual keys as the console reports them.
constexpr uint16_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
                   VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
                   VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
                   VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_NUMPAD8 = 0x68, VK_F1 = 0x70, VK_F10 = 0x79,
                   VK_F12 = 0x7B, VK_SPACE = 0x20, VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC,
                   VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB,
                   VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE;
// The console sets this flag for the separate cursor keys. The keypad's arrows share their virtual
// keys and scan codes but come without it, and the difference counts under Alt: Up with the flag
// gives 152, while Up without it is part of composing a character and gives nothing.
constexpr uint32_t ENHANCED = 0x0100;

// One key event and the codes it must give. Rows are built with down, run through codes_of and
// compared as whole vectors, so a missing, extra or misplaced code fails. An empty list means that
// the event gives no input at all, which is a result to be checked like the others.
struct KeyCase {
    const char* what;
    ConsoleKeyPress key;
    std::vector<int> codes;
};

// Lets GoogleTest name the failing row by its description.
std::ostream& operator<<(std::ostream& out, const KeyCase& key) { return out << key.what; }

// The prefix and the second code of an extended key. Under Alt that second code follows from the
// scan code: letters and punctuation keep it (Q is 16), the top row adds 118 (the 1 key, 2 + 118 =
// 120), F1 to F10 add 45 (59 + 45 = 104) and the cursor keys add 80 (Up, 72 + 80 = 152).
std::vector<int> ext(int scan_code) { return {EXTENDED_KEY, scan_code}; }

// Builds a key press in the field order of ConsoleKeyPress; the leading true is what marks it as a
// press. A character of 0 stands for a key that types none.
ConsoleKeyPress down(uint16_t virtual_key, uint16_t scan_code, char16_t character, uint32_t held = 0) {
    return {true, virtual_key, scan_code, character, held};
}

// Looks at one event by itself, with no memory of those before it. Cases that depend on earlier
// events use ConsoleKeyReader further down.
std::vector<int> codes_of(const ConsoleKeyPress& key) {
    ConsoleKeyCodes codes = codes_for_key(key);
    return std::vector<int>(codes.codes, codes.codes + codes.count);
}

class ConsoleKeyTest : public testing::TestWithParam<KeyCase> {};

// Comparing in one expression is enough here, since the count is already contained in the length
// of the vector.
TEST_P(ConsoleKeyTest, GivesTheConsoleCodes) { EXPECT_EQ(codes_of(GetParam().key), GetParam().codes); }

// The rows cover each way to a code. Enter, Esc and Backspace are also given without their
// character, so they must be recognised by the key itself. Right Alt together with left Ctrl is
// AltGr and types its character: @ on the Q key, and not the 16 of Alt+Q. F12 has scan code 88 but
// gives 134, so the scan code cannot simply be passed on. A release gives nothing, except that of
// Alt carrying a composed character: U+00E9 becomes 0x82. With virtual key 0 the scan code alone
// decides.
INSTANTIATE_TEST_SUITE_P(Keys, ConsoleKeyTest, testing::Values(
    KeyCase{"a letter", down('Q', 16, u'q'), {'q'}},
    KeyCase{"a capital", down('Q', 16, u'Q', SHIFT_HELD), {'Q'}},
    KeyCase{"a digit", down('7', 8, u'7'), {'7'}},
    KeyCase{"Enter", down(VK_RETURN, 28, u'\r'), {KEY_ENTER_CODE}},
    KeyCase{"Esc", down(VK_ESCAPE, 1, u'\x1b'), {KEY_ESC_CODE}},
    KeyCase{"Esc without its character", down(VK_ESCAPE, 1, 0), {KEY_ESC_CODE}},
    KeyCase{"Enter without its character", down(VK_RETURN, 28, 0), {KEY_ENTER_CODE}},
    KeyCase{"Backspace without its character", down(VK_BACK, 14, 0), {KEY_BACKSPACE_CODE}},
    KeyCase{"Tab", down(VK_TAB, 15, u'\t'), {KEY_TAB_CODE}},
    KeyCase{"Shift+Tab", down(VK_TAB, 15, u'\t', SHIFT_HELD), ext(15)},
    KeyCase{"Backspace", down(VK_BACK, 14, u'\b'), {KEY_BACKSPACE_CODE}},
    KeyCase{"Ctrl+S", down('S', 31, u'\x13', LEFT_CTRL_HELD), {19}},
    KeyCase{"Up", down(VK_UP, 72, 0, ENHANCED), ext(SCAN_UP)},
    KeyCase{"Down", down(VK_DOWN, 80, 0, ENHANCED), ext(SCAN_DOWN)},
    KeyCase{"Left", down(VK_LEFT, 75, 0, ENHANCED), ext(SCAN_LEFT)},
    KeyCase{"Right", down(VK_RIGHT, 77, 0, ENHANCED), ext(SCAN_RIGHT)},
    KeyCase{"Page Up", down(VK_PRIOR, 73, 0, ENHANCED), ext(SCAN_PAGE_UP)},
    KeyCase{"Page Down", down(VK_NEXT, 81, 0, ENHANCED), ext(SCAN_PAGE_DOWN)},
    KeyCase{"Home", down(VK_HOME, 71, 0, ENHANCED), ext(SCAN_HOME)},
    KeyCase{"End", down(VK_END, 79, 0, ENHANCED), ext(SCAN_END)},
    KeyCase{"Insert", down(VK_INSERT, 82, 0, ENHANCED), ext(SCAN_INSERT)},
    KeyCase{"Delete", down(VK_DELETE, 83, 0, ENHANCED), ext(SCAN_DELETE)},
    KeyCase{"Up on the keypad, Num Lock off", down(VK_UP, 72, 0), ext(SCAN_UP)},
    KeyCase{"8 on the keypad, Num Lock on", down(VK_NUMPAD8, 72, u'8'), {'8'}},
    KeyCase{"F1", down(VK_F1, 59, 0), ext(SCAN_F1)},
    KeyCase{"F10", down(VK_F10, 68, 0), ext(68)},
    KeyCase{"F12", down(VK_F12, 88, 0), ext(134)},
    KeyCase{"Alt+Q", down('Q', 16, u'q', LEFT_ALT_HELD), ext(16)},
    KeyCase{"Alt+P", down('P', 25, u'p', LEFT_ALT_HELD), ext(25)},
    KeyCase{"Alt+A", down('A', 30, u'a', LEFT_ALT_HELD), ext(30)},
    KeyCase{"Alt+L", down('L', 38, u'l', LEFT_ALT_HELD), ext(38)},
    KeyCase{"Alt+Z", down('Z', 44, u'z', LEFT_ALT_HELD), ext(44)},
    KeyCase{"Alt+M", down('M', 50, u'm', LEFT_ALT_HELD), ext(50)},
    KeyCase{"Alt+N", down('N', 49, u'n', LEFT_ALT_HELD), ext(49)},
    KeyCase{"Alt+Y", down('Y', 21, u'y', LEFT_ALT_HELD), ext(21)},
    KeyCase{"Alt+Shift+N", down('N', 49, u'N', LEFT_ALT_HELD | SHIFT_HELD), ext(49)},
    KeyCase{"right Alt+N", down('N', 49, u'n', RIGHT_ALT_HELD), ext(49)},
    KeyCase{"Alt+1", down('1', 2, u'1', LEFT_ALT_HELD), ext(120)},
    KeyCase{"Alt+9", down('9', 10, u'9', LEFT_ALT_HELD), ext(128)},
    KeyCase{"Alt+0", down('0', 11, u'0', LEFT_ALT_HELD), ext(129)},
    KeyCase{"Alt+minus", down(VK_OEM_MINUS, 12, u'-', LEFT_ALT_HELD), ext(130)},
    KeyCase{"Alt+equals", down(VK_OEM_PLUS, 13, u'=', LEFT_ALT_HELD), ext(131)},
    KeyCase{"Alt+[", down(VK_OEM_4, 26, u'[', LEFT_ALT_HELD), ext(26)},
    KeyCase{"Alt+]", down(VK_OEM_6, 27, u']', LEFT_ALT_HELD), ext(27)},
    KeyCase{"Alt+semicolon", down(VK_OEM_1, 39, u';', LEFT_ALT_HELD), ext(39)},
    KeyCase{"Alt+quote", down(VK_OEM_7, 40, u'\'', LEFT_ALT_HELD), ext(40)},
    KeyCase{"Alt+backquote", down(VK_OEM_3, 41, u'`', LEFT_ALT_HELD), ext(41)},
    KeyCase{"Alt+backslash", down(VK_OEM_5, 43, u'\\', LEFT_ALT_HELD), ext(43)},
    KeyCase{"Alt+comma", down(VK_OEM_COMMA, 51, u',', LEFT_ALT_HELD), ext(51)},
    KeyCase{"Alt+Shift+comma, the same key", down(VK_OEM_COMMA, 51, u'<', LEFT_ALT_HELD | SHIFT_HELD), ext(51)},
    KeyCase{"Alt+period", down(VK_OEM_PERIOD, 52, u'.', LEFT_ALT_HELD), ext(52)},
    KeyCase{"Alt+slash", down(VK_OEM_2, 53, u'/', LEFT_ALT_HELD), ext(53)},
    KeyCase{"Alt+Space has no Alt form and types a space", down(VK_SPACE, 57, u' ', LEFT_ALT_HELD), {' '}},
    KeyCase{"Alt+Enter", down(VK_RETURN, 28, u'\r', LEFT_ALT_HELD), ext(28)},
    KeyCase{"Alt+Backspace", down(VK_BACK, 14, u'\b', LEFT_ALT_HELD), ext(14)},
    KeyCase{"Alt+Backspace without its character", down(VK_BACK, 14, 0, LEFT_ALT_HELD), ext(14)},
    KeyCase{"Alt+Tab", down(VK_TAB, 15, u'\t', LEFT_ALT_HELD), ext(165)},
    KeyCase{"Alt+Esc", down(VK_ESCAPE, 1, u'\x1b', LEFT_ALT_HELD), ext(1)},
    KeyCase{"Alt+Up", down(VK_UP, 72, 0, LEFT_ALT_HELD | ENHANCED), ext(152)},
    KeyCase{"Alt+Down", down(VK_DOWN, 80, 0, LEFT_ALT_HELD | ENHANCED), ext(160)},
    KeyCase{"Alt+Home, first of the cursor keys", down(VK_HOME, 71, 0, LEFT_ALT_HELD | ENHANCED), ext(151)},
    KeyCase{"Alt+Page Down", down(VK_NEXT, 81, 0, LEFT_ALT_HELD | ENHANCED), ext(161)},
    KeyCase{"Alt+Delete, last of the cursor keys", down(VK_DELETE, 83, 0, LEFT_ALT_HELD | ENHANCED), ext(163)},
    KeyCase{"Ctrl+Alt+Left", down(VK_LEFT, 75, 0, LEFT_ALT_HELD | LEFT_CTRL_HELD | ENHANCED), ext(155)},
    KeyCase{"Alt+F1", down(VK_F1, 59, 0, LEFT_ALT_HELD), ext(104)},
    KeyCase{"Alt+F10", down(VK_F10, 68, 0, RIGHT_ALT_HELD), ext(113)},
    KeyCase{"Alt+F12 has no Alt form", down(VK_F12, 88, 0, LEFT_ALT_HELD), {}},
    KeyCase{"no virtual key, Alt and the scan code of Up", down(0, 72, 0, LEFT_ALT_HELD), ext(152)},
    KeyCase{"AltGr types its character", down('Q', 16, u'@', RIGHT_ALT_HELD | LEFT_CTRL_HELD), {'@'}},
    KeyCase{"AltGr on a punctuation key types its character",
            down(VK_OEM_4, 12, u'\\', RIGHT_ALT_HELD | LEFT_CTRL_HELD), {'\\'}},
    KeyCase{"a code page 437 letter", down(0xDE, 40, u'\u00e4'), {0x84}},
    KeyCase{"a character the code page lacks", down('E', 18, u'\u20ac', RIGHT_ALT_HELD | LEFT_CTRL_HELD), {}},
    KeyCase{"Alt with the keypad composes", down(VK_NUMPAD8, 72, 0, LEFT_ALT_HELD), {}},
    KeyCase{"Alt with a keypad arrow composes", down(VK_UP, 72, 0, LEFT_ALT_HELD), {}},
    KeyCase{"Shift alone", down(VK_SHIFT, 42, 0, SHIFT_HELD), {}},
    KeyCase{"Ctrl alone", down(VK_CONTROL, 29, 0, LEFT_CTRL_HELD), {}},
    KeyCase{"Alt alone", down(VK_MENU, 56, 0, LEFT_ALT_HELD), {}},
    KeyCase{"a key let go", ConsoleKeyPress{false, 'Q', 16, u'q', 0}, {}},
    KeyCase{"Alt let go after composing", ConsoleKeyPress{false, VK_MENU, 56, u'\u00e9', 0}, {0x82}},
    KeyCase{"no virtual key, the scan code of Up", down(0, 72, 0), ext(SCAN_UP)},
    KeyCase{"no virtual key and an unknown scan code", down(0, 99, 0), {}}));

// Key events one after another: a character on the release of Alt counts
// only after keypad digits typed while Alt was held.
struct KeySequenceCase {
    const char* what;
    // Fed to a single reader in this order; the same events in another order may give other codes.
    std::vector<ConsoleKeyPress> events;
    // The codes of all the events joined together, without a record of which event gave which.
    std::vector<int> codes;
};

// Names the failing sequence in GoogleTest's output.
std::ostream& operator<<(std::ostream& out, const KeySequenceCase& sequence) { return out << sequence.what; }

// The release that belongs to down. The held keys are those still down after the event, so the
// release of Alt itself passes none, while a keypad digit let go during composing still passes
// Alt.
ConsoleKeyPress up(uint16_t virtual_key, uint16_t scan_code, char16_t character, uint32_t held = 0) {
    return {false, virtual_key, scan_code, character, held};
}

// Only the keypad digits that the sequences need; the table writes the keypad's 0 as plain 0x60.
constexpr uint16_t VK_NUMPAD1 = 0x61, VK_NUMPAD3 = 0x63;
// Alt already counts as held in the event of its own press, and it types no character.
const ConsoleKeyPress ALT_DOWN = down(VK_MENU, 56, 0, LEFT_ALT_HELD);

class ConsoleKeySequenceTest : public testing::TestWithParam<KeySequenceCase> {};

TEST_P(ConsoleKeySequenceTest, GivesTheConsoleCodes) {
    // One reader for the whole sequence, because it has to remember whether keypad digits came
    // while Alt was down. Each case starts with a new one, so no case can inherit that memory from
    // another.
    ConsoleKeyReader reader;
    std::vector<int> codes;
    for (const ConsoleKeyPress& event : GetParam().events) {
        ConsoleKeyCodes got = reader.read(event);
        // Events without codes have a count of 0 and add nothing, so the releases within a
        // sequence need no special treatment.
        codes.insert(codes.end(), got.codes, got.codes + got.count);
    }
    EXPECT_EQ(codes, GetParam().codes);
}

// The first case composes 130, which is 0x82: the digits give no codes, and the release of Alt
// brings U+00E9. Alt+Y ends with a release of Alt that carries a character too, but no keypad
// digit came before it, so only the 21 of Alt+Y may appear; otherwise a stray y would follow the
// command. The case of digits composed once presses Alt twice: the digit belongs to the first time
// only, and the y carried by the second release must be dropped.
INSTANTIATE_TEST_SUITE_P(Sequences, ConsoleKeySequenceTest, testing::Values(
    KeySequenceCase{"Alt+1+3+0 on the keypad composes e acute",
                    {ALT_DOWN, down(VK_NUMPAD1, 79, 0, LEFT_ALT_HELD), up(VK_NUMPAD1, 79, 0, LEFT_ALT_HELD),
                     down(VK_NUMPAD3, 81, 0, LEFT_ALT_HELD), up(VK_NUMPAD3, 81, 0, LEFT_ALT_HELD),
                     down(0x60, 82, 0, LEFT_ALT_HELD), up(0x60, 82, 0, LEFT_ALT_HELD), up(VK_MENU, 56, u'\u00e9')},
                    {0x82}},
    KeySequenceCase{"composed with Num Lock off (the keypad's arrows)",
                    {ALT_DOWN, down(VK_UP, 72, 0, LEFT_ALT_HELD), up(VK_MENU, 56, u'\u00e9')}, {0x82}},
    KeySequenceCase{"Alt+Y, then Alt let go carrying the Y: Alt+Y alone",
                    {ALT_DOWN, down('Y', 21, u'y', LEFT_ALT_HELD), up(VK_MENU, 56, u'y'), up('Y', 21, u'y')},
                    ext(21)},
    KeySequenceCase{"Alt+N, then Alt let go carrying the N: Alt+N alone",
                    {ALT_DOWN, down('N', 49, u'n', LEFT_ALT_HELD), up(VK_MENU, 56, u'n')}, ext(49)},
    KeySequenceCase{"Alt pressed and let go alone, carrying a character", {ALT_DOWN, up(VK_MENU, 56, u'n')}, {}},
    KeySequenceCase{"a release of Alt with no press seen", {up(VK_MENU, 56, u'y')}, {}},
    KeySequenceCase{"digits composed once do not count for the next Alt",
                    {ALT_DOWN, down(VK_NUMPAD1, 79, 0, LEFT_ALT_HELD), up(VK_MENU, 56, u'\u263a'), ALT_DOWN,
                     down('Y', 21, u'y', LEFT_ALT_HELD), up(VK_MENU, 56, u'y')},
                    ext(21)},
    KeySequenceCase{"keypad digits without Alt are digits",
                    {down(VK_NUMPAD1, 79, u'1'), up(VK_NUMPAD1, 79, u'1'), ALT_DOWN, up(VK_MENU, 56, u'1')},
                    {'1'}}));

// Mouse events as the console reports them.
ConsoleMouseRecord mouse(uint32_t buttons, uint32_t event_flags, int column, int row, uint32_t held = 0) {
    // The held keys come second in the record but last in the parameters, so that most rows can
    // leave them out. Columns and rows count from 0 here, while the reports count from 1.
    return {buttons, held, event_flags, column, row};
}

// Flags of 0 mean that a button changed, be it pressed or let go; which of the two follows from
// the buttons. The second press of a double click has a flag of its own and must still count as a
// press.
constexpr uint32_t PRESS = 0, DOUBLE_CLICK = 0x0002;
constexpr uint32_t RIGHT_BUTTON = 0x0002;
// The wheel's movement is a signed number in the upper 16 bits of the buttons. 0xFF88 is 65416,
// which read as signed is 65416 - 65536 = -120. The lower half, where the buttons are, stays 0.
constexpr uint32_t WHEEL_AWAY = 120u << 16, WHEEL_TOWARDS = 0xFF88u << 16;  // +120 and -120

// A list of records and the reports they give together. The two lists often differ in length,
// since a release, a movement or a click outside the screen reports nothing.
struct MouseCase {
    const char* what;
    std::vector<ConsoleMouseRecord> records;
    std::vector<MouseEvent> reports;
};

// Names the failing case in GoogleTest's output.
std::ostream& operator<<(std::ostream& out, const MouseCase& mouse_case) { return out << mouse_case.what; }

class ConsoleMouseTest : public testing::TestWithParam<MouseCase> {};

TEST_P(ConsoleMouseTest, GivesTheMouseReports) {
    // The reader lives through the whole case because a press can be told only by comparing the
    // buttons with those of the record before.
    ConsoleMouseReader reader;
    std::vector<MouseEvent> reports;
    for (const ConsoleMouseRecord& record : GetParam().records) {
        // Cleared for each record, and kept only when read returns true, so nothing from an
        // earlier report can slip into a later one.
        MouseEvent event{};
        if (reader.read(record, event)) reports.push_back(event);
    }
    // Compares number, order and content of the reports, using the operator defined at the top.
    EXPECT_EQ(reports, GetParam().reports);
}

// A short name for the action that most rows expect.
const MouseAction CLICK = MouseAction::LEFT_CLICK;

// The record's 19, 9 becomes column 20 and row 10, and 79, 24 is the last cell, so a column of 80
// or a row of 25 is already outside. A click is the left button going down: holding it while
// moving adds no report, letting go and pressing again adds one, and a right button held before
// does not hide it. The sideways wheel carries the same movement as the upright one and differs
// only in its flag, which is why that flag must be looked at before the movement.
INSTANTIATE_TEST_SUITE_P(Mouse, ConsoleMouseTest, testing::Values(
    MouseCase{"a left press, columns and rows from 1", {mouse(LEFT_BUTTON_DOWN, PRESS, 19, 9)}, {{CLICK, 20, 10}}},
    MouseCase{"press and release", {mouse(LEFT_BUTTON_DOWN, PRESS, 0, 0), mouse(0, PRESS, 0, 0)}, {{CLICK, 1, 1}}},
    MouseCase{"the last cell", {mouse(LEFT_BUTTON_DOWN, PRESS, 79, 24)}, {{CLICK, 80, 25}}},
    MouseCase{"outside the screen", {mouse(LEFT_BUTTON_DOWN, PRESS, 80, 3), mouse(0, PRESS, 80, 3),
                                     mouse(LEFT_BUTTON_DOWN, PRESS, 5, 25)}, {}},
    MouseCase{"Shift+click is the console's selection", {mouse(LEFT_BUTTON_DOWN, PRESS, 5, 5, SHIFT_HELD)}, {}},
    MouseCase{"the right button", {mouse(RIGHT_BUTTON, PRESS, 5, 5)}, {}},
    MouseCase{"moving with the button held is no new press",
              {mouse(LEFT_BUTTON_DOWN, PRESS, 5, 5), mouse(LEFT_BUTTON_DOWN, MOUSE_MOVED_EVENT, 6, 5)},
              {{CLICK, 6, 6}}},
    MouseCase{"moving with no button", {mouse(0, MOUSE_MOVED_EVENT, 6, 5)}, {}},
    MouseCase{"a double click is two presses",
              {mouse(LEFT_BUTTON_DOWN, PRESS, 5, 5), mouse(0, PRESS, 5, 5),
               mouse(LEFT_BUTTON_DOWN, DOUBLE_CLICK, 5, 5)},
              {{CLICK, 6, 6}, {CLICK, 6, 6}}},
    MouseCase{"left pressed while the right is held", {mouse(RIGHT_BUTTON, PRESS, 1, 1),
              mouse(RIGHT_BUTTON | LEFT_BUTTON_DOWN, PRESS, 1, 1)}, {{CLICK, 2, 2}}},
    MouseCase{"the wheel away and towards", {mouse(WHEEL_AWAY, MOUSE_WHEELED_EVENT, 10, 3),
              mouse(WHEEL_TOWARDS, MOUSE_WHEELED_EVENT, 10, 3)},
              {{MouseAction::WHEEL_UP, 11, 4}, {MouseAction::WHEEL_DOWN, 11, 4}}},
    MouseCase{"the sideways wheel", {mouse(WHEEL_AWAY, MOUSE_HWHEELED_EVENT, 10, 3)}, {}}));

}  // namespace
