// The Windows console's input records turned into the console's key codes and
// mouse reports. Pure functions of the record's fields (no Windows header), so
// the mapping is tested on every system; console_presenter.cpp copies the
// fields out of the real INPUT_RECORD.
#pragma once

#include <cstdint>

#include "platform/keyboard.h"

// The console's flags for the keys held with a key or mouse event.
constexpr uint32_t RIGHT_ALT_HELD = 0x0001;
constexpr uint32_t LEFT_ALT_HELD = 0x0002;
constexpr uint32_t RIGHT_CTRL_HELD = 0x0004;
constexpr uint32_t LEFT_CTRL_HELD = 0x0008;
constexpr uint32_t SHIFT_HELD = 0x0010;

// One key event as the console reports it.
struct ConsoleKeyPress {
    bool key_down;
    uint16_t virtual_key;
    uint16_t scan_code;
    char16_t character;  // the UTF-16 unit the key types, 0 for none
    uint32_t held;       // the *_HELD flags
};

// The codes one key press gives: none, one, or 0 and a scan code.
struct ConsoleKeyCodes {
    int count;
    int codes[2];
};

// The codes of a key event. Extended keys (arrows, Page keys, Home, End,
// Insert, Delete, F1-F12, Shift+Tab) give 0 and the PC's scan code for them,
// and so do keys held with Alt that have an Alt form (letters, digits,
// punctuation, Enter, Backspace, Tab, Esc, the cursor keys, F1-F10), the
// same codes as on a Unix terminal; an extended key without one gives none.
// Typed characters give their code page 437 code; key releases, lone
// Shift/Ctrl/Alt and characters the code page lacks give none, except the
// character on a release of Alt (what ConsoleKeyReader takes only after
// keypad digits).
ConsoleKeyCodes codes_for_key(const ConsoleKeyPress& key);

// Turns the console's key events into codes, one after another. Alt and the
// keypad's digits compose a character, which the console delivers on the
// release of Alt; only then does the release count. Some consoles put the
// last key's character on every release of Alt (Alt+Y, Alt let go first, then
// Y), which is no composed character.
class ConsoleKeyReader {
public:
    ConsoleKeyCodes read(const ConsoleKeyPress& key);

private:
    bool keypad_digits_typed_with_alt_ = false;
};

// The console's flags of a mouse event.
constexpr uint32_t LEFT_BUTTON_DOWN = 0x0001;
constexpr uint32_t MOUSE_MOVED_EVENT = 0x0001;
constexpr uint32_t MOUSE_WHEELED_EVENT = 0x0004;
constexpr uint32_t MOUSE_HWHEELED_EVENT = 0x0008;

// One mouse event as the console reports it; column and row count from 0
// within the part of the screen buffer the program draws on.
struct ConsoleMouseRecord {
    uint32_t buttons;     // button bits; for the wheel the high word is the signed step
    uint32_t held;        // the *_HELD flags
    uint32_t event_flags;  // moved, wheeled, ...
    int column;
    int row;
};

// Turns the console's mouse events into mouse reports. The console reports the
// state of the buttons, so a press is found by comparing with the last state.
class ConsoleMouseReader {
public:
    // Whether `record` is a report the screens take: the left button pressed
    // without Shift (Shift+click is the console's own selection), or one step of
    // the vertical wheel. Positions outside the 80x25 screen are no report.
    bool read(const ConsoleMouseRecord& record, MouseEvent& event);

private:
    uint32_t buttons_before = 0;
};
