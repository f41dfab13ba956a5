// Console fonts in the PC screen font format (PSF 1 and 2, with their
// Unicode tables), and the glyph table the page draws the console with: one
// 8x16 glyph for each console code 0-255, the glyph of the code point that
// code page 437 gives the code. Pure, so the choice of glyphs is tested on
// every system; tools/make_web_font builds the page's font with it.
#pragma once

#include <map>
#include <string>
#include <vector>

constexpr int WEB_GLYPH_WIDTH = 8;
constexpr int WEB_GLYPH_HEIGHT = 16;
constexpr int WEB_GLYPH_COUNT = 256;
// One byte per row of a glyph, the leftmost pixel in the high bit.
constexpr int WEB_FONT_BYTES = WEB_GLYPH_COUNT * WEB_GLYPH_HEIGHT;

struct PsfFont {
    int width = 0;
    int height = 0;
    int bytes_per_glyph = 0;
    std::vector<unsigned char> glyphs;       // every glyph's rows, glyph after glyph
    std::map<char32_t, int> glyph_of_point;  // the Unicode table: code point to glyph number
};

// Reads a whole (uncompressed) font file; false with `error` for a file that
// is not a PSF font, is cut short, or has no Unicode table.
bool read_psf_font(const std::vector<unsigned char>& bytes, PsfFont& font, std::string& error);

// Fills `table` (WEB_FONT_BYTES) with the glyph of every console code, each
// from the first of `fonts` (8x16 ones) that has its code point, or else a
// look-alike's (the right- and left-pointing triangles of codes 16 and 17,
// which many console fonts draw only as their wider forms). Returns the codes
// no font has a glyph for; their glyphs stay blank.
std::vector<int> console_glyph_table(const std::vector<PsfFont>& fonts, std::vector<unsigned char>& table);
