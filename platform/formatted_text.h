// printf-style formatting into a string of whatever length the text needs:
// the console and the printer stream both format through it.
#pragma once

#include <cstdarg>
#include <string>

std::string formatted_text(const char* format, va_list arguments);
