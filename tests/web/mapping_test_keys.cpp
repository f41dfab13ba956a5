// The browser's keydown, click and wheel events, and the console codes and
// mouse reports they become.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/keyboard.h"
#include "platform/web/browser_input.h"

namespace {

// Checks how browser key events, mouse points and wheel movement turn into console input. The key
// table runs each event through codes_for_browser_key and compares two separate results: the
// codes, and whether the event is taken from the browser. The plain tests further down call
// cell_at_point with a known cell size and feed wheel deltas to WheelSteps. A WheelSteps object
// remembers earlier deltas, so the order of calls on one object is part of what its tests check,
// while the key and point cases do not depend on one another.
struct KeyCase {
    const char* what;
    BrowserKey key;
    std::vector<int> codes;
    bool taken;
};

// GoogleTest prints a failing parameter with this operator, so a failure shows the case's
// description and not the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const KeyCase& key) { return out << key.what; }

// A key without a character of its own arrives as two codes, the prefix first. Alt+Q is therefore
// expected as EXTENDED_KEY followed by 16, and a result with only one of the two fails the
// comparison.
std::vector<int> ext(int scan_code) { return {EXTENDED_KEY, scan_code}; }

// Short names keep the table's rows readable. They are bits joined with |, and AltGr rows set Ctrl
// and Alt as well, so those rows also prove that AltGr is not mistaken for an Alt combination.
constexpr int SHIFT = BROWSER_SHIFT, CTRL = BROWSER_CTRL, ALT = BROWSER_ALT, META = BROWSER_META,
              ALT_GRAPH = BROWSER_ALT_GRAPH;

class BrowserKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeyTest, GivesTheConsoleCodes) {
    // Only the first count entries of the array are compared. A count of 0 makes an empty vector,
    // which matches the rows that expect {}.
    BrowserKeyCodes codes = codes_for_browser_key(GetParam().key);
    EXPECT_EQ(std::vector<int>(codes.codes, codes.codes + codes.count), GetParam().codes);
    // An event may be taken and still give no codes: the euro sign is absent from code page 437,
    // yet its row expects taken with an empty list. Ctrl+W expects the same empty list but not
    // taken, so the codes alone could not tell the two apart.
    EXPECT_EQ(codes.taken, GetParam().taken) << (GetParam().taken ? "should be taken" : "should stay the browser's");
}

