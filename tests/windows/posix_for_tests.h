// For the Windows build of the unit tests only: the POSIX calls that the
// shared tests make, in their Windows form. Included before every test source.
#pragma once

#include <direct.h>
#include <io.h>
#include <stdlib.h>

#include <cstring>

// Fills in the trailing XXXXXX of `pattern` and creates that directory.
inline char* mkdtemp(char* pattern) {
    size_t length = std::strlen(pattern);
    if (length < 6 || _mktemp_s(pattern, length + 1) != 0) return nullptr;
    return _mkdir(pattern) == 0 ? pattern : nullptr;
}

inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name) != nullptr) return 0;
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

// An empty value removes the variable from the environment on Windows.
inline int unsetenv(const char* name) { return _putenv_s(name, "") == 0 ? 0 : -1; }
