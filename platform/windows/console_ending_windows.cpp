#include "platform/windows/console_ending.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <vector>

#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/shown_safely.h"
#include "platform/windows/utf16.h"

namespace {

// How long the end waits for the last messages to reach the console.
constexpr DWORD FORWARDING_WAIT_MS = 2000;

// A standard stream while it goes through a pipe: the console it stood for
// (the C library's copy of it, on `saved_fd`), the pipe's reading end, the
// thread that shows what comes out of it, and how much it has shown.
struct Forwarding {
    std::FILE* stream = nullptr;
    DWORD standard_handle = 0;
    int saved_fd = -1;
    HANDLE console = INVALID_HANDLE_VALUE;
    HANDLE pipe_read = nullptr;
    HANDLE thread = nullptr;
    volatile LONG characters_shown = 0;
};

Forwarding forwardings[2];

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

// The length of the part of `bytes` that ends with a whole UTF-8 character;
// the rest is the start of one that the next read completes.
size_t whole_characters(const std::vector<char>& bytes) {
    size_t end = bytes.size();
    for (size_t back = 1; back <= 3 && back <= end; ++back) {
        unsigned char byte = static_cast<unsigned char>(bytes[end - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return needed > back ? end - back : end;
    }
    return end;
}

void show_on_console(Forwarding& forwarding, const std::string& utf8) {
    std::wstring text = wide(utf8);
    DWORD written = 0;
    if (!text.empty())
        WriteConsoleW(forwarding.console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    InterlockedExchangeAdd(&forwarding.characters_shown, static_cast<LONG>(text.size()));
}

DWORD WINAPI forward_text(void* parameter) {
    Forwarding& forwarding = *static_cast<Forwarding*>(parameter);
    std::vector<char> pending;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(forwarding.pipe_read, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        pending.insert(pending.end(), buffer, buffer + got);
        size_t whole = whole_characters(pending);
        show_on_console(forwarding, std::string(pending.data(), whole));
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(whole));
    }
    show_on_console(forwarding, std::string(pending.begin(), pending.end()));
    return 0;
}

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// The stream into a pipe whose other end a thread shows on the console in
// UTF-16. Nothing changes when the stream is not a console: a file or a pipe
// takes the UTF-8 bytes as they are.
void forward(Forwarding& forwarding, std::FILE* stream, DWORD standard_handle) {
    int fd = _fileno(stream);
    if (!is_console(handle_of(fd))) return;
    HANDLE pipe_write = nullptr, pipe_read = nullptr;
    if (!CreatePipe(&pipe_read, &pipe_write, nullptr, 0)) return;
    int pipe_fd = _open_osfhandle(reinterpret_cast<intptr_t>(pipe_write), _O_WRONLY | _O_TEXT);
    int saved_fd = _dup(fd);
    if (pipe_fd < 0 || saved_fd < 0 || _dup2(pipe_fd, fd) != 0) {
        if (pipe_fd >= 0) _close(pipe_fd); else CloseHandle(pipe_write);
        if (saved_fd >= 0) _close(saved_fd);
        CloseHandle(pipe_read);
        return;
    }
    _close(pipe_fd);
    // The copy on the stream must not reach the printer's commands: the pipe
    // ends only when the program lets go of it.
    SetHandleInformation(handle_of(fd), HANDLE_FLAG_INHERIT, 0);
    forwarding.stream = stream;
    forwarding.standard_handle = standard_handle;
    forwarding.saved_fd = saved_fd;
    forwarding.console = handle_of(saved_fd);
    forwarding.pipe_read = pipe_read;
    // The system's standard handle stays the console, which the presenter
    // draws on and reads.
    SetStdHandle(standard_handle, forwarding.console);
    forwarding.thread = CreateThread(nullptr, 0, forward_text, &forwarding, 0, nullptr);
}

// The stream back on the console, once everything written to the pipe has
// been shown.
void stop_forwarding(Forwarding& forwarding) {
    if (forwarding.saved_fd < 0) return;
    std::fflush(forwarding.stream);
    int fd = _fileno(forwarding.stream);
    _dup2(forwarding.saved_fd, fd);
    SetStdHandle(forwarding.standard_handle, handle_of(fd));
    if (forwarding.thread != nullptr) {
        WaitForSingleObject(forwarding.thread, FORWARDING_WAIT_MS);
        CloseHandle(forwarding.thread);
    }
    CloseHandle(forwarding.pipe_read);
    _close(forwarding.saved_fd);
    forwarding.saved_fd = -1;
}

HANDLE open_console(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       0, nullptr);
}

unsigned long processes_on_console() {
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2);
}

bool is_lone_modifier(WORD key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL || key == VK_NUMLOCK ||
           key == VK_SCROLL || key == VK_LWIN || key == VK_RWIN;
}

// Keys typed earlier (and the release of the last one) do not answer; the
// next key pressed does. Ctrl-C and the window closing end the program as
// they end any console program.
void wait_for_a_key(HANDLE input) {
    DWORD mode = 0;
    GetConsoleMode(input, &mode);
    SetConsoleMode(input, ENABLE_PROCESSED_INPUT);
    FlushConsoleInputBuffer(input);
    for (;;) {
        INPUT_RECORD record;
        DWORD count = 0;
        if (!ReadConsoleInputW(input, &record, 1, &count)) break;
        if (count == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
            !is_lone_modifier(record.Event.KeyEvent.wVirtualKeyCode))
            break;
    }
    SetConsoleMode(input, mode);
}

void wait_before_closing(HANDLE output, HANDLE input) {
    std::wstring prompt = L"\r\n" + wide(CLOSING_PROMPT);
    DWORD written = 0;
    WriteConsoleW(output, prompt.data(), static_cast<DWORD>(prompt.size()), &written, nullptr);
    wait_for_a_key(input);
    WriteConsoleW(output, L"\r\n", 2, &written, nullptr);
}

}  // namespace

bool console_is_own(const std::string& pause_setting, unsigned long attached_processes) {
    if (pause_setting == "1") return true;
    if (pause_setting == "0") return false;
    return attached_processes == 1;
}

// Putting a pipe in a stream's place closes the stream's handle: when both
// streams hold the one same handle (as a program that starts this one may
// give them), the other stream would be left with a closed one, so then
// neither goes through a pipe.
void begin_console_ending() {
    if (handle_of(_fileno(stdout)) == handle_of(_fileno(stderr))) return;
    forward(forwardings[0], stdout, STD_OUTPUT_HANDLE);
    forward(forwardings[1], stderr, STD_ERROR_HANDLE);
}

// The text left in the console: what went out on the standard streams, the
// last screen the presenter leaves there when it ends, and the error line
// that every unsuccessful ending writes.
void end_console_ending(int status) {
    bool text_left = status != 0 || !last_screen_text(true).empty();
    for (Forwarding& forwarding : forwardings) {
        stop_forwarding(forwarding);
        text_left = text_left || forwarding.characters_shown > 0;
    }
    if (!text_left || !console_is_own(environment_value("VORDALIN_PAUSE_AT_END"), processes_on_console())) return;
    HANDLE output = open_console(L"CONOUT$");
    HANDLE input = open_console(L"CONIN$");
    if (is_console(output) && is_console(input)) wait_before_closing(output, input);
    if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
}

// The standard streams on the console go out through WriteConsoleW, and the
// console draws every character it is given.
bool messages_show_unicode() { return true; }
