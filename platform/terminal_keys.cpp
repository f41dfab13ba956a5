#include "platform/terminal_keys.h"

#include "platform/keyboard.h"
#include "platform/terminal_codepage.h"

namespace {

constexpr unsigned char ESC = 27;
constexpr size_t LONGEST_SEQUENCE = 32;  // a longer run of parameters is noise

DecodedKey need_more() { return {0, 0, {0, 0}}; }
DecodedKey ignored(size_t consumed) { return {consumed, 0, {0, 0}}; }
DecodedKey plain(size_t consumed, int code) { return {consumed, 1, {code, 0}}; }
DecodedKey extended(size_t consumed, int scan_code) { return {consumed, 2, {EXTENDED_KEY, scan_code}}; }
// Input that stopped in the middle of a key: wait for more, or drop it.
DecodedKey unfinished(size_t length, bool input_paused) {
    return input_paused ? ignored(length) : need_more();
}

DecodedKey decode_single_byte(unsigned char byte) {
    if (byte == '\r' || byte == '\n') return plain(1, KEY_ENTER_CODE);
    if (byte == 127 || byte == 8) return plain(1, KEY_BACKSPACE_CODE);
    if (byte == '\t') return plain(1, KEY_TAB_CODE);
    if (byte >= 32 && byte < 127) return plain(1, byte);
    return ignored(1);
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

DecodedKey key_for_scan_code(size_t consumed, int scan_code) {
    return scan_code != 0 ? extended(consumed, scan_code) : ignored(consumed);
}

// ESC [ parameters final: cursor keys, Home/End/Ins/Del/PgUp/PgDn, F1-F10.
DecodedKey decode_control_sequence(const unsigned char* bytes, size_t length, bool input_paused) {
    if (length < 3) return unfinished(length, input_paused);
    if (bytes[2] == '[') {  // the Linux console's F1-F5: ESC [ [ A ... ESC [ [ E
        if (length < 4) return unfinished(length, input_paused);
        bool f1_to_f5 = bytes[3] >= 'A' && bytes[3] <= 'E';
        return f1_to_f5 ? extended(4, SCAN_F1 + (bytes[3] - 'A')) : ignored(4);
    }
    if (bytes[2] == 'M') {  // a mouse report: ESC [ M and three bytes
        return length < 6 ? unfinished(length, input_paused) : ignored(6);
    }
    size_t end = 2;
    while (end < length && bytes[end] >= 0x20 && bytes[end] <= 0x3F) ++end;
    if (end - 2 > LONGEST_SEQUENCE) return ignored(end);
    if (end == length) return unfinished(length, input_paused);
    if (bytes[end] < 0x40 || bytes[end] > 0x7E) return ignored(end);  // broken off
    size_t consumed = end + 1;
    bool private_marker = bytes[2] >= '<' && bytes[2] <= '?';  // mouse and other reports
    if (private_marker) return ignored(consumed);
    int number = 0;
    for (size_t i = 2; i < end && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        number = number * 10 + (bytes[i] - '0');
    if (bytes[end] == '~') return key_for_scan_code(consumed, scan_code_for_tilde(number));
    return key_for_scan_code(consumed, scan_code_for_letter(bytes[end]));
}

// ESC O final: cursor and F1-F4 keys in application mode, and the keypad.
DecodedKey decode_single_shift(const unsigned char* bytes, size_t length, bool input_paused) {
    size_t end = 2;
    while (end < length && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) ++end;
    if (end - 2 > LONGEST_SEQUENCE) return ignored(end);
    if (end == length) return unfinished(length, input_paused);
    unsigned char final = bytes[end];
    size_t consumed = end + 1;
    if (final < 0x40 || final > 0x7E) return ignored(end);
    if (final == 'M') return plain(consumed, KEY_ENTER_CODE);          // keypad Enter
    if (final >= 'j' && final <= 'y') return plain(consumed, final - 0x40);  // keypad * + , - . / 0-9
    if (final == 'X') return plain(consumed, '=');
    return key_for_scan_code(consumed, scan_code_for_letter(final));
}

DecodedKey decode_escape(const unsigned char* bytes, size_t length, bool input_paused) {
    if (length == 1) return input_paused ? plain(1, KEY_ESC_CODE) : need_more();
    if (bytes[1] == '[') return decode_control_sequence(bytes, length, input_paused);
    if (bytes[1] == 'O') return decode_single_shift(bytes, length, input_paused);
    // Esc followed by anything else is the Esc key, and the next byte is a key of its own.
    return plain(1, KEY_ESC_CODE);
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

}  // namespace

DecodedKey decode_terminal_key(const unsigned char* bytes, size_t length, bool input_paused) {
    if (length == 0) return need_more();
    if (bytes[0] == ESC) return decode_escape(bytes, length, input_paused);
    if (bytes[0] >= 0x80) return decode_utf8(bytes, length, input_paused);
    return decode_single_byte(bytes[0]);
}
