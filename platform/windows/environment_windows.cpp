/*
 * Reads a variable as wide text and returns it narrowed.
 */
#include <windows.h>

#include "platform/environment.h"
#include "platform/windows/utf16.h"

std::string environment_value(const char* name) {
    std::wstring wide_name = wide(name);
    DWORD length = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
    if (length == 0) return "";
    std::wstring value(length, L'\0');
    length = GetEnvironmentVariableW(wide_name.c_str(), &value[0], length);
    // This length leaves out the closing null that the first one counted.
    value.resize(length);
    return narrow(value);
}
