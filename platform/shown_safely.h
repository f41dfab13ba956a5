// Text from outside the program (an argument, an environment variable) as it
// may be shown in a message on a terminal: printable ASCII as it is, every
// other byte (and the backslash) as \xNN, so that no byte of it can act as a
// control. Where the system shows messages as characters, not as bytes a
// terminal acts on (messages_show_unicode), a printable character in
// well-formed UTF-8 stays as it is too ("эскадрилья"); control and
// direction-changing characters are still written out, byte by byte.
#pragma once

#include <string>

std::string shown_safely(const char* text);

// Whether messages reach the user as Unicode characters: on Windows, whose
// console is written in UTF-16; not on Unix, where a terminal reads the
// bytes, and one that is not in UTF-8 would take some of them for controls.
bool messages_show_unicode();
