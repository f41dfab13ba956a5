// The file system on Windows. Names come in and go out in the program's
// UTF-8 strings; the calls made with them are the wide ones, so that a name in
// any script, a long name and a "\\?\" path work too. A file is stored
// through a temporary file beside it, flushed with FlushFileBuffers and moved
// over the old one with MoveFileExW, which on Windows replaces the old file in
// one step.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_system.h"
#include "platform/temporary_file_names.h"
#include "platform/windows/utf16.h"

namespace {

std::wstring start_directory;
bool directory_entered = false;
FileStepCheck step_check = nullptr;

// The attributes a stored file takes from the file it stands for; read-only
// is not among them, since the file it replaces was open for writing.
constexpr DWORD KEPT_ATTRIBUTES =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD LARGEST_WRITE = 1 << 20;

bool step_allowed(FileStep step, const std::string& path) { return step_check == nullptr || step_check(step, path); }

std::wstring current_directory() {
    DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0) return std::wstring();
    std::wstring directory(length, L'\0');
    length = GetCurrentDirectoryW(length, &directory[0]);
    directory.resize(length);
    return directory;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// "C:\...", "C:...", "\..." and "\\server\..." do not depend on the current
// directory's path (a drive-relative "C:..." is left to the system, as a
// Windows program does).
bool is_absolute(const std::string& path) {
    return (!path.empty() && is_separator(path[0])) || (path.size() >= 2 && path[1] == ':');
}

std::wstring directory_of(const std::wstring& path) {
    std::wstring::size_type separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring(L".") : path.substr(0, separator);
}

// A handle to a regular file of the disk, or INVALID_HANDLE_VALUE for a
// missing one, a directory (which CreateFileW does not open without backup
// semantics) or a device (CON, NUL, COM1...: not a disk file). A read-only
// file is never opened for writing, whoever runs the program.
HANDLE open_regular(const std::wstring& name, DWORD access) {
    DWORD attributes = GetFileAttributesW(name.c_str());
    if ((access & GENERIC_WRITE) != 0 && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return INVALID_HANDLE_VALUE;
    HANDLE file = CreateFileW(name.c_str(), access, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    BY_HANDLE_FILE_INFORMATION information;
    bool regular = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
                   (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (regular) return file;
    CloseHandle(file);
    return INVALID_HANDLE_VALUE;
}

bool write_all(HANDLE file, const unsigned char* data, size_t size) {
    while (size > 0) {
        DWORD chunk = size > LARGEST_WRITE ? LARGEST_WRITE : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

bool read_all(HANDLE file, FileBytes& bytes) {
    bytes.clear();
    unsigned char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) return false;
        if (got == 0) return true;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

// The full path of an open file with links followed, so that the temporary
// file is made beside the file itself and a symbolic link stays a link.
std::wstring final_path(HANDLE file) {
    DWORD length = GetFinalPathNameByHandleW(file, nullptr, 0, FILE_NAME_NORMALIZED);
    if (length == 0) return std::wstring();
    std::wstring path(length, L'\0');
    length = GetFinalPathNameByHandleW(file, &path[0], length, FILE_NAME_NORMALIZED);
    path.resize(length);
    return path;
}

bool write_in_place(const std::wstring& path, const FileBytes& bytes, FileSpan changed) {
    if (changed.end > bytes.size() || changed.begin > changed.end) return false;
    std::string shown = narrow(path);
    HANDLE file = open_regular(path, GENERIC_READ | GENERIC_WRITE);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER offset;
    offset.QuadPart = static_cast<LONGLONG>(changed.begin);
    bool written = step_allowed(FileStep::WRITE_IN_PLACE, shown) && SetFilePointerEx(file, offset, nullptr, FILE_BEGIN) &&
                   write_all(file, bytes.data() + changed.begin, changed.end - changed.begin);
    written = written && step_allowed(FileStep::FLUSH_IN_PLACE, shown) && FlushFileBuffers(file);
    return CloseHandle(file) && written;
}

enum class Stored { WHOLE, NO_TEMPORARY, FAILED };

std::wstring::size_type last_separator(const std::wstring& path) { return path.find_last_of(L"\\/"); }

// A new file of this process's own beside `name`, created so that it cannot
// be anyone else's.
HANDLE create_temporary(const std::wstring& name, std::wstring& temporary) {
    static unsigned attempt = 0;
    std::wstring::size_type separator = last_separator(name);
    std::wstring directory = separator == std::wstring::npos ? std::wstring() : name.substr(0, separator + 1);
    std::string base = narrow(separator == std::wstring::npos ? name : name.substr(separator + 1));
    for (int tries = 0; tries < 100; ++tries) {
        temporary = directory + wide(temporary_file_name(base, GetCurrentProcessId(), attempt++));
        HANDLE file = CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool process_is_running(unsigned long pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

void delete_file(const std::wstring& path) {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
}

bool copy_attributes(HANDLE file, const std::wstring& like) {
    DWORD attributes = GetFileAttributesW(like.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    FILE_BASIC_INFO information{};  // times of 0 stay as they are
    information.FileAttributes = (attributes & KEPT_ATTRIBUTES) != 0 ? attributes & KEPT_ATTRIBUTES : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(file, FileBasicInfo, &information, sizeof information);
}

// The new bytes in a temporary file beside `name`, flushed, with the
// attributes of `like`. A directory this process may not write in gives
// NO_TEMPORARY; any other failure removes the temporary file.
Stored write_temporary(const std::wstring& name, const FileBytes& bytes, const std::wstring& like,
                       std::wstring& temporary) {
    std::string shown = narrow(name);
    std::wstring::size_type separator = last_separator(name);
    remove_leftover_temporary_files(separator == std::wstring::npos ? "." : narrow(name.substr(0, separator)),
                                    narrow(separator == std::wstring::npos ? name : name.substr(separator + 1)));
    if (!step_allowed(FileStep::CREATE_TEMPORARY, shown)) return Stored::NO_TEMPORARY;
    HANDLE file = create_temporary(name, temporary);
    if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_ACCESS_DENIED ? Stored::NO_TEMPORARY : Stored::FAILED;
    std::string temporary_shown = narrow(temporary);
    bool stored = step_allowed(FileStep::WRITE_TEMPORARY, temporary_shown) && write_all(file, bytes.data(), bytes.size());
    stored = stored && step_allowed(FileStep::SET_PERMISSIONS, temporary_shown) && copy_attributes(file, like);
    stored = stored && step_allowed(FileStep::FLUSH_TEMPORARY, temporary_shown) && FlushFileBuffers(file);
    stored = CloseHandle(file) && stored;
    if (stored) return Stored::WHOLE;
    delete_file(temporary);
    return Stored::FAILED;
}

// The temporary file moved over `name`; a failed move removes it and leaves
// `name` as it was. MOVEFILE_WRITE_THROUGH returns only once the move is on
// the disk: that is the directory's flush here.
Stored move_into_place(const std::wstring& temporary, const std::wstring& name) {
    std::string shown = narrow(name);
    bool moved = step_allowed(FileStep::RENAME, shown) &&
                 MoveFileExW(temporary.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!moved) {
        delete_file(temporary);
        return Stored::FAILED;
    }
    return step_allowed(FileStep::FLUSH_DIRECTORY, narrow(directory_of(name))) ? Stored::WHOLE : Stored::FAILED;
}

Stored store_through_temporary(const std::wstring& name, const FileBytes& bytes, const std::wstring& like) {
    std::wstring temporary;
    Stored written = write_temporary(name, bytes, like, temporary);
    return written == Stored::WHOLE ? move_into_place(temporary, name) : written;
}

// Opened as a save will need the file: for reading and writing, and for the
// delete access that moving a new file over it takes, so that a file another
// program holds open without sharing it (a sharing violation) is found before
// anything is written. Where delete access is not granted (a directory this
// process may not change) the file can still be written in place.
HANDLE open_for_update(const std::wstring& name) {
    HANDLE file = open_regular(name, GENERIC_READ | GENERIC_WRITE | DELETE);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
        file = open_regular(name, GENERIC_READ | GENERIC_WRITE);
    return file;
}

}  // namespace

bool enter_squadron_directory(const std::string& path, std::string& reason) {
    start_directory = current_directory();
    DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
                       error == ERROR_BAD_NETPATH;
        reason = std::strerror(missing ? ENOENT : EACCES);
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        reason = std::strerror(ENOTDIR);
        return false;
    }
    if (start_directory.empty() || !SetCurrentDirectoryW(wide(path).c_str())) {
        reason = std::strerror(EACCES);
        return false;
    }
    directory_entered = true;
    return true;
}

std::string starting_directory() { return narrow(directory_entered ? start_directory : current_directory()); }

std::string path_from_starting_directory(const std::string& path) {
    if (!directory_entered || path.empty() || is_absolute(path)) return path;
    std::string start = narrow(start_directory);
    return is_separator(start.back()) ? start + path : start + "\\" + path;
}

bool list_squadron_directory(std::vector<std::string>& names) {
    names.clear();
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(L"*", &entry);
    if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        names.push_back(narrow(entry.cFileName));
    } while (FindNextFileW(search, &entry));
    bool complete = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(search);
    return complete;
}

std::FILE* open_regular_file(const std::string& name) {
    HANDLE file = open_regular(wide(name), GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "rb");
    if (stream == nullptr) _close(fd);
    return stream;
}

bool read_file_for_update(const std::string& name, FileBytes& bytes) {
    HANDLE file = open_for_update(wide(name));
    if (file == INVALID_HANDLE_VALUE) return false;
    bool complete = read_all(file, bytes);
    return CloseHandle(file) && complete;
}

bool store_new_file(const std::string& name, const FileBytes& bytes, const std::string& like) {
    return store_through_temporary(wide(name), bytes, wide(like)) == Stored::WHOLE;
}

bool erase_file(const std::string& name) {
    if (!step_allowed(FileStep::REMOVE, name)) return false;
    std::wstring path = wide(name);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return DeleteFileW(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

void remove_leftover_temporary_files(const std::string& directory, const std::string& only_for) {
    std::wstring folder = wide(directory) + L"\\";
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((folder + L".*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> leftovers;
    do {
        std::string base;
        unsigned long pid = 0;
        if (!read_temporary_file_name(narrow(entry.cFileName), base, pid) || (!only_for.empty() && base != only_for))
            continue;
        if (!process_is_running(pid)) leftovers.push_back(folder + entry.cFileName);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    for (const std::wstring& path : leftovers) delete_file(path);
}

// The file's full path with links followed, and whether it has other names.
bool find_target(const std::string& name, std::wstring& target, bool& several_names) {
    HANDLE file = open_regular(wide(name), GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information;
    bool known = GetFileInformationByHandle(file, &information) != 0;
    target = final_path(file);
    CloseHandle(file);
    several_names = known && information.nNumberOfLinks > 1;
    return known && !target.empty();
}

bool stage_replacement(const std::string& name, const FileBytes& bytes, FileSpan changed, StagedFile& staged) {
    staged = StagedFile{};
    std::wstring target;
    bool several_names = false;
    if (!find_target(name, target, several_names)) return false;
    staged.target = narrow(target);
    staged.bytes = bytes;
    staged.changed = changed;
    // A move would leave the file's other names with the old bytes.
    if (!several_names) {
        std::wstring temporary;
        Stored written = write_temporary(target, bytes, target, temporary);
        if (written == Stored::FAILED) return false;
        if (written == Stored::WHOLE) staged.temporary = narrow(temporary);
    }
    staged.staged = true;
    return true;
}

bool commit_replacement(StagedFile& staged) {
    if (!staged.staged) return false;
    staged.staged = false;
    std::wstring target = wide(staged.target);
    if (staged.temporary.empty()) return write_in_place(target, staged.bytes, staged.changed);
    return move_into_place(wide(staged.temporary), target) == Stored::WHOLE;
}

bool replace_file(const std::string& name, const FileBytes& bytes, FileSpan changed) {
    StagedFile staged;
    return stage_replacement(name, bytes, changed, staged) && commit_replacement(staged);
}

void set_file_step_check(FileStepCheck check) { step_check = check; }
