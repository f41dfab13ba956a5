// Delivery of a finished report on Windows: appended to a file, written to a
// device (NUL, PRN, LPT1, ...), or piped to a command through the Windows
// shell. A relative file name is taken from the directory the program was
// started in, where a command runs too. No delivery waits longer than
// PRINTER_TIMEOUT_MS for its destination, so a printer that does not take the
// report costs the user a message and a key, never the unsaved edits. Names
// and commands are UTF-8 inside and go to the system through the wide calls.
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/windows/device_names.h"
#include "platform/windows/utf16.h"

namespace {

constexpr DWORD PRINTER_TIMEOUT_MS = 3000;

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

// A name that reaches the console (CON, or "dir\CON" where the system still
// reads that as the device) would write over the program's own screen.
bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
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
        job.handle = CreateFileW(wide(job.path).c_str(), device ? GENERIC_WRITE : FILE_APPEND_DATA,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, device ? OPEN_EXISTING : OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (job.handle == INVALID_HANDLE_VALUE) return 1;
    bool written = (!to_file || !is_console(job.handle)) && write_all(job.handle, job.bytes) &&
                   (!to_file || GetFileType(job.handle) != FILE_TYPE_DISK || FlushFileBuffers(job.handle));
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

std::wstring shell_program() {
    std::string comspec = environment_value("COMSPEC");
    return wide(comspec.empty() ? "cmd.exe" : comspec);
}

HANDLE inheritable_null_device() {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
}

// A job that ends every process in it, and every process they start, when
// its last handle is closed: a command cannot outlive its delivery.
HANDLE job_ending_on_close() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job == nullptr) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) return job;
    CloseHandle(job);
    return nullptr;
}

// A command that started, in its job when the system gave it one.
struct RunningCommand {
    PROCESS_INFORMATION process{};
    HANDLE job = nullptr;
};

// The command through the Windows shell, started suspended so that it is in
// its job before it can start anything itself. CREATE_NO_WINDOW gives it (and
// what it starts) a console of its own that no window shows and no key
// reaches: a command that reads the console ("type con", a pager) waits
// there, never on the program's keyboard, until the deadline ends it.
bool start_command(const std::string& command, HANDLE input, HANDLE quiet, RunningCommand& running) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = quiet;
    startup.hStdError = quiet;
    std::wstring line = L"\"" + shell_program() + L"\" /d /s /c \"" + wide(command) + L"\"";
    std::vector<wchar_t> writable_line(line.begin(), line.end());
    writable_line.push_back(L'\0');
    std::wstring directory = wide(starting_directory());
    if (!CreateProcessW(nullptr, writable_line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                        nullptr, directory.c_str(), &startup, &running.process))
        return false;
    running.job = job_ending_on_close();
    if (running.job != nullptr && !AssignProcessToJobObject(running.job, running.process.hProcess)) {
        CloseHandle(running.job);
        running.job = nullptr;
    }
    ResumeThread(running.process.hThread);
    CloseHandle(running.process.hThread);
    return true;
}

// Whether the command ended with status 0 by the deadline. One still running
// then is ended, with everything it started; so is anything it left running
// behind it.
bool command_succeeded(RunningCommand& running, ULONGLONG deadline) {
    HANDLE process = running.process.hProcess;
    bool ended = WaitForSingleObject(process, milliseconds_left(deadline)) == WAIT_OBJECT_0;
    DWORD status = 1;
    if (ended) GetExitCodeProcess(process, &status);
    if (!ended && running.job != nullptr) TerminateJobObject(running.job, 1);
    if (!ended && running.job == nullptr) TerminateProcess(process, 1);
    if (running.job != nullptr) CloseHandle(running.job);
    CloseHandle(process);
    return ended && status == 0;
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
    RunningCommand running;
    bool started = start_command(command, report_read, quiet, running);
    CloseHandle(report_read);
    if (quiet != INVALID_HANDLE_VALUE) CloseHandle(quiet);
    if (!started) {
        CloseHandle(report_write);
        return false;
    }
    auto writing = std::make_shared<DeliveryWrite>();
    writing->handle = report_write;
    writing->bytes = bytes;
    bool written = written_before(writing, deadline);
    return command_succeeded(running, deadline) && written;
}

}  // namespace

bool deliver_report(const std::string& destination, const std::string& bytes) {
    ULONGLONG deadline = GetTickCount64() + PRINTER_TIMEOUT_MS;
    if (destination[0] == '|') return pipe_to_command(destination.substr(1), bytes, deadline);
    // A device answers to its name in every directory.
    bool device = names_a_device(destination);
    return append_to_destination(device ? destination : path_from_starting_directory(destination), bytes, deadline);
}
