// The key decoder: what the terminal sends, and the console codes it becomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/terminal_keys.h"

namespace {

// Decodes everything a terminal sent, as the presenter does when nothing more
// comes within the Esc wait after the last byte.
std::vector<int> decode_all(const std::string& input) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(input.data());
    std::vector<int> codes;
    size_t position = 0;
    while (position < input.size()) {
        DecodedKey key = decode_terminal_key(bytes + position, input.size() - position, false);
        if (key.consumed == 0) key = decode_terminal_key(bytes + position, input.size() - position, true);
        for (int i = 0; i < key.count; ++i) codes.push_back(key.codes[i]);
        position += key.consumed;
    }
    return codes;
}

struct KeyCase {
    const char* what;
    std::string input;
    std::vector<int> codes;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& key) { return out << key.what; }

std::vector<int> ext(int scan_code) { return {EXTENDED_KEY, scan_code}; }

class KeyDecoderTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyDecoderTest, GivesTheConsoleCodes) { EXPECT_EQ(decode_all(GetParam().input), GetParam().codes); }

INSTANTIATE_TEST_SUITE_P(Keys, KeyDecoderTest, testing::Values(
    KeyCase{"Esc alone", "\x1b", {KEY_ESC_CODE}},
    KeyCase{"Esc twice", "\x1b\x1b", {27, 27}},
    KeyCase{"Esc then a letter", "\x1bq", {27, 'q'}},
    KeyCase{"Up", "\x1b[A", ext(SCAN_UP)},
    KeyCase{"Down", "\x1b[B", ext(SCAN_DOWN)},
    KeyCase{"Right", "\x1b[C", ext(SCAN_RIGHT)},
    KeyCase{"Left", "\x1b[D", ext(SCAN_LEFT)},
    KeyCase{"Up in application mode", "\x1bOA", ext(72)},
    KeyCase{"Left in application mode", "\x1bOD", ext(75)},
    KeyCase{"Ctrl+Up", "\x1b[1;5A", ext(72)},
    KeyCase{"Page Up", "\x1b[5~", ext(73)},
    KeyCase{"Page Down", "\x1b[6~", ext(81)},
    KeyCase{"Home", "\x1b[H", ext(71)},
    KeyCase{"Home as 1~", "\x1b[1~", ext(71)},
    KeyCase{"Home as 7~", "\x1b[7~", ext(71)},
    KeyCase{"Home in application mode", "\x1bOH", ext(71)},
    KeyCase{"End", "\x1b[F", ext(79)},
    KeyCase{"End as 4~", "\x1b[4~", ext(79)},
    KeyCase{"End as 8~", "\x1b[8~", ext(79)},
    KeyCase{"Insert", "\x1b[2~", ext(82)},
    KeyCase{"Delete", "\x1b[3~", ext(83)},
    KeyCase{"F1", "\x1bOP", ext(59)},
    KeyCase{"F2", "\x1bOQ", ext(60)},
    KeyCase{"F3", "\x1bOR", ext(61)},
    KeyCase{"F4", "\x1bOS", ext(62)},
    KeyCase{"F5", "\x1b[15~", ext(63)},
    KeyCase{"F6", "\x1b[17~", ext(64)},
    KeyCase{"F7", "\x1b[18~", ext(65)},
    KeyCase{"F8", "\x1b[19~", ext(66)},
    KeyCase{"F9", "\x1b[20~", ext(67)},
    KeyCase{"F10", "\x1b[21~", ext(68)},
    KeyCase{"F1 as 11~", "\x1b[11~", ext(59)},
    KeyCase{"F1 of the Linux console", "\x1b[[A", ext(59)},
    KeyCase{"F5 of the Linux console", "\x1b[[E", ext(63)},
    KeyCase{"Enter", "\r", {KEY_ENTER_CODE}},
    KeyCase{"line feed", "\n", {13}},
    KeyCase{"keypad Enter", "\x1bOM", {13}},
    KeyCase{"keypad 7 in application mode", "\x1bOw", {'7'}},
    KeyCase{"Backspace as 127", "\x7f", {KEY_BACKSPACE_CODE}},
    KeyCase{"Backspace as 8", "\b", {8}},
    KeyCase{"Tab", "\t", {KEY_TAB_CODE}},
    KeyCase{"printable characters", "Az 9~", {'A', 'z', ' ', '9', '~'}},
    KeyCase{"e acute in UTF-8", "\xc3\xa9", {130}},
    KeyCase{"light shade in UTF-8", "\xe2\x96\x91", {176}},
    KeyCase{"no-break space in UTF-8", "\xc2\xa0", {255}},
    KeyCase{"euro sign, not in the character set", "\xe2\x82\xac", {}},
    KeyCase{"emoji, not in the character set", "\xf0\x9f\x98\x80", {}},
    KeyCase{"smiley glyph of code 1 is not a control key", "\xe2\x98\xba", {}},
    KeyCase{"broken UTF-8", "\xc3(", {'('}},
    KeyCase{"stray continuation byte", "\x80" "a", {'a'}},
    KeyCase{"UTF-8 cut short", "\xe2\x96", {}},
    KeyCase{"control characters", "\x01\x03\x1c", {}},
    KeyCase{"mouse report", "\x1b[M !!", {}},
    KeyCase{"SGR mouse report", "\x1b[<0;10;5M", {}},
    KeyCase{"SGR mouse release", "\x1b[<0;10;5m", {}},
    KeyCase{"unknown numbered key", "\x1b[99~", {}},
    KeyCase{"Shift+Tab", "\x1b[Z", {}},
    KeyCase{"focus report", "\x1b[I", {}},
    KeyCase{"unfinished sequence", "\x1b[1;5", {}},
    KeyCase{"keys back to back", "\x1b[Ab\x1b[6~\r", {0, 72, 'b', 0, 81, 13}},
    KeyCase{"mouse report then a key", "\x1b[M !!x", {'x'}}));

TEST(KeyDecoderWaitTest, EscAndUnfinishedKeysWaitForMoreInput) {
    const unsigned char esc[] = {27};
    EXPECT_EQ(decode_terminal_key(esc, 1, false).consumed, 0u);
    DecodedKey lone_esc = decode_terminal_key(esc, 1, true);
    EXPECT_EQ(lone_esc.consumed, 1u);
    ASSERT_EQ(lone_esc.count, 1);
    EXPECT_EQ(lone_esc.codes[0], KEY_ESC_CODE);

    const unsigned char half_arrow[] = {27, '['};
    EXPECT_EQ(decode_terminal_key(half_arrow, 2, false).consumed, 0u);
    const unsigned char half_e_acute[] = {0xc3};
    EXPECT_EQ(decode_terminal_key(half_e_acute, 1, false).consumed, 0u);
    const unsigned char letter[] = {'k'};
    EXPECT_EQ(decode_terminal_key(letter, 1, false).consumed, 1u);
}

TEST(KeyDecoderWaitTest, AnEndlessParameterRunIsDropped) {
    std::string noise = "\x1b[" + std::string(100, '1');
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(noise.data());
    DecodedKey key = decode_terminal_key(bytes, noise.size(), false);
    EXPECT_GT(key.consumed, 0u);
    EXPECT_EQ(key.count, 0);
}

}  // namespace
