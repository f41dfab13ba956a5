#include "platform/web/browser_input.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/pc_keys.h"

namespace {

constexpr int SCAN_BACK_TAB = 15;
// F1-F10 have the scan codes 59-68 in a row; F11 and F12 came later, at 133 and 134.
constexpr int SCAN_F11 = 133;
constexpr int SCAN_F12 = 134;

struct NamedKey {
    const char* name;  // KeyboardEvent.key
    int scan_code;
};
const NamedKey EXTENDED_KEYS[] = {
    {"ArrowUp", SCAN_UP},     {"ArrowDown", SCAN_DOWN},     {"ArrowLeft", SCAN_LEFT}, {"ArrowRight", SCAN_RIGHT},
    {"PageUp", SCAN_PAGE_UP}, {"PageDown", SCAN_PAGE_DOWN}, {"Home", SCAN_HOME},      {"End", SCAN_END},
    {"Insert", SCAN_INSERT},  {"Delete", SCAN_DELETE},      {"F1", SCAN_F1},          {"F2", SCAN_F1 + 1},
    {"F3", SCAN_F1 + 2},      {"F4", SCAN_F1 + 3},          {"F5", SCAN_F1 + 4},      {"F6", SCAN_F1 + 5},
    {"F7", SCAN_F1 + 6},      {"F8", SCAN_F1 + 7},          {"F9", SCAN_F1 + 8},      {"F10", SCAN_F1 + 9},
    {"F11", SCAN_F11},        {"F12", SCAN_F12},
};

const NamedKey CONTROL_KEYS[] = {
    {"Backspace", KEY_BACKSPACE_CODE},
    {"Tab", KEY_TAB_CODE},
    {"Enter", KEY_ENTER_CODE},
    {"Escape", KEY_ESC_CODE},
};

// The punctuation keys by their place, and what each types without Shift on
// the US layout, which names their Alt forms.
struct PunctuationKey {
    const char* code;
    char character;
};
const PunctuationKey PUNCTUATION_KEYS[] = {
    {"Semicolon", ';'},   {"Equal", '='},        {"Comma", ','},     {"Minus", '-'},
    {"Period", '.'},      {"Slash", '/'},        {"Backquote", '`'}, {"BracketLeft", '['},
    {"Backslash", '\\'},  {"BracketRight", ']'}, {"Quote", '\''},
};

// Keys of the browser's own, with Ctrl: close, open a tab or a window.
const char BROWSER_CTRL_LETTERS[] = "wtn";
// Ctrl-C and Ctrl-Z: no signals here, and no key either.
const char QUIET_CTRL_LETTERS[] = "cz";
// With Ctrl, keys that move between the browser's tabs.
const char* const BROWSER_CTRL_KEYS[] = {"Tab", "PageUp", "PageDown"};

BrowserKeyCodes nothing() { return {0, {0, 0}, false}; }
BrowserKeyCodes taken_without_codes() { return {0, {0, 0}, true}; }
BrowserKeyCodes one_code(int code) { return {1, {code, 0}, true}; }
BrowserKeyCodes extended(int scan_code) { return {2, {EXTENDED_KEY, scan_code}, true}; }

int named_scan_code(const NamedKey* table, size_t size, const std::string& name) {
    for (size_t i = 0; i < size; ++i)
        if (name == table[i].name) return table[i].scan_code;
    return 0;
}

int extended_scan_code(const std::string& key) {
    return named_scan_code(EXTENDED_KEYS, sizeof EXTENDED_KEYS / sizeof EXTENDED_KEYS[0], key);
}

int control_code(const std::string& key) {
    return named_scan_code(CONTROL_KEYS, sizeof CONTROL_KEYS / sizeof CONTROL_KEYS[0], key);
}

// The one code point of a key that types a character, or -1 for a named key
// ("Enter", "Dead", "Unidentified") or text of several characters.
long single_code_point(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t length = text.size();
    if (length == 0) return -1;
    unsigned char first = bytes[0];
    size_t needed = first < 0x80 ? 1 : (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3 : (first & 0xF8) == 0xF0 ? 4 : 0;
    if (needed == 0 || needed != length) return -1;
    if (needed == 1) return first;
    long code_point = first & (0x7F >> needed);
    for (size_t i = 1; i < needed; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return -1;
        code_point = (code_point << 6) | (bytes[i] & 0x3F);
    }
    return code_point;
}

// What a letter, digit or punctuation key types without Shift on the US
// layout, found by its place, or 0 for another key.
int unshifted_character(const std::string& code) {
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' && code[3] <= 'Z')
        return code[3] - 'A' + 'a';
    if (code.size() == 6 && code.compare(0, 5, "Digit") == 0 && code[5] >= '0' && code[5] <= '9') return code[5];
    for (const PunctuationKey& key : PUNCTUATION_KEYS)
        if (code == key.code) return key.character;
    return 0;
}

bool alt_held(int held) { return (held & BROWSER_ALT) != 0 && (held & BROWSER_ALT_GRAPH) == 0; }
bool ctrl_held(int held) { return (held & (BROWSER_CTRL | BROWSER_ALT | BROWSER_ALT_GRAPH)) == BROWSER_CTRL; }

// A key held with Alt, as the PC and the other systems give it: the Alt form
// of a cursor or function key (nothing where it has none), of a letter, digit
// or punctuation key (by its place, so Shift and the layout do not change
// it) or of a control key; these are kept from the browser's own use of Alt
// (its menus, Alt+Left for back). The keypad's digits compose a character
// with Alt on the PC, and are no keys of their own. Another key (Space) has
// no Alt form: it types what it types without Alt.
std::optional<BrowserKeyCodes> codes_with_alt(const BrowserKey& key) {
    if (int scan_code = extended_scan_code(key.key)) {
        int alt_scan_code = alt_scan_code_for_extended(scan_code);
        return alt_scan_code != 0 ? extended(alt_scan_code) : taken_without_codes();
    }
    if (key.code.compare(0, 6, "Numpad") == 0 && key.key.size() == 1 && key.key[0] >= '0' && key.key[0] <= '9')
        return taken_without_codes();
    int character = unshifted_character(key.code);
    int alt_scan_code = alt_scan_code_for_character(character != 0 ? character : control_code(key.key));
    if (alt_scan_code != 0) return extended(alt_scan_code);
    return std::nullopt;
}

// Ctrl with a letter gives its control code, as a terminal and the Windows
// console give it, but for the browser's keys and Ctrl-C and Ctrl-Z; other
// keys held with Ctrl give what they give without it.
std::optional<BrowserKeyCodes> codes_with_ctrl(const BrowserKey& key) {
    for (const char* name : BROWSER_CTRL_KEYS)
        if (key.key == name) return nothing();
    int letter = unshifted_character(key.code);
    if (letter < 'a' || letter > 'z') return std::nullopt;
    if (std::strchr(BROWSER_CTRL_LETTERS, letter) != nullptr) return nothing();
    if (std::strchr(QUIET_CTRL_LETTERS, letter) != nullptr) return nothing();
    return one_code(letter - 'a' + 1);
}

BrowserKeyCodes character_codes(long code_point) {
    if (code_point < 0x80) return one_code(static_cast<int>(code_point));
    int code = cp437_code_for(static_cast<char32_t>(code_point));
    return code < 0 ? taken_without_codes() : one_code(code);
}

}  // namespace

BrowserKeyCodes codes_for_browser_key(const BrowserKey& key) {
    if ((key.held & BROWSER_META) != 0) return nothing();
    if (alt_held(key.held)) {
        if (std::optional<BrowserKeyCodes> codes = codes_with_alt(key)) return *codes;
    }
    if (ctrl_held(key.held)) {
        if (std::optional<BrowserKeyCodes> codes = codes_with_ctrl(key)) return *codes;
    }
    if (int scan_code = extended_scan_code(key.key)) return extended(scan_code);
    if (key.key == "Tab" && (key.held & BROWSER_SHIFT) != 0) return extended(SCAN_BACK_TAB);
    if (int code = control_code(key.key)) return one_code(code);
    long code_point = single_code_point(key.key);
    if (code_point >= ' ' && code_point != 0x7F) return character_codes(code_point);
    return nothing();
}

bool cell_at_point(double x, double y, double cell_width, double cell_height, int& column, int& row) {
    if (!(cell_width > 0) || !(cell_height > 0) || !(x >= 0) || !(y >= 0)) return false;
    double cell_column = std::floor(x / cell_width);
    double cell_row = std::floor(y / cell_height);
    if (cell_column >= SCREEN_COLUMNS || cell_row >= SCREEN_ROWS) return false;
    column = static_cast<int>(cell_column) + 1;
    row = static_cast<int>(cell_row) + 1;
    return true;
}

namespace {
// A notch of a mouse wheel: 100 or 120 pixels in Chromium (53 on some Linux
// systems), 3 lines in Firefox. One notch is one step, however large.
constexpr double PIXELS_PER_STEP = 50;
constexpr double PIXELS_PER_LINE = PIXELS_PER_STEP / 3;
constexpr double PIXELS_PER_PAGE = PIXELS_PER_STEP;
}  // namespace

int WheelSteps::steps_for(double delta_y, WheelUnit unit) {
    if (!std::isfinite(delta_y) || delta_y == 0) return 0;
    double pixels = unit == WheelUnit::LINES ? delta_y * PIXELS_PER_LINE
                    : unit == WheelUnit::PAGES ? delta_y * PIXELS_PER_PAGE
                                               : delta_y;
    if (pending != 0 && (pixels > 0) != (pending > 0)) pending = 0;
    pending += pixels;
    if (std::fabs(pending) < PIXELS_PER_STEP) return 0;
    int step = pending > 0 ? 1 : -1;
    pending = 0;
    return step;
}
