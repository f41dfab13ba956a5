// The program's strings are UTF-8 on every system; Windows names files, the
// command line and the environment in UTF-16. These convert between the two
// for the wide ("W") calls, so that a name in any script goes through
// unchanged. Malformed input (bytes that are not UTF-8, a lone surrogate)
// becomes U+FFFD, the replacement character.
#pragma once

#include <string>

std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& utf16);
std::string narrow(const wchar_t* utf16);
