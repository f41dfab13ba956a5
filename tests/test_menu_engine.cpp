/*
 * Runs the text menu on scripted keys and mouse actions, then checks the item number it returns
 * and the text and colours it leaves on the screen. The input is queued before the menu starts,
 * and the screen is read after it has returned. The script has to end with an input that chooses
 * an item: Enter, Esc or a click on the highlighted item. Tests that loop over cases reset the
 * console and build a new script for each round, so that no drawing or key carries over. One test
 * looks only at the title strings.
 */
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/screen_test.h"
#include "ui/menu.h"
#include "ui/titles.h"

namespace {

// Each text is padded to ten characters, so ITEM_WIDTH fits them all. The checks on the bar's
// width and on clicks in columns 20 to 29 rest on this.
const char* const EIGHT_ITEMS[] = {"ITEM ZERO ", "ITEM ONE  ", "ITEM TWO  ", "ITEM THREE",
                                   "ITEM FOUR ", "ITEM FIVE ", "ITEM SIX  ", "ITEM SEVEN"};
constexpr int ITEM_WIDTH = 10;

// Runs the menu in the program's usual colours with `n` of the test items.
int run_menu(int n, const char* heading = "FLIGHT DUTY ROSTER CONTROL") {
    // The second argument colours the heading and the items, the third the name line; the tests
    // expect them as 14 on 4 and 15 on 4.
    return do_menu(4, 14, 15, 4, EIGHT_ITEMS, n, heading);
}

// The items end on row 14 however many there are, so one item stands on row 14, five start on row
// 10 and eight on row 7.
int first_item_row(int n) { return 15 - n; }

// An extended key reaches the menu as two codes, a 0 and then the scan code.
std::vector<int> extended_key(int scan) { return {0, scan}; }

}  // namespace

class MenuEngineTest : public ScreenTest {};

TEST_F(MenuEngineTest, NameLineIsCentredOnRowOneInWhiteOnTheBackColour) {
    int result = -1;
    keyboard.keys({KEY_ENTER_CODE});
    run_with_keys([&] { result = run_menu(5); });
    EXPECT_EQ(result, 0);
    // Centred by its length: column 40 less half of it (column 30 for 21 characters).
    const int length = static_cast<int>(std::strlen(TITLE2));
    const int column = 40 - length / 2;
    EXPECT_EQ(screen_text(column, 1, length), TITLE2);
    EXPECT_EQ(trimmed_row(1), std::string(static_cast<size_t>(column - 1), ' ') + TITLE2);
    EXPECT_TRUE(span_has_colours(column, 1, length, 15, 4));
    // The rest of the screen is cleared in the back colour.
    EXPECT_EQ(cell_colours(1, 25), "15/4");
    EXPECT_EQ(cell_colours(80, 2), "15/4");
}

