#include "shell/command_line.h"

#include <cstring>

namespace {

const char* const USAGE = "usage: vordalin [--help | --version]";

const char* const HELP_TEXT =
    "Edits the MiG-29 squadron files in the current directory: the pilot roster\n"
    "(squadN.sqm) and the supply inventory (squadN.cmm), choosing the squadron by\n"
    "the names in sqdnames.stm. Changes are written only when you save.\n"
    "\n"
    "Needs a terminal of at least 80 columns and 25 rows.\n"
    "Keys: Tab and the arrows move, Enter chooses or edits, Esc leaves a screen.\n"
    "Reports are appended to the file named by VORDALIN_PRINTER (default\n"
    "vordalin.prn); a value \"|command\" pipes them to that command, e.g. \"|lp\".\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "See vordalin(1) for the keys of every screen.\n";

}  // namespace

int answer_command_line(int argc, const char* const* argv, const char* version, std::FILE* out, std::FILE* err) {
    if (argc <= 1) return RUN_THE_PROGRAM;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(out, "%s\n\n%s", USAGE, HELP_TEXT);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fprintf(out, "VORDALIN version %s\n", version);
        return 0;
    }
    // The argument itself is not echoed: its bytes could be terminal controls.
    std::fprintf(err, "vordalin: unexpected argument; %s\n", USAGE);
    return USAGE_ERROR_STATUS;
}
