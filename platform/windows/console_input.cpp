#include "platform/windows/console_input.h"

#include <optional>

#include "platform/console.h"
#include "platform/codepage.h"
#include "platform/pc_keys.h"

namespace {

// The console's virtual-key numbers for the keys handled here.
constexpr uint16_t VK_BACK_KEY = 0x08;
constexpr uint16_t VK_TAB_KEY = 0x09;
constexpr uint16_t VK_RETURN_KEY = 0x0D;
constexpr uint16_t VK_ESCAPE_KEY = 0x1B;
constexpr uint16_t VK_SHIFT_KEY = 0x10;
constexpr uint16_t VK_CONTROL_KEY = 0x11;
constexpr uint16_t VK_ALT_KEY = 0x12;
constexpr uint16_t VK_NUMPAD_0 = 0x60;
constexpr uint16_t VK_NUMPAD_9 = 0x69;

constexpr uint32_t ENHANCED_KEY_FLAG = 0x0100;
constexpr int SCAN_BACK_TAB = 15;

struct ExtendedKey {
    uint16_t virtual_key;
    int scan_code;
    bool on_keypad;  // also a key of the numeric keypad when Num Lock is off
};

// F1-F10 have the scan codes 59-68 in a row; F11 and F12 came later, at 133 and 134.
constexpr int SCAN_F11 = 133;
constexpr int SCAN_F12 = 134;

const ExtendedKey EXTENDED_KEYS[] = {
    {0x21, SCAN_PAGE_UP, true},  {0x22, SCAN_PAGE_DOWN, true}, {0x23, SCAN_END, true},
    {0x24, SCAN_HOME, true},     {0x25, SCAN_LEFT, true},      {0x26, SCAN_UP, true},
    {0x27, SCAN_RIGHT, true},    {0x28, SCAN_DOWN, true},      {0x2D, SCAN_INSERT, true},
    {0x2E, SCAN_DELETE, true},   {0x70, SCAN_F1, false},       {0x71, SCAN_F1 + 1, false},
    {0x72, SCAN_F1 + 2, false},  {0x73, SCAN_F1 + 3, false},   {0x74, SCAN_F1 + 4, false},
    {0x75, SCAN_F1 + 5, false},  {0x76, SCAN_F1 + 6, false},   {0x77, SCAN_F1 + 7, false},
    {0x78, SCAN_F1 + 8, false},  {0x79, SCAN_F1 + 9, false},   {0x7A, SCAN_F11, false},
    {0x7B, SCAN_F12, false},
};

// The punctuation keys' virtual keys and what each types without Shift on the
// US layout, which names their Alt forms.
struct PunctuationKey {
    uint16_t virtual_key;
    char character;
};
const PunctuationKey PUNCTUATION_KEYS[] = {
    {0xBA, ';'}, {0xBB, '='}, {0xBC, ','}, {0xBD, '-'}, {0xBE, '.'},  {0xBF, '/'},
    {0xC0, '`'}, {0xDB, '['}, {0xDC, '\\'}, {0xDD, ']'}, {0xDE, '\''},
};

// The keys that type a control character. Some consoles (Wine's in a
// terminal, for Esc) report them with no character at all.
struct ControlKey {
    uint16_t virtual_key;
    int code;
};
const ControlKey CONTROL_KEYS[] = {
    {VK_BACK_KEY, KEY_BACKSPACE_CODE}, {VK_TAB_KEY, KEY_TAB_CODE},
    {VK_RETURN_KEY, KEY_ENTER_CODE},   {VK_ESCAPE_KEY, KEY_ESC_CODE},
};

ConsoleKeyCodes no_codes() { return {0, {0, 0}}; }
ConsoleKeyCodes one_code(int code) { return {1, {code, 0}}; }
ConsoleKeyCodes extended(int scan_code) { return {2, {EXTENDED_KEY, scan_code}}; }

const ExtendedKey* extended_key(uint16_t virtual_key) {
    for (const ExtendedKey& key : EXTENDED_KEYS)
        if (key.virtual_key == virtual_key) return &key;
    return nullptr;
}

// Right Alt together with Ctrl is AltGr, which types characters on many layouts.
bool alt_held(uint32_t held) {
    bool alt_gr = (held & RIGHT_ALT_HELD) != 0 && (held & (LEFT_CTRL_HELD | RIGHT_CTRL_HELD)) != 0;
    return (held & (LEFT_ALT_HELD | RIGHT_ALT_HELD)) != 0 && !alt_gr;
}

// What a letter, digit or punctuation key types without Shift on the US
// layout, or 0 for another key.
int unshifted_character(uint16_t virtual_key) {
    if (virtual_key >= 'A' && virtual_key <= 'Z') return virtual_key - 'A' + 'a';
    if (virtual_key >= '0' && virtual_key <= '9') return virtual_key;
    for (const PunctuationKey& key : PUNCTUATION_KEYS)
        if (key.virtual_key == virtual_key) return key.character;
    return 0;
}

// The code of a key that types a control character, or 0 for another key.
int control_code(uint16_t virtual_key) {
    for (const ControlKey& control : CONTROL_KEYS)
        if (control.virtual_key == virtual_key) return control.code;
    return 0;
}

// Alt with the keypad's digits composes a character, delivered when Alt is
// let go; the keys on the way are not keys of their own.
bool composing_on_keypad(const ConsoleKeyPress& key) {
    if (key.virtual_key >= VK_NUMPAD_0 && key.virtual_key <= VK_NUMPAD_9) return true;
    const ExtendedKey* found = extended_key(key.virtual_key);
    return found != nullptr && found->on_keypad && (key.held & ENHANCED_KEY_FLAG) == 0;
}

ConsoleKeyCodes character_codes(char16_t character) {
    if (character < 0x80) return one_code(character);
    int code = cp437_code_for(character);
    return code < 0 ? no_codes() : one_code(code);
}

bool is_extended_scan_code(int scan_code) {
    for (const ExtendedKey& key : EXTENDED_KEYS)
        if (key.scan_code == scan_code) return true;
    return false;
}

// The PC's scan code of a cursor or function key, or 0 for another key. A
// console that gives no virtual key still gives the PC's scan code.
int extended_scan_code(const ConsoleKeyPress& key) {
    if (const ExtendedKey* found = extended_key(key.virtual_key)) return found->scan_code;
    bool unnamed = key.virtual_key == 0 && key.character == 0;
    return unnamed && is_extended_scan_code(key.scan_code) ? key.scan_code : 0;
}

// A key held with Alt, as the PC and the Unix terminals give it: a cursor or
// function key's Alt form, or nothing where it has none; the Alt form of a
// letter, digit, punctuation or control key, found by its virtual key, so
// Shift does not change it. A key with no Alt form (Space, the keypad's
// operators, a layout's extra keys) has none here: it types what it types
// without Alt.
std::optional<ConsoleKeyCodes> codes_with_alt(const ConsoleKeyPress& key) {
    if (composing_on_keypad(key)) return no_codes();
    if (int scan_code = extended_scan_code(key)) {
        int alt_scan_code = alt_scan_code_for_extended(scan_code);
        return alt_scan_code != 0 ? extended(alt_scan_code) : no_codes();
    }
    int character = unshifted_character(key.virtual_key);
    int alt_scan_code = alt_scan_code_for_character(character != 0 ? character : control_code(key.virtual_key));
    if (alt_scan_code != 0) return extended(alt_scan_code);
    return std::nullopt;
}

}  // namespace

