#include "platform/formatted_text.h"

#include <cstdio>

// Most texts (a field, a row) fit a small buffer and are formatted once; a
// longer one is measured there and formatted again at its size. The
// arguments may be read twice, so the first pass works on a copy of them.
std::string formatted_text(const char* format, va_list arguments) {
    char small[256];
    va_list first;
    va_copy(first, arguments);
    int length = std::vsnprintf(small, sizeof small, format, first);
    va_end(first);
    if (length <= 0) return std::string();
    if (static_cast<size_t>(length) < sizeof small) return std::string(small, static_cast<size_t>(length));
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(&text[0], text.size() + 1, format, arguments);
    return text;
}
