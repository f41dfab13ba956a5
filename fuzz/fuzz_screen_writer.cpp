// The terminal writer on arbitrary screens: a run of frames, each one laid
// over the last, written for a terminal of the input's choosing (24-bit, 256,
// 16 or no colours; with back-colour erase or without; UTF-8 or not) in a
// window of 24 or 25 rows, its bytes played into the model terminal of the
// writer's tests. After every frame the model must show the frame, the row a
// 24-row window leaves out aside, and must have seen nothing it does not know:
// a byte of a cell's contents that acted as a control code would show there.
//
// Input: one byte of terminal settings (bits 0-1 the colours: none, 16, 256,
// 24-bit; bit 2 back-colour erase; bit 3 UTF-8; bit 4 a window of 24 rows;
// bit 5 the entry without the margin switch), then frames: the cursor's
// column and row, the first cell changed (two bytes, row by row from the top
// left), the number of cells, and for each its character and attribute.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/curses/colours.h"
#include "platform/curses/writer.h"
#include "terminal_test_entries.h"
#include "terminal_test_model.h"

namespace {

constexpr int COLOUR_CHOICES[4] = {0, 16, INDEXED_COLOURS, DIRECT_COLOURS};
constexpr size_t MOST_FRAMES = 12;

TerminalCodes codes_for(uint8_t settings) {
    int colours = COLOUR_CHOICES[settings & 3];
    bool back_colour_erase = (settings & 4) != 0, utf8 = (settings & 8) != 0;
    if (colours == 0) {
        TerminalCodes codes = no_colour_codes();
        codes.utf8 = utf8;
        return codes;
    }
    TerminalCodes codes = codes_with_colours(colours, back_colour_erase, utf8);
    if ((settings & 32) != 0) codes.smam = codes.rmam = nullptr;  // the last cell by insert mode
    return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader input(data, size);
    uint8_t settings = input.byte();
    TerminalCodes codes = codes_for(settings);
    int rows = (settings & 16) != 0 ? SCREEN_ROWS - 1 : SCREEN_ROWS;
    TerminalModel model(codes.bce && codes.colours > 0, codes.am, rows);
    TerminalPicture picture;
    ScreenImage image;
    for (auto& row : image.cells)
        for (ScreenCell& cell : row) cell = {' ', 0x07};
    for (size_t frame = 0; frame < MOST_FRAMES && input.left() > 0; ++frame) {
        image.column = input.byte() % SCREEN_COLUMNS + 1;
        image.row = input.byte() % SCREEN_ROWS + 1;
        size_t at = input.u16() % (SCREEN_ROWS * SCREEN_COLUMNS);
        for (size_t count = input.byte(); count > 0 && at < SCREEN_ROWS * SCREEN_COLUMNS; --count, ++at) {
            ScreenCell& cell = image.cells[at / SCREEN_COLUMNS][at % SCREEN_COLUMNS];
            cell.character = input.byte();
            cell.attribute = input.byte();
        }
        std::string bytes;
        append_screen_update(codes, picture, image, bytes, rows);
        model.feed(bytes);
        std::string wrong = what_the_model_shows_wrong(model, codes, image, picture.left_out_row);
        if (!wrong.empty()) fuzz_failure(("frame " + std::to_string(frame) + ": " + wrong).c_str());
    }
    return 0;
}
