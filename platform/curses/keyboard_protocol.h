// The progressive keyboard enhancement protocol, where the terminal has it:
// with its first flag pushed the terminal sends Esc, keys held with Alt or
// Ctrl and the keypad as unambiguous sequences (ESC [ 27 u for Esc, ESC [ 110
// ; 3 u for Alt+N), so Esc is acted on at once and Alt keys are never
// guessed. Ctrl-C, Ctrl-\ and Ctrl-Z then come as keys, not signals; the
// decoder hands them on as the signals they stand for (keys.h).
//
// Like the mouse reports, the flag is taken back on every way out, and while
// the program is stopped.
#pragma once

#include <string>

// Once in the full-screen mode: asks whether the terminal has the protocol,
// followed by a request for its device attributes, which every terminal
// answers, so one without it costs that one round trip; where it has, pushes
// the flag.
void ask_for_unambiguous_keys();
// Pushes the flag again when the terminal is taken back; nothing where the
// terminal lacks the protocol or the flag is still pushed.
void push_unambiguous_keys();
// Pops the flag when the terminal is given back.
void pop_unambiguous_keys();
// The bytes that pop it, for the crash reset; nothing where it is not pushed.
std::string unambiguous_keys_off();
