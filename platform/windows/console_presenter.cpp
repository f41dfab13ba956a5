// The Windows console presenter. The program draws on a screen buffer of its
// own, 80x25 where the console allows, made active while it runs, so the
// user's console (its text, colours, cursor and size) is left as it was and
// comes back on every way out. Before each key is awaited the cells that
// changed go out with WriteConsoleOutputW, row by row; keys and mouse events
// come from ReadConsoleInputW. Characters are written and read as Unicode, so
// the console's code pages are never changed.
//
// Ctrl-C, Ctrl-Break and the console closing are only recorded by the control
// handler (which runs on a thread of its own) and acted on while a key is
// awaited, when no file is open: the console is given back and the program
// ends, so a save is never cut off halfway and nothing is written.
#include "platform/terminal.h"

#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/windows/console_cells.h"
#include "platform/windows/console_input.h"
#include "platform/windows/utf16.h"
#include "platform/codepage.h"
#include "platform/unsaved_edits.h"
#include "platform/window_fit.h"

static_assert(RIGHT_ALT_HELD == RIGHT_ALT_PRESSED && LEFT_ALT_HELD == LEFT_ALT_PRESSED &&
                  RIGHT_CTRL_HELD == RIGHT_CTRL_PRESSED && LEFT_CTRL_HELD == LEFT_CTRL_PRESSED &&
                  SHIFT_HELD == SHIFT_PRESSED,
              "the key flags are the console's");
static_assert(LEFT_BUTTON_DOWN == FROM_LEFT_1ST_BUTTON_PRESSED && MOUSE_MOVED_EVENT == MOUSE_MOVED &&
                  MOUSE_WHEELED_EVENT == MOUSE_WHEELED && MOUSE_HWHEELED_EVENT == MOUSE_HWHEELED,
              "the mouse flags are the console's");

namespace {

constexpr WORD LIGHT_GREY_ON_BLACK = 0x07;
// The status a Windows program ends with when Ctrl-C or the console's closing ends it.
constexpr UINT CONTROL_C_EXIT_STATUS = 0xC000013A;
// How long the control handler keeps the console from ending the program, so
// that a save under way can finish first; the console itself waits about 5 s.
constexpr DWORD CLOSE_WAIT_MILLISECONDS = 4500;

struct SavedConsole {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;
    DWORD input_mode = 0;
};

SavedConsole saved;
HANDLE screen_buffer = INVALID_HANDLE_VALUE;
HANDLE leave_requested = nullptr;  // set by the control handler
bool console_active = false;
ConsolePicture console_picture;
bool notice_shown = false;
// Where the screen is drawn: the buffer row of its first row and the console
// row a window of 24 rows leaves out (0: none).
struct DrawnScreen {
    int top = 0;
    int left_out = 0;
};
DrawnScreen drawn;

struct QueuedInput {
    int code;
    MouseEvent mouse;
};
std::deque<QueuedInput> queued_input;
MouseEvent mouse_taken{MouseAction::LEFT_CLICK, 0, 0};
ConsoleMouseReader mouse_reader;
ConsoleKeyReader key_reader;

BOOL WINAPI record_control_event(DWORD event) {
    if (leave_requested == nullptr) return FALSE;
    SetEvent(leave_requested);
    // Ctrl-C and Ctrl-Break leave the program running until it acts on them;
    // for the others the console ends the program when this returns, so this
    // waits for the program to end by itself first.
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) Sleep(CLOSE_WAIT_MILLISECONDS);
    return TRUE;
}

bool window_fits(SMALL_RECT& window) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(screen_buffer, &info)) return true;
    window = info.srWindow;
    return window_shows_screen(window.Right - window.Left + 1, window.Bottom - window.Top + 1);
}

bool screen_fits() {
    SMALL_RECT window;
    return window_fits(window);
}

// 80x25 where the console allows: the window is made no larger than the
// buffer may become, the buffer 80x25, then the window the whole buffer.
void make_screen_80_by_25() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(screen_buffer, &info)) return;
    SHORT width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    SHORT height = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
    SMALL_RECT smaller = {0, 0, static_cast<SHORT>((width < SCREEN_COLUMNS ? width : SCREEN_COLUMNS) - 1),
                          static_cast<SHORT>((height < SCREEN_ROWS ? height : SCREEN_ROWS) - 1)};
    SetConsoleWindowInfo(screen_buffer, TRUE, &smaller);
    SetConsoleScreenBufferSize(screen_buffer, COORD{SCREEN_COLUMNS, SCREEN_ROWS});
    SMALL_RECT whole = {0, 0, SCREEN_COLUMNS - 1, SCREEN_ROWS - 1};
    SetConsoleWindowInfo(screen_buffer, TRUE, &whole);
}

