#include "platform/shown_safely.h"

#include <cstdio>

std::string shown_safely(const char* text) {
    std::string shown;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != '\0'; ++c) {
        if (*c >= ' ' && *c < 0x7F && *c != '\\') {
            shown += static_cast<char>(*c);
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", *c);
        shown += escaped;
    }
    return shown;
}
