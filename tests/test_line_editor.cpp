/*
 * Tests get_a_string, which reads key codes one at a time, keeps up to maxlen characters and
 * redraws them in a field of linelength columns and one more blank. WatchingKeys stands in for the
 * keyboard and notes the field and the cursor before it hands out each key, so the steps between
 * keys can be checked as well as the result. The fixture's edit() runs one whole edit ended by
 * Enter and copies those notes into its members; the Esc and mouse tests call the editor
 * themselves. Rows filled with # show how far the drawing reaches.
 */
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/screen_test.h"
#include "ui/line_editor.h"

namespace {

// Plays back key codes and notes, at each read, what the field looked like
// and where the cursor stood: the state the user sees while deciding.
class WatchingKeys : public KeySource {
public:
    WatchingKeys(std::vector<int> codes, int x, int y, int width)
        : codes_(std::move(codes)), x_(x), y_(y), width_(width) {}

    int next_key_code() override {
        // Noted before the check for the end of the codes, so a read too many leaves a note too.
        // Entry k shows the field after k codes have been handled.
        seen_fields.push_back(screen_text(x_, y_, width_));
        cursor_columns.push_back(cursor_column());
        cursor_rows.push_back(cursor_row());
        // Ends an editor that asks for more keys than the test gave, which would otherwise wait
        // without end.
        if (position_ >= codes_.size()) throw KeyScriptExhausted{};
        return codes_[position_++];
    }

    std::vector<std::string> seen_fields;
    std::vector<int> cursor_columns;
    std::vector<int> cursor_rows;

private:
    std::vector<int> codes_;
    size_t position_ = 0;
    int x_, y_, width_;
};

std::vector<int> typed(const std::string& text) {
    std::vector<int> codes;
    // The cast keeps characters from 128 up positive where char is signed.
    for (char ch : text) codes.push_back(static_cast<unsigned char>(ch));
    return codes;
}

std::vector<int> then_enter(std::vector<int> codes) {
    codes.push_back(13);
    return codes;
}

// Fills a row with a mark so that what the editor draws and leaves alone shows.
void mark_row(int row) {
    move_cursor(1, row);
    console_write(std::string(80, '#'));
}

}  // namespace

class LineEditorTest : public ScreenTest {
protected:
    // Runs the editor with the keys and returns the content it handed back.
    std::string edit(const std::vector<int>& codes, int maxlen, int x, int y, int linelength) {
        // One column wider than linelength, to take in the blank the editor draws after the text.
        WatchingKeys keys(codes, x, y, linelength + 1);
        ScopedKeySource installed(keys);
        // Old contents of z make bytes the editor failed to write visible. The NUL at the end
        // bounds the string returned below even if the editor wrote no end of its own.
        std::memset(buffer, 'z', sizeof buffer);
        buffer[sizeof buffer - 1] = '\0';
        char* returned = nullptr;
        try {
            returned = get_a_string(buffer, maxlen, x, y, linelength);
        } catch (const KeyScriptExhausted&) {
            ADD_FAILURE() << "the editor did not end on Enter";
        }
        EXPECT_EQ(returned, buffer);
        // Copied out because the key source is gone once this function returns.
        seen = keys.seen_fields;
        cursor_columns = keys.cursor_columns;
        cursor_rows = keys.cursor_rows;
        return buffer;
    }
    char buffer[80];
    std::vector<std::string> seen;
    std::vector<int> cursor_columns;
    std::vector<int> cursor_rows;
};

