#include "platform/curses/signals.h"

#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <iterator>

namespace {

const int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile sig_atomic_t leaving_signal = 0;
volatile sig_atomic_t window_resized = 0;
volatile sig_atomic_t suspend_requested = 0;
volatile sig_atomic_t continued = 0;

// For the crash handler, which may do only what is safe in a signal handler:
// put back the terminal modes and send the saved reset sequence.
struct termios original_modes;
char crash_reset[512];
size_t crash_reset_length = 0;

// The dispositions found at start, put back when the terminal is given back.
struct sigaction previous_leaving_actions[std::size(LEAVING_SIGNALS)];
struct sigaction previous_crash_actions[std::size(CRASH_SIGNALS)];
struct sigaction previous_resize_action, previous_suspend_action, previous_continue_action;

void record_leaving_signal(int signal_number) { leaving_signal = signal_number; }
void record_resize(int) { window_resized = 1; }
void record_suspend(int) { suspend_requested = 1; }
void record_continue(int) { continued = 1; }

void restore_after_crash(int signal_number) {
    if (crash_reset_length > 0) {
        ssize_t ignored = write(STDOUT_FILENO, crash_reset, crash_reset_length);
        (void)ignored;
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &original_modes);
    // The crash then takes its usual course: the old handler or the default
    // action. Raised again (it is blocked until this handler returns), since a
    // signal sent from outside (kill -SEGV) would not come back by itself as
    // a fault does.
    for (size_t i = 0; i < std::size(CRASH_SIGNALS); ++i)
        if (CRASH_SIGNALS[i] == signal_number) sigaction(signal_number, &previous_crash_actions[i], nullptr);
    raise(signal_number);
}

void set_handler(int signal_number, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, previous);
}

void unblock(int signal_number) {
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
}

}  // namespace

void install_signal_handlers() {
    tcgetattr(STDIN_FILENO, &original_modes);
    leaving_signal = window_resized = suspend_requested = continued = 0;
    for (size_t i = 0; i < std::size(LEAVING_SIGNALS); ++i)
        set_handler(LEAVING_SIGNALS[i], record_leaving_signal, &previous_leaving_actions[i]);
    set_handler(SIGWINCH, record_resize, &previous_resize_action);
    set_handler(SIGTSTP, record_suspend, &previous_suspend_action);
    set_handler(SIGCONT, record_continue, &previous_continue_action);
    for (size_t i = 0; i < std::size(CRASH_SIGNALS); ++i)
        set_handler(CRASH_SIGNALS[i], restore_after_crash, &previous_crash_actions[i]);
}

void remove_signal_handlers() {
    for (size_t i = 0; i < std::size(LEAVING_SIGNALS); ++i)
        sigaction(LEAVING_SIGNALS[i], &previous_leaving_actions[i], nullptr);
    sigaction(SIGWINCH, &previous_resize_action, nullptr);
    sigaction(SIGTSTP, &previous_suspend_action, nullptr);
    sigaction(SIGCONT, &previous_continue_action, nullptr);
    for (size_t i = 0; i < std::size(CRASH_SIGNALS); ++i)
        sigaction(CRASH_SIGNALS[i], &previous_crash_actions[i], nullptr);
}

void set_crash_reset_sequence(const std::string& bytes) {
    crash_reset_length = bytes.size() <= sizeof crash_reset ? bytes.size() : 0;
    std::memcpy(crash_reset, bytes.data(), crash_reset_length);
}

sigset_t watched_signals() {
    sigset_t watched;
    sigemptyset(&watched);
    for (int signal_number : LEAVING_SIGNALS) sigaddset(&watched, signal_number);
    sigaddset(&watched, SIGWINCH);
    sigaddset(&watched, SIGTSTP);
    sigaddset(&watched, SIGCONT);
    return watched;
}

int take_leaving_signal() {
    int signal_number = leaving_signal;
    leaving_signal = 0;
    return signal_number;
}

bool take_window_resized() {
    bool resized = window_resized != 0;
    window_resized = 0;
    return resized;
}

bool take_suspend_request() {
    bool requested = suspend_requested != 0;
    suspend_requested = 0;
    return requested;
}

bool take_continued() {
    bool was = continued != 0;
    continued = 0;
    return was;
}

void end_by_signal(int signal_number) {
    // A quit signal would leave a core file in the squadron directory.
    struct rlimit no_core {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    std::signal(signal_number, SIG_DFL);
    unblock(signal_number);
    raise(signal_number);
    _exit(128 + signal_number);
}

void allow_terminal_changes_in_background(bool allowed) {
    static struct sigaction previous_background_action;
    if (allowed)
        set_handler(SIGTTOU, SIG_IGN, &previous_background_action);
    else
        sigaction(SIGTTOU, &previous_background_action, nullptr);
}

void stop_until_continued() {
    struct sigaction ours;
    std::signal(SIGTSTP, SIG_DFL);
    unblock(SIGTSTP);
    raise(SIGTSTP);  // returns once continued
    set_handler(SIGTSTP, record_suspend, &ours);
    // The continue that woke the program is still pending (the watched
    // signals are blocked here); it is answered by the caller, so it is taken
    // now rather than recorded later as a second continue.
    sigset_t just_continue;
    sigemptyset(&just_continue);
    sigaddset(&just_continue, SIGCONT);
    struct timespec no_wait {0, 0};
    while (sigtimedwait(&just_continue, nullptr, &no_wait) == SIGCONT) {
    }
    continued = 0;
}
