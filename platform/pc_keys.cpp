#include "platform/pc_keys.h"

#include <cstring>

#include "platform/keyboard.h"

namespace {

// The PC's scan codes of the control keys held with Alt.
constexpr int SCAN_ALT_ESC = 1;
constexpr int SCAN_ALT_BACKSPACE = 14;
constexpr int SCAN_ALT_ENTER = 28;
constexpr int SCAN_ALT_TAB = 165;

// F1-F10 have the scan codes from SCAN_F1 on, in a row.
constexpr int FUNCTION_KEYS = 10;
constexpr int ALT_FUNCTION_KEY_SHIFT = 45;  // Alt+F1 is 104
constexpr int ALT_CURSOR_KEY_SHIFT = 80;    // Alt+Home is 151
// The keypad's minus, 5 and plus lie among the cursor keys' scan codes; the
// PC gives them no Alt form of this kind.
constexpr int SCAN_KEYPAD_MINUS = 74;
constexpr int SCAN_KEYPAD_5 = 76;
constexpr int SCAN_KEYPAD_PLUS = 78;

// The letter, digit and punctuation keys in the PC's scan-code order: Alt and
// a key of a row gives the row's first scan code plus the key's place.
struct ScanRow {
    const char* keys;
    int first_scan_code;
};
const ScanRow ALT_ROWS[] = {
    {"1234567890-=", 120},
    {"qwertyuiop[]", 16},
    {"asdfghjkl;'`", 30},
    {"\\zxcvbnm,./", 43},
};

}  // namespace

int alt_scan_code_for_character(int key) {
    switch (key) {
        case KEY_ESC_CODE: return SCAN_ALT_ESC;
        case KEY_BACKSPACE_CODE: return SCAN_ALT_BACKSPACE;
        case KEY_ENTER_CODE: return SCAN_ALT_ENTER;
        case KEY_TAB_CODE: return SCAN_ALT_TAB;
        default: break;
    }
    if (key <= ' ' || key > '~') return 0;
    char lower = static_cast<char>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
    for (const ScanRow& row : ALT_ROWS) {
        const char* place = std::strchr(row.keys, lower);
        if (place != nullptr) return row.first_scan_code + static_cast<int>(place - row.keys);
    }
    return 0;
}

int alt_scan_code_for_extended(int scan_code) {
    if (scan_code >= SCAN_F1 && scan_code < SCAN_F1 + FUNCTION_KEYS) return scan_code + ALT_FUNCTION_KEY_SHIFT;
    bool cursor_key = scan_code >= SCAN_HOME && scan_code <= SCAN_DELETE && scan_code != SCAN_KEYPAD_MINUS &&
                      scan_code != SCAN_KEYPAD_5 && scan_code != SCAN_KEYPAD_PLUS;
    return cursor_key ? scan_code + ALT_CURSOR_KEY_SHIFT : 0;
}
