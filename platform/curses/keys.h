// Turns the bytes a terminal sends into the console's key codes: printable
// characters as themselves, control keys as their codes (Enter 13, Backspace
// 8, Tab 9, Esc 27, Ctrl-S 19 ...), the cursor and function keys as 0
// followed by their scan code, Alt keys as 0 followed by the scan code the PC
// gives them, and the terminal's mouse reports as MOUSE_INPUT.
#pragma once

#include <cstddef>

#include "platform/keyboard.h"

struct DecodedKey {
    size_t consumed;   // input bytes the key took; 0 while it may still be a longer key
    int count;         // console codes: 0 (the bytes were ignored), 1, or 2 (0 and a scan code)
    int codes[2];      // codes[0] is MOUSE_INPUT for a mouse report
    MouseEvent mouse;  // the report, when codes[0] is MOUSE_INPUT
};

// How the terminal sends what is not ASCII.
struct KeyDecoding {
    // Bytes above 127 are UTF-8 characters; else they are Alt keys in the
    // 8-bit meta form (Alt+N as 'n' + 128).
    bool utf8 = true;
};

// Decodes the key at the start of `bytes`. A terminal sends Esc alone, as the
// first byte of its key sequences and in front of a key held with Alt, so a
// lone Esc is only taken as the Esc key once `input_paused` says no further
// byte came within the short wait; other unfinished input is dropped then.
// Unknown sequences, mouse reports the screens do not answer (releases,
// motion, other buttons, clicks with Shift, Alt or Ctrl) and characters the
// console cannot show are consumed and ignored.
DecodedKey decode_terminal_key(const unsigned char* bytes, size_t length, bool input_paused,
                               const KeyDecoding& how = KeyDecoding{});
