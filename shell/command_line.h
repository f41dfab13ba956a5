// The program's arguments: --help and --version answer and end the program
// before the terminal or any file is touched; one other argument that does
// not begin with '-' (or any one after "--") names the squadron directory; an
// empty name names none and is refused; anything else is a usage error.
#pragma once

#include <cstdio>
#include <string>

constexpr int RUN_THE_PROGRAM = -1;
constexpr int USAGE_ERROR_STATUS = 2;
constexpr int WRITE_ERROR_STATUS = 1;
constexpr int DIRECTORY_ERROR_STATUS = 1;

// Returns RUN_THE_PROGRAM when the program is to run, with the squadron
// directory in `directory` when an argument named it (an empty argument names
// no directory that exists), "" without one; else the exit status
// after printing the help or version text to `out` (1 when that write fails)
// or the usage line (or the refusal of an empty directory name) to `err`.
int answer_command_line(int argc, const char* const* argv, const char* version, std::string& directory,
                        std::FILE* out = stdout, std::FILE* err = stderr);
