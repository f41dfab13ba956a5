/*
 * Reads a decimal number typed on screen: type_number collects the text with the line editor, and
 * read_typed_number converts it.
 */
#include "ui/typed_number.h"

#include "ui/line_editor.h"

namespace {

// The buffer size the line editor asks for; maxlen and linelength must stay below it to leave room
// for the ending NUL.
constexpr int STRING_SIZE = 80;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool read_typed_number(const char* text, uint32_t& value) {
    while (is_blank(*text)) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // Enter alone yields only blanks, so it ends here with value unchanged.
    if (!is_digit(*text)) return false;
    // Unsigned arithmetic wraps, so the low 32 bits come out right at any length.
    uint32_t magnitude = 0;
    for (; is_digit(*text); ++text) magnitude = magnitude * 10u + static_cast<uint32_t>(*text - '0');
    // "-1" gives 4294967295, and "4294967297" wraps to 1.
    value = negative ? 0u - magnitude : magnitude;
    return true;
}

bool type_number(int maxlen, int column, int row, int linelength, uint32_t& value) {
    char string[STRING_SIZE];
    if (get_a_string(string, maxlen, column, row, linelength) == nullptr) return false;
    return read_typed_number(string, value);
}
