// The entry point on POSIX systems: the arguments are the program's as they
// come.
#include "platform/program_entry.h"

int main(int argc, char** argv) { return run_program(argc, argv); }
