// The printer stream, the random generator and the clock.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/random.h"
#include "platform/shown_safely.h"
#include "platform/waiting.h"
#include "support/screen_test.h"

namespace {

std::string file_contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool file_exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

void print_report(const std::string& text) {
    printer_begin();
    printer_printf("%s", text.c_str());
    printer_end();
}

// Each test prints in a fresh directory of its own, with VORDALIN_PRINTER unset.
class PrinterTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        capture_printer_output(nullptr);
        unsetenv("VORDALIN_PRINTER");
        char pattern[] = "/tmp/vordalin-printer-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        ASSERT_NE(getcwd(previous_directory, sizeof previous_directory), nullptr);
        ASSERT_EQ(chdir(directory.c_str()), 0);
    }
    void TearDown() override {
        unsetenv("VORDALIN_PRINTER");
        EXPECT_EQ(chdir(previous_directory), 0);
        std::string remove = "rm -rf '" + directory + "'";
        EXPECT_EQ(std::system(remove.c_str()), 0);
    }
    std::string directory;
    char previous_directory[4096];
};

}  // namespace

TEST_F(PrinterTest, ReportsAreAppendedToTheFileNamedByTheEnvironmentBytesUnchanged) {
    setenv("VORDALIN_PRINTER", "reports.txt", 1);
    printer_begin();
    printer_printf("ROSTER %d\n", 1);
    printer_printf("%c%c\r\n", 0, 0xFF);
    EXPECT_TRUE(printer_end());
    print_report("SECOND\n");
    EXPECT_EQ(file_contents("reports.txt"), std::string("ROSTER 1\n\0\xFF\r\nSECOND\n", 20));
    EXPECT_FALSE(file_exists("vordalin.prn"));
}

TEST_F(PrinterTest, WithoutADestinationReportsGoToVordalinPrnHere) {
    EXPECT_EQ(printer_destination(), "vordalin.prn");
    print_report("INVENTORY\n");
    EXPECT_EQ(file_contents("vordalin.prn"), "INVENTORY\n");
    setenv("VORDALIN_PRINTER", "", 1);
    print_report("AGAIN\n");
    EXPECT_EQ(file_contents("vordalin.prn"), "INVENTORY\nAGAIN\n");
}

TEST_F(PrinterTest, ABarPipesTheReportToACommand) {
    setenv("VORDALIN_PRINTER", "|cat > piped.txt", 1);
    print_report("DUTY ROSTER\n\n");
    EXPECT_EQ(file_contents("piped.txt"), "DUTY ROSTER\n\n");
    EXPECT_FALSE(file_exists("vordalin.prn"));
}

TEST_F(PrinterTest, ACommandIsWaitedForEvenWhenStartedWithChildSignalsIgnored) {
    // A parent that ignores SIGCHLD would leave no exit status to wait for.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGCHLD, &ignore, &previous);
    setenv("VORDALIN_PRINTER", "|cat > piped.txt", 1);
    printer_begin();
    printer_printf("PAGE\n");
    bool delivered = printer_end();
    struct sigaction after {};
    sigaction(SIGCHLD, &previous, &after);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(file_contents("piped.txt"), "PAGE\n");
    EXPECT_EQ(after.sa_handler, SIG_IGN) << "the program's own setting comes back";
}