// Each key is given as its text, its place on the keyboard and the modifiers held. Plain typing
// goes by the text, turned from UTF-8 into code page 437: the two bytes C3 A9 become the one code
// 0x82, while a lone C3 is incomplete and gives nothing. Alt goes by the place, so KeyN gives 49
// even where the layout types another letter there. Ctrl with a letter gives its position in the
// alphabet, S being 19, except for the combinations left to the browser.
INSTANTIATE_TEST_SUITE_P(Keys, BrowserKeyTest, testing::Values(
    KeyCase{"a letter", {"q", "KeyQ", 0}, {'q'}, true},
    KeyCase{"a capital", {"Q", "KeyQ", SHIFT}, {'Q'}, true},
    KeyCase{"a digit", {"7", "Digit7", 0}, {'7'}, true},
    KeyCase{"Space, which would scroll the page", {" ", "Space", 0}, {' '}, true},
    KeyCase{"slash, the quick find of some browsers", {"/", "Slash", 0}, {'/'}, true},
    KeyCase{"a character of code page 437", {"\xc3\xa9", "KeyE", 0}, {0x82}, true},       // é
    KeyCase{"a character from another layout", {"\xc3\x91", "Semicolon", SHIFT}, {0xA5}, true},  // Ñ
    KeyCase{"a character the code page lacks", {"\xe2\x82\xac", "KeyE", ALT_GRAPH | CTRL | ALT}, {}, true},  // €
    KeyCase{"AltGr types a character", {"@", "KeyQ", ALT_GRAPH | CTRL | ALT}, {'@'}, true},
    KeyCase{"Enter", {"Enter", "Enter", 0}, {KEY_ENTER_CODE}, true},
    KeyCase{"Enter of the keypad", {"Enter", "NumpadEnter", 0}, {KEY_ENTER_CODE}, true},
    KeyCase{"Esc", {"Escape", "Escape", 0}, {KEY_ESC_CODE}, true},
    KeyCase{"Backspace, once back in history", {"Backspace", "Backspace", 0}, {KEY_BACKSPACE_CODE}, true},
    KeyCase{"Tab, which would move the focus", {"Tab", "Tab", 0}, {KEY_TAB_CODE}, true},
    KeyCase{"Shift+Tab", {"Tab", "Tab", SHIFT}, ext(15), true},
    KeyCase{"Up", {"ArrowUp", "ArrowUp", 0}, ext(SCAN_UP), true},
    KeyCase{"Down", {"ArrowDown", "ArrowDown", 0}, ext(SCAN_DOWN), true},
    KeyCase{"Left", {"ArrowLeft", "ArrowLeft", 0}, ext(SCAN_LEFT), true},
    KeyCase{"Right", {"ArrowRight", "ArrowRight", 0}, ext(SCAN_RIGHT), true},
    KeyCase{"Shift+Down", {"ArrowDown", "ArrowDown", SHIFT}, ext(SCAN_DOWN), true},
    KeyCase{"Page Up", {"PageUp", "PageUp", 0}, ext(SCAN_PAGE_UP), true},
    KeyCase{"Page Down", {"PageDown", "PageDown", 0}, ext(SCAN_PAGE_DOWN), true},
    KeyCase{"Home", {"Home", "Home", 0}, ext(SCAN_HOME), true},
    KeyCase{"End", {"End", "End", 0}, ext(SCAN_END), true},
    KeyCase{"Insert", {"Insert", "Insert", 0}, ext(SCAN_INSERT), true},
    KeyCase{"Delete", {"Delete", "Delete", 0}, ext(SCAN_DELETE), true},
    KeyCase{"Up on the keypad, Num Lock off", {"ArrowUp", "Numpad8", 0}, ext(SCAN_UP), true},
    KeyCase{"8 on the keypad, Num Lock on", {"8", "Numpad8", 0}, {'8'}, true},
    KeyCase{"F1, the browser's help", {"F1", "F1", 0}, ext(SCAN_F1), true},
    KeyCase{"F5, which would reload", {"F5", "F5", 0}, ext(63), true},
    KeyCase{"F10", {"F10", "F10", 0}, ext(68), true},
    KeyCase{"F12", {"F12", "F12", 0}, ext(134), true},
    KeyCase{"Alt+Q", {"q", "KeyQ", ALT}, ext(16), true},
    KeyCase{"Alt+E, the browser's menu", {"e", "KeyE", ALT}, ext(18), true},
    KeyCase{"Alt+N", {"n", "KeyN", ALT}, ext(49), true},
    KeyCase{"Alt+Shift+N", {"N", "KeyN", ALT | SHIFT}, ext(49), true},
    KeyCase{"Alt+N on another layout, by the key's place", {"\xc3\xb1", "KeyN", ALT}, ext(49), true},
    KeyCase{"Alt+1", {"1", "Digit1", ALT}, ext(120), true},
    KeyCase{"Alt+0", {"0", "Digit0", ALT}, ext(129), true},
    KeyCase{"Alt+minus", {"-", "Minus", ALT}, ext(130), true},
    KeyCase{"Alt+equals", {"=", "Equal", ALT}, ext(131), true},
    KeyCase{"Alt+[", {"[", "BracketLeft", ALT}, ext(26), true},
    KeyCase{"Alt+semicolon", {";", "Semicolon", ALT}, ext(39), true},
    KeyCase{"Alt+quote", {"'", "Quote", ALT}, ext(40), true},
    KeyCase{"Alt+backquote", {"`", "Backquote", ALT}, ext(41), true},
    KeyCase{"Alt+backslash", {"\\", "Backslash", ALT}, ext(43), true},
    KeyCase{"Alt+Shift+comma, the same key", {"<", "Comma", ALT | SHIFT}, ext(51), true},
    KeyCase{"Alt+slash", {"/", "Slash", ALT}, ext(53), true},
    KeyCase{"Alt+Enter", {"Enter", "Enter", ALT}, ext(28), true},
    KeyCase{"Alt+Backspace", {"Backspace", "Backspace", ALT}, ext(14), true},
    KeyCase{"Alt+Tab", {"Tab", "Tab", ALT}, ext(165), true},
    KeyCase{"Alt+Esc", {"Escape", "Escape", ALT}, ext(1), true},
    KeyCase{"Alt+Up", {"ArrowUp", "ArrowUp", ALT}, ext(152), true},
    KeyCase{"Alt+Left, the browser's back", {"ArrowLeft", "ArrowLeft", ALT}, ext(155), true},
    KeyCase{"Alt+Home", {"Home", "Home", ALT}, ext(151), true},
    KeyCase{"Alt+Delete", {"Delete", "Delete", ALT}, ext(163), true},
    KeyCase{"Ctrl+Alt+Left", {"ArrowLeft", "ArrowLeft", CTRL | ALT}, ext(155), true},
    KeyCase{"Alt+F1", {"F1", "F1", ALT}, ext(104), true},
    KeyCase{"Alt+F4", {"F4", "F4", ALT}, ext(107), true},
    KeyCase{"Alt+F11 has no Alt form", {"F11", "F11", ALT}, {}, true},
    KeyCase{"Alt+Space has none and types a space", {" ", "Space", ALT}, {' '}, true},
    KeyCase{"Alt with a keypad digit composes, no key of its own", {"4", "Numpad4", ALT}, {}, true},
    KeyCase{"Ctrl+S, not the browser's save", {"s", "KeyS", CTRL}, {19}, true},
    KeyCase{"Ctrl+P, not the browser's print", {"p", "KeyP", CTRL}, {16}, true},
    KeyCase{"Ctrl+Shift+A", {"A", "KeyA", CTRL | SHIFT}, {1}, true},
    KeyCase{"Ctrl+W stays the browser's", {"w", "KeyW", CTRL}, {}, false},
    KeyCase{"Ctrl+T stays the browser's", {"t", "KeyT", CTRL}, {}, false},
    KeyCase{"Ctrl+N stays the browser's", {"n", "KeyN", CTRL}, {}, false},
    KeyCase{"Ctrl+Shift+T stays the browser's", {"T", "KeyT", CTRL | SHIFT}, {}, false},
    KeyCase{"Ctrl+Tab stays the browser's", {"Tab", "Tab", CTRL}, {}, false},
    KeyCase{"Ctrl+Page Down stays the browser's", {"PageDown", "PageDown", CTRL}, {}, false},
    KeyCase{"Ctrl+C does nothing", {"c", "KeyC", CTRL}, {}, false},
    KeyCase{"Ctrl+Z does nothing", {"z", "KeyZ", CTRL}, {}, false},
    KeyCase{"Ctrl+Up is Up", {"ArrowUp", "ArrowUp", CTRL}, ext(SCAN_UP), true},
    KeyCase{"a key held with Meta stays the browser's", {"q", "KeyQ", META}, {}, false},
    KeyCase{"Meta+Up stays the browser's", {"ArrowUp", "ArrowUp", META}, {}, false},
    KeyCase{"Shift alone", {"Shift", "ShiftLeft", SHIFT}, {}, false},
    KeyCase{"Alt alone", {"Alt", "AltLeft", ALT}, {}, false},
    KeyCase{"Control alone", {"Control", "ControlLeft", CTRL}, {}, false},
    KeyCase{"a dead key", {"Dead", "BracketLeft", 0}, {}, false},
    KeyCase{"an input method's key", {"Process", "KeyA", 0}, {}, false},
    KeyCase{"an unknown key", {"Unidentified", "", 0}, {}, false},
    KeyCase{"a key that types no character", {"ContextMenu", "ContextMenu", 0}, {}, false},
    KeyCase{"text of several characters", {"ab", "KeyA", 0}, {}, false},
    KeyCase{"a damaged character", {"\xc3", "KeyA", 0}, {}, false}));

