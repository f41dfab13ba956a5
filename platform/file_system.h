// The operating system's files, as the squadron files and the printer use
// them: the squadron directory and the names in it, reading a regular file
// without ever blocking, and storing a file whole or not at all. Every call
// works in the squadron directory (the current directory once
// enter_squadron_directory has run).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

using FileBytes = std::vector<unsigned char>;

// Makes `path` the squadron directory for the rest of the run, after
// remembering the directory the program was started in. On failure `reason`
// says why ("No such file or directory", "Not a directory", ...).
bool enter_squadron_directory(const std::string& path, std::string& reason);
// The directory the program was started in, as an absolute path.
std::string starting_directory();
// A path named relative to the starting directory, as it must be spelled from
// the squadron directory; absolute paths come back unchanged.
std::string path_from_starting_directory(const std::string& path);

// The names of the squadron directory's entries, in no particular order;
// false when the directory cannot be read.
bool list_squadron_directory(std::vector<std::string>& names);

// Opens a regular file of the squadron directory for binary reading; nullptr
// when it is missing, unreadable, or not a regular file (a FIFO, a device or a
// directory), so that opening never waits for another process.
std::FILE* open_regular_file(const std::string& name);
// The whole of a regular file that this process may also write ("r+b" would
// open it); false for a missing, read-only or non-regular file.
bool read_file_for_update(const std::string& name, FileBytes& bytes);

// Writes `bytes` as file `name` whole or not at all: a temporary file in the
// same directory, flushed to disk, given the permissions (and, where this
// process may, the owner) of `like`, then renamed over `name`, and the
// directory flushed. `like` is normally `name` itself; a backup takes the
// permissions of the file it copies. Leaves no temporary file behind.
// Temporary files are named for this process (temporary_file_names.h).
bool store_new_file(const std::string& name, const FileBytes& bytes, const std::string& like);

// Removes the file `name`; true when it is gone (or was never there).
bool erase_file(const std::string& name);

// Removes from `directory` the temporary files left by copies of the program
// that no longer run (killed in the middle of a save); a file that a running
// copy is writing stays. With `only_for`, only the leftovers of that file.
void remove_leftover_temporary_files(const std::string& directory, const std::string& only_for = "");

// A byte range [begin, end) of a file.
struct FileSpan {
    std::size_t begin;
    std::size_t end;
};

// Replaces the existing file `name` by `bytes` (of the same length), whole or
// not at all, as store_new_file does; a failure leaves the file as it was. A
// symbolic link keeps its link: its target is replaced. Where a rename cannot
// keep the file what it is (several hard links, a directory this process may
// not write in), the bytes of `changed` are written in place in one write and
// flushed instead.
bool replace_file(const std::string& name, const FileBytes& bytes, FileSpan changed);

// A replacement in two halves, so that a save has all its files written and
// flushed beside them before it puts any of them in place: the time in which
// a crash finds one file new and the other old is then only the renames.
struct StagedFile {
    std::string target;     // the file replaced (a symbolic link's target)
    std::string temporary;  // the flushed new file beside it; "" to write in place
    FileBytes bytes;
    FileSpan changed;
    bool staged = false;
};
// The first half of replace_file: false when the file cannot be replaced
// (then nothing is left behind).
bool stage_replacement(const std::string& name, const FileBytes& bytes, FileSpan changed, StagedFile& staged);
// The second half: the temporary file renamed over the target, or the changed
// bytes written in place, and the directory flushed.
bool commit_replacement(StagedFile& staged);

// The steps of storing a file, for tests of a save interrupted at any point.
enum class FileStep {
    CREATE_TEMPORARY,
    WRITE_TEMPORARY,
    SET_PERMISSIONS,
    FLUSH_TEMPORARY,
    RENAME,
    FLUSH_DIRECTORY,
    WRITE_IN_PLACE,
    FLUSH_IN_PLACE,
    REMOVE,
};
// Called before every step with the step and the path it works on; a step
// whose check answers false fails as a full disk would make it fail (a
// temporary file that cannot be created, as in a directory this process may
// not write in). A test
// may also end the process inside the check, as a crash would. nullptr (the
// default) lets every step run.
using FileStepCheck = bool (*)(FileStep step, const std::string& path);
void set_file_step_check(FileStepCheck check);
