// The terminal writer, judged by its effect: its bytes are played into a model
// terminal (terminal_test_model.h), which must then show the console's cells
// and cursor, over many random screens and changes, for terminals with 24-bit,
// 256, 16, 8 and no colours, in windows of 25 rows and of 24 (one row left
// out). The figure held besides is the byte budget: no update sends more than
// the least a terminal needs for it, worked out here on its own.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/curses/colours.h"
#include "platform/curses/writer.h"
#include "platform/window_fit.h"
#include "terminal_test_entries.h"
#include "terminal_test_model.h"

namespace {

// ---------------------------------------------------------------- terminals

struct TerminalKind {
    const char* name;
    TerminalCodes codes;
};

std::vector<TerminalKind> terminal_kinds() {
    return {{"24-bit colours", codes_with_colours(DIRECT_COLOURS)},
            {"256 colours", codes_with_colours(INDEXED_COLOURS)},
            {"24-bit colours, no back-colour erase, no UTF-8", codes_with_colours(DIRECT_COLOURS, false, false)},
            {"16 colours", sixteen_colour_codes()},
            {"8 colours", eight_colour_codes()},
            {"no colours", no_colour_codes()},
            {"standout only, no auto margins", standout_only_codes()}};
}

// ---------------------------------------------------------------- what the terminal should show

::testing::AssertionResult shows(const TerminalModel& model, const TerminalCodes& codes, const ScreenImage& image,
                                 int left_out = 0) {
    std::string wrong = what_the_model_shows_wrong(model, codes, image, left_out);
    if (wrong.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong;
}

// ---------------------------------------------------------------- screens

constexpr unsigned char YELLOW_ON_RED = 0x4E;
constexpr unsigned char RED_ON_GREY = 0x74;
constexpr unsigned char WHITE_ON_RED = 0x4F;
constexpr unsigned char CYAN_ON_RED = 0x4B;

ScreenImage blank_screen(unsigned char attribute) {
    ScreenImage image;
    for (auto& row : image.cells)
        for (ScreenCell& cell : row) cell = ScreenCell{' ', attribute};
    image.column = image.row = 1;
    return image;
}

void put_text(ScreenImage& image, int column, int row, const std::string& text, unsigned char attribute) {
    for (char byte : text) image.cells[row - 1][column++ - 1] = ScreenCell{static_cast<unsigned char>(byte), attribute};
}

class RandomScreens {
public:
    explicit RandomScreens(unsigned seed, bool with_blink = true) : random_(seed), with_blink_(with_blink) {}

    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    unsigned char attribute() {
        static const unsigned char usual[] = {YELLOW_ON_RED, RED_ON_GREY, WHITE_ON_RED, CYAN_ON_RED, 0x07, 0x1F, 0x40};
        if (number(0, 3) > 0) return usual[number(0, 6)];
        int any = number(0, 255);
        return static_cast<unsigned char>(with_blink_ ? any : any & 0x7F);
    }

    unsigned char character() {
        int kind = number(0, 9);
        if (kind < 5) return static_cast<unsigned char>(number('A', 'Z'));
        if (kind < 8) return ' ';
        return static_cast<unsigned char>(number(0, 255));  // code page glyphs, control codes among them
    }

    // A run of cells at a random place, in one attribute.
    void change_run(ScreenImage& image) {
        int row = number(1, SCREEN_ROWS), column = number(1, SCREEN_COLUMNS);
        int length = std::min(number(1, 30), SCREEN_COLUMNS - column + 1);
        unsigned char attribute_of_run = attribute();
        for (int i = 0; i < length; ++i) image.cells[row - 1][column - 1 + i] = ScreenCell{character(), attribute_of_run};
    }

    ScreenImage screen() {
        ScreenImage image = blank_screen(attribute());
        for (int runs = number(0, 40); runs > 0; --runs) change_run(image);
        place_cursor(image);
        return image;
    }

    // A few runs changed and the cursor moved: what one key may do.
    ScreenImage changed(ScreenImage image) {
        for (int runs = number(0, 4); runs > 0; --runs) change_run(image);
        if (number(0, 1) == 1) place_cursor(image);
        return image;
    }

    void place_cursor(ScreenImage& image) {
        image.column = number(1, SCREEN_COLUMNS);
        image.row = number(1, SCREEN_ROWS);
    }

private:
    std::mt19937 random_;
    bool with_blink_;
};

// A menu as the menu engine draws it: the name line, a heading, `count`
// items of `width` from row 15 - count in column 20, item `selected` in the
// highlight; the cursor just after the last item.
ScreenImage menu_screen(int count, int width, int selected, unsigned char items = YELLOW_ON_RED) {
    ScreenImage image = blank_screen(YELLOW_ON_RED);
    put_text(image, 30, 1, std::string("VORDALIN version ") + VORDALIN_VERSION, WHITE_ON_RED);
    put_text(image, 27, 3, "FLIGHT DUTY ROSTER CONTROL", YELLOW_ON_RED);
    for (int i = 0; i < count; ++i) {
        std::string text = "ITEM " + std::to_string(i);
        text.resize(static_cast<size_t>(width), ' ');
        put_text(image, 20, 15 - count + i, text, i == selected ? RED_ON_GREY : items);
    }
    image.column = 20 + width;
    image.row = 14;
    return image;
}

// ---------------------------------------------------------------- the byte budget

// The least bytes that bring a 16-colour terminal (the sequences of
// sixteen_colour_codes) from `before` to `after`: each changed cell written
// left to right, row by row, reached by the shortest of an absolute move
// (ESC [ r ; c H), a column move (ESC [ c G), a carriage return, or writing
// the cells in between again where they are in the colours in effect; a
// colour change where the attribute differs (ESC [ 9 3 ; 4 1 m for both
// colours, ESC [ 4 1 m for one); the bottom right cell inside the margin
// switch (ESC [ ? 7 l ... ESC [ ? 7 h). `attribute` is the one in effect, -1
// when unknown.
size_t digits(int n) { return std::to_string(n).size(); }

size_t move_cost(int from_column, int from_row, int column, int row) {
    if (from_row == row && from_column == column) return 0;
    size_t absolute = 4 + digits(row) + digits(column);
    if (from_row != row) return absolute;
    if (column == 1) return 1;
    return std::min(absolute, 3 + digits(column));
}

// The parameters for one colour: "93" or "41" of the terminal's own 16;
// "38;5;" and the index of the nearest of 16-255; "38;2;" and the VGA value.
size_t colour_parameters_cost(int colours, int dos_colour) {
    if (colours >= DIRECT_COLOURS) {
        Rgb value = vga_colour(dos_colour);
        return 5 + digits(value.red) + 1 + digits(value.green) + 1 + digits(value.blue);
    }
    if (colours >= INDEXED_COLOURS) return 5 + digits(nearest_indexed_colour(dos_colour));
    return 2;
}

// ESC [ and m around the parameters of the colours that change, joined by ";".
size_t colour_cost(int from, int to, int colours = 16) {
    bool text = from < 0 || (from & 0x0F) != (to & 0x0F), background = from < 0 || (from & 0x70) != (to & 0x70);
    size_t parameters = 0;
    if (text) parameters += colour_parameters_cost(colours, to & 0x0F);
    if (background) parameters += (text ? 1 : 0) + colour_parameters_cost(colours, (to >> 4) & 0x07);
    return 3 + parameters;
}

size_t glyph_cost(unsigned char code) {
    std::string glyph;
    append_terminal_glyph(glyph, code, true);
    return glyph.size();
}

size_t least_bytes(const ScreenImage& before, const ScreenImage& after, int attribute, int colours = 16,
                   int rows = SCREEN_ROWS) {
    constexpr size_t MARGIN_SWITCH = 10;
    size_t total = 0;
    int at_column = before.column, at_row = before.row;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
            ScreenCell now = after.cells[r - 1][c - 1], was = before.cells[r - 1][c - 1];
            if (now.character == was.character && now.attribute == was.attribute) continue;
            size_t jump = move_cost(at_column, at_row, c, r);
            if (at_row == r && at_column < c) {
                size_t fill = 0;
                for (int g = at_column; g < c && fill < jump; ++g) {
                    ScreenCell gap = after.cells[r - 1][g - 1];
                    fill += gap.attribute == attribute ? glyph_cost(gap.character) : jump;
                }
                jump = std::min(jump, fill);
            }
            total += jump;
            if (now.attribute != attribute) total += colour_cost(attribute, now.attribute, colours);
            attribute = now.attribute;
            total += glyph_cost(now.character);
            if (r == rows && c == SCREEN_COLUMNS) total += MARGIN_SWITCH;
            at_row = r;
            at_column = c + 1;
            if (at_column > SCREEN_COLUMNS) at_row = 0;  // past the last column the position is unknown
        }
    }
    return total + move_cost(at_column, at_row, after.column, after.row);
}

