// Text as the printed reports carry it. A name, a callsign or the squadron
// name may hold any byte: Esc typed into the line editor is stored as 27, and
// a damaged file holds anything. On the printer stream a control character
// would start a printer command or break the 66-line page, so the reports
// print control characters (below 32, and 127) as blanks; every other byte
// goes out as it is. The records themselves keep their bytes.
#pragma once

#include <cstddef>
#include <string>

std::string printed_text(const std::string& text);
// The text up to its NUL, read within `size` bytes at most.
std::string printed_text(const char* text, std::size_t size);
