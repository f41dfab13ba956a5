/*
 * Parses PSF 1 and PSF 2 font files and picks from them the bitmap of each console code.
 * read_psf_font chooses the reader by the leading magic bytes; that reader takes the header
 * fields, then the glyph block, then the Unicode table behind it, which fills glyph_of_point.
 * console_glyph_table later looks code points up in that map, font by font in the caller's order,
 * and copies the rows out. A font must therefore be read successfully before it is handed to
 * console_glyph_table.
 */
#include "platform/web/psf_font.h"

#include <cstdint>

#include "platform/codepage.h"

namespace {

constexpr unsigned char PSF1_MAGIC[] = {0x36, 0x04};
constexpr unsigned char PSF2_MAGIC[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr int PSF1_HEADER_SIZE = 4;
constexpr int PSF1_MODE_512 = 0x01;
// Covers two mode bits; either one set counts as having a table.
constexpr int PSF1_MODE_HAS_TABLE = 0x06;
constexpr uint16_t PSF1_SEPARATOR = 0xFFFF;
constexpr uint16_t PSF1_SEQUENCE_START = 0xFFFE;
constexpr uint32_t PSF2_HAS_TABLE = 0x01;
constexpr unsigned char PSF2_SEPARATOR = 0xFF;
constexpr unsigned char PSF2_SEQUENCE_START = 0xFE;

// Code points that many console fonts lack, and the nearest one they have.
struct LookAlike {
    char32_t wanted;
    char32_t instead;
};
const LookAlike LOOK_ALIKES[] = {
    {0x25BA, 0x25B6},  // black right-pointing pointer: triangle
    {0x25C4, 0x25C0},  // black left-pointing pointer: triangle
};

// Builds the value from the last byte down to the first, so bytes 0x10, 0x20 give 0x2010. There is
// no bounds check here: callers make sure that at + size lies within the file.
uint32_t little_endian(const std::vector<unsigned char>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    return value;
}

bool starts_with(const std::vector<unsigned char>& bytes, const unsigned char* magic, size_t size) {
    if (bytes.size() < size) return false;
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != magic[i]) return false;
    return true;
}

// Needs font.bytes_per_glyph set beforehand, since the size of the block is worked out from it. A
// zero glyph size or a block running past the end of the file is refused before anything is
// copied.
bool take_glyphs(const std::vector<unsigned char>& bytes, size_t start, size_t count, PsfFont& font) {
    size_t size = count * static_cast<size_t>(font.bytes_per_glyph);
    if (font.bytes_per_glyph <= 0 || start + size > bytes.size()) return false;
    font.glyphs.assign(bytes.begin() + static_cast<long>(start), bytes.begin() + static_cast<long>(start + size));
    return true;
}

// A glyph's entry: its single code points, then (after the sequence mark)
// sequences of combining characters, which only the code points before
// them name here.
void add_point(PsfFont& font, char32_t point, int glyph) { font.glyph_of_point.emplace(point, glyph); }

// Entries have no length or glyph number: the n-th separator ends the entry of glyph n, so the
// table must be walked in order from its start. Running out of bytes before the last glyph's
// separator makes the table damaged.
bool read_psf1_table(const std::vector<unsigned char>& bytes, size_t at, int count, PsfFont& font) {
    for (int glyph = 0; glyph < count; ++glyph) {
        bool in_sequence = false;
        for (;;) {
            if (at + 2 > bytes.size()) return false;
            auto entry = static_cast<uint16_t>(little_endian(bytes, at, 2));
            at += 2;
            if (entry == PSF1_SEPARATOR) break;
            // Once a sequence starts, the rest of this glyph's entry is skipped. Mapping those
            // code points singly would give a base letter the glyph of its accented form.
            if (entry == PSF1_SEQUENCE_START) in_sequence = true;
            else if (!in_sequence) add_point(font, entry, glyph);
        }
    }
    return true;
}

// One UTF-8 character at `at`, or false when the table is damaged.
bool read_utf8(const std::vector<unsigned char>& bytes, size_t& at, char32_t& point) {
    unsigned char first = bytes[at];
    // The lead byte tells how many bytes follow. Continuation bytes (0x80-0xBF) and values from
    // 0xF8 up cannot start a character and give -1.
    int extra = first < 0x80 ? 0 : (first & 0xE0) == 0xC0 ? 1 : (first & 0xF0) == 0xE0 ? 2 : (first & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || at + 1 + static_cast<size_t>(extra) > bytes.size()) return false;
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. For E2
    // 96 BA the lead gives 2, the next byte makes it 0x96, and the last makes it 0x25BA.
    point = extra == 0 ? first : first & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) point = (point << 6) | (bytes[at + static_cast<size_t>(i)] & 0x3F);
    at += 1 + static_cast<size_t>(extra);
    return true;
}

bool read_psf2_table(const std::vector<unsigned char>& bytes, size_t at, int count, PsfFont& font) {
    for (int glyph = 0; glyph < count; ++glyph) {
        bool in_sequence = false;
        for (;;) {
            if (at >= bytes.size()) return false;
            // Both marks are tested before decoding because 0xFF and 0xFE never occur in UTF-8;
            // read_utf8 would reject them as damage.
            if (bytes[at] == PSF2_SEPARATOR) {
                ++at;
                break;
            }
            if (bytes[at] == PSF2_SEQUENCE_START) {
                in_sequence = true;
                ++at;
                continue;
            }
            char32_t point = 0;
            if (!read_utf8(bytes, at, point)) return false;
            // add_point uses emplace, so when several glyphs claim one code point the first keeps
            // it.
            if (!in_sequence) add_point(font, point, glyph);
        }
    }
    return true;
}

