/*
 * Blanks control characters one for one, so a string keeps its length.
 */
#include "platform/printed_text.h"

namespace {

bool is_control_character(unsigned char byte) { return byte < ' ' || byte == 127; }

}  // namespace

std::string printed_text(const std::string& text) {
    std::string printed = text;
    for (char& c : printed)
        if (is_control_character(static_cast<unsigned char>(c))) c = ' ';
    return printed;
}

std::string printed_text(const char* text, std::size_t size) {
    // Testing size first keeps a field without a NUL from being overread.
    std::size_t length = 0;
    while (length < size && text[length] != '\0') ++length;
    return printed_text(std::string(text, length));
}
