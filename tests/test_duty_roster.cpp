/*
 * Prints the duty roster into a string and compares it with pages built from a fixed table of
 * thirty pilots. The fixture fills the pilot records from that table, fixes the squadron name and
 * the date, and sends printer output to a string; the tests split that string at its line feeds
 * and compare lines by index. The expected page is put together here from literal rows,
 * independently of the report's own formatting. Clock and printer capture are settings outside the
 * fixture, so the tear-down has to undo what the set-up did to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/printer.h"
#include "roster/duty_roster_report.h"
#include "support/squadron_in_memory.h"

namespace {

// One slot of the test squadron and the row the duty roster prints for it.
struct SlotRow {
    const char* name;
    const char* callsign;
    // Ranks 0 to 4 print as LT, CAPT, MAJOR, LTC and COL. Statuses 0, 1, 2, 3 and 6 print as
    // ACTIVE, FATIGUED, INJURED, KIA and COURT MAR. The rank 7 and the status 9 of slot 28 print
    // as a question mark.
    int rank, dogfighting, bombing, flying, fatigue, status, missions;
    // A literal, not built from the fields beside it: changing a value means changing its row too.
    // Skills and fatigue stand at the left of their columns, the mission count at the right.
    const char* row;
};

// Slot 0 gets a 16-byte name and callsign without a NUL (see fill_roster).
// Slots 27-29 hold lost pilots; slot 28 carries a rank and a status that only
// a damaged file can hold.
const SlotRow SLOTS[NUM_PILOT_SLOTS] = {
    {"", "", 0, 0, 0, 0, 0, 0, 0,
     "ABERNATHY-SM WWWWWWWWWWWWWWWW LT     0    0    0    0    ACTIVE      0"},
    {"BAKER", "VIPER1", 1, 7, 100, 29, 100, 1, 11,
     "BAKER        VIPER1           CAPT   7    100  29   100  FATIGUED   11"},
    {"CHEN", "VIPER2", 2, 14, 26, 58, 6, 2, 7,
     "CHEN         VIPER2           MAJOR  14   26   58   6    INJURED     7"},
    {"DUBOIS", "VIPER3", 3, 21, 39, 87, 9, 0, 255,
     "DUBOIS       VIPER3           LTC    21   39   87   9    ACTIVE    255"},
    {"EVANS", "VIPER4", 4, 28, 52, 16, 12, 1, 0,
     "EVANS        VIPER4           COL    28   52   16   12   FATIGUED    0"},
    {"FOSTER", "VIPER5", 0, 35, 65, 45, 15, 6, 55,
     "FOSTER       VIPER5           LT     35   65   45   15   COURT MAR  55"},
    {"GARCIA", "FIFTEEN-LETTERS", 1, 42, 78, 74, 18, 0, 66,
     "GARCIA       FIFTEEN-LETTERS  CAPT   42   78   74   18   ACTIVE     66"},
    {"HUGHES", "VIPER7", 2, 49, 91, 3, 21, 1, 77,
     "HUGHES       VIPER7           MAJOR  49   91   3    21   FATIGUED   77"},
    {"IVANOV", "VIPER8", 3, 56, 4, 32, 24, 2, 88,
     "IVANOV       VIPER8           LTC    56   4    32   24   INJURED    88"},
    {"JENSEN", "VIPER9", 4, 63, 17, 61, 27, 0, 99,
     "JENSEN       VIPER9           COL    63   17   61   27   ACTIVE     99"},
    {"KOWALSKI", "VIPER10", 0, 70, 30, 90, 30, 1, 110,
     "KOWALSKI     VIPER10          LT     70   30   90   30   FATIGUED  110"},
    {"LARSEN", "VIPER11", 1, 77, 43, 19, 33, 2, 121,
     "LARSEN       VIPER11          CAPT   77   43   19   33   INJURED   121"},
    {"MORENO", "VIPER12", 2, 84, 56, 48, 36, 0, 132,
     "MORENO       VIPER12          MAJOR  84   56   48   36   ACTIVE    132"},
    {"NAKAMURA", "VIPER13", 3, 91, 69, 77, 39, 1, 143,
     "NAKAMURA     VIPER13          LTC    91   69   77   39   FATIGUED  143"},
    {"OKAFOR", "VIPER14", 4, 98, 82, 6, 42, 2, 154,
     "OKAFOR       VIPER14          COL    98   82   6    42   INJURED   154"},
    {"PETROV", "VIPER15", 0, 4, 95, 35, 45, 0, 165,
     "PETROV       VIPER15          LT     4    95   35   45   ACTIVE    165"},
    {"QUINN", "VIPER16", 1, 11, 8, 64, 48, 1, 176,
     "QUINN        VIPER16          CAPT   11   8    64   48   FATIGUED  176"},
    {"ROSSI", "VIPER17", 2, 18, 21, 93, 51, 2, 187,
     "ROSSI        VIPER17          MAJOR  18   21   93   51   INJURED   187"},
    {"SATO", "VIPER18", 3, 25, 34, 22, 54, 0, 198,
     "SATO         VIPER18          LTC    25   34   22   54   ACTIVE    198"},
    {"TANAKA", "VIPER19", 4, 32, 47, 51, 57, 1, 209,
     "TANAKA       VIPER19          COL    32   47   51   57   FATIGUED  209"},
    {"ULRICH", "VIPER20", 0, 39, 60, 80, 60, 2, 220,
     "ULRICH       VIPER20          LT     39   60   80   60   INJURED   220"},
    {"VARGA", "VIPER21", 1, 46, 73, 9, 63, 0, 231,
     "VARGA        VIPER21          CAPT   46   73   9    63   ACTIVE    231"},
    {"WALSH", "VIPER22", 2, 53, 86, 38, 66, 1, 242,
     "WALSH        VIPER22          MAJOR  53   86   38   66   FATIGUED  242"},
    {"XAVIER", "VIPER23", 3, 60, 99, 67, 69, 2, 253,
     "XAVIER       VIPER23          LTC    60   99   67   69   INJURED   253"},
    {"YATES", "VIPER24", 4, 67, 12, 96, 72, 0, 8,
     "YATES        VIPER24          COL    67   12   96   72   ACTIVE      8"},
    {"ZIMMERMAN", "VIPER25", 0, 74, 25, 25, 75, 1, 19,
     "ZIMMERMAN    VIPER25          LT     74   25   25   75   FATIGUED   19"},
    {"ALVAREZ", "VIPER26", 1, 81, 38, 54, 78, 2, 30,
     "ALVAREZ      VIPER26          CAPT   81   38   54   78   INJURED    30"},
    {"BRANDT", "VIPER27", 2, 88, 51, 83, 81, 3, 41,
     "BRANDT       VIPER27          MAJOR  88   51   83   81   KIA        41"},
    {"CORTEZ", "VIPER28", 7, 95, 64, 12, 84, 9, 52,
     "CORTEZ       VIPER28          ?      95   64   12   84   ?          52"},
    {"DEVLIN", "VIPER29", 4, 1, 77, 41, 87, 6, 63,
     "DEVLIN       VIPER29          COL    1    77   41   87   COURT MAR  63"},
};

// Holds the squadron name that SetUp copies in, so the two must change together.
const char HEADING[] = "  Squadron Duty Roster for RED EAGLES Squadron";
// Day before month, as set by the fixed clock; the blank at the end is part of the comparison.
const char DATE_LINE[] = "     Accurate as of 25/12/1993 ";
const char COLUMNS[] = "NAME         CALLSIGN         RANK   A-A  A-G  FLY  FATG STATUS     #MSNS";
const char SEPARATOR[] = "------------+----------------+------+----+----+----+----+----------+-----";
const char LOST_TITLE[] = "                   PERSONNEL S.O.L.";

// The page as it must come out: the rows of the slots in order, a separator
// after every fifth slot of the roster, the lost section from `serving` on.
std::vector<std::string> expected_page(int serving) {
    std::vector<std::string> lines = {HEADING, DATE_LINE, "", COLUMNS, SEPARATOR};
    // The slot number, not the position within a section, decides on separators: with 27 serving,
    // slots 25 and 26 get none after them, and slot 29 closes that same group in the lost section.
    auto add_rows = [&lines](int first, int last) {
        for (int i = first; i < last; ++i) {
            lines.push_back(SLOTS[i].row);
            if (i % 5 == 4) lines.push_back(SEPARATOR);
        }
    };
    add_rows(0, serving);
    if (serving < NUM_PILOT_SLOTS) {
        lines.push_back("");
        lines.push_back(LOST_TITLE);
        add_rows(serving, NUM_PILOT_SLOTS);
    }
    while (lines.size() < 66) lines.push_back("");
    // The text takes 41 lines without the lost section (5 + 30 rows + 6 separators) and 43 with
    // its blank line and title; the padding brings both to 66.
    return lines;
}

// A line feed ends a line rather than starting one, so "a\nb\n" gives two lines and no empty
// third; an empty page gives none.
std::vector<std::string> split_lines(const std::string& page) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = page.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(page.substr(start, end - start));
    if (start < page.size()) lines.push_back(page.substr(start));  // text after the last line feed
    return lines;
}

// The lines up to the last one with text; the empty lines behind it fill the page.
int printed_line_count(const std::vector<std::string>& lines) {
    int count = static_cast<int>(lines.size());
    while (count > 0 && lines[count - 1].empty()) --count;
    // The blank line above the lost title stays in the count, since text follows it; a page with
    // no text gives 0.
    return count;
}

class DutyRosterTest : public ::testing::Test, protected SquadronInMemory {
protected:
    void SetUp() override {
        fill_roster();
        std::strcpy(current_squad_name, "RED EAGLES");
        use_fixed_clock({25, 12, 1993}, 0);
        capture_printer_output(&printed);
    }
    void TearDown() override {
        // The printer must let go of the string before the fixture, which owns it, is destroyed.
        capture_printer_output(nullptr);
        use_system_clock();
    }
    // Returns everything captured since SetUp, so a second call in the same test gives both pages.
    std::vector<std::string> print(int count) {
        print_duty_roster(pilot, count, current_squad_name);
        return split_lines(printed);
    }
    std::string printed;

    void fill_roster() {
        for (int i = 0; i < NUM_PILOT_SLOTS; ++i) {
            const SlotRow& s = SLOTS[i];
            PILOT& p = pilot[i];
            // Starts each record from zero bytes, so that what the setters below leave alone is
            // the same in every run.
            std::memset(&p, 0, sizeof p);
            p.interpret();
            p.set_name(s.name);
            p.set_callsign(s.callsign);
            p.set_rank(static_cast<RANK_TYPE>(s.rank));
            p.set_dogfighting_skill(static_cast<uint8_t>(s.dogfighting));
            p.set_bombing_skill(static_cast<uint8_t>(s.bombing));
            p.set_flying_skill(static_cast<uint8_t>(s.flying));
            p.set_fatigue(static_cast<uint8_t>(s.fatigue));
            p.set_status(static_cast<STATUS_TYPE>(s.status));
            p.set_num_missions(s.missions);
        }
        // Texts as a damaged file may hold them: both fields full, no NUL.
        std::memcpy(pilot[0].file_entry + ENTRY_NAME, "ABERNATHY-SMYTHE", TEXT_FIELD_SIZE);
        // The W's fill the callsign column to its last place; of the 16 name bytes the row shows
        // the first 12, ABERNATHY-SM.
        std::memcpy(pilot[0].file_entry + ENTRY_CALLSIGN, "WWWWWWWWWWWWWWWW", TEXT_FIELD_SIZE);
    }
};

struct PageCase {
    int num_pilots;
    int expected_serving;
    int expected_printed_lines;
};

// GoogleTest finds this by argument type and uses it to show the parameter, so it has to stay in
// the namespace of PageCase.
void PrintTo(const PageCase& c, std::ostream* os) { *os << "num_pilots " << c.num_pilots; }

class DutyRosterPageTest : public DutyRosterTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(DutyRosterPageTest, PrintsTheWholePageLineByLine) {
    const PageCase& c = GetParam();
    std::vector<std::string> lines = print(c.num_pilots);
    std::vector<std::string> expected = expected_page(c.expected_serving);
    // Stops the test on a wrong length, since the loop below indexes lines by the expected page's
    // size.
    ASSERT_EQ(lines.size(), 66u);
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(lines[k], expected[k]) << "line " << k + 1;
    EXPECT_EQ(printed_line_count(lines), c.expected_printed_lines);
    EXPECT_EQ(printed.back(), '\n');
    EXPECT_EQ(printed.find('\r'), std::string::npos);
    EXPECT_EQ(printed.find('\f'), std::string::npos);
}

// A count outside 0-30 (a damaged file) prints as 0 or as 30.
INSTANTIATE_TEST_SUITE_P(Counts, DutyRosterPageTest,
                         ::testing::Values(PageCase{30, 30, 41}, PageCase{27, 27, 43}, PageCase{0, 0, 43},
                                           PageCase{1, 1, 43}, PageCase{29, 29, 43}, PageCase{31, 30, 41},
                                           PageCase{32767, 30, 41}, PageCase{-1, 0, 43},
                                           PageCase{-32768, 0, 43}));

TEST_F(DutyRosterTest, TwentySevenServingPutsTheLastThreeUnderTheLostTitle) {
    std::vector<std::string> lines = print(27);
    // 5 heading lines, 27 rows and 5 separators; rows 25 and 26 have none after them.
    EXPECT_EQ(lines[33], SLOTS[24].row);
    // Slot 24 comes at index 33: 5 heading lines, 24 rows before it and 4 separators. It closes a
    // group of five, so a separator follows.
    EXPECT_EQ(lines[34], SEPARATOR);
    EXPECT_EQ(lines[35], SLOTS[25].row);
    EXPECT_EQ(lines[36], SLOTS[26].row);
    EXPECT_EQ(lines[37], "");
    EXPECT_EQ(lines[38], LOST_TITLE);
    EXPECT_EQ(lines[39], SLOTS[27].row);
    EXPECT_EQ(lines[41], SLOTS[29].row);
    EXPECT_EQ(lines[42], SEPARATOR);
    EXPECT_EQ(lines[43], "");
}

TEST_F(DutyRosterTest, NoServingPilotsPutsTheLostTitleRightUnderTheColumnHeading) {
    std::vector<std::string> lines = print(0);
    EXPECT_EQ(lines[4], SEPARATOR);
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], LOST_TITLE);
    // Slot 0 moves from index 5 to 7, behind the blank line and the title.
    EXPECT_EQ(lines[7], SLOTS[0].row);
}

TEST_F(DutyRosterTest, TheDatePrintsWithoutLeadingZeros) {
    use_fixed_clock({5, 1, 1994}, 0);
    std::vector<std::string> lines = print(30);
    EXPECT_EQ(lines[1], "     Accurate as of 5/1/1994 ");
}

TEST_F(DutyRosterTest, TheSquadronNameGoesIntoTheHeading) {
    // 40 characters and the NUL take 41 bytes, which current_squad_name has to hold. The heading
    // is then 27 + 40 + 9 = 76 characters long.
    std::strcpy(current_squad_name, "THE FORTY CHARACTER SQUADRON NAME IS OK!");
    std::vector<std::string> lines = print(30);
    EXPECT_EQ(lines[0], "  Squadron Duty Roster for THE FORTY CHARACTER SQUADRON NAME IS OK! Squadron");
}

// No byte below 32 but the line feeds, and no 127: nothing the printer could
// take as a command or as the end of a page.
bool holds_only_printable_bytes_and_line_feeds(const std::string& page) {
    for (char c : page) {
        // Where char is signed, 0xC9 would be negative and count as below a blank; as unsigned it
        // is 201 and passes.
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte != '\n' && (byte < ' ' || byte == 127)) return false;
    }
    return true;
}

// Texts as Esc typed into the line editor or a damaged file leave them, and
// as the page must show them.
struct ControlTextCase {
    const char* what;
    const char* name;
    const char* callsign;
    const char* printed_name;
    const char* printed_callsign;
};

// Some literals are split in two because a hex escape takes in every hex digit after it: without
// the split, the E after \x1b would become part of the number.
const ControlTextCase CONTROL_TEXT_CASES[] = {
    {"Esc starts a printer command", "AB\x1b" "E", "\x1b[2J", "AB E", " [2J"},
    {"form feed and line feed", "FORM\fFEED", "LINE\nFEED", "FORM FEED", "LINE FEED"},
    {"carriage return and 127", "CR\rX\x7f", "\x7f\x7f", "CR X ", "  "},
    {"the first and the last control byte", "\x01" "A\x1f", "B\x01", " A ", "B "},
    {"bytes from 128 on print as stored", "\xc9\xcd\xbb", "\xff", "\xc9\xcd\xbb", "\xff"},
};

// A row with the name and callsign columns as given and the rest of slot k's row.
std::string row_with_texts(int k, std::string name, std::string callsign) {
    name.resize(12, ' ');
    callsign.resize(16, ' ');
    // 12 + 1 + 16 = 29 characters come before the rest, so substr(29) keeps the blank in front of
    // the rank.
    return name + " " + callsign + std::string(SLOTS[k].row).substr(29);
}

TEST_F(DutyRosterTest, ControlCharactersInTextsPrintAsBlanksAndTheRecordsKeepTheirBytes) {
    int slot = 1;
    for (const ControlTextCase& c : CONTROL_TEXT_CASES) {
        pilot[slot].set_name(c.name);
        pilot[slot].set_callsign(c.callsign);
        ++slot;
    }
    // Four control bytes, and each must become one blank: two between the words and two after
    // EAGLES, ahead of the blank before Squadron.
    std::strcpy(current_squad_name, "RED\x1b\nEAGLES\f\x7f");
    // A copy of the stored bytes from before printing, to show that the report blanks its output
    // and not the records.
    char entries_before[NUM_PILOT_SLOTS][PILOT_ENTRY_SIZE];
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i) std::memcpy(entries_before[i], pilot[i].file_entry, PILOT_ENTRY_SIZE);

    std::vector<std::string> lines = print(30);
    ASSERT_EQ(lines.size(), 66u);
    // Counts in the raw output: a line feed from LINE\nFEED or from the squadron name, printed as
    // it is, would add to the 66.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 66);
    EXPECT_TRUE(holds_only_printable_bytes_and_line_feeds(printed));
    EXPECT_EQ(lines[0], "  Squadron Duty Roster for RED  EAGLES   Squadron");
    slot = 1;
    // A row's index counts the separators above it: slot 4 is at 5 + 4 = 9, slot 5 at 5 + 5 + 1 =
    // 11.
    for (const ControlTextCase& c : CONTROL_TEXT_CASES) {
        SCOPED_TRACE(c.what);
        // 5 heading lines, then a separator after every fifth row.
        EXPECT_EQ(lines[5 + slot + slot / 5], row_with_texts(slot, c.printed_name, c.printed_callsign));
        ++slot;
    }
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i)
        EXPECT_EQ(std::memcmp(entries_before[i], pilot[i].file_entry, PILOT_ENTRY_SIZE), 0) << "slot " << i;
    EXPECT_EQ(std::string(current_squad_name), "RED\x1b\nEAGLES\f\x7f");
}

TEST_F(DutyRosterTest, EachReportIsOnePageOfItsOwn) {
    print(30);
    print(0);
    // The capture goes on across both reports, so the second page starts at index 66 and, with
    // nobody serving, has its lost title 6 lines further, at 72.
    std::vector<std::string> lines = split_lines(printed);
    ASSERT_EQ(lines.size(), 132u);
    EXPECT_EQ(lines[66], HEADING);
    EXPECT_EQ(lines[72], LOST_TITLE);
}

}  // namespace
