// The key decoder: what the terminal sends, and the console codes it becomes.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/curses/keys.h"

namespace {

// What a decoded key stands for beside console codes, in a list of codes:
// the signal a key stands for as its negative number, the terminal's answers
// as ANSWER_FLAGS and ANSWER_ATTRIBUTES.
constexpr int ANSWER_FLAGS = -1001, ANSWER_ATTRIBUTES = -1002;

void append_key(std::vector<int>& codes, const DecodedKey& key) {
    for (int i = 0; i < key.count; ++i) codes.push_back(key.codes[i]);
    if (key.count == 1 && key.codes[0] == MOUSE_INPUT)
        codes.insert(codes.end(), {static_cast<int>(key.mouse.action), key.mouse.column, key.mouse.row});
    if (key.signal_number != 0) codes.push_back(-key.signal_number);
    if (key.reply == TerminalReply::KEYBOARD_FLAGS) codes.push_back(ANSWER_FLAGS);
    if (key.reply == TerminalReply::DEVICE_ATTRIBUTES) codes.push_back(ANSWER_ATTRIBUTES);
}

// Decodes what a terminal sent in the given reads, as the presenter does:
// after each read every key that is whole is taken, the next read comes
// within the Esc wait, and after the last one the input pauses. A mouse
// report shows as MOUSE_INPUT followed by its action, column and row.
std::vector<int> decode_reads(const std::vector<std::string>& reads, KeyDecoding how = KeyDecoding{}) {
    TerminalBytes input;
    std::vector<int> codes;
    auto take_keys = [&](bool paused) {
        while (input.length() > 0) {
            DecodedKey key = input.take_key(paused, how);
            if (key.consumed == 0) return;
            append_key(codes, key);
        }
    };
    for (const std::string& read : reads) {
        input.append(reinterpret_cast<const unsigned char*>(read.data()), read.size());
        take_keys(false);
    }
    take_keys(true);
    return codes;
}

// Everything sent in one read.
std::vector<int> decode_all(const std::string& input, KeyDecoding how = KeyDecoding{}) {
    return decode_reads({input}, how);
}

// One decoding step on `text`, all of it one read.
DecodedKey decode(const std::string& text, bool paused, KeyDecoding how = KeyDecoding{}) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    return decode_terminal_key(TerminalInput{bytes, text.size(), text.size(), paused, false}, how);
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
    KeyCase{"control keys as their codes", "\x01\x03\x1c", {1, 3, 28}},
    KeyCase{"Ctrl-S and Ctrl-Q with flow control off", "\x13\x11", {19, 17}},
    KeyCase{"Ctrl-Space would start an extended key: dropped", std::string("\0a", 2), {'a'}},
    KeyCase{"mouse report", "\x1b[M !!", {}},
    KeyCase{"SGR mouse release", "\x1b[<0;10;5m", {}},
    KeyCase{"unknown numbered key", "\x1b[99~", {}},
    KeyCase{"Shift+Tab", "\x1b[Z", {}},
    KeyCase{"focus report", "\x1b[I", {}},
    KeyCase{"unfinished sequence", "\x1b[1;5", {}},
    KeyCase{"keys back to back", "\x1b[Ab\x1b[6~\r", {0, 72, 'b', 0, 81, 13}},
    KeyCase{"mouse report then a key", "\x1b[M !!x", {'x'}}));

TEST(KeyDecoderWaitTest, EscAndUnfinishedKeysWaitForMoreInput) {
    EXPECT_EQ(decode("\x1b", false).consumed, 0u);
    DecodedKey lone_esc = decode("\x1b", true);
    EXPECT_EQ(lone_esc.consumed, 1u);
    ASSERT_EQ(lone_esc.count, 1);
    EXPECT_EQ(lone_esc.codes[0], KEY_ESC_CODE);

    EXPECT_EQ(decode("\x1b[", false).consumed, 0u);
    EXPECT_EQ(decode("\xc3", false).consumed, 0u);
    EXPECT_EQ(decode("k", false).consumed, 1u);
}

TEST(KeyDecoderWaitTest, AnEndlessParameterRunIsDropped) {
    DecodedKey key = decode("\x1b[" + std::string(100, '1'), false);
    EXPECT_GT(key.consumed, 0u);
    EXPECT_EQ(key.count, 0);
    EXPECT_TRUE(key.sequence_continues);
}

// Alt keys come as Esc and the key in one read, and arrive as the PC's
// extended codes: 0 and the scan code of the key held with Alt.
class AltKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(AltKeyTest, GivesThePcExtendedCode) { EXPECT_EQ(decode_all(GetParam().input), GetParam().codes); }

