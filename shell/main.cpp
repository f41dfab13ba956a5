// VORDALIN: a squadron manager for the data files of a MiG-29 combat flight
// simulator, run on the directory where the simulator keeps its squadrons.
#include <cstdio>
#include <string>

#include "platform/file_system.h"
#include "platform/program_entry.h"
#include "platform/shown_safely.h"
#include "platform/terminal.h"
#include "shell/command_line.h"
#include "shell/main_menu.h"

int run_program(int argc, char** argv) {
    std::string directory;
    int status = answer_command_line(argc, argv, VORDALIN_VERSION, directory);
    if (status != RUN_THE_PROGRAM) return status;
    std::string reason;
    if (!directory.empty() && !enter_squadron_directory(directory, reason)) {
        std::fprintf(stderr, "vordalin: %s: %s\n", shown_safely(directory.c_str()).c_str(), reason.c_str());
        return 1;
    }
    // What a copy killed in the middle of a save left behind.
    remove_leftover_temporary_files(".");
    if (!start_terminal()) return 1;
    main_menu();
    stop_terminal();
    return 0;
}
