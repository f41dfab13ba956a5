// The guess whether the console window is the program's own, to close when
// it ends (and so to wait for a key under an ending message), and the
// setting that answers instead of it.
#include <gtest/gtest.h>

#include "platform/windows/console_ending.h"

namespace {

struct ConsoleCase {
    const char* what;
    const char* setting;
    unsigned long attached_processes;
    bool own;
};

void PrintTo(const ConsoleCase& console, std::ostream* out) { *out << console.what; }

class ConsoleOwnershipTest : public testing::TestWithParam<ConsoleCase> {};

}  // namespace

TEST_P(ConsoleOwnershipTest, IsGuessedFromTheProcessesOnTheConsoleUnlessSet) {
    EXPECT_EQ(console_is_own(GetParam().setting, GetParam().attached_processes), GetParam().own);
}

INSTANTIATE_TEST_SUITE_P(Consoles, ConsoleOwnershipTest, testing::Values(
    ConsoleCase{"double-clicked: the program alone on its console", "", 1, true},
    ConsoleCase{"from a command prompt: the prompt shares it", "", 2, false},
    ConsoleCase{"from a batch file run by a prompt", "", 3, false},
    ConsoleCase{"no console to count", "", 0, false},
    ConsoleCase{"set to 1 under a prompt", "1", 2, true},
    ConsoleCase{"set to 0 when double-clicked", "0", 1, false},
    ConsoleCase{"any other value leaves the guess: alone", "yes", 1, true},
    ConsoleCase{"any other value leaves the guess: shared", "10", 2, false}));
