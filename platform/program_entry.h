// The program proper (shell/main.cpp), started by the system's entry point:
// main in platform/posix/program_entry_posix.cpp, wmain in
// platform/windows/program_entry_windows.cpp, which hands over the arguments
// in UTF-8. Returns the exit status.
#pragma once

int run_program(int argc, char** argv);
