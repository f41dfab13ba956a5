// Text between the program's UTF-8 and the UTF-16 of the Windows calls, and
// outside text in messages, which the console shows as characters.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/environment.h"
#include "platform/shown_safely.h"
#include "platform/windows/utf16.h"

namespace {

struct Conversion {
    const char* what;
    std::string utf8;
    std::wstring utf16;
};

void PrintTo(const Conversion& conversion, std::ostream* out) { *out << conversion.what; }

class Utf16ConversionTest : public testing::TestWithParam<Conversion> {};

}  // namespace

TEST_P(Utf16ConversionTest, GoesBothWaysUnchanged) {
    EXPECT_EQ(wide(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(narrow(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16ConversionTest, testing::Values(
    Conversion{"nothing", "", L""},
    Conversion{"ASCII with a path", "C:\\squads\\SQUAD0.SQM", L"C:\\squads\\SQUAD0.SQM"},
    Conversion{"Cyrillic", "\xD1\x8D\xD1\x81\xD0\xBA\xD0\xB0\xD0\xB4\xD1\x80\xD0\xB8\xD0\xBB\xD1\x8C\xD1\x8F",
               L"\x044D\x0441\x043A\x0430\x0434\x0440\x0438\x043B\x044C\x044F"},
    Conversion{"Greek and CJK", "\xCE\xA9 \xE4\xB8\xAD", L"\x03A9 \x4E2D"},
    Conversion{"beyond the first plane: a surrogate pair", "\xF0\x9F\x9B\xA9", L"\xD83D\xDEE9"},
    Conversion{"a NUL inside", std::string("a\0b", 3), std::wstring(L"a\0b", 3)}));

TEST(Utf16ConversionTest, MalformedTextBecomesTheReplacementCharacter) {
    EXPECT_EQ(wide("a\xFF" "b"), L"a\xFFFD" L"b");
    EXPECT_EQ(wide("\xD1"), L"\xFFFD");                        // a character cut short
    EXPECT_EQ(narrow(std::wstring(L"x\xD800y")), "x\xEF\xBF\xBDy");  // a lone surrogate
}

TEST(EnvironmentTest, AValueInAnyScriptIsReadAsUtf8) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"VORDALIN_TEST_VALUE", L"|\x043F\x0435\x0447\x0430\x0442\x044C > \x0444.txt"));
    EXPECT_EQ(environment_value("VORDALIN_TEST_VALUE"),
              "|\xD0\xBF\xD0\xB5\xD1\x87\xD0\xB0\xD1\x82\xD1\x8C > \xD1\x84.txt");
    ASSERT_TRUE(SetEnvironmentVariableW(L"VORDALIN_TEST_VALUE", nullptr));
    EXPECT_EQ(environment_value("VORDALIN_TEST_VALUE"), "");
}

// The console is written in UTF-16, so a name in any script is shown as it
// is; what could still act on the line is written out byte by byte.
TEST(ShownSafelyOnWindowsTest, PrintableCharactersStayAndControlsAreWrittenOut) {
    EXPECT_TRUE(messages_show_unicode());
    EXPECT_EQ(shown_safely("\xD1\x8D\xD1\x81\xD0\xBA"), "\xD1\x8D\xD1\x81\xD0\xBA");
    EXPECT_EQ(shown_safely("caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x9B\xA9"), "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x9B\xA9");
    EXPECT_EQ(shown_safely("\x1B[2J\\"), "\\x1B[2J\\x5C");
    EXPECT_EQ(shown_safely("\xC2\x9B" "2J"), "\\xC2\\x9B2J");                      // C1 CSI
    EXPECT_EQ(shown_safely("a\xE2\x80\xAE" "b"), "a\\xE2\\x80\\xAEb");             // right-to-left override
    EXPECT_EQ(shown_safely("\xC0\xAF"), "\\xC0\\xAF");                             // overlong '/'
    EXPECT_EQ(shown_safely("\xED\xA0\x80"), "\\xED\\xA0\\x80");                    // a surrogate
    EXPECT_EQ(shown_safely("\xD1"), "\\xD1");                                      // cut short at the end
    EXPECT_EQ(shown_safely("\xFF\x9B"), "\\xFF\\x9B");
}
