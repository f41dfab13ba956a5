#include "platform/codepage.h"

#include "platform/console.h"

namespace {

// Glyphs of codes 0-31, 127 and 128-255; codes 32-126 are ASCII itself.
const char32_t LOW_GLYPHS[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr char32_t HOUSE_GLYPH = 0x2302;  // code 127
const char32_t HIGH_GLYPHS[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// ASCII look-alikes: accents dropped, lines as | - + =, blocks as #.
const char LOW_FALLBACK[] = " @@*****#o#mf!!*><|!PS_|^v><L-^v";
constexpr char HOUSE_FALLBACK = '^';
const char HIGH_FALLBACK[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><()/~o..vn2# ";
static_assert(sizeof(LOW_FALLBACK) == 32 + 1, "one fallback per code 0-31");
static_assert(sizeof(HIGH_FALLBACK) == 128 + 1, "one fallback per code 128-255");

// Three bytes are the longest form needed, since no table entry exceeds 0xFFFF. For example,
// 0x2551 becomes E2 95 91.
void append_utf8(std::string& text, char32_t code_point) {
    if (code_point < 0x80) {
        text += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        text += static_cast<char>(0xC0 | (code_point >> 6));
        text += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code_point >> 12));
        text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

}  // namespace

char32_t cp437_code_point(unsigned char code) {
    if (code < 32) return LOW_GLYPHS[code];
    if (code < 127) return code;
    if (code == 127) return HOUSE_GLYPH;
    return HIGH_GLYPHS[code - 128];
}

char cp437_ascii_fallback(unsigned char code) {
    if (code < 32) return LOW_FALLBACK[code];
    if (code < 127) return static_cast<char>(code);
    if (code == 127) return HOUSE_FALLBACK;
    return HIGH_FALLBACK[code - 128];
}

// The inverse of the upper table: 0x00E9 sits at index 2, so it gives 130. Glyphs found only in
// the low table, such as 0x263A, give -1.
int cp437_code_for(char32_t code_point) {
    for (int code = 128; code < 256; ++code)
        if (HIGH_GLYPHS[code - 128] == code_point) return code;
    return -1;
}

void append_terminal_glyph(std::string& text, unsigned char code, bool utf8) {
    if (utf8)
        append_utf8(text, cp437_code_point(code));
    else
        text += cp437_ascii_fallback(code);
}

std::string console_text_for_terminal(const std::string& codes, bool utf8) {
    std::string text;
    for (char byte : codes) append_terminal_glyph(text, static_cast<unsigned char>(byte), utf8);
    return text;
}

namespace {
// Codes 0 and 255 count as blanks because their glyphs are a space and a no-break space. The
// conversion to unsigned matters where char is signed: byte 255 would otherwise compare as -1.
bool shows_blank(char byte) {
    unsigned char code = static_cast<unsigned char>(byte);
    return code == ' ' || code == 0 || code == 255;
}
}  // namespace

std::string last_screen_text(bool utf8) {
    std::string rows[SCREEN_ROWS];
    int first = 0, last = 0;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        std::string& text = rows[row - 1];
        text = screen_row_text(row);
        while (!text.empty() && shows_blank(text.back())) text.pop_back();
        if (text.empty()) continue;
        // Rows count from 1, so 0 still means that no row with text has been found.
        if (first == 0) first = row;
        last = row;
    }
    std::string lines;
    // Blank rows between the first and last are kept as empty lines: text on rows 3 and 5 gives
    // three lines.
    for (int row = first; first != 0 && row <= last; ++row)
        lines += console_text_for_terminal(rows[row - 1], utf8) + "\n";
    return lines;
}
