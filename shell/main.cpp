// VORDALIN: a squadron manager for the data files of a MiG-29 combat flight
// simulator, run in the directory where the simulator keeps its squadrons.
#include "platform/terminal.h"
#include "shell/command_line.h"
#include "shell/main_menu.h"

int main(int argc, char** argv) {
    int status = answer_command_line(argc, argv, VORDALIN_VERSION);
    if (status != RUN_THE_PROGRAM) return status;
    if (!start_terminal()) return 1;
    main_menu();
    stop_terminal();
    return 0;
}
