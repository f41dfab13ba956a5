#include "platform/curses/input.h"

#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/curses/display.h"
#include "platform/curses/keys.h"
#include "platform/curses/session.h"
#include "platform/curses/signals.h"
#include "platform/unsaved_edits.h"
#include "platform/window_fit.h"

namespace {

// A terminal writes a key's bytes at once, so a key's sequence rarely comes
// in two reads; when one does (a slow link), its rest follows within a few
// milliseconds. This long a wait after Esc or a part of a sequence is enough
// for that, and short enough that Esc alone feels immediate.
constexpr int ESC_WAIT_MILLISECONDS = 20;
constexpr int WAIT_FOREVER = -1;

// Raw terminal bytes read but not yet decoded, with where each read ended.
TerminalBytes pending;

// The codes of the last decoded key not yet handed out, and its mouse report.
DecodedKey queued{};
int queued_next = 0;

enum class InputWait { BYTES_READ, TIMED_OUT, REDRAW };

// Acts on the recorded signals; true when the screen must be drawn afresh.
// Called with the watched signals blocked.
bool act_on_signals() {
    int leaving = take_leaving_signal();
    if (leaving != 0) leave_for_signal(leaving);
    bool redraw = false;
    if (take_suspend_request()) {
        suspend_session();
        resume_session();
        redraw = true;
    }
    if (take_continued()) {  // stopped and continued from outside
        resume_session();
        redraw = true;
    }
    if (take_window_resized()) {
        take_new_window_size();
        redraw = true;
    }
    return redraw;
}

// The same, at once: for a key that stands for a signal.
bool act_on_signals_now() {
    sigset_t watched = watched_signals(), previous;
    sigprocmask(SIG_BLOCK, &watched, &previous);
    bool redraw = act_on_signals();
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return redraw;
}

// Waits up to `milliseconds` (or for ever) for terminal bytes and adds them
// to `pending` as one read. Recorded signals are acted on here (and after a
// key that stands for one); blocking them until pselect lets none slip in
// between the check and the wait.
InputWait wait_for_input(int milliseconds) {
    sigset_t watched = watched_signals(), previous;
    for (;;) {
        sigprocmask(SIG_BLOCK, &watched, &previous);
        if (act_on_signals()) {
            sigprocmask(SIG_SETMASK, &previous, nullptr);
            return InputWait::REDRAW;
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
        ssize_t got = ready > 0 ? read(STDIN_FILENO, pending.free_space(), pending.room()) : -1;
        if (got > 0) {
            pending.arrived(static_cast<size_t>(got));
            return InputWait::BYTES_READ;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        leave_for_signal(SIGHUP);  // the terminal has gone away
    }
}

// Esc and q leave the notice of a window too small, as Ctrl-C does, unless
// edits would be lost.
bool key_leaves_the_notice(const DecodedKey& key) {
    return key.count == 1 && leaves_the_notice(key.codes[0], has_unsaved_edits());
}

// Reads and decodes one key into `queued` (an ignored key queues nothing).
void read_one_key() {
    queued = DecodedKey{};
    queued_next = 0;
    if (pending.length() == 0 && wait_for_input(WAIT_FOREVER) == InputWait::REDRAW) return;
    const KeyDecoding how{terminal_codes().utf8};
    DecodedKey key = pending.take_key(false, how);
    while (key.consumed == 0) {
        InputWait waited = pending.room() == 0 ? InputWait::TIMED_OUT : wait_for_input(ESC_WAIT_MILLISECONDS);
        // Across a suspension or a resize the start of a key is not kept
        // waiting; a resume drops it, and the screen is then drawn afresh.
        if (pending.length() == 0) return;
        key = pending.take_key(waited != InputWait::BYTES_READ, how);
    }
    if (key.signal_number != 0) {
        // Ctrl-C, Ctrl-\ or Ctrl-Z sent as a key: it ends or suspends the
        // program as its signal does, before any key typed after it.
        raise(key.signal_number);
        act_on_signals_now();
        return;
    }
    // Keys typed while the window is too small to show the screen are dropped,
    // but for the ones the notice offers to leave by.
    if (screen_fits())
        queued = key;
    else if (key_leaves_the_notice(key))
        leave_from_notice();
}

class TerminalKeyboard : public KeySource {
public:
    int next_key_code() override {
        while (queued_next >= queued.count) {
            if (pending.length() == 0) present_console();
            read_one_key();
        }
        return queued.codes[queued_next++];
    }
    MouseEvent take_mouse_event() override { return mouse_on_console(queued.mouse); }
};

TerminalKeyboard terminal_keyboard;

long long monotonic_milliseconds() {
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

KeySource& terminal_key_source() { return terminal_keyboard; }

void forget_pending_input() {
    pending.clear();
    queued = DecodedKey{};
    queued_next = 0;
}

bool ask_terminal_for_keyboard_flags(const std::string& question, int milliseconds) {
    send_bytes(question);
    const KeyDecoding how{terminal_codes().utf8};
    long long deadline = monotonic_milliseconds() + milliseconds;
    bool flags_reported = false;
    size_t looked_at = 0;  // the bytes before are keys, kept for the screens
    for (;;) {
        while (looked_at < pending.length()) {
            DecodedKey key = decode_terminal_key(pending.input_at(looked_at, false), how);
            if (key.consumed == 0) break;  // a key not yet whole: wait for its rest
            if (key.reply == TerminalReply::NONE) {
                looked_at += key.consumed;
                continue;
            }
            pending.remove(looked_at, key.consumed);
            if (key.reply == TerminalReply::DEVICE_ATTRIBUTES) return flags_reported;
            flags_reported = true;
        }
        long long left = deadline - monotonic_milliseconds();
        if (left <= 0 || pending.room() == 0) return flags_reported;
        if (wait_for_input(static_cast<int>(left)) == InputWait::TIMED_OUT) return flags_reported;
    }
}