INSTANTIATE_TEST_SUITE_P(Keys, AltKeyTest, testing::Values(
    KeyCase{"Alt+Q, first of the top row", "\x1bq", ext(16)},
    KeyCase{"Alt+P, last of the top row", "\x1bp", ext(25)},
    KeyCase{"Alt+A", "\x1b" "a", ext(30)},
    KeyCase{"Alt+L", "\x1bl", ext(38)},
    KeyCase{"Alt+Z", "\x1bz", ext(44)},
    KeyCase{"Alt+M", "\x1bm", ext(50)},
    KeyCase{"Alt+N, which must not quit the main menu", "\x1bn", ext(49)},
    KeyCase{"Alt+Y", "\x1by", ext(21)},
    KeyCase{"Alt+Shift+N, the same key", "\x1bN", ext(49)},
    KeyCase{"Alt+1", "\x1b" "1", ext(120)},
    KeyCase{"Alt+0", "\x1b" "0", ext(129)},
    KeyCase{"Alt+minus and Alt+equals", "\x1b-\x1b=", {0, 130, 0, 131}},
    KeyCase{"Alt+Enter", "\x1b\r", ext(28)},
    KeyCase{"Alt+Backspace", "\x1b\x7f", ext(14)},
    KeyCase{"Alt+Tab", "\x1b\t", ext(165)},
    KeyCase{"Alt+[ alone: Esc [ and the pause", "\x1b[", ext(26)},
    KeyCase{"Alt+O alone: Esc O and the pause", "\x1bO", ext(24)},
    KeyCase{"Alt+Up as Esc before the sequence", "\x1b\x1b[A", ext(152)},
    KeyCase{"Alt+Up with the modifier parameter", "\x1b[1;3A", ext(152)},
    KeyCase{"Alt+Page Down with the modifier parameter", "\x1b[6;3~", ext(161)},
    KeyCase{"Alt+F1", "\x1b[1;3P", ext(104)},
    KeyCase{"Alt+F10 as Esc before the sequence", "\x1b\x1b[21~", ext(113)},
    KeyCase{"Ctrl+Alt+Left", "\x1b[1;7D", ext(155)},
    KeyCase{"Shift+Up is Up", "\x1b[1;2A", ext(72)},
    KeyCase{"Esc then a key with no Alt form gives the key", "\x1b!", {'!'}},
    KeyCase{"Esc then a blank gives the blank", "\x1b ", {' '}},
    KeyCase{"Esc then a control key gives the key", "\x1b\x13", {19}},
    KeyCase{"Esc then e acute gives the character", "\x1b\xc3\xa9", {130}},
    KeyCase{"Esc then a mouse report: dropped", "\x1b\x1b[<0;3;4M", {}}));

// What came in which read decides what Esc is: a person pressing Esc and
// then a key makes two reads, however quick; a terminal sends an Alt key or a
// key's sequence in one.
struct ReadsCase {
    const char* what;
    std::vector<std::string> reads;
    std::vector<int> codes;
};

std::ostream& operator<<(std::ostream& out, const ReadsCase& reads) { return out << reads.what; }

class EscReadsTest : public testing::TestWithParam<ReadsCase> {};

TEST_P(EscReadsTest, GivesTheConsoleCodes) { EXPECT_EQ(decode_reads(GetParam().reads), GetParam().codes); }

