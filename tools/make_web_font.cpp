// Builds the browser page's font: the glyph of every console code 0-255
// (8x16 pixels, one byte per row) from console fonts in the PSF format,
// each code's glyph from the first font that has it.
//
//   make_web_font OUTPUT FONT.psf ...
//
// Ends with status 1, naming the codes, when no font has a glyph for some code.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/web/psf_font.h"

namespace {

bool read_whole_file(const char* path, std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    unsigned char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    bool complete = std::ferror(file) == 0;
    return std::fclose(file) == 0 && complete;
}

bool write_whole_file(const char* path, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_web_font OUTPUT FONT.psf ...\n");
        return 2;
    }
    std::vector<PsfFont> fonts;
    for (int i = 2; i < argc; ++i) {
        std::vector<unsigned char> bytes;
        PsfFont font;
        std::string error;
        if (!read_whole_file(argv[i], bytes)) {
            std::fprintf(stderr, "make_web_font: cannot read %s\n", argv[i]);
            return 1;
        }
        if (!read_psf_font(bytes, font, error)) {
            std::fprintf(stderr, "make_web_font: %s: %s\n", argv[i], error.c_str());
            return 1;
        }
        fonts.push_back(font);
    }
    std::vector<unsigned char> table;
    std::vector<int> missing = console_glyph_table(fonts, table);
    if (!missing.empty()) {
        std::fprintf(stderr, "make_web_font: no glyph for console code(s)");
        for (int code : missing) std::fprintf(stderr, " %d", code);
        std::fprintf(stderr, "\n");
        return 1;
    }
    if (!write_whole_file(argv[1], table)) {
        std::fprintf(stderr, "make_web_font: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
