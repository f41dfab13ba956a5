// The DOS character set (code page 437) on the terminal, and its plain ASCII fallback.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/console.h"
#include "platform/codepage.h"

namespace {

// Blanks count as printable here: U+0020 and U+00A0 both pass, which codes 0 and 255 need.
// Surrogates fail because they are halves of UTF-16 pairs, not characters.
bool printable_code_point(char32_t code_point) {
    bool c0_or_delete_or_c1 = code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
    bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
    return !c0_or_delete_or_c1 && !surrogate && code_point <= 0x10FFFF;
}

TEST(CodePageTest, EveryCodeShowsAsAPrintableCharacter) {
    std::set<char32_t> glyphs;
    for (int code = 0; code < 256; ++code) {
        char32_t glyph = cp437_code_point(static_cast<unsigned char>(code));
        EXPECT_TRUE(printable_code_point(glyph)) << "code " << code << " shows as U+" << std::hex << glyph;
        // Code 0 shows as a space, the glyph code 32 already has, so it stays out of the set. 255
        // insertions leaving 255 entries then prove that no two codes share a glyph.
        if (code != 0) glyphs.insert(glyph);
    }
    EXPECT_EQ(glyphs.size(), 255u) << "codes 1-255 have distinct glyphs";
    EXPECT_EQ(cp437_code_point(0), U' ');
}

TEST(CodePageTest, AsciiShowsAsItself) {
    // Stops at 126 because code 127 has a glyph of its own, the house, where ASCII has delete.
    for (int code = 32; code < 127; ++code) {
        EXPECT_EQ(cp437_code_point(static_cast<unsigned char>(code)), static_cast<char32_t>(code));
        EXPECT_EQ(cp437_ascii_fallback(static_cast<unsigned char>(code)), static_cast<char>(code));
    }
}

TEST(CodePageTest, KnownGlyphsOfTheIbmCharacterSet) {
    EXPECT_EQ(cp437_code_point(1), U'\u263A');    // smiling face
    EXPECT_EQ(cp437_code_point(27), U'\u2190');   // left arrow, not Esc
    EXPECT_EQ(cp437_code_point(127), U'\u2302');  // house
    EXPECT_EQ(cp437_code_point(130), U'\u00E9');  // e acute
    EXPECT_EQ(cp437_code_point(176), U'\u2591');  // light shade
    EXPECT_EQ(cp437_code_point(205), U'\u2550');  // double horizontal line
    EXPECT_EQ(cp437_code_point(219), U'\u2588');  // full block
    EXPECT_EQ(cp437_code_point(225), U'\u00DF');  // sharp s
    EXPECT_EQ(cp437_code_point(255), U'\u00A0');  // no-break space
}

TEST(CodePageTest, TypedCharactersFindTheirCodeFrom128Up) {
    // The round trip relies on the glyphs being distinct: 225 gives U+00DF, which must lead back
    // to 225.
    for (int code = 128; code < 256; ++code)
        EXPECT_EQ(cp437_code_for(cp437_code_point(static_cast<unsigned char>(code))), code);
    EXPECT_EQ(cp437_code_for(U'\u20AC'), -1);  // euro sign
    EXPECT_EQ(cp437_code_for(U'A'), -1);       // ASCII arrives as itself
    EXPECT_EQ(cp437_code_for(U'\u263A'), -1);  // code 1's glyph is no key
}

TEST(CodePageTest, TheFallbackIsPrintableAscii) {
    for (int code = 0; code < 256; ++code) {
        char shown = cp437_ascii_fallback(static_cast<unsigned char>(code));
        // Where char is signed, a byte from 128 up is negative and fails here; where it is
        // unsigned, it fails the upper bound instead.
        EXPECT_GE(shown, 32) << "code " << code;
        EXPECT_LE(shown, 126) << "code " << code;
    }
    EXPECT_EQ(cp437_ascii_fallback(130), 'e');
    EXPECT_EQ(cp437_ascii_fallback(205), '=');
}

TEST(CodePageTest, BytesOfAFileNeverReachTheTerminalAsAControlSequence) {
    // Holds a clear-screen sequence, a window title ended by BEL, and 0x9B, the one-byte form of
    // Esc [. The literal is split after \x9b because a hex escape would otherwise take the
    // following 1 as another digit.
    std::string name = "\x1b[2J\x1b]0;x\x07\x9b" "1m\r\n";
    for (bool utf8 : {true, false}) {
        std::string shown = console_text_for_terminal(name, utf8);
        for (char byte : shown) {
            unsigned char value = static_cast<unsigned char>(byte);
            // Line ends get no exemption, so the trailing CR and LF must be replaced too. Bytes of
            // multi-byte UTF-8 characters are all 128 or more and pass.
            EXPECT_TRUE(value >= 32 && value != 127) << "byte " << int(value) << (utf8 ? " in UTF-8" : " in ASCII");
        }
    }
    EXPECT_EQ(console_text_for_terminal("\x82t\xe9", true), "\xc3\xa9t\xce\x98");
    EXPECT_EQ(console_text_for_terminal("\x82t\xe9", false), "etT");
}

}  // namespace

namespace {

class LastScreenTest : public testing::Test {
protected:
    // The console is shared state behind free functions, so text written by one test would
    // otherwise show in the next.
    void SetUp() override { reset_console(); }
};

TEST_F(LastScreenTest, TheFailureMessageStaysReadableWithoutTheBlankRowsAround) {
    console_write("\n\n\nSOME OF YOUR MiG-29 SQUAD FILES ARE MISSING or\n\r");
    console_write("you have not created any squadrons yet!\n\n\r");
    // The three rows above the text and the blank rows below it vanish, while each row kept ends
    // in one line feed.
    EXPECT_EQ(last_screen_text(true),
              "SOME OF YOUR MiG-29 SQUAD FILES ARE MISSING or\n"
              "you have not created any squadrons yet!\n");
}

TEST_F(LastScreenTest, BlankRowsBetweenTextStayAndCodesShowAsTheirGlyphs) {
    // Column comes first and both count from 1: column 3 gives the two leading blanks. Row 5
    // follows row 2 after two empty rows, hence three line feeds in a row.
    move_cursor(3, 2);
    console_write("FR\x82RE");
    move_cursor(1, 5);
    console_write("\xcd\xcd");
    EXPECT_EQ(last_screen_text(true), "  FR\xc3\xa9RE\n\n\n\xe2\x95\x90\xe2\x95\x90\n");
    EXPECT_EQ(last_screen_text(false), "  FReRE\n\n\n==\n");
}

TEST_F(LastScreenTest, ABlankScreenLeavesNothing) {
    // A coloured background alone does not make a row count as text.
    set_background(4);
    clear_screen();
    EXPECT_EQ(last_screen_text(true), "");
}

}  // namespace
