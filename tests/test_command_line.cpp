// The program's arguments: the squadron directory, --help, --version and the
// usage line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

// What one call of answer_command_line left behind: its return value, the directory it set and the
// full text of both streams.
struct Answer {
    int status;
    std::string directory, out, err;
};

// Rewinds first because writing left the position at the end. It also closes the stream, so each
// stream can be read once. The int keeps a 0xFF byte distinct from EOF.
std::string contents(std::FILE* stream) {
    std::rewind(stream);
    std::string text;
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) text += static_cast<char>(c);
    std::fclose(stream);
    return text;
}

// Puts the program name in front as argument 0, so callers list just what a user would type.
Answer answer(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "vordalin");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Answer a;
    // A value no case expects, so the tests that want an empty directory prove that the call
    // clears it.
    a.directory = "left over";
    a.status = answer_command_line(static_cast<int>(arguments.size()), arguments.data(), VORDALIN_VERSION, a.directory, out, err);
    a.out = contents(out);
    a.err = contents(err);
    return a;
}

// Written out here rather than taken from the program, so a change of the usage line must be
// repeated here.
const std::string USAGE_LINE = "usage: vordalin [--help | --version] [DIRECTORY]";

}  // namespace

// Too many arguments wins over a valid option, as in "--help dir", and "--" has its special
// meaning only in first place: after "dir" it counts as a second argument.
TEST(CommandLine, AnswersEachKindOfArgument) {
    const struct {
        std::vector<const char*> arguments;
        int status;
        const char* directory;
        const char* err;
    } cases[] = {
        {{}, RUN_THE_PROGRAM, "", ""},
        {{"squadrons"}, RUN_THE_PROGRAM, "squadrons", ""},
        {{"../DOS/MIG29"}, RUN_THE_PROGRAM, "../DOS/MIG29", ""},
        {{"--version"}, 0, "", ""},
        {{"-x"}, USAGE_ERROR_STATUS, "", "vordalin: unknown option '-x'; "},
        {{"-"}, USAGE_ERROR_STATUS, "", "vordalin: unknown option '-'; "},
        {{"--versions"}, USAGE_ERROR_STATUS, "", "vordalin: unknown option '--versions'; "},
        {{"one", "two"}, USAGE_ERROR_STATUS, "", "vordalin: too many arguments; "},
        {{"--help", "dir"}, USAGE_ERROR_STATUS, "", "vordalin: too many arguments; "},
        // After "--" every argument is a directory name, one that begins with '-' too.
        {{"--", "-squadrons"}, RUN_THE_PROGRAM, "-squadrons", ""},
        {{"--", "--help"}, RUN_THE_PROGRAM, "--help", ""},
        {{"--"}, RUN_THE_PROGRAM, "", ""},
        {{"--", "one", "two"}, USAGE_ERROR_STATUS, "", "vordalin: too many arguments; "},
        {{"dir", "--"}, USAGE_ERROR_STATUS, "", "vordalin: too many arguments; "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        Answer a = answer(c.arguments);
        EXPECT_EQ(c.status, a.status);
        EXPECT_EQ(c.directory, a.directory);
        // The table holds just the part before the usage line. For "-x" the full text is the
        // unknown option message, the usage line and a newline; an empty entry means that nothing
        // may be written.
        EXPECT_EQ(c.err[0] == '\0' ? std::string() : c.err + USAGE_LINE + "\n", a.err);
    }
}

// An empty name (`vordalin "$SQUADRONS"` with the variable unset) names no
// directory: it is refused, never taken as the current one.
TEST(CommandLine, AnEmptyDirectoryNameIsRefused) {
    for (auto arguments : {std::vector<const char*>{""}, std::vector<const char*>{"--", ""}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        Answer a = answer(arguments);
        EXPECT_EQ(DIRECTORY_ERROR_STATUS, a.status);
        EXPECT_EQ("", a.directory);
        // Unlike the other argument errors, this message has no usage line after it.
        EXPECT_EQ("vordalin: the directory name is empty\n", a.err);
        EXPECT_EQ("", a.out);
    }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
    Answer help = answer({"--help"});
    EXPECT_EQ(0, help.status);
    // Position 0 means that the help text begins with the usage line, followed by a blank line.
    EXPECT_EQ(0u, help.out.find(USAGE_LINE + "\n\n"));
    EXPECT_NE(std::string::npos, help.out.find(".bak"));
    EXPECT_EQ(std::string("VORDALIN version ") + VORDALIN_VERSION + "\n", answer({"--version"}).out);
}

TEST(CommandLine, AnUnknownOptionIsShownWithEveryControlByteMadeVisible) {
    // The literal is split after \x9b because a hex escape takes in every hex digit that follows,
    // and the 2 would become part of it. The backslash is expected as \x5C, so a typed one cannot
    // pass for an escape.
    Answer a = answer({"-\x1b]0;owned\x07\r\n\x9b" "2J\x7f\\"});
    EXPECT_EQ(USAGE_ERROR_STATUS, a.status);
    EXPECT_EQ("vordalin: unknown option '-\\x1B]0;owned\\x07\\x0D\\x0A\\x9B2J\\x7F\\x5C'; " + USAGE_LINE + "\n", a.err);
    // Where char is signed, the byte 0x9B is negative and fails the lower bound; where it is
    // unsigned, it fails the upper one.
    for (char c : a.err) EXPECT_TRUE(c == '\n' || (c >= ' ' && c < 0x7F)) << int(c);
}

TEST(CommandLine, AFailedWriteOfHelpOrVersionEndsWithStatusOne) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        // This Linux device opens normally but refuses the data with a full disk error. Short
        // output may wait in the stream's buffer, so the call has to flush before it can report
        // the failure.
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(nullptr, full);
        std::FILE* err = std::tmpfile();
        std::string directory;
        const char* arguments[] = {"vordalin", option};
        EXPECT_EQ(WRITE_ERROR_STATUS, answer_command_line(2, arguments, VORDALIN_VERSION, directory, full, err));
        std::fclose(full);
        // Compares just the beginning, leaving the rest of the message open.
        EXPECT_EQ(0u, contents(err).find("vordalin: cannot write the answer: "));
    }
}