// The least for a whole screen: plain modes, the screen cleared in the
// commonest background, then every cell that is not that blank.
size_t least_first_frame(const ScreenImage& image, unsigned char cleared, int colours = 16, int rows = SCREEN_ROWS) {
    constexpr size_t PLAIN = 6, CLEAR = 7;
    ScreenImage blank = blank_screen(cleared);
    return PLAIN + colour_cost(-1, cleared, colours) + CLEAR + least_bytes(blank, image, cleared, colours, rows);
}

// The screen as a window of 24 rows shows it without row `left_out`, worked
// out here on its own: the rows below it one higher, the cursor with them.
ScreenImage without_row(const ScreenImage& image, int left_out) {
    ScreenImage shown = image;
    for (int row = left_out; row < SCREEN_ROWS; ++row)
        for (int column = 0; column < SCREEN_COLUMNS; ++column) shown.cells[row - 1][column] = image.cells[row][column];
    if (shown.row > left_out) --shown.row;
    return shown;
}

// ---------------------------------------------------------------- helpers

// A picture of the terminal after it has shown `shown`, and the model with it.
struct Terminal {
    explicit Terminal(const TerminalCodes& terminal_codes, int window_rows = SCREEN_ROWS)
        : codes(terminal_codes),
          model(terminal_codes.bce && terminal_codes.colours > 0, terminal_codes.am, window_rows),
          rows(window_rows) {}
    std::string update(const ScreenImage& image) {
        std::string bytes;
        append_screen_update(codes, picture, image, bytes, rows);
        model.feed(bytes);
        return bytes;
    }
    TerminalCodes codes;
    TerminalPicture picture;
    TerminalModel model;
    int rows;
};

