#include "platform/formatted_text.h"

#include <cstdio>
#include <vector>

// Measures first, then formats into a buffer of that size; the arguments are
// read twice, so the measuring pass works on a copy of them.
std::string formatted_text(const char* format, va_list arguments) {
    va_list measuring;
    va_copy(measuring, arguments);
    int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0) return std::string();
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    return std::string(text.data(), static_cast<size_t>(length));
}
