// Delivery of a finished report on Windows: appended to a file, written to a
// printer device (PRN, LPT1, ...), or piped to a command through the Windows
// shell. A relative file name is taken from the directory the program was
// started in, where a command runs too. No delivery waits longer than
// PRINTER_TIMEOUT_MS for its destination, so a printer that does not take the
// report costs the user a message and a key, never the unsaved edits.
#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/file_system.h"
#include "platform/printer.h"

namespace {

constexpr DWORD PRINTER_TIMEOUT_MS = 3000;

// Commands still running after their delivery gave up on them; their handles
// are closed once they have ended, without waiting for them.
std::vector<HANDLE> unfinished_commands;

void forget_finished_commands() {
    std::vector<HANDLE> running;
    for (HANDLE process : unfinished_commands) {
        if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT)
            running.push_back(process);
        else
            CloseHandle(process);
    }
    unfinished_commands.swap(running);
}

bool write_all(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        DWORD chunk = static_cast<DWORD>(bytes.size() - done > 65536 ? 65536 : bytes.size() - done);
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

// PRN, AUX, LPT1-9 and COM1-9, in any case, with or without a colon: the
// printer and serial devices every Windows directory answers to.
bool names_a_device(std::string name) {
    if (!name.empty() && name.back() == ':') name.pop_back();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == "PRN" || name == "AUX") return true;
    return name.size() == 4 && (name.compare(0, 3, "LPT") == 0 || name.compare(0, 3, "COM") == 0) &&
           name[3] >= '1' && name[3] <= '9';
}

// One delivery's writing, done on a thread of its own so that a device or a
// command that never takes the bytes cannot hold the program: a file or
// device named by `path` is opened there too (opening a printer may wait);
// otherwise `handle` is written to, and closed once written.
struct DeliveryWrite {
    std::string path;
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::string bytes;
    bool written = false;
};

DWORD WINAPI write_delivery(void* parameter) {
    std::unique_ptr<std::shared_ptr<DeliveryWrite>> owner(static_cast<std::shared_ptr<DeliveryWrite>*>(parameter));
    DeliveryWrite& job = **owner;
    bool device = names_a_device(job.path);
    bool to_file = job.handle == INVALID_HANDLE_VALUE;
    if (to_file)
        job.handle = CreateFileA(job.path.c_str(), device ? GENERIC_WRITE : FILE_APPEND_DATA,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, device ? OPEN_EXISTING : OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (job.handle == INVALID_HANDLE_VALUE) return 1;
    bool written = write_all(job.handle, job.bytes) && (!to_file || device || FlushFileBuffers(job.handle));
    job.written = CloseHandle(job.handle) && written;
    return job.written ? 0 : 1;
}

DWORD milliseconds_left(ULONGLONG deadline) {
    ULONGLONG now = GetTickCount64();
    return now < deadline ? static_cast<DWORD>(deadline - now) : 0;
}

// Whether the writing ended, successfully, before the deadline. A write still
// blocked then is cancelled where the system can; otherwise its thread ends
// when the destination goes away.
bool written_before(const std::shared_ptr<DeliveryWrite>& job, ULONGLONG deadline) {
    auto* handed_over = new std::shared_ptr<DeliveryWrite>(job);
    HANDLE thread = CreateThread(nullptr, 0, write_delivery, handed_over, 0, nullptr);
    if (thread == nullptr) {
        delete handed_over;
        if (job->handle != INVALID_HANDLE_VALUE) CloseHandle(job->handle);
        return false;
    }
    bool finished = WaitForSingleObject(thread, milliseconds_left(deadline)) == WAIT_OBJECT_0;
    if (!finished) CancelSynchronousIo(thread);
    CloseHandle(thread);
    return finished && job->written;
}

bool append_to_destination(const std::string& path, const std::string& bytes, ULONGLONG deadline) {
    auto job = std::make_shared<DeliveryWrite>();
    job->path = path;
    job->bytes = bytes;
    return written_before(job, deadline);
}

std::string shell_program() {
    const char* comspec = std::getenv("COMSPEC");
    return comspec != nullptr && *comspec != '\0' ? comspec : "cmd.exe";
}

HANDLE inheritable_null_device() {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
}

// The command gets the report on its standard input; its own output and
// messages go to NUL, so that they cannot land on the screen behind the
// presenter's back (a redirection inside the command, as in
// "|more > roster.txt", still holds). It runs in the starting directory.
bool pipe_to_command(const std::string& command, const std::string& bytes, ULONGLONG deadline) {
    if (command.find_first_not_of(" \t") == std::string::npos) return false;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE report_read = nullptr, report_write = nullptr;
    if (!CreatePipe(&report_read, &report_write, &inherit, static_cast<DWORD>(bytes.size() + 4096))) return false;
    SetHandleInformation(report_write, HANDLE_FLAG_INHERIT, 0);
    HANDLE quiet = inheritable_null_device();

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = report_read;
    startup.hStdOutput = quiet;
    startup.hStdError = quiet;
    std::string line = "\"" + shell_program() + "\" /d /s /c \"" + command + "\"";
    std::vector<char> writable_line(line.begin(), line.end());
    writable_line.push_back('\0');
    PROCESS_INFORMATION process{};
    std::string directory = starting_directory();
    bool started = CreateProcessA(nullptr, writable_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  directory.c_str(), &startup, &process);
    CloseHandle(report_read);
    if (quiet != INVALID_HANDLE_VALUE) CloseHandle(quiet);
    if (!started) {
        CloseHandle(report_write);
        return false;
    }
    CloseHandle(process.hThread);
    auto job = std::make_shared<DeliveryWrite>();
    job->handle = report_write;
    job->bytes = bytes;
    bool written = written_before(job, deadline);
    if (WaitForSingleObject(process.hProcess, milliseconds_left(deadline)) != WAIT_OBJECT_0) {
        unfinished_commands.push_back(process.hProcess);
        return false;
    }
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    return written && status == 0;
}

}  // namespace

bool deliver_report(const std::string& destination, const std::string& bytes) {
    forget_finished_commands();
    ULONGLONG deadline = GetTickCount64() + PRINTER_TIMEOUT_MS;
    if (destination[0] == '|') return pipe_to_command(destination.substr(1), bytes, deadline);
    // A device answers to its name in every directory.
    bool device = names_a_device(destination);
    return append_to_destination(device ? destination : path_from_starting_directory(destination), bytes, deadline);
}
