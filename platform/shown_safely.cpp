#include "platform/shown_safely.h"

#include <cstdio>

namespace {

bool printable_ascii(unsigned char c) { return c >= ' ' && c < 0x7F && c != '\\'; }

// Characters that act on the line rather than show: the C1 controls, the
// line and paragraph separators, the marks, embeddings and isolates that
// change the direction of the text around them, and the other invisible
// format characters.
bool is_control_character(char32_t c) {
    return c < 0xA0 || c == 0xAD || c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// The length of the well-formed UTF-8 sequence of a printable character at
// `c`, or 0.
int printable_character_length(const unsigned char* c) {
    int length = c[0] >= 0xF0 ? 4 : c[0] >= 0xE0 ? 3 : c[0] >= 0xC0 ? 2 : 0;
    if (length == 0 || c[0] > 0xF4) return 0;
    char32_t code = c[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((c[i] & 0xC0) != 0x80) return 0;  // also stops at the terminating NUL
        code = (code << 6) | (c[i] & 0x3F);
    }
    static const char32_t SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
    bool well_formed = code >= SHORTEST[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return well_formed && !is_control_character(code) ? length : 0;
}

}  // namespace

std::string shown_safely(const char* text) {
    bool unicode = messages_show_unicode();
    std::string shown;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != '\0'; ++c) {
        if (printable_ascii(*c)) {
            shown += static_cast<char>(*c);
            continue;
        }
        int length = unicode ? printable_character_length(c) : 0;
        if (length > 0) {
            shown.append(reinterpret_cast<const char*>(c), static_cast<size_t>(length));
            c += length - 1;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", *c);
        shown += escaped;
    }
    return shown;
}
