// The terminal presenter. The terminal library sets the terminal's modes and
// reads its terminfo entry; before each key is awaited the terminal writer
// turns the console's changes since the last screen into bytes, sent in one
// write. Keys are read as raw bytes and decoded by decode_terminal_key.
//
// Signals: SIGINT, SIGTERM and SIGHUP are only recorded, and SIGWINCH too. They
// are acted on while a key is awaited, when no file is open: a resize redraws
// the screen, the others give the terminal back and end the program with that
// signal, so a save is never cut off halfway and no file is written.
#include "platform/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/terminal_codepage.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_writer.h"

namespace {

// A terminal sends Esc alone for the Esc key and as the start of its other
// keys' sequences, whose bytes follow at once (well within a few
// milliseconds, even over a network); this long a pause means Esc.
constexpr int ESC_WAIT_MILLISECONDS = 25;
constexpr int WAIT_FOREVER = -1;

const char* const TOO_SMALL_NOTICE[] = {
    "VORDALIN needs a window of at least 80 columns and 25 rows.",
    "Please make this window larger.",
};

const int LEAVING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
const int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile sig_atomic_t leaving_signal = 0;
volatile sig_atomic_t window_resized = 0;

bool terminal_active = false;
bool utf8_terminal = false;
SCREEN* curses_screen = nullptr;
TerminalCodes terminal_codes;
TerminalPicture terminal_picture;

// For the crash handler, which may do only what is safe in a signal handler:
// put back the terminal modes and send the saved reset sequence.
struct termios original_modes;
char reset_sequence[256];
size_t reset_length = 0;

// Raw terminal bytes read but not yet decoded, and decoded codes not yet taken.
unsigned char input_bytes[64];
size_t input_length = 0;
int queued_codes[2];
int queued_count = 0;
int queued_next = 0;

void record_leaving_signal(int signal_number) { leaving_signal = signal_number; }
void record_resize(int) { window_resized = 1; }

// The dispositions found at start, put back when the terminal is given back.
struct sigaction previous_leaving_actions[std::size(LEAVING_SIGNALS)];
struct sigaction previous_resize_action;
struct sigaction previous_crash_actions[std::size(CRASH_SIGNALS)];

void restore_after_crash(int signal_number) {
    if (reset_length > 0) {
        ssize_t ignored = write(STDOUT_FILENO, reset_sequence, reset_length);
        (void)ignored;
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &original_modes);
    // The crash then takes its usual course: the old handler or the default action.
    for (size_t i = 0; i < std::size(CRASH_SIGNALS); ++i)
        if (CRASH_SIGNALS[i] == signal_number) sigaction(signal_number, &previous_crash_actions[i], nullptr);
}

void set_handler(int signal_number, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, previous);
}

void install_signal_handlers() {
    for (size_t i = 0; i < std::size(LEAVING_SIGNALS); ++i) set_handler(LEAVING_SIGNALS[i], record_leaving_signal, &previous_leaving_actions[i]);
    set_handler(SIGWINCH, record_resize, &previous_resize_action);
    for (size_t i = 0; i < std::size(CRASH_SIGNALS); ++i) set_handler(CRASH_SIGNALS[i], restore_after_crash, &previous_crash_actions[i]);
}

void remove_signal_handlers() {
    for (size_t i = 0; i < std::size(LEAVING_SIGNALS); ++i) sigaction(LEAVING_SIGNALS[i], &previous_leaving_actions[i], nullptr);
    sigaction(SIGWINCH, &previous_resize_action, nullptr);
    for (size_t i = 0; i < std::size(CRASH_SIGNALS); ++i) sigaction(CRASH_SIGNALS[i], &previous_crash_actions[i], nullptr);
}