TEST_F(LineEditorTest, CallsignFieldScrollsToShowTheLastEighteenAndDropsTheTwentyFirstKey) {
    mark_row(5);
    // The 21st letter, U, exceeds maxlen 20 and is dropped. The field then shows the last 18 of 20
    // letters, from C on, and the cursor stands at 15 + 18 = 33.
    std::string content = edit(then_enter(typed("ABCDEFGHIJKLMNOPQRSTU")), 20, 15, 5, 18);
    EXPECT_EQ(content, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(screen_text(15, 5, 18), "CDEFGHIJKLMNOPQRST");
    EXPECT_EQ(screen_text(33, 5, 1), " ");
    // The # at columns 34 and 14 must survive: the editor draws columns 15 to 33 and nothing
    // beside them.
    EXPECT_EQ(screen_text(34, 5, 1), "#");
    EXPECT_EQ(screen_text(14, 5, 1), "#");
    // With exactly 18 typed the field is full and does not scroll yet.
    EXPECT_EQ(seen[18], "ABCDEFGHIJKLMNOPQR ");
    EXPECT_EQ(seen[19], "BCDEFGHIJKLMNOPQRS ");
    EXPECT_EQ(cursor_columns.back(), 33);
    EXPECT_EQ(cursor_column(), 33);
    EXPECT_EQ(cursor_row(), 5);
}

TEST_F(LineEditorTest, SevenCharactersInAnEightColumnFieldNeverScroll) {
    mark_row(9);
    std::string content = edit(then_enter(typed("123456789")), 7, 40, 9, 8);
    EXPECT_EQ(content, "1234567");
    // From the seventh character on, the 8 and the 9 change nothing. The last note is the one
    // taken before Enter.
    for (size_t k = 7; k < seen.size(); ++k) EXPECT_EQ(seen[k], "1234567  ") << "at key " << k;
    EXPECT_EQ(screen_text(40, 9, 9), "1234567  ");
    EXPECT_EQ(screen_text(49, 9, 1), "#");
}

TEST_F(LineEditorTest, ContentHandedBack) {
    // Enter as the very first key hands back the erased field, linelength blanks even if maxlen is
    // smaller, whereas typing and erasing gives an empty string. A 0 announces a scan code, and
    // both are swallowed, so the 13 in {0, 13} does not end the edit. With maxlen 3 the D of ABCD
    // is never kept, and one Backspace therefore removes the C and leaves AB.
    struct Case {
        const char* name;
        std::vector<int> keys;
        int maxlen;
        int linelength;
        std::string content;
    } cases[] = {
        {"Enter at once gives the erased field", {13}, 5, 5, "     "},
        {"Enter at once on a short maxlen still gives linelength blanks", {13}, 3, 8, "        "},
        {"typed text", then_enter(typed("42")), 5, 5, "42"},
        {"typed and erased", then_enter({'A', 'B', 8, 8}), 5, 5, ""},
        {"Backspace on an empty field does nothing", then_enter({8, 8, 8, 'Z'}), 5, 5, "Z"},
        {"Backspace then more typing", then_enter({'A', 'B', 'C', 8, 'D'}), 5, 5, "ABD"},
        {"Backspace after the dropped keys removes the last kept", then_enter({'A', 'B', 'C', 'D', 8}), 3, 5, "AB"},
        {"an arrow key types nothing", then_enter({'1', '2', 0, 72, '3'}), 5, 5, "123"},
        {"Left then Up after AB types nothing", then_enter({'A', 'B', 0, 75, 0, 72, 'C'}), 12, 13, "ABC"},
        {"Alt+N types nothing", then_enter({'A', 0, 49, 'B'}), 5, 5, "AB"},
        {"a scan code above 128 types nothing (Alt+Up)", then_enter({0, 152, 'Z'}), 5, 5, "Z"},
        {"a scan code that is a control code (Alt+Esc)", then_enter({0, 1, 0, 13, 'Z'}), 5, 5, "Z"},
        {"codes 128-255 are characters", then_enter({0xE1, 0xFF, 128}), 5, 5, "\xE1\xFF\x80"},
        {"Tab, line feed, Ctrl-A, Ctrl-Z and DEL are ignored", then_enter({9, 10, 1, 'Q', 12, 26, 127, 31}), 5, 5,
         "Q"},
        {"a space is a character", then_enter({' ', 'A'}), 5, 5, " A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_console();
        EXPECT_EQ(edit(c.keys, c.maxlen, 10, 12, c.linelength), c.content);
    }
}

TEST_F(LineEditorTest, AnArrowKeyLeavesTheNumberWhole) {
    // The scan code 80 is also the letter P. If it were taken as text, the content would be "7P5"
    // and atoi would stop at 7.
    std::string content = edit(then_enter({'7', 0, 80, '5'}), 5, 10, 12, 5);
    EXPECT_EQ(content, "75");
    EXPECT_EQ(std::atoi(content.c_str()), 75);
}

// Esc ends the edit with nothing handed back, whatever was typed; the keys
// after it are left to the caller.
TEST_F(LineEditorTest, EscCancels) {
    const std::vector<std::vector<int>> typings = {{27}, {'A', 'B', 27}, {'A', 0, 72, 8, 27}};
    for (const std::vector<int>& keys : typings) {
        reset_console();
        std::vector<int> codes = keys;
        // This X must stay unread, as the count of notes below shows: there is one for each read.
        codes.push_back('X');
        WatchingKeys watching(codes, 10, 12, 6);
        ScopedKeySource installed(watching);
        std::memset(buffer, 'z', sizeof buffer);
        EXPECT_EQ(get_a_string(buffer, 5, 10, 12, 5), nullptr) << keys.size() << " keys";
        // The buffer is emptied too, so typed text does not remain in it after a cancel.
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(watching.seen_fields.size(), keys.size()) << "the editor read past the Esc";
    }
}

TEST_F(LineEditorTest, EveryKeyRedrawsTheFieldWithTheCursorJustAfterIt) {
    mark_row(20);
    // The Tab is ignored and the third Backspace finds the field already empty; both still have
    // their place in the expected list.
    edit(then_enter({'A', 'B', 9, 8, 8, 8, 'C'}), 5, 30, 20, 5);
    // Before any key the field is erased; afterwards it shows the text so far.
    std::vector<std::string> expected = {"     #", "A     ", "AB    ", "AB    ", "A     ",
                                         "      ", "      ", "C     "};
    EXPECT_EQ(seen, expected);
    // Starts at 1, as the cursor's place before the first key is not part of the rule. Afterwards
    // it stays at 30 + 5 = 35 however short the text is.
    for (size_t k = 1; k < cursor_columns.size(); ++k) {
        EXPECT_EQ(cursor_columns[k], 35) << "at key " << k;
        EXPECT_EQ(cursor_rows[k], 20) << "at key " << k;
    }
    EXPECT_EQ(cursor_column(), 35);
}

TEST_F(LineEditorTest, OldValueIsNotShownAndInputStartsEmpty) {
    move_cursor(10, 3);
    console_write("OLDVALUE!");
    std::string content = edit(then_enter(typed("N")), 8, 10, 3, 8);
    // The first erase covers the eight columns of the field, so the ninth character of the old
    // text stands until the first redraw blanks it.
    EXPECT_EQ(seen[0], "        !");
    EXPECT_EQ(content, "N");
    EXPECT_EQ(screen_text(10, 3, 9), "N        ");
}

TEST_F(LineEditorTest, FieldWiderThanTheTemplateIsErasedOverFortyFourColumns) {
    mark_row(7);
    std::string content = edit({13}, 50, 1, 7, 50);
    // Of the 51 columns watched, 44 are erased and seven keep their mark, although the field is 50
    // wide.
    EXPECT_EQ(seen[0], std::string(44, ' ') + "#######");
    // The buffer: 44 blanks, then NULs up to and including byte 50.
    EXPECT_EQ(content, std::string(44, ' '));
    for (int i = 44; i <= 50; ++i) EXPECT_EQ(buffer[i], '\0') << "byte " << i;
    // The redisplay after Enter pads to the whole width.
    EXPECT_EQ(screen_text(1, 7, 51), std::string(51, ' '));
    EXPECT_EQ(screen_text(52, 7, 1), "#");
}

TEST_F(LineEditorTest, DrawsInTheColoursSetByTheCaller) {
    struct Case {
        int text_colour;
        int background;
        // A background of 15 is expected back as 7, which is 15 & 7; text colours such as 14 stay
        // as they are.
        int shown_background;
    } cases[] = {{0, 4, 4}, {4, 15, 7}, {14, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text_colour);
        reset_console();
        set_text_colour(c.text_colour);
        set_background(c.background);
        edit(then_enter(typed("AB")), 5, 20, 25, 5);
        EXPECT_TRUE(span_has_colours(20, 25, 6, c.text_colour, c.shown_background)) << cell_colours(20, 25);
        EXPECT_EQ(current_text_colour(), c.text_colour);
        EXPECT_EQ(current_background(), c.shown_background);
    }
}

class LineEditorMouseTest : public ScreenTest {};

TEST_F(LineEditorMouseTest, MouseReportsWhileALineIsTypedDoNothing) {
    char buffer[80];
    // The reports fall between the letters, one of them far outside the field; each must be
    // consumed without adding a character or ending the edit.
    keyboard.type("AB").click(16, 5).mouse(MouseAction::WHEEL_UP, 15, 5).click(40, 12).type("C").keys({KEY_ENTER_CODE});
    run_with_keys([&] { get_a_string(buffer, 12, 15, 5, 13); });
    EXPECT_STREQ(buffer, "ABC");
    EXPECT_EQ(screen_text(15, 5, 14), "ABC           ");
    EXPECT_EQ(keyboard.keys_left(), 0u);
}
