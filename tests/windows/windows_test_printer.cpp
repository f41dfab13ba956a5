// The printer's delivery on Windows: a file, the Windows shell, and a
// destination that does not take the report.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/printer.h"
#include "support/squadron_directory_test.h"

namespace {

std::string file_contents(const std::string& path) {
    Bytes bytes = read_file(path);
    return std::string(bytes.begin(), bytes.end());
}

void print_report(const std::string& text) {
    printer_begin();
    printer_printf("%s", text.c_str());
    printer_end();
}

// Each test prints in a fresh directory of its own, with VORDALIN_PRINTER unset.
class WindowsPrinterTest : public SquadronDirectoryTest {
protected:
    void SetUp() override {
        SquadronDirectoryTest::SetUp();
        capture_printer_output(nullptr);
        _putenv_s("VORDALIN_PRINTER", "");
    }
    void TearDown() override {
        _putenv_s("VORDALIN_PRINTER", "");
        SquadronDirectoryTest::TearDown();
    }
};

}  // namespace

TEST_F(WindowsPrinterTest, ReportsAreAppendedToTheNamedFileBytesUnchanged) {
    _putenv_s("VORDALIN_PRINTER", "reports.txt");
    printer_begin();
    printer_printf("ROSTER %d\n", 1);
    printer_printf("%c%c\r\n", 0, 0xFF);
    EXPECT_TRUE(printer_end());
    print_report("SECOND\n");
    EXPECT_EQ(file_contents("reports.txt"), std::string("ROSTER 1\n\0\xFF\r\nSECOND\n", 20));
    EXPECT_FALSE(std::filesystem::exists("vordalin.prn"));
}

TEST_F(WindowsPrinterTest, WithoutADestinationReportsGoToVordalinPrnHere) {
    print_report("INVENTORY\n");
    print_report("AGAIN\n");
    EXPECT_EQ(file_contents("vordalin.prn"), "INVENTORY\nAGAIN\n");
}

TEST_F(WindowsPrinterTest, ABarPipesTheReportToACommandOfTheWindowsShell) {
    _putenv_s("VORDALIN_PRINTER", (std::string("|\"") + VORDALIN_COPY_INPUT + "\" piped.txt").c_str());
    print_report("DUTY ROSTER\r\n\r\nLAST LINE\r\n");
    EXPECT_EQ(file_contents("piped.txt"), "DUTY ROSTER\r\n\r\nLAST LINE\r\n");
    EXPECT_EQ(screen_text(1, 1, 25), std::string(25, ' '));
}

struct FailingDestination {
    const char* what;
    const char* destination;
};

void PrintTo(const FailingDestination& destination, std::ostream* out) { *out << destination.what; }

class WindowsPrinterFailureTest : public WindowsPrinterTest,
                                  public testing::WithParamInterface<FailingDestination> {};

// The message at the cursor and one key; the program goes on.
TEST_P(WindowsPrinterFailureTest, IsReportedAndWaitsForOneKey) {
    _putenv_s("VORDALIN_PRINTER", GetParam().destination);
    keyboard.extended(SCAN_F1);
    keyboard.keys({'x'});
    bool delivered = true;
    run_with_keys([&] {
        printer_begin();
        printer_printf("LOST\n");
        delivered = printer_end();
    });
    EXPECT_FALSE(delivered);
    EXPECT_EQ(screen_text(1, 1, 25), PRINTER_ERROR_MESSAGE);
    EXPECT_EQ(keyboard.keys_left(), 1u);  // the F1 key, scan code and all, and no more
}

INSTANTIATE_TEST_SUITE_P(Destinations, WindowsPrinterFailureTest, testing::Values(
    FailingDestination{"a directory that does not exist", "no-such-directory\\report.txt"},
    FailingDestination{"a command that fails", "|exit 3"},
    FailingDestination{"a blank command", "|  "},
    // Outlives the wait for the printer: counted as failed, left to end by itself.
    FailingDestination{"a command that does not end", "|ping -n 8 127.0.0.1 > nul"}));
