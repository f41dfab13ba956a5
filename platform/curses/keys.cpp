#include "platform/curses/keys.h"

#include <csignal>
#include <cstring>

#include "platform/codepage.h"
#include "platform/pc_keys.h"

namespace {

constexpr unsigned char ESC = 27;
constexpr size_t LONGEST_SEQUENCE = 32;  // a longer run of parameters is noise
// A parameter above this is no key's and no window's: the sequence is unknown.
constexpr int LARGEST_PARAMETER = 65535;
constexpr int MOST_PARAMETERS = 4;

// The bits of a modifier parameter less one (xterm's "1;3", the keyboard
// enhancement protocol's "97;3"): Shift 1, Alt 2, Ctrl 4; Super, Hyper and
// Meta have no PC form; Caps Lock and Num Lock are states, not keys held.
constexpr int SHIFT_BIT = 1, ALT_BIT = 2, CTRL_BIT = 4, NO_PC_FORM_BITS = 8 | 16 | 32;

// A byte of a sequence's parameters and intermediates, and the byte that ends it.
bool is_parameter_byte(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }
bool is_final_byte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

DecodedKey need_more() { return DecodedKey{}; }
DecodedKey ignored(size_t consumed) {
    DecodedKey key{};
    key.consumed = consumed;
    return key;
}
DecodedKey plain(size_t consumed, int code) {
    DecodedKey key = ignored(consumed);
    key.count = 1;
    key.codes[0] = code;
    return key;
}
DecodedKey extended(size_t consumed, int scan_code) {
    DecodedKey key = ignored(consumed);
    key.count = 2;
    key.codes[0] = EXTENDED_KEY;
    key.codes[1] = scan_code;
    return key;
}
DecodedKey mouse(size_t consumed, MouseAction action, int column, int row) {
    DecodedKey key = plain(consumed, MOUSE_INPUT);
    key.mouse = MouseEvent{action, column, row};
    return key;
}
DecodedKey reply(size_t consumed, TerminalReply what) {
    DecodedKey key = ignored(consumed);
    key.reply = what;
    return key;
}
DecodedKey signal_key(size_t consumed, int signal_number) {
    DecodedKey key = ignored(consumed);
    key.signal_number = signal_number;
    return key;
}
// The start of a sequence longer than any key's: dropped, and so is the rest
// of it when it comes.
DecodedKey too_long(size_t consumed) {
    DecodedKey key = ignored(consumed);
    key.sequence_continues = true;
    return key;
}
// Input that stopped in the middle of a key: wait for more, or drop it.
DecodedKey unfinished(const TerminalInput& in) { return in.paused ? ignored(in.length) : need_more(); }
bool is_extended(const DecodedKey& key) { return key.count == 2 && key.codes[0] == EXTENDED_KEY; }

// The input from byte `from` on; the bytes skipped belonged to the first read.
TerminalInput after(const TerminalInput& in, size_t from) {
    size_t together = in.arrived_together > from ? in.arrived_together - from : 1;
    return TerminalInput{in.bytes + from, in.length - from, together, in.paused, false};
}

DecodedKey decode_single_byte(unsigned char byte) {
    if (byte == '\r' || byte == '\n') return plain(1, KEY_ENTER_CODE);
    if (byte == 127 || byte == 8) return plain(1, KEY_BACKSPACE_CODE);
    // Byte 0 (Ctrl-Space) would read as the start of an extended key.
    if (byte == 0) return ignored(1);
    if (byte < 127) return plain(1, byte);  // printable characters and the control keys
    return ignored(1);
}

// The numbers of a sequence's parameters, "1;5" as {1, 5}; an empty one is 0.
// False for a number too long for any key, or too many of them.
bool read_parameters(const unsigned char* bytes, size_t from, size_t end, int* numbers, int& count) {
    count = 1;
    numbers[0] = 0;
    for (size_t i = from; i < end; ++i) {
        if (bytes[i] == ';') {
            if (count == MOST_PARAMETERS) return false;
            numbers[count++] = 0;
        } else if (bytes[i] >= '0' && bytes[i] <= '9') {
            int& number = numbers[count - 1];
            if (number > (LARGEST_PARAMETER - (bytes[i] - '0')) / 10) return false;
            number = number * 10 + (bytes[i] - '0');
        } else {
            return false;
        }
    }
    return true;
}

// The modifier bits of a modifier parameter ("1;3" gives Alt); 0 and 1 are none.
int modifier_bits(int modifier_parameter) { return modifier_parameter > 1 ? modifier_parameter - 1 : 0; }

// The number before a '~': ESC [ 5 ~ is Page Up.
int scan_code_for_tilde(int number) {
    switch (number) {
        case 1: case 7: return SCAN_HOME;
        case 2: return SCAN_INSERT;
        case 3: return SCAN_DELETE;
        case 4: case 8: return SCAN_END;
        case 5: return SCAN_PAGE_UP;
        case 6: return SCAN_PAGE_DOWN;
        case 11: case 12: case 13: case 14: case 15: return SCAN_F1 + number - 11;
        case 17: case 18: case 19: case 20: case 21: return SCAN_F1 + 5 + number - 17;
        default: return 0;
    }
}

// The letter that ends a cursor or F1-F4 sequence, after ESC [ or ESC O.
int scan_code_for_letter(unsigned char letter) {
    switch (letter) {
        case 'A': return SCAN_UP;
        case 'B': return SCAN_DOWN;
        case 'C': return SCAN_RIGHT;
        case 'D': return SCAN_LEFT;
        case 'H': return SCAN_HOME;
        case 'F': return SCAN_END;
        case 'P': case 'Q': case 'R': case 'S': return SCAN_F1 + (letter - 'P');
        default: return 0;
    }
}

// An extended key; with Alt among its modifiers its Alt form, or nothing.
DecodedKey key_for_scan_code(size_t consumed, int scan_code, int modifier_parameter = 0) {
    if (scan_code == 0) return ignored(consumed);
    if ((modifier_bits(modifier_parameter) & ALT_BIT) == 0) return extended(consumed, scan_code);
    int alt_scan_code = alt_scan_code_for_extended(scan_code);
    return alt_scan_code != 0 ? extended(consumed, alt_scan_code) : ignored(consumed);
}

// The keypad's keys as the keyboard enhancement protocol numbers them, from
// KP_0 on, and what they type: digits and operators, Enter, and with Num Lock
// off the cursor keys (0 and the scan code).
struct KeypadKey {
    int code;
    int scan_code;
};
constexpr int FIRST_KEYPAD_CODE = 57399;
const KeypadKey KEYPAD_KEYS[] = {
    {'0', 0}, {'1', 0}, {'2', 0}, {'3', 0}, {'4', 0}, {'5', 0}, {'6', 0}, {'7', 0}, {'8', 0}, {'9', 0},
    {'.', 0}, {'/', 0}, {'*', 0}, {'-', 0}, {'+', 0}, {KEY_ENTER_CODE, 0}, {'=', 0}, {0, 0},
    {0, SCAN_LEFT}, {0, SCAN_RIGHT}, {0, SCAN_UP}, {0, SCAN_DOWN}, {0, SCAN_PAGE_UP}, {0, SCAN_PAGE_DOWN},
    {0, SCAN_HOME}, {0, SCAN_END}, {0, SCAN_INSERT}, {0, SCAN_DELETE},
};

// The console code of a key the protocol sends by its Unicode code point (or
// its own number for the keys that have none), with the modifiers held: 0 for
// a key the console has no code for.
int console_code_for_key(int key_code, int modifiers) {
    switch (key_code) {
        case 27: return KEY_ESC_CODE;
        case 13: return KEY_ENTER_CODE;
        case 9: return KEY_TAB_CODE;
        case 127: case 8: return KEY_BACKSPACE_CODE;
        default: break;
    }
    if (key_code >= 'a' && key_code <= 'z') {
        if ((modifiers & CTRL_BIT) != 0) return key_code - 'a' + 1;
        return (modifiers & SHIFT_BIT) != 0 ? key_code - 'a' + 'A' : key_code;
    }
    if (key_code >= '@' && key_code <= '_' && (modifiers & CTRL_BIT) != 0) return key_code & 0x1F;
    if (key_code >= ' ' && key_code < 127) return key_code;
    if (key_code >= 128 && (modifiers & (ALT_BIT | CTRL_BIT)) == 0) {
        int code = cp437_code_for(static_cast<char32_t>(key_code));
        return code > 0 ? code : 0;
    }
    return 0;
}

// A key sent by its number: ESC [ number ; modifiers u (the keyboard
// enhancement protocol), or ESC [ 27 ; modifiers ; number ~ (xterm's
// modifyOtherKeys). Ctrl-C, Ctrl-\ and Ctrl-Z come this way instead of as
// signals, and are handed on as the signals they stand for.
DecodedKey decode_numbered_key(size_t consumed, int key_code, int modifier_parameter) {
    int modifiers = modifier_bits(modifier_parameter);
    if ((modifiers & NO_PC_FORM_BITS) != 0) return ignored(consumed);
    int keypad = key_code - FIRST_KEYPAD_CODE;
    if (keypad >= 0 && keypad < static_cast<int>(sizeof KEYPAD_KEYS / sizeof KEYPAD_KEYS[0])) {
        if (KEYPAD_KEYS[keypad].scan_code != 0)
            return key_for_scan_code(consumed, KEYPAD_KEYS[keypad].scan_code, modifier_parameter);
        key_code = KEYPAD_KEYS[keypad].code;
    }
    int code = console_code_for_key(key_code, modifiers);
    if (code == 0) return ignored(consumed);
    bool alt = (modifiers & ALT_BIT) != 0;
    if (!alt) {
        switch (code) {
            case 3: return signal_key(consumed, SIGINT);
            case 28: return signal_key(consumed, SIGQUIT);
            case 26: return signal_key(consumed, SIGTSTP);
            default: return plain(consumed, code);
        }
    }
    int alt_scan_code = alt_scan_code_for_character(code);
    return alt_scan_code != 0 ? extended(consumed, alt_scan_code) : plain(consumed, code);
}

// An SGR mouse report, ESC [ < button ; column ; row, then M for a press or m
// for a release. Only a press of the left button alone and the wheel are
// answered; the rest (with Shift, Alt or Ctrl, motion, other buttons) is left.
DecodedKey decode_mouse_report(size_t consumed, const int* numbers, int count, unsigned char final) {
    constexpr int WHEEL_UP_BUTTON = 64, WHEEL_DOWN_BUTTON = 65;
    if (count != 3 || final != 'M') return ignored(consumed);
    int column = numbers[1], row = numbers[2];
    if (column < 1 || row < 1) return ignored(consumed);
    switch (numbers[0]) {
        case 0: return mouse(consumed, MouseAction::LEFT_CLICK, column, row);
        case WHEEL_UP_BUTTON: return mouse(consumed, MouseAction::WHEEL_UP, column, row);
        case WHEEL_DOWN_BUTTON: return mouse(consumed, MouseAction::WHEEL_DOWN, column, row);
        default: return ignored(consumed);
    }
}

// The terminal's answers: ESC [ ? flags u (the keyboard enhancement protocol
// is there) and ESC [ ? ... c (the primary device attributes). Other reports
// the program never asked for are dropped.
DecodedKey decode_private_report(size_t consumed, unsigned char marker, unsigned char final) {
    if (marker == '?' && final == 'u') return reply(consumed, TerminalReply::KEYBOARD_FLAGS);
    if (marker == '?' && final == 'c') return reply(consumed, TerminalReply::DEVICE_ATTRIBUTES);
    return ignored(consumed);
}

// The end of a run of parameter bytes from `from`, or 0 when it is longer
// than any key's (the caller then drops it as too long).
size_t end_of_parameters(const TerminalInput& in, size_t from, bool (*is_parameter)(unsigned char)) {
    size_t end = from;
    while (end < in.length && is_parameter(in.bytes[end])) {
        if (end - from == LONGEST_SEQUENCE) return 0;
        ++end;
    }
    return end;
}

// ESC [ parameters final: cursor keys, Home/End/Ins/Del/PgUp/PgDn, F1-F10,
// keys sent by number, mouse reports, the terminal's answers.
DecodedKey decode_control_sequence(const TerminalInput& in) {
    const unsigned char* bytes = in.bytes;
    if (in.length < 3) return in.paused ? extended(2, alt_scan_code_for_character('[')) : need_more();
    if (bytes[2] == '[') {  // the Linux console's F1-F5: ESC [ [ A ... ESC [ [ E
        if (in.length < 4) return unfinished(in);
        bool f1_to_f5 = bytes[3] >= 'A' && bytes[3] <= 'E';
        return f1_to_f5 ? extended(4, SCAN_F1 + (bytes[3] - 'A')) : ignored(4);
    }
    if (bytes[2] == 'M') {  // a mouse report of the old form: ESC [ M and three bytes
        return in.length < 6 ? unfinished(in) : ignored(6);
    }
    size_t end = end_of_parameters(in, 2, is_parameter_byte);
    if (end == 0) return too_long(2 + LONGEST_SEQUENCE);
    if (end == in.length) return unfinished(in);
    if (!is_final_byte(bytes[end])) return ignored(end);  // broken off: the byte is a key of its own
    size_t consumed = end + 1;
    unsigned char final = bytes[end];
    if (bytes[2] == '=' || bytes[2] == '>' || bytes[2] == '?') return decode_private_report(consumed, bytes[2], final);
    bool mouse_report = bytes[2] == '<';
    int numbers[MOST_PARAMETERS];
    int count = 0;
    if (!read_parameters(bytes, mouse_report ? 3 : 2, end, numbers, count)) return ignored(consumed);
    if (mouse_report) return decode_mouse_report(consumed, numbers, count, final);
    int modifier = count > 1 ? numbers[1] : 0;
    if (final == 'u') return count <= 2 ? decode_numbered_key(consumed, numbers[0], modifier) : ignored(consumed);
    if (final == '~' && numbers[0] == 27 && count == 3) return decode_numbered_key(consumed, numbers[2], modifier);
    if (final == '~') return key_for_scan_code(consumed, scan_code_for_tilde(numbers[0]), modifier);
    return key_for_scan_code(consumed, scan_code_for_letter(final), modifier);
}

bool is_single_shift_parameter(unsigned char byte) { return (byte >= '0' && byte <= '9') || byte == ';'; }

// ESC O final: cursor and F1-F4 keys in application mode, and the keypad.
DecodedKey decode_single_shift(const TerminalInput& in) {
    const unsigned char* bytes = in.bytes;
    if (in.length < 3) return in.paused ? extended(2, alt_scan_code_for_character('o')) : need_more();
    size_t end = end_of_parameters(in, 2, is_single_shift_parameter);
    if (end == 0) return too_long(2 + LONGEST_SEQUENCE);
    if (end == in.length) return unfinished(in);
    unsigned char final = bytes[end];
    size_t consumed = end + 1;
    if (!is_final_byte(final)) return ignored(end);
    int numbers[MOST_PARAMETERS];
    int count = 0;
    if (!read_parameters(bytes, 2, end, numbers, count)) return ignored(consumed);
    if (final == 'M') return plain(consumed, KEY_ENTER_CODE);                // keypad Enter
    if (final >= 'j' && final <= 'y') return plain(consumed, final - 0x40);  // keypad * + , - . / 0-9
    if (final == 'X') return plain(consumed, '=');
    return key_for_scan_code(consumed, scan_code_for_letter(final), count > 1 ? numbers[1] : numbers[0]);
}

DecodedKey decode_key(const TerminalInput& in, const KeyDecoding& how);

// A key held with Alt: its Alt form; a key that has none is taken as it is.
DecodedKey with_alt(DecodedKey key) {
    if (is_extended(key)) {
        int alt_scan_code = alt_scan_code_for_extended(key.codes[1]);
        if (alt_scan_code == 0) return ignored(key.consumed);
        key.codes[1] = alt_scan_code;
        return key;
    }
    int alt_scan_code = alt_scan_code_for_character(key.codes[0]);
    return alt_scan_code != 0 ? extended(key.consumed, alt_scan_code) : key;
}

DecodedKey decode_escape(const TerminalInput& in, const KeyDecoding& how);

// Esc and Esc in one read: two Escs, unless the second begins a whole key
// sequence in the same read, as some terminals send a cursor or function key
// held with Alt (ESC ESC [ A): then it is that key's Alt form.
DecodedKey decode_escape_escape(const TerminalInput& in, const KeyDecoding& how) {
    if (in.arrived_together < 3 || (in.bytes[2] != '[' && in.bytes[2] != 'O')) return plain(1, KEY_ESC_CODE);
    DecodedKey second = decode_escape(after(in, 1), how);
    if (second.consumed == 0) return need_more();
    bool a_sequence = second.consumed > 2 && second.reply == TerminalReply::NONE && second.signal_number == 0;
    if (!a_sequence) return plain(1, KEY_ESC_CODE);
    second.consumed += 1;
    if (second.count == 0 || second.codes[0] == MOUSE_INPUT) {
        DecodedKey dropped = ignored(second.consumed);
        dropped.sequence_continues = second.sequence_continues;
        return dropped;
    }
    return with_alt(second);
}

// Esc and what follows it.
DecodedKey decode_escape(const TerminalInput& in, const KeyDecoding& how) {
    if (in.length == 1) return in.paused ? plain(1, KEY_ESC_CODE) : need_more();
    bool esc_ended_its_read = in.arrived_together <= 1;
    unsigned char next = in.bytes[1];
    if (next == '[' || next == 'O') {
        // Esc pressed on its own, then [ or O typed: no sequence came of it.
        if (esc_ended_its_read && in.length == 2 && in.paused) return plain(1, KEY_ESC_CODE);
        return next == '[' ? decode_control_sequence(in) : decode_single_shift(in);
    }
    // Esc pressed on its own: what came after it is a key of its own.
    if (esc_ended_its_read) return plain(1, KEY_ESC_CODE);
    if (next == ESC) return decode_escape_escape(in, how);
    // Esc and a key in one read: the key held with Alt.
    DecodedKey key = decode_key(after(in, 1), how);
    if (key.consumed == 0) return need_more();
    key.consumed += 1;
    if (key.count == 0 || key.codes[0] == MOUSE_INPUT) return ignored(key.consumed);
    return with_alt(key);
}

// The 8-bit meta form: a key held with Alt as its byte plus 128.
DecodedKey decode_meta_byte(unsigned char byte) {
    DecodedKey key = decode_single_byte(static_cast<unsigned char>(byte & 0x7F));
    int alt_scan_code = key.count == 1 ? alt_scan_code_for_character(key.codes[0]) : 0;
    return alt_scan_code != 0 ? extended(1, alt_scan_code) : ignored(1);
}

DecodedKey decode_utf8(const TerminalInput& in) {
    unsigned char lead = in.bytes[0];
    size_t size;
    char32_t code_point;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        code_point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        code_point = lead & 0x07;
    } else {
        return ignored(1);
    }
    for (size_t i = 1; i < size; ++i) {
        if (i >= in.length) return unfinished(in);
        if ((in.bytes[i] & 0xC0) != 0x80) return ignored(i);
        code_point = (code_point << 6) | (in.bytes[i] & 0x3F);
    }
    int code = cp437_code_for(code_point);
    return code >= 0 ? plain(size, code) : ignored(size);
}