// ---------------------------------------------------------------- effects

TEST(TerminalWriterTest, EveryUpdateLeavesTheConsoleOnTheTerminal) {
    for (const TerminalKind& kind : terminal_kinds()) {
        for (int rows : {SCREEN_ROWS, LEAST_WINDOW_ROWS}) {
            RandomScreens random(17);
            // Fewer sessions for the kinds that differ from another only in their colours, and at 24 rows.
            int sessions = rows == SCREEN_ROWS && kind.codes.colours < INDEXED_COLOURS ? 30 : 10;
            for (int session = 0; session < sessions; ++session) {
                Terminal terminal(kind.codes, rows);
                ScreenImage image = random.screen();
                std::string bytes = terminal.update(image);
                ASSERT_TRUE(shows(terminal.model, kind.codes, image, terminal.picture.left_out_row))
                    << kind.name << ", " << rows << " rows, session " << session << ", first";
                for (int step = 1; step <= 12; ++step) {
                    image = step % 6 == 0 ? random.screen() : random.changed(image);
                    bytes = terminal.update(image);
                    ASSERT_TRUE(shows(terminal.model, kind.codes, image, terminal.picture.left_out_row))
                        << kind.name << ", " << rows << " rows, session " << session << ", step " << step;
                    ASSERT_EQ(bytes.find("$<"), std::string::npos) << kind.name;
                }
            }
        }
    }
}