ConsoleKeyCodes codes_for_key(const ConsoleKeyPress& key) {
    if (!key.key_down) {
        bool composed = key.virtual_key == VK_ALT_KEY && key.character != 0;
        return composed ? character_codes(key.character) : no_codes();
    }
    if (key.virtual_key == VK_SHIFT_KEY || key.virtual_key == VK_CONTROL_KEY || key.virtual_key == VK_ALT_KEY)
        return no_codes();
    if (alt_held(key.held)) {
        if (std::optional<ConsoleKeyCodes> codes = codes_with_alt(key)) return *codes;
    }
    if (int scan_code = extended_scan_code(key)) return extended(scan_code);
    if (key.virtual_key == VK_TAB_KEY && (key.held & SHIFT_HELD) != 0) return extended(SCAN_BACK_TAB);
    if (key.character != 0) return character_codes(key.character);
    if (int code = control_code(key.virtual_key)) return one_code(code);
    return no_codes();
}

ConsoleKeyCodes ConsoleKeyReader::read(const ConsoleKeyPress& key) {
    if (key.virtual_key == VK_ALT_KEY) {
        // A press of Alt starts a composition afresh; its release ends it.
        bool composed = !key.key_down && keypad_digits_typed_with_alt_;
        keypad_digits_typed_with_alt_ = false;
        return composed ? codes_for_key(key) : no_codes();
    }
    if (key.key_down && alt_held(key.held) && composing_on_keypad(key)) keypad_digits_typed_with_alt_ = true;
    return codes_for_key(key);
}

bool ConsoleMouseReader::read(const ConsoleMouseRecord& record, MouseEvent& event) {
    bool on_screen = record.column >= 0 && record.column < SCREEN_COLUMNS && record.row >= 0 &&
                     record.row < SCREEN_ROWS;
    event = {MouseAction::LEFT_CLICK, record.column + 1, record.row + 1};
    if ((record.event_flags & MOUSE_WHEELED_EVENT) != 0) {
        auto step = static_cast<int16_t>(record.buttons >> 16);
        event.action = step > 0 ? MouseAction::WHEEL_UP : MouseAction::WHEEL_DOWN;
        return on_screen && step != 0;
    }
    if ((record.event_flags & MOUSE_HWHEELED_EVENT) != 0) return false;
    bool pressed = (record.buttons & LEFT_BUTTON_DOWN) != 0 && (buttons_before & LEFT_BUTTON_DOWN) == 0;
    buttons_before = record.buttons & 0xFFFF;
    bool moved = (record.event_flags & MOUSE_MOVED_EVENT) != 0;
    return on_screen && pressed && !moved && (record.held & SHIFT_HELD) == 0;
}