TEST_F(MenuEngineTest, HeadingStartsAtFortyMinusHalfItsLengthInTheTextColour) {
    struct Case {
        const char* heading;
        int column;
    } cases[] = {
        {"FLIGHT DUTY ROSTER CONTROL", 27},              // 26 characters
        {"SUPPLY REQUISITION & INVENTORY CONTROL", 21},  // 38 characters
        {"CHOOSE A SQUADRON TO LOAD:", 27},              // 26 characters
        {"ODD", 39},                                     // 3 characters: halving drops the half
        {"X", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        reset_console();
        ScriptedKeyboard keys;
        keys.keys({KEY_ENTER_CODE});
        // Declared after the keyboard, so it is destroyed first at the end of the round and does
        // not outlive the keys it refers to.
        ScopedKeySource installed(keys);
        run_menu(5, c.heading);
        std::string heading = c.heading;
        EXPECT_EQ(trimmed_row(3), std::string(static_cast<size_t>(c.column - 1), ' ') + heading);
        EXPECT_TRUE(span_has_colours(c.column, 3, static_cast<int>(heading.size()), 14, 4));
    }
}

TEST_F(MenuEngineTest, SortHeadingCarriesItsSecondLineThreeRowsDown) {
    // All 68 characters count towards the centring, control characters included: 23 for the first
    // line, 4 for the line feeds and carriage return, 41 for the note. Half of 68 is 34, and 40 -
    // 34 puts the heading at column 6, after five blanks. The three line feeds lead from row 3 to
    // row 6, and the carriage return brings the note back to column 1.
    const char heading[] = "FLIGHT DUTY ROSTER SORT\n\n\n\rNOTE: ALL LISTINGS SORTED BY RANK AS WELL";
    keyboard.keys({KEY_ENTER_CODE});
    run_with_keys([&] { run_menu(6, heading); });
    EXPECT_EQ(trimmed_row(3), "     FLIGHT DUTY ROSTER SORT");
    EXPECT_EQ(trimmed_row(4), "");
    EXPECT_EQ(trimmed_row(5), "");
    EXPECT_EQ(trimmed_row(6), "NOTE: ALL LISTINGS SORTED BY RANK AS WELL");
    EXPECT_TRUE(span_has_colours(1, 6, 41, 14, 4));
    EXPECT_EQ(trimmed_row(8), "");
    EXPECT_EQ(screen_text(20, 9, ITEM_WIDTH), EIGHT_ITEMS[0]);
    EXPECT_EQ(screen_text(20, 14, ITEM_WIDTH), EIGHT_ITEMS[5]);
}

TEST_F(MenuEngineTest, ItemsStandAtColumnTwentyAndEndOnRowFourteen) {
    for (int n : {1, 5, 6, 8}) {
        SCOPED_TRACE(n);
        reset_console();
        ScriptedKeyboard keys;
        keys.keys({KEY_ENTER_CODE});
        ScopedKeySource installed(keys);
        run_menu(n);
        EXPECT_EQ(trimmed_row(first_item_row(n) - 1), "");
        // Thirty cells are read from column 1: 19 blanks, the ten characters of the item and one
        // blank, so an item that is shifted or too long fails.
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(screen_text(1, first_item_row(n) + i, 20 + ITEM_WIDTH),
                      std::string(19, ' ') + EIGHT_ITEMS[i] + " ");
        EXPECT_EQ(trimmed_row(15), "");
    }
}

TEST_F(MenuEngineTest, HighlightedItemIsRedOnLightGreyAndTheOthersYellowOnRed) {
    keyboard.keys({KEY_TAB_CODE, KEY_TAB_CODE}).keys({KEY_ENTER_CODE});
    run_with_keys([] { run_menu(5); });
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        if (i == 2)
            EXPECT_TRUE(span_has_colours(20, 10 + i, ITEM_WIDTH, 4, 7)) << cell_colours(20, 10 + i);
        else
            EXPECT_TRUE(span_has_colours(20, 10 + i, ITEM_WIDTH, 14, 4)) << cell_colours(20, 10 + i);
    }
    // The bar is exactly as wide as the item text.
    EXPECT_EQ(cell_colours(20 + ITEM_WIDTH, 12), "15/4");
    EXPECT_EQ(cell_colours(19, 12), "15/4");
}

TEST_F(MenuEngineTest, ChooserColoursDrawTheItemsInLightCyan) {
    keyboard.keys({KEY_ENTER_CODE});
    // Only the second colour differs from run_menu, 11 in place of 14. It changes the heading and
    // the plain items, while the bar stays 4 on 7.
    run_with_keys([] { do_menu(4, 11, 15, 4, EIGHT_ITEMS, 3, "CHOOSE A SQUADRON TO LOAD:"); });
    EXPECT_TRUE(span_has_colours(27, 3, 26, 11, 4));
    EXPECT_TRUE(span_has_colours(20, 12, ITEM_WIDTH, 4, 7));
    EXPECT_TRUE(span_has_colours(20, 13, ITEM_WIDTH, 11, 4));
    EXPECT_TRUE(span_has_colours(20, 14, ITEM_WIDTH, 11, 4));
}