TEST_F(PrinterTest, ACommandsOwnOutputIsKeptOffTheScreen) {
    // The command's standard output is the terminal the screen is on.
    setenv("VORDALIN_PRINTER", "|cat; echo request accepted; echo warning >&2", 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    printer_begin();
    printer_printf("PAGE\n");
    EXPECT_TRUE(printer_end());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The command holds its standard input, output and error and whatever the
// program itself hands on to its children; nothing opened for the delivery
// (the pipe's other end, the /dev/null behind its output) stays open in it.
TEST_F(PrinterTest, ACommandInheritsNoDescriptorOpenedForItsDelivery) {
    constexpr int HIGHEST_CHECKED = 40;
    std::string handed_on, checked;
    for (int fd = 3; fd <= HIGHEST_CHECKED; ++fd) {
        int flags = fcntl(fd, F_GETFD);
        if (flags != -1 && (flags & FD_CLOEXEC) == 0) handed_on += std::to_string(fd) + "\n";
        checked += " " + std::to_string(fd);
    }
    // Only shell builtins, so that the descriptors listed are the shell's own.
    std::string command = "|exec > open-descriptors.txt; for n in" + checked +
                          "; do [ -e /proc/$$/fd/$n ] && echo $n; done; cat > /dev/null";
    setenv("VORDALIN_PRINTER", command.c_str(), 1);
    print_report("PAGE\n");
    EXPECT_EQ(file_contents("open-descriptors.txt"), handed_on);
}

// A destination that does not take the report: the message at the cursor and
// a wait for one key, then the program goes on.
struct FailingDestination {
    const char* value;
};

class PrinterFailureTest : public PrinterTest, public testing::WithParamInterface<FailingDestination> {};

TEST_P(PrinterFailureTest, IsReportedAtTheCursorAndWaitsForOneKey) {
    setenv("VORDALIN_PRINTER", GetParam().value, 1);
    ASSERT_EQ(0, mkfifo("unread.fifo", 0644));
    keyboard.keys({'x'});
    move_cursor(10, 20);
    bool delivered = true;
    run_with_keys([&] {
        printer_begin();
        printer_printf("%s", std::string(200000, 'R').c_str());
        delivered = printer_end();
    });
    EXPECT_FALSE(delivered);
    EXPECT_EQ(screen_text(10, 20, 25), PRINTER_ERROR_MESSAGE);
    EXPECT_EQ(keyboard.keys_read(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Destinations, PrinterFailureTest,
                         testing::Values(FailingDestination{"no-such-directory/report.prn"},
                                         FailingDestination{"."},
                                         FailingDestination{"|exit 3"},
                                         FailingDestination{"|true"},  // stops reading at once
                                         FailingDestination{"|"},
                                         // A FIFO that nobody reads, a command that never
                                         // reads, one that never ends: none of them may hold
                                         // the program for more than a few seconds.
                                         FailingDestination{"unread.fifo"},
                                         FailingDestination{"|sleep 6"},
                                         FailingDestination{"|cat >/dev/null; sleep 6"}));

TEST_F(PrinterTest, AFifoWithAReaderTakesTheReport) {
    ASSERT_EQ(0, mkfifo("printer.fifo", 0644));
    setenv("VORDALIN_PRINTER", "printer.fifo", 1);
    std::fflush(nullptr);
    pid_t reader = fork();
    ASSERT_NE(-1, reader);
    if (reader == 0) {
        std::ifstream fifo("printer.fifo", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(fifo)), std::istreambuf_iterator<char>());
        _exit(text == "FIFO PAGE\n" ? 0 : 1);
    }
    printer_begin();
    printer_printf("FIFO PAGE\n");
    EXPECT_TRUE(printer_end());
    int status = 0;
    ASSERT_EQ(reader, waitpid(reader, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader did not get the page";
}

// The printer's wait for a reader goes in slices with the presenter's
// attendant between them (where a Ctrl-Z stops the program); here the
// attendant is what brings the reader, after a few slices.
int slices_attended = 0;
int late_reader = -1;
void bring_reader_on_third_slice() {
    if (++slices_attended == 3) late_reader = open("printer.fifo", O_RDONLY | O_NONBLOCK);
}

TEST_F(PrinterTest, AWaitForTheDestinationLetsThePresenterAttendBetweenShortSlices) {
    ASSERT_EQ(0, mkfifo("printer.fifo", 0644));
    setenv("VORDALIN_PRINTER", "printer.fifo", 1);
    slices_attended = 0;
    late_reader = -1;
    set_wait_attendant(bring_reader_on_third_slice);
    printer_begin();
    printer_printf("LATE PAGE\n");
    bool delivered = printer_end();
    set_wait_attendant(nullptr);
    EXPECT_TRUE(delivered);
    ASSERT_GE(late_reader, 0);
    char page[32] = {};
    EXPECT_EQ(10, read(late_reader, page, sizeof page));
    EXPECT_STREQ("LATE PAGE\n", page);
    close(late_reader);
    EXPECT_GE(slices_attended, 3);
}

TEST_F(PrinterTest, TheKeyAfterAFailureMayBeAnExtendedKey) {
    setenv("VORDALIN_PRINTER", "no-such-directory/report.prn", 1);
    keyboard.extended(SCAN_DOWN).keys({'n'});
    run_with_keys([] { print_report("X"); });
    EXPECT_EQ(keyboard.keys_read(), 2u);
    EXPECT_EQ(keyboard.keys_left(), 1u);
}

TEST_F(PrinterTest, ACaptureSinkTakesTheReportInsteadOfTheDestination) {
    std::string captured = "before|";
    capture_printer_output(&captured);
    print_report("ONE\n");
    print_report("TWO\n");
    capture_printer_output(nullptr);
    EXPECT_EQ(captured, "before|ONE\nTWO\n");
    EXPECT_FALSE(file_exists("vordalin.prn"));
}

TEST(RandomTest, SeedOneGivesTheSequenceOfTheCStandardsExampleGenerator) {
    seed_random(1);
    const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
    for (int value : expected) EXPECT_EQ(next_random(), value);
}

TEST(RandomTest, OneSeedGivesOneSequenceWithinZeroTo32767) {
    seed_random(759000000u);
    int first[200];
    for (int& value : first) {
        value = next_random();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, RANDOM_MAX_VALUE);
    }
    seed_random(759000000u);
    for (int value : first) EXPECT_EQ(next_random(), value);
    seed_random(759000001u);
    int same = 0;
    for (int value : first) same += next_random() == value;
    EXPECT_LT(same, 10);
}

TEST(ClockTest, AFixedClockAnswersUntilTheSystemClockIsBack) {
    use_fixed_clock({24, 12, 1994}, 788400000L);
    CalendarDate date = today();
    EXPECT_EQ(date.day, 24);
    EXPECT_EQ(date.month, 12);
    EXPECT_EQ(date.year, 1994);
    EXPECT_EQ(clock_seconds(), 788400000L);
    use_system_clock();
    long before = static_cast<long>(std::time(nullptr));
    long now = clock_seconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
    std::time_t seconds = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    date = today();
    EXPECT_EQ(date.year, local.tm_year + 1900);
    EXPECT_EQ(date.month, local.tm_mon + 1);
}

TEST(KeyboardTest, MouseReportsReachOnlyTheReadersThatAnswerTheMouse) {
    ScriptedKeyboard keyboard;
    keyboard.click(12, 7).keys({'a'}).mouse(MouseAction::WHEEL_DOWN, 3, 4).keys({KEY_ENTER_CODE});
    ScopedKeySource installed(keyboard);
    EXPECT_EQ(read_key_or_mouse(), MOUSE_INPUT);
    EXPECT_EQ(last_mouse_event().action, MouseAction::LEFT_CLICK);
    EXPECT_EQ(last_mouse_event().column, 12);
    EXPECT_EQ(last_mouse_event().row, 7);
    EXPECT_EQ(read_key(), 'a');
    // read_key passes over the wheel step and gives the next key.
    EXPECT_EQ(read_key(), KEY_ENTER_CODE);
    EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST(KeyboardTest, AWaitForAKeystrokeIsNotEndedByTheMouse) {
    ScriptedKeyboard keyboard;
    keyboard.click(1, 1).extended(SCAN_UP).keys({'z'});
    ScopedKeySource installed(keyboard);
    wait_for_keystroke();
    EXPECT_EQ(read_key(), 'z');
}

namespace {

// Outside text in a message (an unusable terminal type, an argument): every
// byte that could act on the terminal written out, the rest as it is.
TEST(ShownSafelyTest, OnlyPrintableAsciiReachesTheTerminal) {
    EXPECT_EQ(shown_safely("xterm-256color"), "xterm-256color");
    EXPECT_EQ(shown_safely("\x1b[2Jvt\x7f\x9b\xff\\"), "\\x1B[2Jvt\\x7F\\x9B\\xFF\\x5C");
    EXPECT_EQ(shown_safely("a\rb\n"), "a\\x0Db\\x0A");
    // A terminal reads bytes, and one not in UTF-8 takes some bytes of UTF-8
    // (0x9B in "\xD0\x9B") for controls: even well-formed UTF-8 is written out.
    EXPECT_FALSE(messages_show_unicode());
    EXPECT_EQ(shown_safely("\xD0\x9B\xD1\x8F"), "\\xD0\\x9B\\xD1\\x8F");
    for (int byte = 1; byte < 256; ++byte) {
        const char text[] = {static_cast<char>(byte), '\0'};
        for (char ch : shown_safely(text)) EXPECT_TRUE(ch >= 32 && ch < 127) << "byte " << byte;
    }
}

}  // namespace