// The position is fractional because a point may lie between whole pixels. Rows that are off the
// screen carry column and row 0 as mere fillers, which are not compared.
struct PointCase {
    double x, y;
    bool on_screen;
    int column, row;
};

// With cells of 8 by 16 the screen measures 80 * 8 = 640 by 25 * 16 = 400, and the right and
// bottom edges are already outside. For x = 639.9, 639.9 / 8 is 79.98, which is cut to 79 and
// counted from 1 as column 80. The point at -0.5 matters because cutting its quotient towards zero
// would wrongly land it in column 1.
TEST(BrowserMouseTest, APointIsInTheCellUnderIt) {
    const PointCase cases[] = {
        {0, 0, true, 1, 1},          {7.9, 15.9, true, 1, 1},  {8, 16, true, 2, 2},
        {639.9, 399.9, true, 80, 25}, {640, 10, false, 0, 0},  {10, 400, false, 0, 0},
        {-0.5, 10, false, 0, 0},     {10, -1, false, 0, 0},
    };
    for (const PointCase& c : cases) {
        int column = 0, row = 0;
        EXPECT_EQ(cell_at_point(c.x, c.y, 8, 16, column, row), c.on_screen) << c.x << "," << c.y;
        // For a point off the screen only the false result is checked; what is left in column and
        // row is not part of the test.
        if (!c.on_screen) continue;
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
}

// The point (10, 10) would be on the screen with 8 by 16 cells, so the size alone can be the cause
// of the refusal. A width of 0 would otherwise be a divisor.
TEST(BrowserMouseTest, NoCellWithoutACellSize) {
    int column = 0, row = 0;
    EXPECT_FALSE(cell_at_point(10, 10, 0, 16, column, row));
    EXPECT_FALSE(cell_at_point(10, 10, 8, -1, column, row));
}

TEST(BrowserWheelTest, OneNotchIsOneStepInEveryBrowser) {
    // One object for each kind of delta, since leftover movement counted in pixels must not mix
    // with lines or pages.
    WheelSteps chromium, firefox, pages;
    EXPECT_EQ(chromium.steps_for(100, WheelUnit::PIXELS), 1);
    EXPECT_EQ(chromium.steps_for(-120, WheelUnit::PIXELS), -1);
    // 53 pixels are one step, and so are 100 and 120 above: a larger notch does not scroll
    // further.
    EXPECT_EQ(chromium.steps_for(53, WheelUnit::PIXELS), 1);
    EXPECT_EQ(firefox.steps_for(3, WheelUnit::LINES), 1);
    EXPECT_EQ(firefox.steps_for(-3, WheelUnit::LINES), -1);
    EXPECT_EQ(pages.steps_for(1, WheelUnit::PAGES), 1);
}

TEST(BrowserWheelTest, SmallDeltasAddUpAndTurningBackStartsAfresh) {
    // The same object must serve the whole sequence. 20 + 20 = 40 pixels are still too few, and
    // the third 20 makes 60 and gives the step. The 40 that follow are again too few by
    // themselves.
    WheelSteps touchpad;
    EXPECT_EQ(touchpad.steps_for(20, WheelUnit::PIXELS), 0);
    EXPECT_EQ(touchpad.steps_for(20, WheelUnit::PIXELS), 0);
    EXPECT_EQ(touchpad.steps_for(20, WheelUnit::PIXELS), 1);
    EXPECT_EQ(touchpad.steps_for(40, WheelUnit::PIXELS), 0);
    EXPECT_EQ(touchpad.steps_for(-40, WheelUnit::PIXELS), 0);  // the 40 down is forgotten
    // This line proves the forgetting. Starting afresh, -40 and -20 make -60 and one step up; had
    // the earlier 40 been kept, the sum would be only -20 and no step would come.
    EXPECT_EQ(touchpad.steps_for(-20, WheelUnit::PIXELS), -1);
    EXPECT_EQ(touchpad.steps_for(0, WheelUnit::PIXELS), 0);
    // The division gives infinity in IEEE arithmetic, which must neither count as a step nor be
    // turned into a number of steps.
    EXPECT_EQ(touchpad.steps_for(1.0 / 0.0, WheelUnit::PIXELS), 0);
}

}  // namespace