void write_cells(const ConsoleCell* cells, int row, int first_column, int last_column) {
    CHAR_INFO line[SCREEN_COLUMNS];
    int count = last_column - first_column + 1;
    for (int i = 0; i < count; ++i) {
        line[i].Char.UnicodeChar = static_cast<WCHAR>(cells[first_column + i].character);
        line[i].Attributes = cells[first_column + i].attribute;
    }
    SMALL_RECT area = {static_cast<SHORT>(first_column), static_cast<SHORT>(row), static_cast<SHORT>(last_column),
                       static_cast<SHORT>(row)};
    WriteConsoleOutputW(screen_buffer, line, COORD{static_cast<SHORT>(count), 1}, COORD{0, 0}, &area);
}

void show_notice(const SMALL_RECT& window) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(screen_buffer, &info)) return;
    DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD done = 0;
    FillConsoleOutputCharacterW(screen_buffer, L' ', cells, COORD{0, 0}, &done);
    FillConsoleOutputAttribute(screen_buffer, LIGHT_GREY_ON_BLACK, cells, COORD{0, 0}, &done);
    int width = window.Right - window.Left + 1;
    int height = window.Bottom - window.Top + 1;
    std::vector<std::string> notice = too_small_notice(width, height, has_unsaved_edits());
    for (int line = 0; line < static_cast<int>(notice.size()) && line < height; ++line) {
        const std::string& text = notice[static_cast<size_t>(line)];
        std::wstring wide(text.begin(), text.end());
        WriteConsoleOutputCharacterW(screen_buffer, wide.c_str(), static_cast<DWORD>(wide.size()),
                                     COORD{window.Left, static_cast<SHORT>(window.Top + line)}, &done);
    }
    SetConsoleCursorPosition(screen_buffer, COORD{window.Left, window.Top});
}

// Shows the console as it stands; only the rows that changed are written.
void present_console() {
    SMALL_RECT window = {0, 0, SCREEN_COLUMNS - 1, SCREEN_ROWS - 1};  // the whole screen, should the console not say
    if (!window_fits(window)) {
        if (!notice_shown) show_notice(window);
        notice_shown = true;
        console_picture.known = false;
        return;
    }
    notice_shown = false;
    // A window of 24 rows shows the screen from its top without one row.
    DrawnScreen now{0, left_out_row_of_console(window.Bottom - window.Top + 1)};
    if (now.left_out != 0) now.top = window.Top;
    if (now.top != drawn.top || (now.left_out != 0) != (drawn.left_out != 0)) console_picture.known = false;
    drawn = now;
    int rows = drawn.left_out != 0 ? LEAST_WINDOW_ROWS : SCREEN_ROWS;
    static ConsoleCellRows screen;
    read_console_screen(screen, drawn.left_out);
    for (const ChangedSpan& span : take_changes(console_picture, screen))
        if (span.row < rows) write_cells(screen[span.row], drawn.top + span.row, span.first_column, span.last_column);
    SetConsoleCursorPosition(screen_buffer,
                             COORD{static_cast<SHORT>(cursor_column() - 1),
                                   static_cast<SHORT>(drawn.top + window_row_of(cursor_row(), drawn.left_out) - 1)});
}

void give_console_back() {
    if (!console_active) return;
    console_active = false;
    set_flush_presenter(nullptr);
    if (current_key_source() != nullptr) use_key_source(nullptr);
    SetConsoleActiveScreenBuffer(saved.output);
    CloseHandle(screen_buffer);
    screen_buffer = INVALID_HANDLE_VALUE;
    SetConsoleMode(saved.input, saved.input_mode);
    SetConsoleCtrlHandler(record_control_event, FALSE);
}

[[noreturn]] void leave_after_control_event() {
    give_console_back();
    ExitProcess(CONTROL_C_EXIT_STATUS);
}

// A crash gives the console back too; the crash then takes its usual course.
LONG WINAPI restore_after_crash(EXCEPTION_POINTERS*) {
    give_console_back();
    return EXCEPTION_CONTINUE_SEARCH;
}

