// Turns the bytes a terminal sends into the console's key codes: printable
// characters as themselves, Enter 13, Backspace 8, Tab 9, Esc 27, and the
// cursor and function keys as 0 followed by their scan code.
#pragma once

#include <cstddef>

struct DecodedKey {
    size_t consumed;  // input bytes the key took; 0 while it may still be a longer key
    int count;        // console codes: 0 (the bytes were ignored), 1, or 2 (0 and a scan code)
    int codes[2];
};

// Decodes the key at the start of `bytes`. A terminal sends Esc alone and as
// the first byte of its key sequences, so a lone Esc is only taken as the Esc
// key once `input_paused` says no further byte came within the short wait;
// other unfinished input is dropped then. Unknown sequences, mouse reports and
// characters the console cannot show are consumed and ignored.
DecodedKey decode_terminal_key(const unsigned char* bytes, size_t length, bool input_paused);
