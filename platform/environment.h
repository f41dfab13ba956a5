// The variables of the program's environment (the printer's destination, the
// mouse setting), in the program's UTF-8 on every system: on Windows they are
// read as UTF-16, so that a value in any script comes through.
#pragma once

#include <string>

// The value of variable `name`; "" when it is unset or empty.
std::string environment_value(const char* name);
