// Delivery of a finished report on Windows: appended to a file, written to a
// printer device (PRN, LPT1, ...), or piped to a command through the Windows
// shell. No delivery waits longer than PRINTER_TIMEOUT_MS for its destination,
// so a printer that does not take the report costs the user a message and a
// key, never the unsaved edits.
#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <vector>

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

// One write to a file or device, done on a thread of its own so that a device
// that never takes the bytes cannot hold the program.
struct DestinationWrite {
    std::string path;
    std::string bytes;
    bool written = false;
};

DWORD WINAPI write_destination(void* parameter) {
    std::unique_ptr<std::shared_ptr<DestinationWrite>> owner(static_cast<std::shared_ptr<DestinationWrite>*>(parameter));
    DestinationWrite& job = **owner;
    bool device = names_a_device(job.path);
    HANDLE file = CreateFileA(job.path.c_str(), device ? GENERIC_WRITE : FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, device ? OPEN_EXISTING : OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    bool written = write_all(file, job.bytes) && (device || FlushFileBuffers(file));
    job.written = CloseHandle(file) && written;
    return job.written ? 0 : 1;
}

bool append_to_destination(const std::string& path, const std::string& bytes) {
    auto job = std::make_shared<DestinationWrite>();
    job->path = path;
    job->bytes = bytes;
    auto* handed_over = new std::shared_ptr<DestinationWrite>(job);
    HANDLE thread = CreateThread(nullptr, 0, write_destination, handed_over, 0, nullptr);
    if (thread == nullptr) {
        delete handed_over;
        return false;
    }
    bool finished = WaitForSingleObject(thread, PRINTER_TIMEOUT_MS) == WAIT_OBJECT_0;
    // A write still blocked on its device is cancelled; the thread then ends by itself.
    if (!finished) CancelSynchronousIo(thread);
    CloseHandle(thread);
    return finished && job->written;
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
// "|more > roster.txt", still holds). The pipe holds the whole report, so
// writing it never waits for the command to read.
bool pipe_to_command(const std::string& command, const std::string& bytes) {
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
    bool started = CreateProcessA(nullptr, writable_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &startup, &process);
    CloseHandle(report_read);
    if (quiet != INVALID_HANDLE_VALUE) CloseHandle(quiet);
    if (!started) {
        CloseHandle(report_write);
        return false;
    }
    CloseHandle(process.hThread);
    bool written = write_all(report_write, bytes);
    CloseHandle(report_write);
    if (WaitForSingleObject(process.hProcess, PRINTER_TIMEOUT_MS) != WAIT_OBJECT_0) {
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
    return destination[0] == '|' ? pipe_to_command(destination.substr(1), bytes)
                                 : append_to_destination(destination, bytes);
}
