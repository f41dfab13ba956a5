// Turns the bytes a terminal sends into the console's key codes: printable
// characters as themselves, control keys as their codes (Enter 13, Backspace
// 8, Tab 9, Esc 27, Ctrl-S 19 ...), the cursor and function keys as 0
// followed by their scan code, Alt keys as 0 followed by the scan code the PC
// gives them, and the terminal's mouse reports as MOUSE_INPUT.
//
// Esc is the one byte that means two things: the Esc key, and the start of
// what a terminal sends for other keys (their sequences, and Alt+x as Esc and
// x). What tells them apart is what came in one read: a terminal writes a
// key's bytes at once, while a person pressing Esc and then x makes two
// reads, however quick. So the decoder is told where the first read among its
// bytes ended, and whether the input has paused (nothing more came within the
// short wait after the last read).
#pragma once

#include <cstddef>

#include "platform/keyboard.h"

// The bytes read and not yet decoded.
struct TerminalInput {
    const unsigned char* bytes;
    size_t length;
    // bytes[0] to bytes[arrived_together - 1] came in the same read as bytes[0].
    size_t arrived_together;
    // Nothing more came within the short wait after the last read.
    bool paused;
    // The bytes go on with a sequence too long to hold, whose start was
    // dropped: they are dropped up to and including its final byte.
    bool within_sequence;
};

// Answers to what the presenter asked the terminal at start (see keyboard_protocol.h).
enum class TerminalReply { NONE, KEYBOARD_FLAGS, DEVICE_ATTRIBUTES };

struct DecodedKey {
    size_t consumed;   // input bytes the key took; 0 while it may still be a longer key
    int count;         // console codes: 0 (the bytes were ignored), 1, or 2 (0 and a scan code)
    int codes[2];      // codes[0] is MOUSE_INPUT for a mouse report
    MouseEvent mouse;  // the report, when codes[0] is MOUSE_INPUT
    // Ctrl-C, Ctrl-\ and Ctrl-Z sent as key codes (the keyboard enhancement
    // protocol), which then raise no signal: SIGINT, SIGQUIT or SIGTSTP, else 0.
    int signal_number;
    TerminalReply reply;
    // The consumed bytes began a sequence too long to hold, not yet ended:
    // the bytes that follow go on with it (TerminalInput::within_sequence).
    bool sequence_continues;
};

// How the terminal sends what is not ASCII.
struct KeyDecoding {
    // Bytes above 127 are UTF-8 characters; else they are Alt keys in the
    // 8-bit meta form (Alt+N as 'n' + 128).
    bool utf8 = true;
};

// Decodes the key at the start of the input.
//
// - Esc and a key in the same read are that key held with Alt (a key without
//   an Alt form is taken as it is). Esc Esc is two Escs, unless the second
//   begins a whole key sequence in the same read (Alt and that key).
// - Esc at the end of a read is the Esc key as soon as the next read shows
//   no sequence going on, or once the input has paused; only Esc followed by
//   [ or O is kept waiting for the rest of a sequence a slow link split.
// - Unknown and overlong sequences are dropped whole, their final byte
//   included; so are mouse reports the screens do not answer (releases,
//   motion, other buttons, clicks with Shift, Alt or Ctrl), the terminal's
//   answers, and characters the console cannot show.
DecodedKey decode_terminal_key(const TerminalInput& input, const KeyDecoding& how = KeyDecoding{});

// The bytes read from the terminal and not yet decoded, with where each read
// ended: what decode_terminal_key is fed from.
class TerminalBytes {
public:
    static constexpr size_t CAPACITY = 256;

    // Where the next read goes and how much room it has; arrived() then
    // records that `count` bytes were read there, in one read.
    unsigned char* free_space() { return bytes_ + length_; }
    size_t room() const { return CAPACITY - length_; }
    void arrived(size_t count);
    // Copies bytes in as one read (at most room()).
    void append(const unsigned char* bytes, size_t count);

    size_t length() const { return length_; }
    const unsigned char* data() const { return bytes_; }
    // The input for the decoder at byte `from`.
    TerminalInput input_at(size_t from, bool paused) const;

    // Decodes the key at the start; when it is decided, its bytes are dropped.
    DecodedKey take_key(bool paused, const KeyDecoding& how = KeyDecoding{});
    // Drops `count` bytes from byte `from` on (a terminal's answer among keys).
    void remove(size_t from, size_t count);
    void clear();

private:
    unsigned char bytes_[CAPACITY];
    size_t length_ = 0;
    // Where each read ended, in order; the last is length_.
    size_t read_ends_[CAPACITY];
    size_t reads_ = 0;
    bool within_sequence_ = false;
};
