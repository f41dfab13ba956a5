/*
 * Checks both forms of printed_text: the string form must turn a control byte into one blank and
 * keep other bytes, and the buffer form must also stop at a NUL or at the given size.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/printed_text.h"

namespace {

TEST(PrintedText, ControlCharactersBecomeBlanksAndEveryOtherByteStays) {
    // Byte 127 counts as a control too, while 128 to 255 must come back unchanged.
    for (int byte = 1; byte < 256; ++byte) {
        std::string text = "A" + std::string(1, static_cast<char>(byte)) + "B";
        bool control = byte < 32 || byte == 127;
        std::string expected = control ? "A B" : text;
        EXPECT_EQ(printed_text(text), expected) << "byte " << byte;
    }
}

TEST(PrintedText, ATextInABufferEndsAtItsNulOrAtTheBuffersEnd) {
    struct Case {
        const char* what;
        const char* buffer;
        std::size_t size;
        std::string expected;
    };
    const Case cases[] = {
        {"ends at the NUL", "AB\0CD", 5, "AB"},
        {"no NUL within the size", "ABCDE", 3, "ABC"},
        {"empty", "\0X", 2, ""},
        {"size 0", "AB", 0, ""},
        {"control characters within", "\x1b\n\f", 3, "   "},
    };
    for (const Case& c : cases) EXPECT_EQ(printed_text(c.buffer, c.size), c.expected) << c.what;
}

}  // namespace
