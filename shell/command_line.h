// The program's arguments: --help and --version answer and end the program
// before the terminal or any file is touched; anything else is a usage error.
#pragma once

#include <cstdio>

constexpr int RUN_THE_PROGRAM = -1;
constexpr int USAGE_ERROR_STATUS = 2;

// Returns RUN_THE_PROGRAM when there are no arguments, else the exit status
// after printing the help or version text to `out` or the usage line to `err`.
int answer_command_line(int argc, const char* const* argv, const char* version,
                        std::FILE* out = stdout, std::FILE* err = stderr);
