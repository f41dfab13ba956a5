/*
 * Checks the printed inventory page byte for byte. Each test fills a supplies record, prints it
 * with print_supply or through the supply menu, and compares the text caught in `printed` with the
 * page it expects. The fixture fixes the date and diverts the printer into that string before a
 * test, and undoes both after it. Caught text piles up within a test, so a test that prints
 * repeatedly either clears it or expects the pages joined. The golden page test works backwards:
 * it reads the numbers out of a stored page, sets them as stock and expects the same page.
 */
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/squadron_in_memory.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "shell/command_menus.h"
#include "supply/inventory_report.h"
#include "supply/resupply_rules.h"
#include "support/screen_test.h"

namespace {

// Nineteen text lines and these 47 line feeds give the 66 line ends of a page. It must stay above
// RESUPPLIED_PAGE, whose initialiser reads it: objects at this level are built in the order they
// are defined.
const std::string BLANK_LINES_47(47, '\n');

const std::string RESUPPLIED_PAGE =
    "     INVENTORY FOR ALPHA SQUADRON 5/3/1995\n"
    "\n"
    "# of MiG-29 Fulcrums: 18\n"
    "   R-60 APHID : 250\n"
    "   R-73 ARCHER: 192\n"
    "   R-27R ALAMO: 175\n"
    "   AS-7 KERRY : 150\n"
    "   UNDEFINED  : 20\n"
    "   UB-32-57   : 142\n"
    "   FAB 250    : 250\n"
    "   UNDEFINED  : 200\n"
    "   UNDEFINED  : 175\n"
    "   UNDEFINED  : 150\n"
    "   RBK-500    : 250\n"
    "   FAB 250HD  : 192\n"
    "\n"
    "CHAFF: 5880     FLARES: 5880 \n"
    "30mm GSh-301 AMMUNITION: 99400\n"
    "FUEL REMAINING: 450000  (ABOUT 64 Mig-29s)\n" +
    BLANK_LINES_47;

class InventoryReportTest : public ScreenTest, protected SquadronInMemory {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        use_fixed_clock({5, 3, 1995}, 0);
        capture_printer_output(&printed);
    }
    void TearDown() override {
        // Detached here because the printer holds a pointer to `printed`, which dies with the
        // fixture.
        capture_printer_output(nullptr);
        use_system_clock();
    }
    std::string printed;
};

TEST_F(InventoryReportTest, PageOnAFixedDateMatchesByteForByte) {
    supplies s{};
    default_supply(s);
    print_supply(s, "ALPHA");
    EXPECT_EQ(printed, RESUPPLIED_PAGE);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 66);
    // The page moves on by line feeds alone, with no carriage return and no form feed.
    EXPECT_EQ(printed.find('\r'), std::string::npos);
    EXPECT_EQ(printed.find('\f'), std::string::npos);
}

TEST_F(InventoryReportTest, UnseenStockStaysOffThePageAndPatternsPrintSigned) {
    use_fixed_clock({31, 12, 2001}, 0);
    supplies s{};
    s.set_planes(3);
    s.set_ecm(77);
    // Slots from 12 up get 99, a number that stands nowhere in the expected page; slot 11, set to
    // 7 below, is the last one printed.
    for (int t = 12; t < NUM_ORDNANCE_SLOTS; ++t) s.set_ordnance(static_cast<uint8_t>(t), 99);
    s.set_ordnance(11, 7);
    s.set_chaff(65535);
    // This is 2^32 - 5, so the same 32 bits read as a signed number print as -5. The chaff of
    // 65535 above prints unsigned.
    s.set_bullets(4294967291u);
    s.set_fuel(20999);
    print_supply(s, "RED BARONS");
    const std::string expected =
        "     INVENTORY FOR RED BARONS SQUADRON 31/12/2001\n"
        "\n"
        "# of MiG-29 Fulcrums: 3\n"
        "   R-60 APHID : 0\n"
        "   R-73 ARCHER: 0\n"
        "   R-27R ALAMO: 0\n"
        "   AS-7 KERRY : 0\n"
        "   UNDEFINED  : 0\n"
        "   UB-32-57   : 0\n"
        "   FAB 250    : 0\n"
        "   UNDEFINED  : 0\n"
        "   UNDEFINED  : 0\n"
        "   UNDEFINED  : 0\n"
        "   RBK-500    : 0\n"
        "   FAB 250HD  : 7\n"
        "\n"
        "CHAFF: 65535     FLARES: 0 \n"
        "30mm GSh-301 AMMUNITION: -5\n"
        "FUEL REMAINING: 20999  (ABOUT 2 Mig-29s)\n" +
        BLANK_LINES_47;
    EXPECT_EQ(printed, expected);
}

TEST_F(InventoryReportTest, ControlCharactersInTheSquadronNamePrintAsBlanks) {
    supplies s{};
    default_supply(s);
    // The literal is split after \x1b and \x01 because E and A are hex digits and would otherwise
    // be taken into the escape.
    char name[SQUAD_NAME_SIZE] = "AL\x1b" "E\nP\fH\r\x01" "A\x1f\x7f\xc9";
    print_supply(s, name);
    std::string expected = RESUPPLIED_PAGE;
    // Each control byte, DEL included, becomes one blank, so \r\x01 leaves two; \xc9 is printed as
    // it is.
    expected.replace(0, expected.find('\n'), "     INVENTORY FOR AL E P H  A  \xc9 SQUADRON 5/3/1995");
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 66);
    // The blanks are made for the printout only; the caller's buffer keeps its bytes.
    EXPECT_EQ(std::string(name), "AL\x1b" "E\nP\fH\r\x01" "A\x1f\x7f\xc9");
}

