#include "platform/curses/keyboard_protocol.h"

#include "platform/curses/display.h"
#include "platform/curses/input.h"

namespace {

// "Which flags are pushed?", then the primary device attributes.
const char* const QUESTION = "\x1b[?u\x1b[c";
// Flag 1, "disambiguate escape codes", pushed and popped.
const char* const PUSH_FLAGS = "\x1b[>1u";
const char* const POP_FLAGS = "\x1b[<u";
// Beyond any terminal's round trip on a working link; only a terminal that
// answers nothing at all waits this long, once.
constexpr int ANSWER_WAIT_MILLISECONDS = 500;

bool terminal_has_protocol = false;
bool flags_pushed = false;

}  // namespace

void ask_for_unambiguous_keys() {
    terminal_has_protocol = ask_terminal_for_keyboard_flags(QUESTION, ANSWER_WAIT_MILLISECONDS);
    flags_pushed = false;
    push_unambiguous_keys();
}

void push_unambiguous_keys() {
    if (!terminal_has_protocol || flags_pushed) return;
    send_bytes(PUSH_FLAGS);
    flags_pushed = true;
}

void pop_unambiguous_keys() {
    if (!flags_pushed) return;
    send_bytes(POP_FLAGS);
    flags_pushed = false;
}

std::string unambiguous_keys_off() { return flags_pushed ? POP_FLAGS : ""; }
