// Text from outside the program (an environment variable) made safe to show
// in a message: control characters and bytes above 126 written out visibly,
// so none of them reaches the terminal as a command.
#pragma once

#include <string>

// "^[" for Esc, "^?" for Delete, "\xNN" for bytes 128-255; the rest as it is.
std::string visible_text(const std::string& text);
