// The terminal writer, judged by its effect: its bytes are played into a model
// terminal (terminal_test_model.h), which must then show the console's cells
// and cursor, over many random screens and changes, for terminals with 16, 8
// and no colours. The figure held besides is the byte budget: no update sends
// more than the least a terminal needs for it, worked out here on its own.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/curses/colours.h"
#include "platform/curses/writer.h"
#include "terminal_test_model.h"

namespace {

// ---------------------------------------------------------------- terminals

struct TerminalKind {
    const char* name;
    TerminalCodes codes;
};

// Terminfo sequences as the usual 256-colour terminal entry has them.
TerminalCodes sixteen_colour_codes() {
    TerminalCodes codes;
    codes.clear = "\x1b[H\x1b[2J";
    codes.cup = "\x1b[%i%p1%d;%p2%dH";
    codes.hpa = "\x1b[%i%p1%dG";
    codes.cuf = "\x1b[%p1%dC";
    codes.cub = "\x1b[%p1%dD";
    codes.cr = "\r";
    codes.sgr0 = "\x1b(B\x1b[m";
    codes.sgr = "%?%p9%t\x1b(0%e\x1b(B%;\x1b[0%?%p6%t;1%;%?%p5%t;2%;%?%p2%t;4%;%?%p1%p3%|%t;7%;%?%p4%t;5%;%?%p7%t;8%;m";
    codes.bold = "\x1b[1m";
    codes.blink = "\x1b[5m";
    codes.rev = "\x1b[7m";
    codes.smso = "\x1b[7m";
    codes.smul = "\x1b[4m";
    codes.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    codes.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    codes.smam = "\x1b[?7h";
    codes.rmam = "\x1b[?7l";
    codes.smir = "\x1b[4h";
    codes.rmir = "\x1b[4l";
    codes.am = true;
    codes.bce = true;
    codes.colours = 16;
    codes.utf8 = true;
    return codes;
}

// A terminal multiplexer's 8-colour entry: no margin switch, but insert mode;
// clearing in its own colours.
TerminalCodes eight_colour_codes() {
    TerminalCodes codes = sixteen_colour_codes();
    codes.sgr0 = "\x1b[m\017";
    codes.sgr = "\x1b[0%?%p6%t;1%;%?%p1%t;3%;%?%p2%t;4%;%?%p3%t;7%;%?%p4%t;5%;%?%p5%t;2%;m%?%p9%t\016%e\017%;";
    codes.setaf = "\x1b[3%p1%dm";
    codes.setab = "\x1b[4%p1%dm";
    codes.smam = codes.rmam = nullptr;
    codes.bce = false;
    codes.colours = 8;
    return codes;
}

// The old DEC terminal's entry: no colours, no column move, delay marks in
// its sequences, and insert mode for the last cell.
TerminalCodes no_colour_codes() {
    TerminalCodes codes;
    codes.clear = "\x1b[H\x1b[J$<50>";
    codes.cup = "\x1b[%i%p1%d;%p2%dH$<5>";
    codes.cuf = "\x1b[%p1%dC";
    codes.cub = "\x1b[%p1%dD";
    codes.cr = "\r";
    codes.sgr0 = "\x1b[m\x1b(B$<2>";
    codes.sgr = "\x1b[0%?%p6%t;1%;%?%p2%t;4%;%?%p4%t;5%;%?%p1%p3%|%t;7%;m%?%p9%t\x1b(0%e\x1b(B%;$<2>";
    codes.bold = "\x1b[1m$<2>";
    codes.blink = "\x1b[5m$<2>";
    codes.rev = "\x1b[7m$<2>";
    codes.smso = "\x1b[7m$<2>";
    codes.smul = "\x1b[4m$<2>";
    codes.smir = "\x1b[4h";
    codes.rmir = "\x1b[4l";
    codes.am = true;
    codes.colours = 0;
    codes.utf8 = false;
    return codes;
}

// Without sgr and without reverse video: the highlight falls to standout.
TerminalCodes standout_only_codes() {
    TerminalCodes codes = no_colour_codes();
    codes.sgr = nullptr;
    codes.rev = nullptr;
    codes.smso = "\x1b[4m";  // shown as underline by the model: any mark will do, as long as it is there
    codes.am = false;
    codes.utf8 = true;
    return codes;
}

std::vector<TerminalKind> terminal_kinds() {
    return {{"16 colours", sixteen_colour_codes()},
            {"8 colours", eight_colour_codes()},
            {"no colours", no_colour_codes()},
            {"standout only, no auto margins", standout_only_codes()}};
}

// ---------------------------------------------------------------- what the terminal should show

// A console cell as this terminal shows it.
ModelCell expected_look(const TerminalCodes& codes, ScreenCell cell) {
    TerminalStyle style = terminal_style(cell.attribute, codes.colours);
    ModelCell look;
    look.glyph.clear();
    append_terminal_glyph(look.glyph, cell.character, codes.utf8);
    if (codes.colours > 0) {
        look.foreground = style.foreground;
        look.background = style.background;
    }
    look.bold = style.bold;
    look.blink = style.blink;
    bool marked_by_underline = codes.rev == nullptr && codes.smso != nullptr && std::string(codes.smso) == "\x1b[4m";
    look.reverse = style.reverse && !marked_by_underline;
    look.underline = style.reverse && marked_by_underline;
    return look;
}

// Blank cells show only their background and reverse or underline marks.
std::string difference(const ModelCell& shown, const ModelCell& wanted) {
    if (shown.glyph != wanted.glyph) return "glyph '" + shown.glyph + "', not '" + wanted.glyph + "'";
    if (shown.background != wanted.background) return "background " + std::to_string(shown.background);
    if (shown.reverse != wanted.reverse || shown.underline != wanted.underline) return "the highlight mark";
    if (wanted.glyph == " ") return "";
    if (shown.foreground != wanted.foreground) return "text colour " + std::to_string(shown.foreground);
    if (shown.bold != wanted.bold) return "bold";
    if (shown.blink != wanted.blink) return "blink";
    return "";
}

// Checks that the model shows the image: every cell and the cursor.
::testing::AssertionResult shows(const TerminalModel& model, const TerminalCodes& codes, const ScreenImage& image) {
    if (!model.errors().empty()) return ::testing::AssertionFailure() << "the writer sent " << model.errors()[0];
    if (model.scrolls() > 0) return ::testing::AssertionFailure() << "the screen scrolled";
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            std::string wrong = difference(model.cell(column, row),
                                           expected_look(codes, image.cells[row - 1][column - 1]));
            if (!wrong.empty())
                return ::testing::AssertionFailure() << "column " << column << " row " << row << ": " << wrong;
        }
    if (model.cursor_column() != image.column || model.cursor_row() != image.row)
        return ::testing::AssertionFailure() << "the cursor is at " << model.cursor_column() << "," << model.cursor_row()
                                             << ", not " << image.column << "," << image.row;
    return ::testing::AssertionSuccess();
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

size_t colour_cost(int from, int to) {
    if (from < 0) return 8;
    bool text = (from & 0x0F) != (to & 0x0F), background = (from & 0x70) != (to & 0x70);
    return text && background ? 8 : 5;
}

size_t glyph_cost(unsigned char code) {
    std::string glyph;
    append_terminal_glyph(glyph, code, true);
    return glyph.size();
}

size_t least_bytes(const ScreenImage& before, const ScreenImage& after, int attribute) {
    constexpr size_t MARGIN_SWITCH = 10;
    size_t total = 0;
    int at_column = before.column, at_row = before.row;
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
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
            if (now.attribute != attribute) total += colour_cost(attribute, now.attribute);
            attribute = now.attribute;
            total += glyph_cost(now.character);
            if (r == SCREEN_ROWS && c == SCREEN_COLUMNS) total += MARGIN_SWITCH;
            at_row = r;
            at_column = c + 1;
            if (at_column > SCREEN_COLUMNS) at_row = 0;  // past the last column the position is unknown
        }
    }
    return total + move_cost(at_column, at_row, after.column, after.row);
}