TEST_F(InventoryReportTest, ANameWithoutItsNulIsReadWithinItsBuffer) {
    supplies s{};
    char name[SQUAD_NAME_SIZE + 1];
    std::memset(name, 'N', SQUAD_NAME_SIZE);
    name[SQUAD_NAME_SIZE] = '\x1b';  // behind the buffer: never read
    print_supply(s, name);
    EXPECT_EQ(printed.substr(0, printed.find('\n')),
              "     INVENTORY FOR " + std::string(SQUAD_NAME_SIZE, 'N') + " SQUADRON 5/3/1995");
}

TEST_F(InventoryReportTest, TwoReportsStartSixtySixLinesApart) {
    supplies s{};
    default_supply(s);
    print_supply(s, "ALPHA");
    print_supply(s, "ALPHA");
    EXPECT_EQ(printed, RESUPPLIED_PAGE + RESUPPLIED_PAGE);
}

// The numbers of a page, line by line, in the order they stand (the date of
// the heading included).
std::vector<std::vector<long>> numbers_by_line(const std::string& page) {
    // Starts with one empty line, so that an index here is the line's index on the page: 0 is the
    // heading, 2 the aircraft.
    std::vector<std::vector<long>> lines(1);
    for (size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '\n') {
            lines.emplace_back();
        } else if (std::isdigit(static_cast<unsigned char>(page[i]))) {
            // If the digits run to the end of the page this is npos: substr takes the rest, and i
            // moves beyond the size and ends the loop.
            size_t end = page.find_first_not_of("0123456789", i);
            lines.back().push_back(std::stol(page.substr(i, end - i)));
            // Stops on the last digit, as the loop's own step then reaches the next character,
            // which may be a line end that must be counted.
            i = end - 1;
        }
    }
    return lines;
}

// A page the program printed for a demo squadron, kept in the end-to-end
// tests' golden pages: the same stock gives it again byte for byte, each line
// with its label, its spacing and the fuel's aircraft equivalent.
TEST_F(InventoryReportTest, TheStockOfAGoldenPagePrintsThatPageAgain) {
    std::ifstream file(std::string(VORDALIN_E2E_DIR) + "/golden/inventory-demo-squadron3.txt", std::ios::binary);
    ASSERT_TRUE(file) << "cannot read the golden page";
    const std::string golden((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<std::vector<long>> numbers = numbers_by_line(golden);
    ASSERT_GE(numbers.size(), 19u);
    const std::vector<long>& date = numbers[0];
    // A digit in the squadron's name would be collected too and fail here.
    ASSERT_EQ(3u, date.size()) << "the heading's date";
    use_fixed_clock({static_cast<int>(date[0]), static_cast<int>(date[1]), static_cast<int>(date[2])}, 0);
    supplies s{};
    // Labels contain numbers as well: "# of MiG-29 Fulcrums: 18" gives {29, 18}, so the count is
    // the last one.
    s.set_planes(static_cast<uint8_t>(numbers[2].back()));
    for (int t = 0; t < NUM_SHOWN_ORDNANCE_SLOTS; ++t)
        s.set_ordnance(static_cast<uint8_t>(t), static_cast<uint8_t>(numbers[3 + t].back()));
    s.set_chaff(static_cast<uint16_t>(numbers[16].at(0)));
    s.set_flares(static_cast<uint16_t>(numbers[16].at(1)));
    s.set_bullets(static_cast<uint32_t>(numbers[17].back()));
    // Here the amount comes first: "450000  (ABOUT 64 Mig-29s)" gives {450000, 64, 29}.
    s.set_fuel(static_cast<uint32_t>(numbers[18].at(0)));
    print_supply(s, "Granite Herons");
    EXPECT_EQ(golden, printed);
}

// The equivalent is rounded down, at 7000 for each aircraft: 20999 still gives 2 and 21000 gives
// 3.
TEST_F(InventoryReportTest, FuelCountsWholeAircraftLoads) {
    const struct {
        uint32_t fuel;
        const char* line;
    } cases[] = {{20999, "FUEL REMAINING: 20999  (ABOUT 2 Mig-29s)\n"},
                 {21000, "FUEL REMAINING: 21000  (ABOUT 3 Mig-29s)\n"},
                 {0, "FUEL REMAINING: 0  (ABOUT 0 Mig-29s)\n"}};
    for (const auto& c : cases) {
        printed.clear();
        supplies s{};
        s.set_fuel(c.fuel);
        print_supply(s, "ALPHA");
        EXPECT_NE(std::string::npos, printed.find(c.line)) << c.fuel;
    }
}

TEST_F(InventoryReportTest, PrintInventoryItemPrintsTheLoadedSquadronAtOnce) {
    default_supply(supply);
    std::snprintf(current_squad_name, SQUAD_NAME_SIZE, "%s", "ALPHA");
    keyboard = ScriptedKeyboard({KEY_TAB_CODE, KEY_TAB_CODE, KEY_TAB_CODE, KEY_ENTER_CODE, KEY_ESC_CODE});
    run_with_keys([this] { supply_menu(squadron); });
    EXPECT_EQ(printed, RESUPPLIED_PAGE);
    // Printing asks for no confirmation: the Esc after the Enter is the last key, and it closes
    // the menu.
    EXPECT_EQ(keyboard.keys_left(), 0u);
}

}  // namespace