INSTANTIATE_TEST_SUITE_P(Reads, EscReadsTest, testing::Values(
    ReadsCase{"Esc Esc in two reads", {"\x1b", "\x1b"}, {27, 27}},
    ReadsCase{"Esc Esc in one read (queued while the program drew)", {"\x1b\x1b"}, {27, 27}},
    ReadsCase{"Esc held: four in one read", {"\x1b\x1b\x1b\x1b"}, {27, 27, 27, 27}},
    ReadsCase{"Esc held: two reads of two", {"\x1b\x1b", "\x1b\x1b"}, {27, 27, 27, 27}},
    ReadsCase{"Esc Esc [A in one read is Alt+Up", {"\x1b\x1b[A"}, ext(152)},
    ReadsCase{"Esc Esc [ then A: Alt+Up split within its sequence", {"\x1b\x1b[", "A"}, ext(152)},
    ReadsCase{"Esc Esc, then [A in the next read: Esc and Up", {"\x1b\x1b", "[A"}, {27, 0, 72}},
    ReadsCase{"Esc Esc x in one read: Esc and Alt+X", {"\x1b\x1bx"}, {27, 0, 45}},
    ReadsCase{"Esc then a letter in two reads", {"\x1b", "n"}, {27, 'n'}},
    ReadsCase{"Esc then a letter in one read is Alt+N", {"\x1bn"}, ext(49)},
    ReadsCase{"Esc then e acute in two reads", {"\x1b", "\xc3\xa9"}, {27, 130}},
    ReadsCase{"Esc then Ctrl-N in two reads", {"\x1b", "\x0e"}, {27, 14}},
    ReadsCase{"Esc then Enter in two reads", {"\x1b", "\r"}, {27, 13}},
    ReadsCase{"a letter and Esc in one read, a letter in the next", {"a\x1b", "b"}, {'a', 27, 'b'}},
    ReadsCase{"Up split after its Esc by a slow link", {"\x1b", "[A"}, ext(SCAN_UP)},
    ReadsCase{"Up split in three", {"\x1b", "[", "A"}, ext(SCAN_UP)},
    ReadsCase{"F1 split after its Esc", {"\x1b", "OP"}, ext(SCAN_F1)},
    ReadsCase{"Esc, then [ typed on its own", {"\x1b", "["}, {27, '['}},
    ReadsCase{"Esc, then O typed on its own", {"\x1b", "O"}, {27, 'O'}},
    ReadsCase{"Esc [ in one read is Alt+[", {"\x1b["}, ext(26)},
    ReadsCase{"Esc before a mouse report in one read: dropped whole", {"\x1b\x1b[<0;3;4M"}, {}},
    ReadsCase{"Esc, then a mouse report in the next read", {"\x1b", "\x1b[<0;3;4M"},
              {27, MOUSE_INPUT, static_cast<int>(MouseAction::LEFT_CLICK), 3, 4}}));

TEST(AltKeyTest, EscAloneWaitsForThePauseAndIsThenEsc) {
    EXPECT_EQ(decode("\x1b", false).consumed, 0u);
    DecodedKey key = decode("\x1b", true);
    ASSERT_EQ(key.count, 1);
    EXPECT_EQ(key.codes[0], KEY_ESC_CODE);
}

TEST(AltKeyTest, EscAtTheEndOfARead_IsDecidedByTheNextRead) {
    const std::string esc_then_letter = "\x1bn";
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(esc_then_letter.data());
    DecodedKey key = decode_terminal_key(TerminalInput{bytes, 2, 1, false, false});
    EXPECT_EQ(key.consumed, 1u);
    ASSERT_EQ(key.count, 1);
    EXPECT_EQ(key.codes[0], KEY_ESC_CODE);
}

TEST(AltKeyTest, TheEightBitMetaFormWhereTheTerminalIsNotUtf8) {
    KeyDecoding eight_bit{false};
    EXPECT_EQ(decode_all("\xee", eight_bit), ext(49));             // Alt+N as 'n' + 128
    EXPECT_EQ(decode_all("\xb1\x8d", eight_bit), (std::vector<int>{0, 120, 0, 28}));  // Alt+1, Alt+Enter
    EXPECT_EQ(decode_all("\xa1", eight_bit), std::vector<int>{});  // '!' + 128 has no Alt form
    EXPECT_EQ(decode_all("\xc3\xa9"), std::vector<int>{130});      // in UTF-8 the same bytes are a character
}

// Numbers in sequences are read without overflow: one too long for any key
// makes the sequence unknown, and it is dropped whole.
INSTANTIATE_TEST_SUITE_P(Numbers, KeyDecoderTest, testing::Values(
    KeyCase{"a number past every int", "\x1b[9999999999~x", {'x'}},
    KeyCase{"a number past every int in a modifier", "\x1b[1;99999999999999999999Ax", {'x'}},
    KeyCase{"the largest a window has", "\x1b[<0;65535;1M", {MOUSE_INPUT, 0, 65535, 1}},
    KeyCase{"one more", "\x1b[<0;65536;1Mx", {'x'}},
    KeyCase{"a long run of zeros is still five", "\x1b[0000000000000000005~", ext(73)},
    KeyCase{"too many parameters", "\x1b[1;1;1;1;1Ax", {'x'}},
    KeyCase{"in application mode", "\x1bO99999999999Px", {'x'}}));

int action(MouseAction what) { return static_cast<int>(what); }

