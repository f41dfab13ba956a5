/*
 * Decides from the arguments whether the program runs, and in which directory, or with which
 * status it ends. The tests depend on their order: "--" is taken off first, then come the two
 * options, the empty name and the directory, and what is left is a usage error.
 */
#include "shell/command_line.h"

#include <cerrno>
#include <cstring>

#include "platform/shown_safely.h"

namespace {

const char* const USAGE = "usage: vordalin [--help | --version] [DIRECTORY]";

const char* const HELP_TEXT =
    "Edits the MiG-29 squadron files in DIRECTORY (default: the current\n"
    "directory): the pilot roster (squadN.sqm) and the supply inventory\n"
    "(squadN.cmm), choosing the squadron by the names in sqdnames.stm; names are\n"
    "found in any letter case (SQUAD0.SQM). Changes are written only when you\n"
    "save; the first save of a run keeps each file as it was in FILE.bak.\n"
    "\n"
    "Needs a terminal of at least 80 columns and 24 rows (25 show every row).\n"
    "Keys: Tab and the arrows move, Enter chooses or edits, Esc leaves a screen.\n"
    "Reports are appended to the file named by VORDALIN_PRINTER (default\n"
    "vordalin.prn, in the directory vordalin was started in); a value \"|command\"\n"
    "pipes them to that command, e.g. \"|lp\".\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "See vordalin(1) for the keys of every screen.\n";

// The answer on `out`, reported when it could not be written (a full disk,
// a closed pipe).
int answer(std::FILE* out, std::FILE* err, const std::string& text) {
    // The text may sit in the stream's buffer after fputs, so a full disk can show only at the
    // flush. Without it a lost answer would count as a success.
    bool written = std::fputs(text.c_str(), out) >= 0 && std::fflush(out) == 0 && !std::ferror(out);
    if (written) return 0;
    std::fprintf(err, "vordalin: cannot write the answer: %s\n", std::strerror(errno));
    return WRITE_ERROR_STATUS;
}

}  // namespace

int answer_command_line(int argc, const char* const* argv, const char* version, std::string& directory,
                        std::FILE* out, std::FILE* err) {
    // Cleared before any return, so a name left from the caller never survives a run without a
    // directory or an error.
    directory.clear();
    if (argc <= 1) return RUN_THE_PROGRAM;
    const char* argument = argv[1];
    bool options_ended = std::strcmp(argument, "--") == 0;
    // Stepping past "--" lets the tests below read argc == 2 as one argument left. With "-- -x"
    // argc falls from 3 to 2 and "-x" becomes the directory; "-- --help" likewise names a
    // directory.
    if (options_ended) {
        --argc;
        ++argv;
        if (argc <= 1) return RUN_THE_PROGRAM;
        argument = argv[1];
    }
    if (argc == 2 && !options_ended && std::strcmp(argument, "--help") == 0)
        return answer(out, err, std::string(USAGE) + "\n\n" + HELP_TEXT);
    if (argc == 2 && !options_ended && std::strcmp(argument, "--version") == 0)
        return answer(out, err, std::string("VORDALIN version ") + version + "\n");
    // Must come before the directory test: the first character of an empty name is NUL, not '-',
    // so it would pass there as a directory.
    if (argc == 2 && argument[0] == '\0') {
        std::fprintf(err, "vordalin: the directory name is empty\n");
        return DIRECTORY_ERROR_STATUS;
    }
    if (argc == 2 && (options_ended || argument[0] != '-')) {
        directory = argument;
        return RUN_THE_PROGRAM;
    }
    // One argument gets this far only when it begins with '-', a lone "-" included. "--help"
    // followed by another argument counts as too many.
    if (argc == 2)
        std::fprintf(err, "vordalin: unknown option '%s'; %s\n", shown_safely(argument).c_str(), USAGE);
    else
        std::fprintf(err, "vordalin: too many arguments; %s\n", USAGE);
    return USAGE_ERROR_STATUS;
}