// A terminfo string, or null when the terminal lacks it.
const char* capability(const char* name) {
    const char* value = tigetstr(name);
    return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

void append_reset_capability(const char* name) {
    const char* value = capability(name);
    if (value == nullptr) return;
    size_t length = std::strlen(value);
    if (reset_length + length > sizeof reset_sequence) return;
    std::memcpy(reset_sequence + reset_length, value, length);
    reset_length += length;
}

void save_reset_sequence() {
    reset_length = 0;
    append_reset_capability("sgr0");   // plain colours
    append_reset_capability("cnorm");  // the cursor visible
    append_reset_capability("rmcup");  // back from the full-screen mode
}

// Colours are used where the terminal has at least the console's 8 backgrounds.
int usable_colour_count() {
    int colours = has_colors() ? tigetnum("colors") : 0;
    if (colours >= 16) return 16;
    if (colours >= 8) return 8;
    return 0;
}

void read_terminal_codes() {
    TerminalCodes& codes = terminal_codes;
    codes.clear = capability("clear");
    codes.cup = capability("cup");
    codes.hpa = capability("hpa");
    codes.cuf = capability("cuf");
    codes.cub = capability("cub");
    codes.cr = capability("cr");
    codes.sgr0 = capability("sgr0");
    codes.sgr = capability("sgr");
    codes.bold = capability("bold");
    codes.blink = capability("blink");
    codes.rev = capability("rev");
    codes.setaf = capability("setaf");
    codes.setab = capability("setab");
    codes.smam = capability("smam");
    codes.rmam = capability("rmam");
    codes.smir = capability("smir");
    codes.rmir = capability("rmir");
    codes.am = tigetflag("am") > 0;
    codes.colours = codes.setaf != nullptr && codes.setab != nullptr ? usable_colour_count() : 0;
    codes.utf8 = utf8_terminal;
}

bool screen_fits() { return LINES >= SCREEN_ROWS && COLS >= SCREEN_COLUMNS; }

// Sends the bytes in one write, as far as the terminal takes them.
void send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t done = write(STDOUT_FILENO, bytes.data() + sent, bytes.size() - sent);
        if (done > 0)
            sent += static_cast<size_t>(done);
        else if (done < 0 && errno != EINTR && errno != EAGAIN)
            return;
    }
}

// Shows the console as it stands; only what changed since last time is sent.
void present_console() {
    std::string bytes;
    if (screen_fits())
        append_screen_update(terminal_codes, terminal_picture, console_image(), bytes);
    else
        append_notice(terminal_codes, terminal_picture, TOO_SMALL_NOTICE, static_cast<int>(std::size(TOO_SMALL_NOTICE)),
                      COLS, LINES, bytes);
    send(bytes);
}

void take_new_window_size() {
    window_resized = 0;
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    terminal_picture.cells_known = false;
}

void end_curses() {
    if (!terminal_active) return;
    terminal_active = false;
    set_flush_presenter(nullptr);
    std::string leaving;
    append_leaving(terminal_codes, terminal_picture, LINES, leaving);
    send(leaving);
    endwin();
    remove_signal_handlers();
    if (current_key_source() != nullptr) use_key_source(nullptr);
}

[[noreturn]] void leave_after_signal(int signal_number) {
    end_curses();
    std::signal(signal_number, SIG_DFL);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    raise(signal_number);
    _exit(128 + signal_number);
}

enum class InputWait { BYTES_READ, TIMED_OUT, RESIZED };