// The rest of a sequence too long to hold: its parameters and its final byte
// are dropped; a byte that cannot be part of it ends it and is decoded afresh.
DecodedKey skip_rest_of_sequence(const TerminalInput& in, const KeyDecoding& how) {
    size_t end = 0;
    while (end < in.length && is_parameter_byte(in.bytes[end])) ++end;
    if (end == in.length) {
        DecodedKey key = ignored(end);
        key.sequence_continues = !in.paused;
        return key;
    }
    if (is_final_byte(in.bytes[end])) return ignored(end + 1);
    if (end > 0) return ignored(end);
    TerminalInput fresh = in;
    fresh.within_sequence = false;
    return decode_key(fresh, how);
}

DecodedKey decode_key(const TerminalInput& in, const KeyDecoding& how) {
    if (in.length == 0) return need_more();
    if (in.within_sequence) return skip_rest_of_sequence(in, how);
    if (in.bytes[0] == ESC) return decode_escape(in, how);
    if (in.bytes[0] >= 0x80) return how.utf8 ? decode_utf8(in) : decode_meta_byte(in.bytes[0]);
    return decode_single_byte(in.bytes[0]);
}

}  // namespace

DecodedKey decode_terminal_key(const TerminalInput& input, const KeyDecoding& how) {
    TerminalInput in = input;
    if (in.arrived_together < 1) in.arrived_together = 1;
    if (in.arrived_together > in.length) in.arrived_together = in.length;
    return decode_key(in, how);
}

