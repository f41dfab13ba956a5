// Text from outside the program (an argument, an environment variable) as it
// may be shown in a message on a terminal: printable ASCII as it is, every
// other byte (and the backslash) as \xNN, so that no byte of it can act as a
// control.
#pragma once

#include <string>

std::string shown_safely(const char* text);