// The least for a whole screen: plain modes, the screen cleared in the
// commonest background, then every cell that is not that blank.
size_t least_first_frame(const ScreenImage& image, unsigned char cleared) {
    constexpr size_t PLAIN = 6, CLEAR = 7;
    ScreenImage blank = blank_screen(cleared);
    return PLAIN + colour_cost(-1, cleared) + CLEAR + least_bytes(blank, image, cleared);
}

// ---------------------------------------------------------------- helpers

// A picture of the terminal after it has shown `shown`, and the model with it.
struct Terminal {
    explicit Terminal(const TerminalCodes& terminal_codes)
        : codes(terminal_codes), model(terminal_codes.bce && terminal_codes.colours > 0, terminal_codes.am) {}
    std::string update(const ScreenImage& image) {
        std::string bytes;
        append_screen_update(codes, picture, image, bytes);
        model.feed(bytes);
        return bytes;
    }
    TerminalCodes codes;
    TerminalPicture picture;
    TerminalModel model;
};

// ---------------------------------------------------------------- effects

TEST(TerminalWriterTest, EveryUpdateLeavesTheConsoleOnTheTerminal) {
    for (const TerminalKind& kind : terminal_kinds()) {
        RandomScreens random(17);
        for (int session = 0; session < 30; ++session) {
            Terminal terminal(kind.codes);
            ScreenImage image = random.screen();
            std::string bytes = terminal.update(image);
            ASSERT_TRUE(shows(terminal.model, kind.codes, image)) << kind.name << ", session " << session << ", first";
            for (int step = 1; step <= 12; ++step) {
                image = step % 6 == 0 ? random.screen() : random.changed(image);
                bytes = terminal.update(image);
                ASSERT_TRUE(shows(terminal.model, kind.codes, image)) << kind.name << ", session " << session
                                                                     << ", step " << step;
                ASSERT_EQ(bytes.find("$<"), std::string::npos) << kind.name;
            }
        }
    }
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
    TerminalCodes codes = sixteen_colour_codes();
    RandomScreens random(29, false);
    for (int session = 0; session < 150; ++session) {
        Terminal terminal(codes);
        ScreenImage image = random.screen();
        terminal.update(image);
        for (int step = 0; step < 10; ++step) {
            ScreenImage next = random.changed(image);
            int attribute = terminal.picture.attribute;
            size_t least = least_bytes(image, next, attribute);
            std::string bytes = terminal.update(next);
            ASSERT_LE(bytes.size(), least) << "session " << session << ", step " << step;
            image = next;
        }
    }
}