void TerminalBytes::arrived(size_t count) {
    if (count == 0) return;
    if (count > room()) count = room();
    length_ += count;
    read_ends_[reads_++] = length_;
}

void TerminalBytes::append(const unsigned char* bytes, size_t count) {
    if (count > room()) count = room();
    std::memcpy(free_space(), bytes, count);
    arrived(count);
}

TerminalInput TerminalBytes::input_at(size_t from, bool paused) const {
    size_t together = 1;
    for (size_t i = 0; i < reads_; ++i) {
        if (read_ends_[i] > from) {
            together = read_ends_[i] - from;
            break;
        }
    }
    return TerminalInput{bytes_ + from, length_ - from, together, paused, from == 0 && within_sequence_};
}

DecodedKey TerminalBytes::take_key(bool paused, const KeyDecoding& how) {
    DecodedKey key = decode_terminal_key(input_at(0, paused), how);
    if (key.consumed > 0) {
        within_sequence_ = key.sequence_continues;
        remove(0, key.consumed);
    }
    return key;
}

void TerminalBytes::remove(size_t from, size_t count) {
    if (from >= length_) return;
    if (count > length_ - from) count = length_ - from;
    std::memmove(bytes_ + from, bytes_ + from + count, length_ - from - count);
    length_ -= count;
    // The reads' ends move with the bytes; a read left with no bytes is gone.
    size_t kept = 0;
    for (size_t i = 0; i < reads_; ++i) {
        size_t end = read_ends_[i];
        if (end > from + count)
            end -= count;
        else if (end > from)
            end = from;
        if (end > 0 && (kept == 0 || end > read_ends_[kept - 1])) read_ends_[kept++] = end;
    }
    reads_ = kept;
}

void TerminalBytes::clear() {
    length_ = 0;
    reads_ = 0;
    within_sequence_ = false;
}