// SGR mouse reports: ESC [ < button ; column ; row, M for a press, m for a release.
INSTANTIATE_TEST_SUITE_P(Mouse, KeyDecoderTest, testing::Values(
    KeyCase{"left press", "\x1b[<0;10;5M", {MOUSE_INPUT, action(MouseAction::LEFT_CLICK), 10, 5}},
    KeyCase{"left press in the corner", "\x1b[<0;80;25M", {MOUSE_INPUT, action(MouseAction::LEFT_CLICK), 80, 25}},
    KeyCase{"wheel up", "\x1b[<64;3;4M", {MOUSE_INPUT, action(MouseAction::WHEEL_UP), 3, 4}},
    KeyCase{"wheel down", "\x1b[<65;3;4M", {MOUSE_INPUT, action(MouseAction::WHEEL_DOWN), 3, 4}},
    KeyCase{"left release", "\x1b[<0;10;5m", {}},
    KeyCase{"middle press", "\x1b[<1;10;5M", {}},
    KeyCase{"right press", "\x1b[<2;10;5M", {}},
    KeyCase{"Shift+left: the terminal's own selection", "\x1b[<4;10;5M", {}},
    KeyCase{"Alt+left", "\x1b[<8;10;5M", {}},
    KeyCase{"Ctrl+left", "\x1b[<16;10;5M", {}},
    KeyCase{"drag with the left button", "\x1b[<32;10;5M", {}},
    KeyCase{"Shift+wheel", "\x1b[<68;3;4M", {}},
    KeyCase{"an extra button", "\x1b[<128;3;4M", {}},
    KeyCase{"too few numbers", "\x1b[<0;10M", {}},
    KeyCase{"column 0", "\x1b[<0;0;5M", {}},
    KeyCase{"report, key, report", "\x1b[<0;1;2Mq\x1b[<65;3;4M",
            {MOUSE_INPUT, action(MouseAction::LEFT_CLICK), 1, 2, 'q', MOUSE_INPUT, action(MouseAction::WHEEL_DOWN), 3, 4}}));

// A report split across reads, at every place: the part read so far waits for
// the rest (no pause between them), and the whole gives the same event.
TEST(MouseReportTest, ASplitReportWaitsForItsRest) {
    const std::string report = "\x1b[<0;42;17M";
    for (size_t cut = 1; cut < report.size(); ++cut) {
        EXPECT_EQ(decode(report.substr(0, cut), false).consumed, 0u) << "cut after " << cut;
        EXPECT_EQ(decode_reads({report.substr(0, cut), report.substr(cut)}),
                  (std::vector<int>{MOUSE_INPUT, static_cast<int>(MouseAction::LEFT_CLICK), 42, 17}))
            << "cut after " << cut;
        DecodedKey key = decode(report, false);
        EXPECT_EQ(key.consumed, report.size());
        ASSERT_EQ(key.count, 1);
        EXPECT_EQ(key.codes[0], MOUSE_INPUT);
        EXPECT_EQ(key.mouse.column, 42);
        EXPECT_EQ(key.mouse.row, 17);
        EXPECT_EQ(key.mouse.action, MouseAction::LEFT_CLICK);
    }
}

TEST(MouseReportTest, AReportCutOffByThePauseIsDroppedNotTyped) {
    const std::string part = "\x1b[<0;42";
    DecodedKey key = decode(part, true);
    EXPECT_EQ(key.consumed, part.size());
    EXPECT_EQ(key.count, 0);
}

