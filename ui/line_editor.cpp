#include "ui/line_editor.h"

#include <cstring>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

constexpr int TEMPLATE_WIDTH = 44;
const char BLANK_TEMPLATE[TEMPLATE_WIDTH + 1] = "                                            ";

// The field's first `linelength` bytes become blanks (only the first 44; the
// rest up to `linelength` become NUL), and byte `linelength` ends the text.
void fill_from_template(char* str, int linelength) {
    for (int i = 0; i < linelength; ++i) str[i] = i < TEMPLATE_WIDTH ? BLANK_TEMPLATE[i] : '\0';
    str[linelength] = '\0';
}

// Printable characters and the code page's letters (128-255); not the control
// codes, DEL among them.
bool is_character(int code) { return code >= ' ' && code != 127; }

void redisplay(const char* str, int loc, int x, int y, int linelength) {
    move_cursor(x, y);
    if (loc >= linelength) {
        console_write(std::string(str + loc - linelength, static_cast<size_t>(linelength)));
    } else {
        std::string shown(str, static_cast<size_t>(loc));
        shown.resize(static_cast<size_t>(linelength), ' ');
        console_write(shown);
    }
    // The column after the field is kept blank and the cursor rests there.
    console_write(" ");
    move_cursor(x + linelength, y);
}

}  // namespace

char* get_a_string(char* str, int maxlen, int x, int y, int linelength) {
    int loc = 0;
    fill_from_template(str, linelength);
    move_cursor(x, y);
    console_write(str);
    int p = 0;
    while (p != KEY_ENTER_CODE) {
        p = read_key();
        if (p == KEY_ESC_CODE) {
            str[0] = '\0';
            return nullptr;
        }
        if (p == EXTENDED_KEY) read_key();  // the key's scan code: no character
        if (is_character(p) && loc < maxlen) {
            str[loc] = static_cast<char>(p);
            str[loc + 1] = '\0';
            ++loc;
        }
        if (p == KEY_BACKSPACE_CODE && loc > 0) {
            --loc;
            str[loc] = '\0';
        }
        redisplay(str, loc, x, y, linelength);
    }
    return str;
}
