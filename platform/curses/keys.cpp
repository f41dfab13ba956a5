#include "platform/curses/keys.h"

#include "platform/codepage.h"
#include "platform/pc_keys.h"

namespace {

constexpr unsigned char ESC = 27;
constexpr size_t LONGEST_SEQUENCE = 32;  // a longer run of parameters is noise
// A parameter above this is no key's and no window's: the sequence is unknown.
constexpr int LARGEST_PARAMETER = 65535;
constexpr int MOST_PARAMETERS = 4;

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
// Input that stopped in the middle of a key: wait for more, or drop it.
DecodedKey unfinished(size_t length, bool input_paused) {
    return input_paused ? ignored(length) : need_more();
}
bool is_extended(const DecodedKey& key) { return key.count == 2 && key.codes[0] == EXTENDED_KEY; }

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

// An extended key; with Alt among its modifiers (xterm's "1;3": the
// parameter less one holds Shift 1, Alt 2, Ctrl 4) its Alt form, or nothing.
DecodedKey key_for_scan_code(size_t consumed, int scan_code, int modifier_parameter = 0) {
    if (scan_code == 0) return ignored(consumed);
    bool alt = modifier_parameter > 1 && ((modifier_parameter - 1) & 2) != 0;
    if (!alt) return extended(consumed, scan_code);
    int alt_scan_code = alt_scan_code_for_extended(scan_code);
    return alt_scan_code != 0 ? extended(consumed, alt_scan_code) : ignored(consumed);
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

// ESC [ parameters final: cursor keys, Home/End/Ins/Del/PgUp/PgDn, F1-F10,
// mouse reports.
DecodedKey decode_control_sequence(const unsigned char* bytes, size_t length, bool input_paused) {
    if (length < 3) return input_paused ? extended(2, alt_scan_code_for_character('[')) : need_more();
    if (bytes[2] == '[') {  // the Linux console's F1-F5: ESC [ [ A ... ESC [ [ E
        if (length < 4) return unfinished(length, input_paused);
        bool f1_to_f5 = bytes[3] >= 'A' && bytes[3] <= 'E';
        return f1_to_f5 ? extended(4, SCAN_F1 + (bytes[3] - 'A')) : ignored(4);
    }
    if (bytes[2] == 'M') {  // a mouse report of the old form: ESC [ M and three bytes
        return length < 6 ? unfinished(length, input_paused) : ignored(6);
    }
    size_t end = 2;
    while (end < length && bytes[end] >= 0x20 && bytes[end] <= 0x3F) ++end;
    if (end - 2 > LONGEST_SEQUENCE) return ignored(end);
    if (end == length) return unfinished(length, input_paused);
    if (bytes[end] < 0x40 || bytes[end] > 0x7E) return ignored(end);  // broken off
    size_t consumed = end + 1;
    bool mouse_report = bytes[2] == '<';
    bool other_private = bytes[2] >= '=' && bytes[2] <= '?';  // reports the program never asked for
    if (other_private) return ignored(consumed);
    int numbers[MOST_PARAMETERS];
    int count = 0;
    if (!read_parameters(bytes, mouse_report ? 3 : 2, end, numbers, count)) return ignored(consumed);
    if (mouse_report) return decode_mouse_report(consumed, numbers, count, bytes[end]);
    int modifier = count > 1 ? numbers[1] : 0;
    if (bytes[end] == '~') return key_for_scan_code(consumed, scan_code_for_tilde(numbers[0]), modifier);
    return key_for_scan_code(consumed, scan_code_for_letter(bytes[end]), modifier);
}

// ESC O final: cursor and F1-F4 keys in application mode, and the keypad.
DecodedKey decode_single_shift(const unsigned char* bytes, size_t length, bool input_paused) {
    if (length < 3) return input_paused ? extended(2, alt_scan_code_for_character('o')) : need_more();
    size_t end = 2;
    while (end < length && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) ++end;
    if (end - 2 > LONGEST_SEQUENCE) return ignored(end);
    if (end == length) return unfinished(length, input_paused);
    unsigned char final = bytes[end];
    size_t consumed = end + 1;
    if (final < 0x40 || final > 0x7E) return ignored(end);
    int numbers[MOST_PARAMETERS];
    int count = 0;
    if (!read_parameters(bytes, 2, end, numbers, count)) return ignored(consumed);
    if (final == 'M') return plain(consumed, KEY_ENTER_CODE);                // keypad Enter
    if (final >= 'j' && final <= 'y') return plain(consumed, final - 0x40);  // keypad * + , - . / 0-9
    if (final == 'X') return plain(consumed, '=');
    return key_for_scan_code(consumed, scan_code_for_letter(final), count > 1 ? numbers[1] : numbers[0]);
}

DecodedKey decode_key(const unsigned char* bytes, size_t length, bool input_paused, const KeyDecoding& how);

// Esc and what follows it within the pause: a key's sequence, or a key held
// with Alt. A key without an Alt form is taken as it is, without the Esc.
DecodedKey decode_escape(const unsigned char* bytes, size_t length, bool input_paused, const KeyDecoding& how) {
    if (length == 1) return input_paused ? plain(1, KEY_ESC_CODE) : need_more();
    if (bytes[1] == '[') return decode_control_sequence(bytes, length, input_paused);
    if (bytes[1] == 'O') return decode_single_shift(bytes, length, input_paused);
    DecodedKey after = decode_key(bytes + 1, length - 1, input_paused, how);
    if (after.consumed == 0) return need_more();
    after.consumed += 1;
    if (after.count == 0 || after.codes[0] == MOUSE_INPUT) return ignored(after.consumed);
    if (is_extended(after)) {
        // Alt and a cursor or function key, as terminals that prefix its sequence with Esc send it.
        int alt_scan_code = alt_scan_code_for_extended(after.codes[1]);
        if (alt_scan_code != 0) after.codes[1] = alt_scan_code;
        return after;
    }
    int alt_scan_code = alt_scan_code_for_character(after.codes[0]);
    return alt_scan_code != 0 ? extended(after.consumed, alt_scan_code) : after;
}

// The 8-bit meta form: a key held with Alt as its byte plus 128.
DecodedKey decode_meta_byte(unsigned char byte) {
    DecodedKey key = decode_single_byte(static_cast<unsigned char>(byte & 0x7F));
    int alt_scan_code = key.count == 1 ? alt_scan_code_for_character(key.codes[0]) : 0;
    return alt_scan_code != 0 ? extended(1, alt_scan_code) : ignored(1);
}

DecodedKey decode_utf8(const unsigned char* bytes, size_t length, bool input_paused) {
    unsigned char lead = bytes[0];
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
        if (i >= length) return unfinished(length, input_paused);
        if ((bytes[i] & 0xC0) != 0x80) return ignored(i);
        code_point = (code_point << 6) | (bytes[i] & 0x3F);
    }
    int code = cp437_code_for(code_point);
    return code >= 0 ? plain(size, code) : ignored(size);
}

DecodedKey decode_key(const unsigned char* bytes, size_t length, bool input_paused, const KeyDecoding& how) {
    if (length == 0) return need_more();
    if (bytes[0] == ESC) return decode_escape(bytes, length, input_paused, how);
    if (bytes[0] >= 0x80) return how.utf8 ? decode_utf8(bytes, length, input_paused) : decode_meta_byte(bytes[0]);
    return decode_single_byte(bytes[0]);
}

}  // namespace

DecodedKey decode_terminal_key(const unsigned char* bytes, size_t length, bool input_paused, const KeyDecoding& how) {
    return decode_key(bytes, length, input_paused, how);
}
