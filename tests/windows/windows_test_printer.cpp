// The printer's delivery on Windows: a file, a device, the Windows shell, and
// a destination that does not take the report.
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/printer.h"
#include "platform/windows/device_names.h"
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

// A program the shell starts, with the report on its input: it gets the
// bytes unchanged, has printed when it ends with 0, and leaves the screen alone.
TEST_F(WindowsPrinterTest, ABarPipesTheReportToACommandOfTheWindowsShell) {
    _putenv_s("VORDALIN_PRINTER", (std::string("|\"") + VORDALIN_COPY_INPUT + "\" piped.txt").c_str());
    printer_begin();
    printer_printf("DUTY ROSTER\r\n\r\nLAST LINE\r\n");
    EXPECT_TRUE(printer_end());
    EXPECT_EQ(file_contents("piped.txt"), "DUTY ROSTER\r\n\r\nLAST LINE\r\n");
    EXPECT_EQ(screen_text(1, 1, 25), std::string(25, ' '));
}

// The shell's own pager, its output redirected to a file, has printed when it
// ends (it adds a line break of its own at the end).
TEST_F(WindowsPrinterTest, MoreIntoAFileReportsSuccess) {
    _putenv_s("VORDALIN_PRINTER", "|more > paged.txt");
    printer_begin();
    printer_printf("DUTY ROSTER\r\n\r\nLAST LINE\r\n");
    EXPECT_TRUE(printer_end());
    EXPECT_EQ(file_contents("paged.txt").substr(0, 26), "DUTY ROSTER\r\n\r\nLAST LINE\r\n");
    EXPECT_EQ(screen_text(1, 1, 25), std::string(25, ' '));
}

// The command has a console of its own that no key reaches: one that reads
// the console waits there until the deadline ends it, and the program's
// keyboard stays the program's.
TEST_F(WindowsPrinterTest, ACommandThatReadsTheConsoleFailsAtTheDeadline) {
    _putenv_s("VORDALIN_PRINTER", "|type con > typed.txt");
    keyboard.keys({'x', 'y'});
    bool delivered = true;
    auto started = std::chrono::steady_clock::now();
    run_with_keys([&] {
        printer_begin();
        printer_printf("LOST\n");
        delivered = printer_end();
    });
    EXPECT_FALSE(delivered);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(screen_text(1, 1, 25), PRINTER_ERROR_MESSAGE);
    EXPECT_EQ(keyboard.keys_left(), 1u);  // the key for the message, and no other
}

// Ended at the deadline with what it started: the echo after the wait never runs.
TEST_F(WindowsPrinterTest, ACommandStillRunningAtTheDeadlineIsEndedWithItsChildren) {
    _putenv_s("VORDALIN_PRINTER", "|ping -n 6 127.0.0.1 > nul & echo late > late.txt");
    keyboard.keys({'x'});
    bool delivered = true;
    run_with_keys([&] {
        printer_begin();
        printer_printf("LOST\n");
        delivered = printer_end();
    });
    EXPECT_FALSE(delivered);
    // Past the time the command would have taken on its own.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    EXPECT_FALSE(std::filesystem::exists("late.txt"));
}

// The destination comes from the environment as UTF-16 and reaches the file
// system and the shell unchanged.
TEST_F(WindowsPrinterTest, ANameInAnyScriptNamesTheFileOrReachesTheCommand) {
    const std::wstring report_name = L"\x043E\x0442\x0447\x0451\x0442.prn";   // отчёт.prn
    const std::wstring summary_name = L"\x0441\x0432\x043E\x0434.txt";         // свод.txt
    struct Destination {
        std::wstring setting;
        std::wstring file;
    };
    for (const Destination& destination :
         {Destination{report_name, report_name}, Destination{L"|more > " + summary_name, summary_name}}) {
        ASSERT_TRUE(SetEnvironmentVariableW(L"VORDALIN_PRINTER", destination.setting.c_str()));
        printer_begin();
        printer_printf("ROSTER\r\n");
        EXPECT_TRUE(printer_end());
        std::ifstream file(std::filesystem::path(destination.file), std::ios::binary);
        std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(contents.substr(0, 8), "ROSTER\r\n");  // more adds a line break of its own
    }
}

TEST_F(WindowsPrinterTest, NulTakesTheReportAsAPrinterWould) {
    for (const char* device : {"NUL", "nul", "Nul:"}) {
        SCOPED_TRACE(device);
        _putenv_s("VORDALIN_PRINTER", device);
        printer_begin();
        printer_printf("INTO NOTHING\n");
        EXPECT_TRUE(printer_end());
    }
    EXPECT_EQ(directory_names(), std::vector<std::string>{});
    EXPECT_EQ(screen_text(1, 1, 25), std::string(25, ' '));
}

struct DeviceName {
    const char* name;
    bool device;
};

void PrintTo(const DeviceName& name, std::ostream* out) { *out << '"' << name.name << '"'; }

class DeviceNameTest : public testing::TestWithParam<DeviceName> {};

TEST_P(DeviceNameTest, IsADeviceOnlyByItselfOrWithAColon) {
    EXPECT_EQ(names_a_device(GetParam().name), GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(Names, DeviceNameTest, testing::Values(
    DeviceName{"NUL", true}, DeviceName{"nul", true}, DeviceName{"NUL:", true}, DeviceName{"PRN", true},
    DeviceName{"prn:", true}, DeviceName{"AUX", true}, DeviceName{"LPT1", true}, DeviceName{"lpt9:", true},
    DeviceName{"COM3", true},
    // Not devices: files of the starting directory.
    DeviceName{"NUL.txt", false}, DeviceName{"reports\\NUL", false}, DeviceName{"NULL", false},
    DeviceName{"NUL::", false}, DeviceName{"LPT0", false}, DeviceName{"LPT10", false}, DeviceName{"COM", false},
    DeviceName{"vordalin.prn", false}, DeviceName{"", false},
    // The console is the program's screen, never a printer.
    DeviceName{"CON", false}, DeviceName{"CONOUT$", false}));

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
    FailingDestination{"the console, the program's own screen", "CON"},
    // Outlives the wait for the printer: counted as failed, left to end by itself.
    FailingDestination{"a command that does not end", "|ping -n 8 127.0.0.1 > nul"}));
