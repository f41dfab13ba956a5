// Each unit-test process under Windows keeps its temporary files in a
// directory of its own. The C library names tmpfile()'s files after the clock
// and deletes each name before opening it, so test processes that ctest
// starts at the same moment could open one another's file, and tmpfile()
// would then fail.
#include <windows.h>

#include <stdlib.h>

#include <string>

namespace {

std::string own_directory;

void remove_own_directory() {
    if (!own_directory.empty()) RemoveDirectoryA(own_directory.c_str());
}

bool use_own_temporary_directory() {
    char base[MAX_PATH + 1];
    DWORD length = GetTempPathA(sizeof base, base);
    if (length == 0 || length > MAX_PATH) return false;
    own_directory = std::string(base) + "vordalin-tests-" + std::to_string(GetCurrentProcessId());
    if (!CreateDirectoryA(own_directory.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    atexit(remove_own_directory);
    return _putenv_s("TMP", own_directory.c_str()) == 0 && _putenv_s("TEMP", own_directory.c_str()) == 0;
}

const bool temporary_directory_set = use_own_temporary_directory();

}  // namespace