TEST(TerminalWriterTest, TwentyFourRowsShowTheScreenWithoutTheRowTheScreenLeavesOut) {
    for (const TerminalKind& kind : terminal_kinds()) {
        Terminal terminal(kind.codes, LEAST_WINDOW_ROWS);
        // The menu's lowest blank row is 24.
        ScreenImage menu = menu_screen(5, 21, 0);
        terminal.update(menu);
        EXPECT_EQ(terminal.picture.left_out_row, 24) << kind.name;
        EXPECT_TRUE(shows(terminal.model, kind.codes, menu, 24)) << kind.name;
        // A prompt bar in row 24 and 25: the blank row above them goes.
        ScreenImage barred = menu;
        put_text(barred, 1, 24, "TYPE NEW VALUE", 0x40);
        put_text(barred, 1, 25, "HIT <ENTER> WHEN COMPLETE", 0x40);
        terminal.update(barred);
        EXPECT_EQ(terminal.picture.left_out_row, 23) << kind.name;
        EXPECT_TRUE(shows(terminal.model, kind.codes, barred, 23)) << kind.name;
        // No blank row: the top row goes, the cursor's and the last stay.
        ScreenImage full = barred;
        for (int row = 1; row <= SCREEN_ROWS; ++row) put_text(full, 2, row, "ROW", WHITE_ON_RED);
        full.row = 25;
        full.column = 40;
        terminal.update(full);
        EXPECT_EQ(terminal.picture.left_out_row, 1) << kind.name;
        EXPECT_TRUE(shows(terminal.model, kind.codes, full, 1)) << kind.name;
        EXPECT_EQ(terminal.model.cursor_row(), 24) << kind.name;
    }
}

TEST(TerminalWriterTest, AWindowGrowingTo25RowsGetsTheWholeScreenBack) {
    TerminalCodes codes = codes_with_colours(INDEXED_COLOURS);
    Terminal small(codes, LEAST_WINDOW_ROWS);
    ScreenImage menu = menu_screen(5, 21, 1);
    small.update(menu);
    // The window grew: the same picture, now 25 rows.
    Terminal grown(codes, SCREEN_ROWS);
    grown.picture = small.picture;
    std::string bytes = grown.update(menu);
    EXPECT_NE(bytes.find("\x1b[H\x1b[2J"), std::string::npos) << "the whole screen is drawn afresh";
    EXPECT_TRUE(shows(grown.model, codes, menu));
    EXPECT_EQ(grown.picture.left_out_row, 0);
}

TEST(TerminalWriterTest, MenuHighlightMovesShowTheMenuOnEveryTerminal) {
    for (const TerminalKind& kind : terminal_kinds()) {
        for (int count = 1; count <= 8; ++count) {
            Terminal terminal(kind.codes);
            terminal.update(menu_screen(count, 21, 0));
            for (int selected : {1, 2, 0, count - 1, 0}) {
                ScreenImage image = menu_screen(count, 21, selected % count);
                terminal.update(image);
                ASSERT_TRUE(shows(terminal.model, kind.codes, image)) << kind.name << ", " << count << " items";
            }
        }
    }
}

TEST(TerminalWriterTest, ASecondUpdateOfTheSameScreenSendsNothing) {
    for (const TerminalKind& kind : terminal_kinds()) {
        RandomScreens random(3);
        Terminal terminal(kind.codes);
        ScreenImage image = random.screen();
        terminal.update(image);
        EXPECT_EQ(terminal.update(image), "") << kind.name;
    }
}

TEST(TerminalWriterTest, TheBottomRightCellIsWrittenWithoutScrolling) {
    for (const TerminalKind& kind : terminal_kinds()) {
        Terminal terminal(kind.codes);
        ScreenImage image = blank_screen(YELLOW_ON_RED);
        terminal.update(image);
        put_text(image, 79, 25, "AB", RED_ON_GREY);
        terminal.update(image);
        EXPECT_TRUE(shows(terminal.model, kind.codes, image)) << kind.name;
    }
}

