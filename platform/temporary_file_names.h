// The names of the temporary files the program stores files through: its own
// name and the writing process's id in each, so that the leftovers of a copy
// that was killed mid-save can be told from a file another copy is writing
// right now, and nothing else in the directory is ever taken for one.
#pragma once

#include <string>

// The temporary file for the file named `base` (a name without directory) of
// process `pid`, try `attempt`: ".BASE.vordalin-tmp.PID.ATTEMPT", beside it.
std::string temporary_file_name(const std::string& base, unsigned long pid, unsigned attempt);

// Whether the directory entry `entry` is one of those names; if so, the name
// of the file it stands for and the process that made it.
bool read_temporary_file_name(const std::string& entry, std::string& base, unsigned long& pid);