TEST(TerminalWriterBudgetTest, EveryMenuHighlightMoveSendsItsLeast) {
    TerminalCodes codes = sixteen_colour_codes();
    for (unsigned char items : {YELLOW_ON_RED, CYAN_ON_RED}) {
        for (int count = 2; count <= 8; ++count) {
            for (int width : {17, 21, 27, 28}) {
                Terminal terminal(codes);
                ScreenImage shown = menu_screen(count, width, 0, items);
                terminal.update(shown);
                for (int to : {1, count - 1, 0, count / 2}) {
                    ScreenImage next = menu_screen(count, width, to, items);
                    size_t least = least_bytes(shown, next, terminal.picture.attribute);
                    EXPECT_EQ(terminal.update(next).size(), least) << count << " items of " << width << ", to " << to;
                    shown = next;
                }
            }
        }
    }
}

TEST(TerminalWriterBudgetTest, TheFirstFrameClearsInTheBackgroundAndSendsItsLeast) {
    TerminalCodes codes = sixteen_colour_codes();
    for (int count = 1; count <= 8; ++count) {
        ScreenImage image = menu_screen(count, 21, 0, CYAN_ON_RED);
        Terminal terminal(codes);
        size_t sent = terminal.update(image).size();
        EXPECT_LE(sent, least_first_frame(image, YELLOW_ON_RED)) << count << " items";
        EXPECT_LE(sent, 1024u) << count << " items";
        EXPECT_TRUE(shows(terminal.model, codes, image));
    }
    // Where the terminal clears in its own colours, every cell is written.
    codes.bce = false;
    Terminal terminal(codes);
    ScreenImage image = menu_screen(6, 21, 0);
    EXPECT_GT(terminal.update(image).size(), static_cast<size_t>(SCREEN_ROWS * SCREEN_COLUMNS));
    EXPECT_TRUE(shows(terminal.model, codes, image));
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