TEST(TerminalWriterTest, TheNoticeAndLeavingStartPlainAndTheNextUpdateDrawsAll) {
    Terminal terminal(sixteen_colour_codes());
    ScreenImage screen = menu_screen(5, 21, 2);
    terminal.update(screen);
    const char* const lines[] = {"needs 80 columns", "larger please"};
    std::string bytes;
    append_notice(terminal.codes, terminal.picture, lines, 2, 10, 2, bytes);
    terminal.model.feed(bytes);
    // Cut to a window of 10x2, whose last cell is left alone.
    std::string first_row, second_row;
    for (int column = 1; column <= 10; ++column) {
        first_row += terminal.model.cell(column, 1).glyph;
        second_row += terminal.model.cell(column, 2).glyph;
    }
    EXPECT_EQ(first_row, "needs 80 c");
    EXPECT_EQ(second_row, "larger pl ");
    EXPECT_EQ(terminal.model.cell(1, 1).background, -1);
    EXPECT_FALSE(terminal.picture.cells_known);
    terminal.update(screen);
    EXPECT_TRUE(shows(terminal.model, terminal.codes, screen));

    bytes.clear();
    append_leaving(terminal.codes, terminal.picture, 25, bytes);
    terminal.model.feed(bytes);
    EXPECT_EQ(terminal.model.cursor_row(), 25);
    EXPECT_EQ(terminal.model.cursor_column(), 1);
    terminal.update(screen);
    EXPECT_TRUE(shows(terminal.model, terminal.codes, screen));
}

// ---------------------------------------------------------------- the byte budget

TEST(TerminalWriterBudgetTest, NoUpdateSendsMoreThanTheLeastItNeeds) {
    for (int colours : {16, INDEXED_COLOURS, DIRECT_COLOURS}) {
        TerminalCodes codes = codes_with_colours(colours);
        RandomScreens random(29, false);
        for (int session = 0; session < 150; ++session) {
            Terminal terminal(codes);
            ScreenImage image = random.screen();
            terminal.update(image);
            for (int step = 0; step < 10; ++step) {
                ScreenImage next = random.changed(image);
                int attribute = terminal.picture.attribute;
                size_t least = least_bytes(image, next, attribute, colours);
                std::string bytes = terminal.update(next);
                ASSERT_LE(bytes.size(), least) << colours << " colours, session " << session << ", step " << step;
                image = next;
            }
        }
    }
}

TEST(TerminalWriterBudgetTest, EveryMenuHighlightMoveSendsItsLeastInEveryColourMode) {
    for (int colours : {16, INDEXED_COLOURS, DIRECT_COLOURS}) {
        TerminalCodes codes = codes_with_colours(colours);
        for (int rows : {SCREEN_ROWS, LEAST_WINDOW_ROWS}) {
            for (unsigned char items : {YELLOW_ON_RED, CYAN_ON_RED}) {
                for (int count = 2; count <= 8; ++count) {
                    for (int width : {17, 21, 27, 28}) {
                        Terminal terminal(codes, rows);
                        ScreenImage shown = menu_screen(count, width, 0, items);
                        terminal.update(shown);
                        for (int to : {1, count - 1, 0, count / 2}) {
                            ScreenImage next = menu_screen(count, width, to, items);
                            int left_out = rows < SCREEN_ROWS ? 24 : 0;  // the menus leave row 24 blank
                            size_t least =
                                left_out != 0 ? least_bytes(without_row(shown, left_out), without_row(next, left_out),
                                                            terminal.picture.attribute, colours, rows)
                                              : least_bytes(shown, next, terminal.picture.attribute, colours);
                            EXPECT_EQ(terminal.update(next).size(), least)
                                << colours << " colours, " << rows << " rows, " << count << " items of " << width
                                << ", to " << to;
                            shown = next;
                        }
                    }
                }
            }
        }
    }
}

TEST(TerminalWriterBudgetTest, TheFirstFrameClearsInTheBackgroundAndSendsItsLeast) {
    for (int colours : {16, INDEXED_COLOURS, DIRECT_COLOURS}) {
        TerminalCodes codes = codes_with_colours(colours);
        for (int count = 1; count <= 8; ++count) {
            ScreenImage image = menu_screen(count, 21, 0, CYAN_ON_RED);
            Terminal terminal(codes);
            size_t sent = terminal.update(image).size();
            EXPECT_LE(sent, least_first_frame(image, YELLOW_ON_RED, colours)) << colours << " colours, " << count;
            if (colours <= INDEXED_COLOURS) {
                EXPECT_LE(sent, 1024u) << colours << " colours, " << count << " items";
            }
            EXPECT_TRUE(shows(terminal.model, codes, image));
        }
    }
    // Where the terminal clears in its own colours, every cell is written.
    TerminalCodes codes = sixteen_colour_codes();
    codes.bce = false;
    Terminal terminal(codes);
    ScreenImage image = menu_screen(6, 21, 0);
    EXPECT_GT(terminal.update(image).size(), static_cast<size_t>(SCREEN_ROWS * SCREEN_COLUMNS));
    EXPECT_TRUE(shows(terminal.model, codes, image));
}