// Enter returns the highlighted item, while Esc returns the last one wherever the bar stands: 7 in
// a menu of eight with the bar on item 2. Movement wraps at both ends, so five Tabs among five
// items go 1, 2, 3, 4, 0.
TEST_F(MenuEngineTest, KeySequencesChooseTheseItems) {
    constexpr int TAB = 9, BACKSPACE = 8, ENTER = 13, ESC = 27;
    // The leading 0 tells these keys from letters: 72 by itself is the code of 'H'.
    const std::vector<int> UP = extended_key(72), RIGHT = extended_key(77), PAGE_UP = extended_key(73),
                           DOWN = extended_key(80), PAGE_DOWN = extended_key(81), LEFT = extended_key(75),
                           HOME = extended_key(71), END = extended_key(79), F1 = extended_key(59),
                           SHIFT_TAB = extended_key(15);
    struct Case {
        const char* name;
        int items;
        std::vector<std::vector<int>> keys;
        int chosen;
    } cases[] = {
        {"Enter at once", 5, {{ENTER}}, 0},
        {"Tab", 5, {{TAB}, {ENTER}}, 1},
        {"Tab Tab Backspace", 5, {{TAB}, {TAB}, {BACKSPACE}, {ENTER}}, 1},
        {"Down Down", 5, {DOWN, DOWN, {ENTER}}, 2},
        {"Page Down", 5, {PAGE_DOWN, {ENTER}}, 1},
        {"Down Down Up", 5, {DOWN, DOWN, UP, {ENTER}}, 1},
        {"Down Down Right moves up", 5, {DOWN, DOWN, RIGHT, {ENTER}}, 1},
        {"Down Down Page Up", 5, {DOWN, DOWN, PAGE_UP, {ENTER}}, 1},
        {"Left does nothing", 5, {DOWN, LEFT, {ENTER}}, 1},
        {"Home, End, F1 and Shift-Tab do nothing", 5, {HOME, END, F1, SHIFT_TAB, {ENTER}}, 0},
        {"letters and digits do nothing", 5, {{'E'}, {'q'}, {'3'}, {' '}, {ENTER}}, 0},
        {"Backspace on the first wraps to the last", 5, {{BACKSPACE}, {ENTER}}, 4},
        {"Up on the first wraps to the last", 5, {UP, {ENTER}}, 4},
        {"Right on the first wraps to the last", 8, {RIGHT, {ENTER}}, 7},
        {"Tab on the last wraps to the first", 5, {{TAB}, {TAB}, {TAB}, {TAB}, {TAB}, {ENTER}}, 0},
        {"Down on the last wraps to the first", 6, {UP, DOWN, {ENTER}}, 0},
        {"Tab four times reaches the last", 5, {{TAB}, {TAB}, {TAB}, {TAB}, {ENTER}}, 4},
        {"Esc at once picks the last", 5, {{ESC}}, 4},
        {"Esc from the middle picks the last", 8, {DOWN, DOWN, {ESC}}, 7},
        {"Esc on the last picks the last", 5, {UP, {ESC}}, 4},
        {"one item: movement keys stay on it", 1, {{TAB}, {BACKSPACE}, UP, DOWN, RIGHT, PAGE_UP, PAGE_DOWN, {ENTER}}, 0},
        {"one item: Esc", 1, {DOWN, {ESC}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_console();
        std::vector<int> codes;
        // Joins the presses into the single stream of codes the menu reads: Down and Enter become
        // 0, 80, 13.
        for (const auto& key : c.keys) codes.insert(codes.end(), key.begin(), key.end());
        ScriptedKeyboard keys(codes);
        ScopedKeySource installed(keys);
        int result = -1;
        // A script that runs out throws. Catching it here records the failure and lets the
        // remaining cases run.
        try {
            result = run_menu(c.items);
        } catch (const KeyScriptExhausted&) {
            ADD_FAILURE() << "the menu did not return";
        }
        EXPECT_EQ(result, c.chosen);
        EXPECT_EQ(keys.keys_left(), 0u);
    }
}

TEST_F(MenuEngineTest, EscReturnsWithoutRedrawingAndLeavesTheNormalColours) {
    // Down moves the bar to item 1, but Esc then returns item 4, so the result and the bar on the
    // screen differ.
    keyboard.extended(SCAN_DOWN).keys({KEY_ESC_CODE});
    int result = -1;
    run_with_keys([&] { result = run_menu(5); });
    EXPECT_EQ(result, 4);
    // The screen stays as last drawn: the bar still on item 1.
    EXPECT_TRUE(span_has_colours(20, 11, ITEM_WIDTH, 4, 7));
    EXPECT_TRUE(span_has_colours(20, 14, ITEM_WIDTH, 14, 4));
    EXPECT_EQ(current_text_colour(), 14);
    EXPECT_EQ(current_background(), 4);
}

TEST_F(MenuEngineTest, ColoursLeftSetAreTheHighlightWhenTheLastItemWasHighlighted) {
    // What stays set depends on whether the bar is on the bottom item, not on the key that ends
    // the menu. Code 8, Backspace, wraps from item 0 to item 4, and both Enter and Esc then leave
    // 4 on 7. A caller that prints next without setting colours would print in those of the bar.
    struct Case {
        const char* name;
        int items;
        std::vector<int> keys;
        int text_colour;
        int background;
    } cases[] = {
        {"first of five chosen", 5, {13}, 14, 4},
        {"last of five chosen with the bar on it", 5, {8, 13}, 4, 7},
        {"last of five chosen by Esc with the bar on it", 5, {8, 27}, 4, 7},
        {"the only item", 1, {13}, 4, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_console();
        ScriptedKeyboard keys(c.keys);
        ScopedKeySource installed(keys);
        run_menu(c.items);
        EXPECT_EQ(current_text_colour(), c.text_colour);
        EXPECT_EQ(current_background(), c.background);
    }
}

TEST_F(MenuEngineTest, EveryKeyRedrawsOnlyTheItems) {
    // Neither 'x' nor Left moves the bar, yet the menu draws rows 10 to 14 again after each. The
    // heading and the name line must stay out of these lists.
    keyboard.keys({'x'}).extended(SCAN_LEFT).keys({KEY_ENTER_CODE});
    run_with_keys([] { run_menu(5); });
    // Key 0 is 'x', key 1 the 0 of Left, key 2 its scan code, key 3 Enter.
    EXPECT_EQ(keyboard.rows_drawn_between(0, 1), (std::vector<int>{10, 11, 12, 13, 14}));
    // Left is acted on only once its scan code has been read, so its redraw falls between keys 2
    // and 3.
    EXPECT_EQ(keyboard.rows_drawn_between(2, 3), (std::vector<int>{10, 11, 12, 13, 14}));
    // No drawing between the two halves of an extended key.
    EXPECT_TRUE(keyboard.rows_drawn_between(1, 2).empty());
}

TEST_F(MenuEngineTest, EveryCallStartsOnTheFirstItem) {
    // One script serves both calls. The first uses up the two Downs and one Enter; the second
    // finds only Enter, so its 0 shows that the bar did not stay on item 2.
    keyboard.extended(SCAN_DOWN).extended(SCAN_DOWN).keys({KEY_ENTER_CODE}).keys({KEY_ENTER_CODE});
    int first = -1, second = -1;
    run_with_keys([&] {
        first = run_menu(5);
        second = run_menu(5);
    });
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

TEST(TitleTest, AuthorshipLineFitsEveryPlaceItIsShown) {
    // The row limit below is the tighter one: with the 21 characters of TITLE2 it reads 10 + 21 +
    // 1 + length - 1 <= 80, which leaves at most 49 for TITLE.
    std::string title = TITLE;
    EXPECT_FALSE(title.empty());
    // The menu engine centres headings of at most 68 characters.
    EXPECT_LE(title.size(), 68u);
    // The chooser's wait screen prints the name line, a blank and this line
    // from column 10 of row 2; it must end within the row.
    EXPECT_LE(10 + std::string(TITLE2).size() + 1 + title.size() - 1, 80u);
    // It names the program's purpose, not a person: no "by ..." credit.
    for (const char* credit : {" by ", " BY ", " By ", "(c)", "(C)"})
        EXPECT_EQ(title.find(credit), std::string::npos) << credit;
    // The one test that spells the name line as the program shows it: a new
    // version must be seen here too.
    EXPECT_EQ(std::string(TITLE2), "VORDALIN version 1.00");
}

namespace {

// The item shown in the highlight colours, or -1 (-2 for more than one).
int highlighted_item(int n) {
    int found = -1;
    for (int i = 0; i < n; ++i) {
        if (cell_colours(20, first_item_row(n) + i) != "4/7") continue;
        // Two bars would mean that the old item was not drawn back in its normal colours.
        if (found != -1) return -2;
        found = i;
    }
    return found;
}

}  // namespace

TEST_F(MenuEngineTest, AClickHighlightsAnItemAndAClickOnTheHighlightedItemChoosesIt) {
    // Five items on rows 10-14, columns 20-29.
    struct Case {
        const char* what;
        std::function<void(ScriptedKeyboard&)> clicks;
        int highlighted;  // after the clicks, before Enter
    };
    // Four of the misses lie one cell outside an edge, at columns 19 and 30 and rows 9 and 15, and
    // leave the bar on item 0. The wheel moves the bar wherever the pointer is, as at (1, 1). No
    // click here lands on the item highlighted at that moment, since that would end the menu
    // before the two keys are read.
    const Case cases[] = {
        {"a click on item 3", [](ScriptedKeyboard& k) { k.click(20, 13); }, 3},
        {"on its last cell", [](ScriptedKeyboard& k) { k.click(29, 14); }, 4},
        {"left of the items", [](ScriptedKeyboard& k) { k.click(19, 13); }, 0},
        {"right of the items", [](ScriptedKeyboard& k) { k.click(30, 13); }, 0},
        {"above the items", [](ScriptedKeyboard& k) { k.click(25, 9); }, 0},
        {"below the items", [](ScriptedKeyboard& k) { k.click(25, 15); }, 0},
        {"on the heading", [](ScriptedKeyboard& k) { k.click(30, 3); }, 0},
        {"on the name line", [](ScriptedKeyboard& k) { k.click(30, 1); }, 0},
        {"wheel down twice", [](ScriptedKeyboard& k) { k.mouse(MouseAction::WHEEL_DOWN, 1, 1).mouse(MouseAction::WHEEL_DOWN, 1, 1); }, 2},
        {"wheel up wraps to the last", [](ScriptedKeyboard& k) { k.mouse(MouseAction::WHEEL_UP, 25, 12); }, 4},
        {"wheel down from the last wraps", [](ScriptedKeyboard& k) { k.click(22, 14).mouse(MouseAction::WHEEL_DOWN, 5, 5); }, 0},
    };
    for (const Case& c : cases) {
        reset_console();
        keyboard = ScriptedKeyboard();
        c.clicks(keyboard);
        keyboard.keys({'x', KEY_ENTER_CODE});  // a key of no meaning redraws the items, then Enter chooses
        int result = -1;
        run_with_keys([&] { result = run_menu(5); });
        EXPECT_EQ(result, c.highlighted) << c.what;
        EXPECT_EQ(highlighted_item(5), c.highlighted) << c.what;
    }

    reset_console();
    keyboard = ScriptedKeyboard();
    // Both clicks are on item 2, in different columns. The first moves the bar there and the
    // second chooses; no Enter is queued.
    keyboard.click(21, 12).click(28, 12);
    int result = -1;
    run_with_keys([&] { result = run_menu(5); });
    EXPECT_EQ(result, 2) << "the second click on item 2 chose it, as Enter";
    EXPECT_EQ(keyboard.keys_left(), 0u);
    EXPECT_EQ(highlighted_item(5), 2) << "the menu stays as last drawn";

    reset_console();
    keyboard = ScriptedKeyboard();
    keyboard.click(20, 10);
    run_with_keys([&] { result = run_menu(5); });
    EXPECT_EQ(result, 0) << "a click on the first item, highlighted from the start, chooses it";
}

TEST_F(MenuEngineTest, AClickChoosesInMenusOfEveryLengthAndColour) {
    // The chooser's one item on row 14, and an eight-item menu from row 7.
    int result = -1;
    keyboard.click(25, 14);
    run_with_keys([&] { result = run_menu(SCREEN_COLOURS, EIGHT_ITEMS, 1, "CHOOSE A SQUADRON TO LOAD:"); });
    EXPECT_EQ(result, 0);

    reset_console();
    keyboard = ScriptedKeyboard();
    keyboard.click(20, 7).click(20, 7);
    run_with_keys([&] { result = run_menu(CHOOSER_ITEM_COLOURS, EIGHT_ITEMS, 8, "CHOOSE A SQUADRON TO LOAD:"); });
    EXPECT_EQ(result, 0) << "a click on the highlighted item chooses it, whatever the colours";

    reset_console();
    keyboard = ScriptedKeyboard();
    // Row 8 holds item 1. The click moves the bar there, so item 0 on row 7 has to be drawn again
    // in the chooser's normal colours.
    keyboard.click(20, 8).keys({KEY_ENTER_CODE});
    run_with_keys([&] { result = run_menu(CHOOSER_ITEM_COLOURS, EIGHT_ITEMS, 8, "CHOOSE A SQUADRON TO LOAD:"); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(cell_colours(20, 7), "11/4") << "the chooser's items stay light cyan";
    EXPECT_EQ(cell_colours(20, 8), "4/7");
}
