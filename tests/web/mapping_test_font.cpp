// The page's font: PSF console fonts read with their Unicode tables, and the
// glyph each console code gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/psf_font.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Every row of glyph g is the byte g, so a glyph shows where it came from.
void add_glyph_rows(Bytes& font, int count, int height) {
    for (int glyph = 0; glyph < count; ++glyph)
        for (int row = 0; row < height; ++row) font.push_back(static_cast<unsigned char>(glyph));
}

void add16(Bytes& bytes, uint16_t value) {
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}

void add32(Bytes& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A PSF 1 font of 256 8x16 glyphs whose glyph g stands for the code points
// `points[g]` (none for glyphs not named), with a combining sequence after
// the glyph of 'e' that must not count as a code point of its own.
Bytes psf1_font(const std::vector<std::pair<int, std::vector<uint16_t>>>& points) {
    Bytes font = {0x36, 0x04, 0x02, 16};
    add_glyph_rows(font, 256, 16);
    for (int glyph = 0; glyph < 256; ++glyph) {
        for (const auto& entry : points)
            if (entry.first == glyph)
                for (uint16_t point : entry.second) add16(font, point);
        if (glyph == 'e') {
            add16(font, 0xFFFE);
            add16(font, 'x');
            add16(font, 0x0301);
        }
        add16(font, 0xFFFF);
    }
    return font;
}

// A PSF 2 font of 4 8x16 glyphs; glyph g stands for the UTF-8 texts of `points[g]`.
Bytes psf2_font(const std::vector<std::string>& points) {
    Bytes font = {0x72, 0xB5, 0x4A, 0x86};
    add32(font, 0);         // version
    add32(font, 32);        // header size
    add32(font, 1);         // has a Unicode table
    add32(font, 4);         // glyphs
    add32(font, 16);        // bytes per glyph
    add32(font, 16);        // height
    add32(font, 8);         // width
    add_glyph_rows(font, 4, 16);
    for (int glyph = 0; glyph < 4; ++glyph) {
        if (glyph < static_cast<int>(points.size())) font.insert(font.end(), points[glyph].begin(), points[glyph].end());
        font.push_back(0xFF);
    }
    return font;
}

PsfFont read(const Bytes& bytes) {
    PsfFont font;
    std::string error;
    EXPECT_TRUE(read_psf_font(bytes, font, error)) << error;
    return font;
}

int glyph_shown_for(const std::vector<unsigned char>& table, int code) {
    return table[static_cast<size_t>(code) * WEB_GLYPH_HEIGHT];
}

TEST(WebFontTest, APsf1FontWithItsUnicodeTable) {
    PsfFont font = read(psf1_font({{'A', {'A'}}, {'e', {'e'}}, {1, {0x263A, 0x263B}}}));
    EXPECT_EQ(font.width, 8);
    EXPECT_EQ(font.height, 16);
    EXPECT_EQ(font.glyph_of_point.at('A'), 'A');
    EXPECT_EQ(font.glyph_of_point.at(0x263B), 1);
    EXPECT_EQ(font.glyph_of_point.count('x'), 0u);  // only in a sequence
    EXPECT_EQ(font.glyph_of_point.count(0x0301), 0u);
}

TEST(WebFontTest, APsf2FontWithItsUnicodeTable) {
    PsfFont font = read(psf2_font({"a", "\xe2\x95\x94", "\xc3\xa9\xfe" "e\xcc\x81"}));
    EXPECT_EQ(font.glyph_of_point.at('a'), 0);
    EXPECT_EQ(font.glyph_of_point.at(0x2554), 1);
    EXPECT_EQ(font.glyph_of_point.at(0xE9), 2);
    EXPECT_EQ(font.glyph_of_point.count('e'), 0u);  // only in a sequence
}

TEST(WebFontTest, WhatIsNoUsableFontIsRefused) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* error;
    };
    Bytes no_table = psf1_font({});
    no_table[2] = 0x00;
    Bytes cut_short = psf1_font({});
    cut_short.resize(4 + 256 * 16 + 10);
    Bytes psf2_cut = psf2_font({"a"});
    psf2_cut.resize(40);
    const Case cases[] = {
        {"not a font", {'h', 'e', 'l', 'l', 'o'}, "not a PSF font"},
        {"empty", {}, "not a PSF font"},
        {"a font without a Unicode table", no_table, "no Unicode table"},
        {"a table cut short", cut_short, "damaged Unicode table"},
        {"glyphs cut short", Bytes{0x36, 0x04, 0x02, 16, 0, 0}, "cut short"},
        {"a PSF 2 font cut short", psf2_cut, "cut short"},
    };
    for (const Case& c : cases) {
        PsfFont font;
        std::string error;
        EXPECT_FALSE(read_psf_font(c.bytes, font, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(WebFontTest, EachCodeTakesTheGlyphOfItsCodePage437CodePointFromTheFirstFontThatHasIt) {
    std::vector<PsfFont> fonts = {
        read(psf1_font({{'A', {'A'}}, {' ', {' '}}, {3, {0x263A}}, {200, {0x2554}}, {201, {0x25B6}}})),
        read(psf2_font({"A", "\xe2\x99\xa5", "\xe2\x95\x94"})),  // A, the heart, the double corner again
    };
    std::vector<unsigned char> table;
    std::vector<int> missing = console_glyph_table(fonts, table);
    ASSERT_EQ(table.size(), static_cast<size_t>(WEB_FONT_BYTES));
    EXPECT_EQ(glyph_shown_for(table, 'A'), 'A');   // the first font's, not the second's glyph 0
    EXPECT_EQ(glyph_shown_for(table, 0), ' ');     // code 0 shows as a blank
    EXPECT_EQ(glyph_shown_for(table, 1), 3);       // the smiling face
    EXPECT_EQ(glyph_shown_for(table, 3), 1);       // the heart, from the second font
    EXPECT_EQ(glyph_shown_for(table, 0xC9), 200);  // the double corner
    EXPECT_EQ(glyph_shown_for(table, 16), 201);    // the pointer, as the triangle
    for (int code : {int{'A'}, 0, 1, 3, 0xC9, 16, int{' '}})
        EXPECT_EQ(std::count(missing.begin(), missing.end(), code), 0) << "code " << code;
    EXPECT_EQ(std::count(missing.begin(), missing.end(), 'B'), 1);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), 17), 1);  // the left pointer: no triangle either
    EXPECT_EQ(glyph_shown_for(table, 'B'), 0);
}

TEST(WebFontTest, FontsOfAnotherSizeAreLeftOut) {
    Bytes small = psf1_font({{'A', {'A'}}});
    small[3] = 14;
    small.resize(4 + 256 * 14);
    for (int glyph = 0; glyph < 256; ++glyph) {
        if (glyph == 'A') add16(small, 'A');
        add16(small, 0xFFFF);
    }
    std::vector<unsigned char> table;
    std::vector<int> missing = console_glyph_table({read(small)}, table);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), 'A'), 1);
}

}  // namespace