// ---------------------------------------------------------------- colour modes

// The sequence a cell of each of the 16 text colours (on black) and of each
// background (under light grey text) is written with, on a screen of blanks
// in another colour: the terminal's own colour numbers, the nearest of colours
// 16-255, or the VGA value.
TEST(TerminalWriterTest, EachColourIsWrittenInTheModesForm) {
    const char* const direct[16] = {"0;0;0",     "0;0;170",    "0;170;0",    "0;170;170", "170;0;0",   "170;0;170",
                                    "170;85;0",  "170;170;170", "85;85;85",  "85;85;255", "85;255;85", "85;255;255",
                                    "255;85;85", "255;85;255", "255;255;85", "255;255;255"};
    const int indexed[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    const int palette[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    for (int colours : {16, INDEXED_COLOURS, DIRECT_COLOURS}) {
        for (int colour = 0; colour < 16; ++colour) {
            std::string text, background;
            if (colours == DIRECT_COLOURS) {
                text = std::string("38;2;") + direct[colour];
                background = std::string("48;2;") + direct[colour & 7];
            } else if (colours == INDEXED_COLOURS) {
                text = "38;5;" + std::to_string(indexed[colour]);
                background = "48;5;" + std::to_string(indexed[colour & 7]);
            } else {
                text = std::to_string(palette[colour]);
                background = std::to_string(palette[colour & 7] + 10);
            }
            TerminalCodes codes = codes_with_colours(colours);
            // Text colour `colour` on black, on a screen of the next colour on blue.
            Terminal terminal(codes);
            ScreenImage image = blank_screen(static_cast<unsigned char>(0x10 | ((colour + 1) & 15)));
            terminal.update(image);
            put_text(image, 10, 5, "A", static_cast<unsigned char>(colour));
            std::string bytes = terminal.update(image);
            std::string black = colours == DIRECT_COLOURS ? "48;2;0;0;0" : colours == INDEXED_COLOURS ? "48;5;16" : "40";
            EXPECT_NE(bytes.find("\x1b[" + text + ";" + black + "m"), std::string::npos) << colours << ": " << colour;
            EXPECT_TRUE(shows(terminal.model, codes, image));
            // Background `colour & 7` under light grey text, on a screen of light grey on that background...
            // ...but for one cell in white, so that only the text colour changes there.
            Terminal second(codes);
            ScreenImage under = blank_screen(static_cast<unsigned char>(0x07 | 0x10 * ((colour + 1) & 7)));
            second.update(under);
            put_text(under, 10, 5, "B", static_cast<unsigned char>(0x07 | 0x10 * (colour & 7)));
            bytes = second.update(under);
            EXPECT_NE(bytes.find("\x1b[" + background + "m"), std::string::npos) << colours << ": " << colour;
            EXPECT_TRUE(shows(second.model, codes, under));
        }
    }
}

// ---------------------------------------------------------------- delays

TEST(TerminalWriterTest, DelayMarksAreTakenOut) {
    struct Case {
        const char* sequence;
        const char* kept;
    } cases[] = {
        {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
        {"\x1b[7m$<2>", "\x1b[7m"},
        {"$<5*/>\x1b[K", "\x1b[K"},
        {"$<1.5>x", "x"},
        {"cost $5", "cost $5"},  // not a delay mark
        {"$<>", "$<>"},
        {"$<12", "$<12"},
    };
    for (const Case& c : cases) EXPECT_EQ(without_delays(c.sequence), c.kept) << c.sequence;
}

}  // namespace