// Whatever bytes come (a paste, a stuck key, line noise), each decoding step
// after the pause takes at least one byte and at most what is there, and
// gives only what the screens know: nothing, a code 1-255, 0 and a scan code,
// or a mouse report on a cell. The bytes are drawn from the pieces key
// sequences are made of, so that long numbers and broken sequences come often.
TEST(KeyDecoderNoiseTest, AnyBytesGiveKeysTheScreensKnow) {
    const std::vector<std::string> pieces = {"\x1b", "\x1b[", "\x1bO", "\x1b[<", "\x1b[[", "\x1b[M", "[", "O", "<",
                                             ";", "0", "1", "5", "64", "99999", "~", "M", "m", "A", "P", "Z", "q",
                                             "\x7f", "\r", "\x13", "\x80", "\xc3", "\xa9", "\xe2", "\xff"};
    std::mt19937 random(20261222);
    std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1), length(1, 30);
    for (int run = 0; run < 3000; ++run) {
        std::string input;
        for (size_t i = length(random); i > 0; --i) input += pieces[piece(random)];
        for (bool utf8 : {true, false}) {
            const unsigned char* bytes = reinterpret_cast<const unsigned char*>(input.data());
            for (size_t position = 0; position < input.size();) {
                size_t left = input.size() - position;
                DecodedKey key = decode_terminal_key(TerminalInput{bytes + position, left, left, true, false},
                                                     KeyDecoding{utf8});
                ASSERT_GE(key.consumed, 1u) << "run " << run;
                ASSERT_LE(key.consumed, input.size() - position) << "run " << run;
                if (key.count == 2) {
                    EXPECT_EQ(key.codes[0], EXTENDED_KEY);
                    EXPECT_TRUE(key.codes[1] >= 1 && key.codes[1] <= 255) << "run " << run;
                } else if (key.count == 1 && key.codes[0] == MOUSE_INPUT) {
                    EXPECT_GE(key.mouse.column, 1);
                    EXPECT_GE(key.mouse.row, 1);
                } else if (key.count == 1) {
                    EXPECT_TRUE(key.codes[0] >= 1 && key.codes[0] <= 255) << "run " << run;
                } else {
                    EXPECT_EQ(key.count, 0);
                }
                position += key.consumed;
            }
        }
    }
}

// An unknown or overlong sequence is dropped whole, its final byte included,
// wherever the reads split it: the key after it is the only one left.
TEST(DroppedSequenceTest, AnOverlongOrUnknownSequenceIsDroppedWholeAtEverySplit) {
    const std::vector<std::string> sequences = {
        "\x1b[" + std::string(40, '1') + "A",        // overlong, ending in a cursor key's letter
        "\x1b[" + std::string(33, ';') + "~",        // one parameter byte over
        "\x1b[" + std::string(120, '9') + "u",       // far over, in a key-number form
        "\x1bO" + std::string(50, '1') + "P",        // overlong in application mode
        "\x1b[99~", "\x1b[1;2;3;4;5A", "\x1b[?25h", "\x1b[>0;1c", "\x1b[12:3u",
    };
    for (const std::string& sequence : sequences) {
        const std::string input = sequence + "x";
        EXPECT_EQ(decode_all(input), std::vector<int>{'x'}) << sequence.size() << " bytes whole";
        for (size_t cut = 1; cut < input.size(); ++cut)
            EXPECT_EQ(decode_reads({input.substr(0, cut), input.substr(cut)}), std::vector<int>{'x'})
                << sequence.size() << " bytes cut after " << cut;
        std::vector<std::string> byte_by_byte;
        for (char c : input) byte_by_byte.emplace_back(1, c);
        EXPECT_EQ(decode_reads(byte_by_byte), std::vector<int>{'x'}) << sequence.size() << " bytes one at a time";
    }
}

TEST(DroppedSequenceTest, ALongSequenceBrokenOffByAnotherKeyLeavesThatKey) {
    EXPECT_EQ(decode_all("\x1b[" + std::string(40, '1') + "\rx"), (std::vector<int>{13, 'x'}));
    EXPECT_EQ(decode_all("\x1b[" + std::string(40, '1') + "\x1b[A"), ext(SCAN_UP));
}