// Waits up to `milliseconds` (or for ever) for terminal bytes and appends them
// to input_bytes. Recorded signals are acted on here and only here; blocking
// them until pselect lets none slip in between the check and the wait.
InputWait wait_for_input(int milliseconds) {
    sigset_t watched, previous;
    sigemptyset(&watched);
    for (int signal_number : LEAVING_SIGNALS) sigaddset(&watched, signal_number);
    sigaddset(&watched, SIGWINCH);
    for (;;) {
        sigprocmask(SIG_BLOCK, &watched, &previous);
        if (leaving_signal != 0) leave_after_signal(leaving_signal);
        if (window_resized != 0) {
            sigprocmask(SIG_SETMASK, &previous, nullptr);
            return InputWait::RESIZED;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(STDIN_FILENO, &readable);
        struct timespec timeout {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
        int ready = pselect(STDIN_FILENO + 1, &readable, nullptr, nullptr,
                            milliseconds == WAIT_FOREVER ? nullptr : &timeout, &previous);
        int wait_error = errno;
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        if (ready < 0 && wait_error == EINTR) continue;
        if (ready == 0) return InputWait::TIMED_OUT;
        ssize_t got = ready > 0 ? read(STDIN_FILENO, input_bytes + input_length, sizeof input_bytes - input_length) : -1;
        if (got > 0) {
            input_length += static_cast<size_t>(got);
            return InputWait::BYTES_READ;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        leave_after_signal(SIGHUP);  // the terminal has gone away
    }
}

void drop_input_bytes(size_t count) {
    std::memmove(input_bytes, input_bytes + count, input_length - count);
    input_length -= count;
}

// Reads and decodes one key into queued_codes (an ignored key queues nothing).
void read_one_key() {
    if (input_length == 0 && wait_for_input(WAIT_FOREVER) == InputWait::RESIZED) return;
    bool paused = false;
    DecodedKey key = decode_terminal_key(input_bytes, input_length, paused);
    while (key.consumed == 0) {
        paused = input_length == sizeof input_bytes ||
                 wait_for_input(ESC_WAIT_MILLISECONDS) != InputWait::BYTES_READ;
        key = decode_terminal_key(input_bytes, input_length, paused);
    }
    drop_input_bytes(key.consumed);
    // Keys typed while the window is too small to show the screen are dropped.
    if (!screen_fits()) return;
    for (int i = 0; i < key.count; ++i) queued_codes[i] = key.codes[i];
    queued_count = key.count;
    queued_next = 0;
}

class TerminalKeyboard : public KeySource {
public:
    int next_key_code() override {
        while (queued_next >= queued_count) {
            if (window_resized != 0) take_new_window_size();
            if (input_length == 0) present_console();
            read_one_key();
        }
        return queued_codes[queued_next++];
    }
};

TerminalKeyboard terminal_keyboard;

void print_last_screen() {
    std::fputs(last_screen_text(utf8_terminal).c_str(), stdout);
    std::fflush(stdout);
}

void stop_at_exit() { stop_terminal(); }

}  // namespace

bool start_terminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "vordalin: standard input and output must be a terminal\n");
        return false;
    }
    std::setlocale(LC_ALL, "");
    utf8_terminal = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    tcgetattr(STDIN_FILENO, &original_modes);
    // Before the terminal library starts, so that it leaves these signals to us.
    install_signal_handlers();
    curses_screen = newterm(nullptr, stdout, stdin);
    if (curses_screen != nullptr) {
        set_term(curses_screen);
        read_terminal_codes();
    }
    // The writer needs at least to clear the screen and to move the cursor.
    if (curses_screen == nullptr || terminal_codes.clear == nullptr || terminal_codes.cup == nullptr) {
        if (curses_screen != nullptr) {
            endwin();
            delscreen(curses_screen);
            curses_screen = nullptr;
        }
        remove_signal_handlers();
        const char* type = std::getenv("TERM");
        std::fprintf(stderr, "vordalin: cannot use this terminal (TERM=%s)\n", type != nullptr ? type : "");
        return false;
    }
    terminal_active = true;
    save_reset_sequence();
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    terminal_picture = TerminalPicture{};
    // Sends what the library has kept back of its start (the full-screen mode
    // above all) before the writer's first byte; the library draws nothing after.
    refresh();
    static bool exit_hook_set = false;
    if (!exit_hook_set) exit_hook_set = std::atexit(stop_at_exit) == 0;
    use_key_source(&terminal_keyboard);
    set_flush_presenter(present_console);
    return true;
}

void stop_terminal() {
    if (!terminal_active) return;
    end_curses();
    print_last_screen();
}
