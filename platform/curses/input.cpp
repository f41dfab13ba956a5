#include "platform/curses/input.h"

#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/curses/display.h"
#include "platform/curses/keys.h"
#include "platform/curses/session.h"
#include "platform/curses/signals.h"

namespace {

// A terminal sends Esc alone for the Esc key and as the start of its other
// keys' sequences and of Alt keys, whose bytes follow at once (well within a
// few milliseconds, even over a network); this long a pause means Esc alone,
// still quick enough that the key feels immediate.
constexpr int ESC_WAIT_MILLISECONDS = 40;
constexpr int WAIT_FOREVER = -1;

// Raw terminal bytes read but not yet decoded.
unsigned char input_bytes[256];
size_t input_length = 0;

// The codes of the last decoded key not yet handed out, and its mouse report.
DecodedKey queued{};
int queued_next = 0;

enum class InputWait { BYTES_READ, TIMED_OUT, REDRAW };

// Acts on the recorded signals; true when the screen must be drawn afresh.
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

// Waits up to `milliseconds` (or for ever) for terminal bytes and appends them
// to input_bytes. Recorded signals are acted on here and only here; blocking
// them until pselect lets none slip in between the check and the wait.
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
        ssize_t got = ready > 0 ? read(STDIN_FILENO, input_bytes + input_length, sizeof input_bytes - input_length) : -1;
        if (got > 0) {
            input_length += static_cast<size_t>(got);
            return InputWait::BYTES_READ;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        leave_for_signal(SIGHUP);  // the terminal has gone away
    }
}

// Esc and q leave the notice of a window too small, as Ctrl-C does.
bool leaves_the_notice(const DecodedKey& key) {
    return key.count == 1 && (key.codes[0] == 27 || key.codes[0] == 'q' || key.codes[0] == 'Q');
}

void drop_input_bytes(size_t count) {
    std::memmove(input_bytes, input_bytes + count, input_length - count);
    input_length -= count;
}

// Reads and decodes one key into `queued` (an ignored key queues nothing).
void read_one_key() {
    queued = DecodedKey{};
    queued_next = 0;
    if (input_length == 0 && wait_for_input(WAIT_FOREVER) == InputWait::REDRAW) return;
    const KeyDecoding how{terminal_codes().utf8};
    bool paused = false;
    DecodedKey key = decode_terminal_key(input_bytes, input_length, paused, how);
    while (key.consumed == 0) {
        InputWait waited = input_length == sizeof input_bytes ? InputWait::TIMED_OUT
                                                              : wait_for_input(ESC_WAIT_MILLISECONDS);
        // Across a suspension or a resize the start of a key is not kept
        // waiting; a resume drops it, and the screen is then drawn afresh.
        if (input_length == 0) return;
        paused = waited != InputWait::BYTES_READ;
        key = decode_terminal_key(input_bytes, input_length, paused, how);
    }
    drop_input_bytes(key.consumed);
    // Keys typed while the window is too small to show the screen are dropped,
    // but for the ones the notice offers to leave by.
    if (screen_fits())
        queued = key;
    else if (leaves_the_notice(key))
        leave_from_notice();
}

class TerminalKeyboard : public KeySource {
public:
    int next_key_code() override {
        while (queued_next >= queued.count) {
            if (input_length == 0) present_console();
            read_one_key();
        }
        return queued.codes[queued_next++];
    }
    MouseEvent take_mouse_event() override { return mouse_on_console(queued.mouse); }
};

TerminalKeyboard terminal_keyboard;

}  // namespace

KeySource& terminal_key_source() { return terminal_keyboard; }

void forget_pending_input() {
    input_length = 0;
    queued = DecodedKey{};
    queued_next = 0;
}
