// The file system on POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/file_system.h"
#include "platform/temporary_file_names.h"

namespace {

std::string start_directory;
bool directory_entered = false;
FileStepCheck step_check = nullptr;

bool step_allowed(FileStep step, const std::string& path) { return step_check == nullptr || step_check(step, path); }

std::string current_directory() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

std::string directory_of(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Opens without waiting for a FIFO's other end or a device, and keeps the
// descriptor only for a regular file; later reads and writes block normally.
int open_regular(const std::string& name, int access) {
    int fd = open(name.c_str(), access | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return -1;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        close(fd);
        return -1;
    }
    return fd;
}

bool write_all(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool read_all(int fd, FileBytes& bytes) {
    bytes.clear();
    unsigned char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

// A file system that cannot flush a directory (EINVAL) has nothing to flush.
bool flush_directory(const std::string& directory) {
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool flushed = fsync(fd) == 0 || errno == EINVAL;
    close(fd);
    return flushed;
}

// The permission bits and, where this process may set them, the owner and
// group of `like`.
bool copy_permissions(int fd, const std::string& like) {
    struct stat status;
    if (stat(like.c_str(), &status) != 0) return false;
    if (fchown(fd, status.st_uid, status.st_gid) != 0) (void)!fchown(fd, static_cast<uid_t>(-1), status.st_gid);
    return fchmod(fd, status.st_mode & 07777) == 0;
}

bool write_in_place(const std::string& path, const FileBytes& bytes, FileSpan changed) {
    if (changed.end > bytes.size() || changed.begin > changed.end) return false;
    int fd = open_regular(path, O_RDWR);
    if (fd < 0) return false;
    bool written = step_allowed(FileStep::WRITE_IN_PLACE, path) && lseek(fd, static_cast<off_t>(changed.begin), SEEK_SET) >= 0 &&
                   write_all(fd, bytes.data() + changed.begin, changed.end - changed.begin);
    written = written && step_allowed(FileStep::FLUSH_IN_PLACE, path) && fsync(fd) == 0;
    return close(fd) == 0 && written;
}

// A file with several names would lose all but one of them to a rename.
bool has_one_name(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && status.st_nlink == 1;
}

enum class Stored { WHOLE, NO_TEMPORARY, FAILED };

std::string base_name_of(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string beside(const std::string& path, const std::string& entry) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? entry : path.substr(0, slash + 1) + entry;
}

bool process_is_running(unsigned long pid) {
    if (pid == 0 || pid > static_cast<unsigned long>(INT_MAX)) return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A new file of this process's own beside `name`, created so that it cannot
// be anyone else's; its path goes into `temporary`.
int create_temporary(const std::string& name, std::string& temporary) {
    static unsigned attempt = 0;
    for (int tries = 0; tries < 100; ++tries) {
        temporary = beside(name, temporary_file_name(base_name_of(name), static_cast<unsigned long>(getpid()), attempt++));
        int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The new bytes in a temporary file beside `name`, flushed, with the
// permissions of `like`. A directory this process may not write in gives
// NO_TEMPORARY; any other failure removes the temporary file.
Stored write_temporary(const std::string& name, const FileBytes& bytes, const std::string& like,
                       std::string& temporary) {
    remove_leftover_temporary_files(directory_of(name), base_name_of(name));
    if (!step_allowed(FileStep::CREATE_TEMPORARY, name)) return Stored::NO_TEMPORARY;
    int fd = create_temporary(name, temporary);
    if (fd < 0) return errno == EACCES || errno == EPERM ? Stored::NO_TEMPORARY : Stored::FAILED;
    bool stored = step_allowed(FileStep::WRITE_TEMPORARY, temporary) && write_all(fd, bytes.data(), bytes.size());
    stored = stored && step_allowed(FileStep::SET_PERMISSIONS, temporary) && copy_permissions(fd, like);
    stored = stored && step_allowed(FileStep::FLUSH_TEMPORARY, temporary) && fsync(fd) == 0;
    stored = close(fd) == 0 && stored;
    if (stored) return Stored::WHOLE;
    unlink(temporary.c_str());
    return Stored::FAILED;
}

// The temporary file renamed over `name`, and the directory flushed. A
// directory that refuses the rename (one with the sticky bit, as /tmp, where
// only a file's owner may replace it) gives NO_TEMPORARY; a failed rename
// removes the temporary file and leaves `name` as it was (when only the
// directory flush failed, it is already replaced).
Stored move_into_place(const std::string& temporary, const std::string& name) {
    bool moved = step_allowed(FileStep::RENAME, name);
    bool refused = false;
    if (moved && rename(temporary.c_str(), name.c_str()) != 0) {
        refused = errno == EPERM || errno == EACCES;
        moved = false;
    }
    if (!moved) {
        unlink(temporary.c_str());
        return refused ? Stored::NO_TEMPORARY : Stored::FAILED;
    }
    std::string directory = directory_of(name);
    bool flushed = step_allowed(FileStep::FLUSH_DIRECTORY, directory) && flush_directory(directory);
    return flushed ? Stored::WHOLE : Stored::FAILED;
}

Stored store_through_temporary(const std::string& name, const FileBytes& bytes, const std::string& like) {
    std::string temporary;
    Stored written = write_temporary(name, bytes, like, temporary);
    return written == Stored::WHOLE ? move_into_place(temporary, name) : written;
}

}  // namespace

bool enter_squadron_directory(const std::string& path, std::string& reason) {
    start_directory = current_directory();
    int start_directory_error = errno;
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        reason = std::strerror(ENOTDIR);
        return false;
    }
    // Reports with a relative destination go to the starting directory, so
    // one that cannot be named (removed while the shell was in it) is said
    // to be the fault, not the squadron directory.
    if (start_directory.empty()) {
        reason = std::string("the directory it was started in cannot be found: ") +
                 std::strerror(start_directory_error);
        return false;
    }
    if (chdir(path.c_str()) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    directory_entered = true;
    return true;
}

std::string starting_directory() { return directory_entered ? start_directory : current_directory(); }

std::string path_from_starting_directory(const std::string& path) {
    if (!directory_entered || path.empty() || path[0] == '/') return path;
    return start_directory + "/" + path;
}

bool list_squadron_directory(std::vector<std::string>& names) {
    names.clear();
    DIR* directory = opendir(".");
    if (directory == nullptr) return false;
    while (const dirent* entry = readdir(directory)) names.emplace_back(entry->d_name);
    closedir(directory);
    return true;
}

std::FILE* open_regular_file(const std::string& name) {
    int fd = open_regular(name, O_RDONLY);
    if (fd < 0) return nullptr;
    std::FILE* stream = fdopen(fd, "rb");
    if (stream == nullptr) close(fd);
    return stream;
}

bool read_file_for_update(const std::string& name, FileBytes& bytes) {
    int fd = open_regular(name, O_RDWR);
    if (fd < 0) return false;
    bool complete = read_all(fd, bytes);
    return close(fd) == 0 && complete;
}

bool store_new_file(const std::string& name, const FileBytes& bytes, const std::string& like) {
    return store_through_temporary(name, bytes, like) == Stored::WHOLE;
}

bool erase_file(const std::string& name) {
    if (!step_allowed(FileStep::REMOVE, name)) return false;
    return unlink(name.c_str()) == 0 || errno == ENOENT;
}

void remove_leftover_temporary_files(const std::string& directory, const std::string& only_for) {
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr) return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = readdir(listing)) {
        std::string base;
        unsigned long pid = 0;
        if (!read_temporary_file_name(entry->d_name, base, pid) || (!only_for.empty() && base != only_for)) continue;
        if (!process_is_running(pid)) leftovers.push_back(directory + "/" + entry->d_name);
    }
    closedir(listing);
    for (const std::string& path : leftovers) unlink(path.c_str());
}

bool stage_replacement(const std::string& name, const FileBytes& bytes, FileSpan changed, StagedFile& staged) {
    staged = StagedFile{};
    char resolved[PATH_MAX];
    if (realpath(name.c_str(), resolved) == nullptr) return false;
    staged.target = resolved;
    staged.bytes = bytes;
    staged.changed = changed;
    // A file with several names would lose all but one of them to a rename.
    if (has_one_name(staged.target)) {
        Stored written = write_temporary(staged.target, bytes, staged.target, staged.temporary);
        if (written == Stored::FAILED) return false;
        if (written == Stored::NO_TEMPORARY) staged.temporary.clear();
    }
    staged.staged = true;
    return true;
}

bool commit_replacement(StagedFile& staged) {
    if (!staged.staged) return false;
    staged.staged = false;
    if (staged.temporary.empty()) return write_in_place(staged.target, staged.bytes, staged.changed);
    Stored moved = move_into_place(staged.temporary, staged.target);
    if (moved == Stored::NO_TEMPORARY) return write_in_place(staged.target, staged.bytes, staged.changed);
    return moved == Stored::WHOLE;
}

bool replace_file(const std::string& name, const FileBytes& bytes, FileSpan changed) {
    StagedFile staged;
    return stage_replacement(name, bytes, changed, staged) && commit_replacement(staged);
}

void set_file_step_check(FileStepCheck check) { step_check = check; }