bool read_psf1(const std::vector<unsigned char>& bytes, PsfFont& font, std::string& error) {
    // The comma expression sets the error text and then returns false; the other failures below
    // use the same form.
    if (bytes.size() < PSF1_HEADER_SIZE) return error = "cut short", false;
    int mode = bytes[2];
    int count = (mode & PSF1_MODE_512) != 0 ? 512 : 256;
    font.width = 8;
    font.height = bytes[3];
    // Glyphs are 8 pixels wide, so a row is one byte and the height is also the glyph's size in
    // bytes.
    font.bytes_per_glyph = font.height;
    if ((mode & PSF1_MODE_HAS_TABLE) == 0) return error = "no Unicode table", false;
    if (!take_glyphs(bytes, PSF1_HEADER_SIZE, static_cast<size_t>(count), font)) return error = "cut short", false;
    size_t table = PSF1_HEADER_SIZE + static_cast<size_t>(count) * static_cast<size_t>(font.bytes_per_glyph);
    if (!read_psf1_table(bytes, table, count, font)) return error = "damaged Unicode table", false;
    return true;
}

bool read_psf2(const std::vector<unsigned char>& bytes, PsfFont& font, std::string& error) {
    constexpr size_t HEADER_FIELDS = 32;
    if (bytes.size() < HEADER_FIELDS) return error = "cut short", false;
    uint32_t header_size = little_endian(bytes, 8, 4);
    uint32_t flags = little_endian(bytes, 12, 4);
    uint32_t count = little_endian(bytes, 16, 4);
    uint32_t glyph_size = little_endian(bytes, 20, 4);
    font.height = static_cast<int>(little_endian(bytes, 24, 4));
    font.width = static_cast<int>(little_endian(bytes, 28, 4));
    font.bytes_per_glyph = static_cast<int>(glyph_size);
    if ((flags & PSF2_HAS_TABLE) == 0) return error = "no Unicode table", false;
    // The limits keep count * glyph_size at or below 65536 * 4096 = 268,435,456 bytes, which fits
    // in 32 bits. The glyphs start at the header size the file states, not at 32, so a longer
    // header is stepped over.
    if (count > 65536 || glyph_size > 4096 || header_size < HEADER_FIELDS || !take_glyphs(bytes, header_size, count, font))
        return error = "cut short", false;
    size_t table = header_size + static_cast<size_t>(count) * glyph_size;
    if (!read_psf2_table(bytes, table, static_cast<int>(count), font)) return error = "damaged Unicode table", false;
    return true;
}

// The glyph of `point` in the first font that has it, copied into `glyph`.
bool find_glyph(const std::vector<PsfFont>& fonts, char32_t point, unsigned char* glyph) {
    for (const PsfFont& font : fonts) {
        // Fonts of another size may be in the list; they are passed over because each slot of the
        // table has room for exactly 16 one-byte rows.
        if (font.width != WEB_GLYPH_WIDTH || font.height != WEB_GLYPH_HEIGHT) continue;
        auto found = font.glyph_of_point.find(point);
        if (found == font.glyph_of_point.end()) continue;
        const unsigned char* rows = &font.glyphs[static_cast<size_t>(found->second) * WEB_GLYPH_HEIGHT];
        for (int row = 0; row < WEB_GLYPH_HEIGHT; ++row) glyph[row] = rows[row];
        return true;
    }
    return false;
}

}  // namespace

// The font is reset first, so nothing of an earlier read survives. After a false return it may be
// partly filled and should not be used.
bool read_psf_font(const std::vector<unsigned char>& bytes, PsfFont& font, std::string& error) {
    font = PsfFont{};
    if (starts_with(bytes, PSF1_MAGIC, sizeof PSF1_MAGIC)) return read_psf1(bytes, font, error);
    if (starts_with(bytes, PSF2_MAGIC, sizeof PSF2_MAGIC)) return read_psf2(bytes, font, error);
    error = "not a PSF font";
    return false;
}

std::vector<int> console_glyph_table(const std::vector<PsfFont>& fonts, std::vector<unsigned char>& table) {
    table.assign(WEB_FONT_BYTES, 0);
    std::vector<int> missing;
    for (int code = 0; code < WEB_GLYPH_COUNT; ++code) {
        char32_t point = cp437_code_point(static_cast<unsigned char>(code));
        unsigned char* glyph = &table[static_cast<size_t>(code) * WEB_GLYPH_HEIGHT];
        if (find_glyph(fonts, point, glyph)) continue;
        bool found = false;
        // A look-alike is tried only after every font lacks the wanted code point, so an exact
        // glyph in the last font wins over a substitute in the first. Code 16 wants 0x25BA and
        // falls back to 0x25B6.
        for (const LookAlike& look_alike : LOOK_ALIKES)
            if (look_alike.wanted == point) found = find_glyph(fonts, look_alike.instead, glyph);
        if (!found) missing.push_back(code);
    }
    return missing;
}