// The keyboard enhancement protocol's forms: keys by number, ESC [ number ;
// modifiers u, and the terminal's answers to the question at start.
INSTANTIATE_TEST_SUITE_P(Enhanced, KeyDecoderTest, testing::Values(
    KeyCase{"Esc", "\x1b[27u", {KEY_ESC_CODE}},
    KeyCase{"Esc, Esc, Esc at once", "\x1b[27u\x1b[27u\x1b[27u", {27, 27, 27}},
    KeyCase{"Esc then a letter at once", "\x1b[27un", {27, 'n'}},
    KeyCase{"Alt+Esc", "\x1b[27;3u", ext(1)},
    KeyCase{"Alt+N", "\x1b[110;3u", ext(49)},
    KeyCase{"Alt+Y", "\x1b[121;3u", ext(21)},
    KeyCase{"Alt+Shift+N", "\x1b[110;4u", ext(49)},
    KeyCase{"Alt+1", "\x1b[49;3u", ext(120)},
    KeyCase{"Alt+Enter", "\x1b[13;3u", ext(28)},
    KeyCase{"Alt+Space has no Alt form", "\x1b[32;3u", {' '}},
    KeyCase{"Alt+N with Num Lock on", "\x1b[110;131u", ext(49)},
    KeyCase{"Ctrl+A", "\x1b[97;5u", {1}},
    KeyCase{"Ctrl+S, a key here", "\x1b[115;5u", {19}},
    KeyCase{"Ctrl+Alt+C raises nothing", "\x1b[99;7u", {3}},
    KeyCase{"Shift+A", "\x1b[97;2u", {'A'}},
    KeyCase{"Super+A has no PC form", "\x1b[97;9u", {}},
    KeyCase{"Enter, Tab and Backspace by number", "\x1b[13u\x1b[9u\x1b[127u", {13, 9, 8}},
    KeyCase{"e acute by number", "\x1b[233u", {130}},
    KeyCase{"a character the console lacks", "\x1b[8364u", {}},
    KeyCase{"keypad Enter", "\x1b[57414u", {13}},
    KeyCase{"keypad 1", "\x1b[57400u", {'1'}},
    KeyCase{"keypad Up, Num Lock off", "\x1b[57419u", ext(SCAN_UP)},
    KeyCase{"Alt+keypad Up", "\x1b[57419;3u", ext(152)},
    KeyCase{"a modifier key alone", "\x1b[57441u", {}},
    KeyCase{"cursor keys as before", "\x1b[A\x1b[1;3B\x1b[13~", {0, 72, 0, 160, 0, 61}},
    KeyCase{"xterm's modifyOtherKeys form of Alt+N", "\x1b[27;3;110~", ext(49)},
    KeyCase{"Ctrl-C stands for the interrupt", "\x1b[99;5u", {-SIGINT}},
    KeyCase{"Ctrl-\\ stands for quit", "\x1b[92;5u", {-SIGQUIT}},
    KeyCase{"Ctrl-Z stands for suspend", "\x1b[122;5u", {-SIGTSTP}},
    KeyCase{"Ctrl+Shift+C too", "\x1b[99;6u", {-SIGINT}},
    KeyCase{"the protocol's flags", "\x1b[?1u", {ANSWER_FLAGS}},
    KeyCase{"no flags pushed", "\x1b[?0u", {ANSWER_FLAGS}},
    KeyCase{"the device attributes", "\x1b[?62;22c", {ANSWER_ATTRIBUTES}},
    KeyCase{"answers among keys", "a\x1b[?1ub\x1b[?1;2cc", {'a', ANSWER_FLAGS, 'b', ANSWER_ATTRIBUTES, 'c'}},
    KeyCase{"secondary attributes, never asked for", "\x1b[>1;10;0c", {}}));

// The reads' ends move with the bytes when a terminal's answer is taken out
// from among keys, so an Esc typed before the answer stays the Esc key.
TEST(TerminalBytesTest, TakingAnAnswerOutKeepsWhereTheReadsEnded) {
    TerminalBytes input;
    const std::string first = "\x1b", second = "\x1b[?62c", third = "n";
    input.append(reinterpret_cast<const unsigned char*>(first.data()), first.size());
    input.append(reinterpret_cast<const unsigned char*>(second.data()), second.size());
    input.append(reinterpret_cast<const unsigned char*>(third.data()), third.size());
    input.remove(1, second.size());
    ASSERT_EQ(input.length(), 2u);
    EXPECT_EQ(input.input_at(0, false).arrived_together, 1u);
    std::vector<int> codes;
    for (DecodedKey key = input.take_key(false); key.consumed > 0; key = input.take_key(false)) append_key(codes, key);
    EXPECT_EQ(codes, (std::vector<int>{27, 'n'}));
}

// Whatever the bytes, a split between two reads anywhere but right after an
// Esc (which makes it an Esc pressed on its own) decodes as the whole does.
TEST(KeyDecoderNoiseTest, ASplitDecodesAsTheWhole) {
    const std::vector<std::string> pieces = {"\x1b", "\x1b[", "\x1bO", "\x1b[<", "[", "O", ";", "0", "1", "3", "5",
                                             "27", "64", "99999", "~", "M", "u", "A", "P", "?", "c", "q",
                                             "\x7f", "\r", "\xc3", "\xa9", std::string(35, '1')};
    std::mt19937 random(20261224);
    std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1), length(1, 12);
    for (int run = 0; run < 2000; ++run) {
        std::string input;
        for (size_t i = length(random); i > 0; --i) input += pieces[piece(random)];
        std::vector<int> whole = decode_all(input);
        for (size_t cut = 1; cut < input.size(); ++cut) {
            if (input[cut - 1] == '\x1b') continue;
            ASSERT_EQ(decode_reads({input.substr(0, cut), input.substr(cut)}), whole)
                << "run " << run << ", cut after " << cut;
        }
    }
}

}  // namespace