// So does abort (a failed check, std::terminate), which is no exception.
void restore_after_abort(int signal_number) {
    give_console_back();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void queue_key(const KEY_EVENT_RECORD& record) {
    ConsoleKeyPress key{record.bKeyDown != FALSE, record.wVirtualKeyCode, record.wVirtualScanCode,
                        static_cast<char16_t>(record.uChar.UnicodeChar), record.dwControlKeyState};
    ConsoleKeyCodes codes = key_reader.read(key);
    int repeats = record.wRepeatCount > 0 ? record.wRepeatCount : 1;
    for (int repeat = 0; codes.count > 0 && repeat < repeats; ++repeat)
        for (int i = 0; i < codes.count; ++i) queued_input.push_back({codes.codes[i], {}});
}

void queue_mouse(const MOUSE_EVENT_RECORD& record) {
    ConsoleMouseRecord mouse{record.dwButtonState, record.dwControlKeyState, record.dwEventFlags,
                             record.dwMousePosition.X, record.dwMousePosition.Y - drawn.top};
    MouseEvent event;
    if (!mouse_reader.read(mouse, event)) return;
    event.row = console_row_of(event.row, drawn.left_out);  // the row shown under the pointer
    queued_input.push_back({MOUSE_INPUT, event});
}

// Esc and q leave the notice of a window too small, as Ctrl-C does, but with
// status 0 (nothing was saved, as after QUIT answered N), unless edits would
// be lost.
bool key_leaves_the_notice(const KEY_EVENT_RECORD& record) {
    return record.bKeyDown && leaves_the_notice(record.uChar.UnicodeChar, has_unsaved_edits());
}

[[noreturn]] void leave_from_notice() {
    give_console_back();
    ExitProcess(0);
}

// Waits for console input and queues what it means. Keys pressed while the
// window is too small to show the screen are dropped.
void read_console_input() {
    HANDLE waits[] = {saved.input, leave_requested};
    DWORD woke = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (woke == WAIT_OBJECT_0 + 1 || woke == WAIT_FAILED) leave_after_control_event();
    INPUT_RECORD records[64];
    DWORD count = 0;
    if (!ReadConsoleInputW(saved.input, records, static_cast<DWORD>(std::size(records)), &count))
        leave_after_control_event();  // the console has gone away
    bool fits = screen_fits();
    for (DWORD i = 0; i < count; ++i) {
        const INPUT_RECORD& record = records[i];
        if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) console_picture.known = false;
        if (!fits) {
            if (record.EventType == KEY_EVENT && key_leaves_the_notice(record.Event.KeyEvent)) leave_from_notice();
            continue;
        }
        if (record.EventType == KEY_EVENT) queue_key(record.Event.KeyEvent);
        if (record.EventType == MOUSE_EVENT) queue_mouse(record.Event.MouseEvent);
    }
}

bool input_waiting() {
    DWORD events = 0;
    return GetNumberOfConsoleInputEvents(saved.input, &events) && events > 0;
}

class ConsoleKeyboard : public KeySource {
public:
    int next_key_code() override {
        while (queued_input.empty()) {
            if (WaitForSingleObject(leave_requested, 0) == WAIT_OBJECT_0) leave_after_control_event();
            if (!input_waiting()) present_console();
            read_console_input();
        }
        QueuedInput next = queued_input.front();
        queued_input.pop_front();
        if (next.code == MOUSE_INPUT) mouse_taken = next.mouse;
        return next.code;
    }
    MouseEvent take_mouse_event() override { return mouse_taken; }
};

ConsoleKeyboard console_keyboard;


// Keys one at a time, Ctrl-C to the control handler; with the mouse, mouse
// events in and the console's quick-edit selection off, so clicks reach the
// program.
DWORD running_input_mode(DWORD original) {
    DWORD mode = ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
    if (!mouse_reports_wanted())
        return mode | (original & (ENABLE_EXTENDED_FLAGS | ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE));
    return mode | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS | (original & ENABLE_INSERT_MODE);
}

// The last screen's text, left in the user's console as the Unix presenter
// leaves it in the terminal.
void print_last_screen() {
    std::string text = last_screen_text(true);
    if (text.empty()) return;
    std::wstring lines;
    for (wchar_t c : wide(text)) {
        if (c == L'\n') lines += L'\r';
        lines += c;
    }
    DWORD written = 0;
    WriteConsoleW(saved.output, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
}

void stop_at_exit() { stop_terminal(); }

}  // namespace

bool start_terminal() {
    saved.input = GetStdHandle(STD_INPUT_HANDLE);
    saved.output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD output_mode = 0;
    if (!GetConsoleMode(saved.input, &saved.input_mode) || !GetConsoleMode(saved.output, &output_mode)) {
        std::fprintf(stderr, "vordalin: standard input and output must be a console\n");
        return false;
    }
    screen_buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (leave_requested == nullptr) leave_requested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (screen_buffer == INVALID_HANDLE_VALUE || leave_requested == nullptr ||
        !SetConsoleActiveScreenBuffer(screen_buffer)) {
        if (screen_buffer != INVALID_HANDLE_VALUE) CloseHandle(screen_buffer);
        screen_buffer = INVALID_HANDLE_VALUE;
        std::fprintf(stderr, "vordalin: cannot use this console\n");
        return false;
    }
    console_active = true;
    SetConsoleCtrlHandler(record_control_event, TRUE);
    SetUnhandledExceptionFilter(restore_after_crash);
    std::signal(SIGABRT, restore_after_abort);
    SetConsoleMode(saved.input, running_input_mode(saved.input_mode));
    make_screen_80_by_25();
    console_picture = ConsolePicture{};
    notice_shown = false;
    queued_input.clear();
    static bool exit_hook_set = false;
    if (!exit_hook_set) exit_hook_set = std::atexit(stop_at_exit) == 0;
    use_key_source(&console_keyboard);
    set_flush_presenter(present_console);
    return true;
}

void stop_terminal() {
    if (!console_active) return;
    give_console_back();
    print_last_screen();
}
