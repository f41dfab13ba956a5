/*
 * Rewrites text byte by byte, so that control and non-ASCII bytes come out as printable ASCII.
 */
#include "platform/curses/visible_text.h"

#include <cstdio>

std::string visible_text(const std::string& text) {
    std::string shown;
    for (char ch : text) {
        unsigned char byte = static_cast<unsigned char>(ch);
        if (byte < 32 || byte == 127) {
            shown += '^';
            // Flipping bit 6 turns Esc, 27, into 91, '[', and Delete, 127, into 63, '?'.
            shown += static_cast<char>(byte ^ 0x40);
        } else if (byte > 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown += hex;
        } else {
            shown += ch;
        }
    }
    return shown;
}
