// The keyboard: one key code at a time, read without echo. An extended key
// arrives as 0 followed by its scan code.
#pragma once

// Key codes and scan codes the screens act on.
constexpr int KEY_BACKSPACE_CODE = 8;
constexpr int KEY_TAB_CODE = 9;
constexpr int KEY_ENTER_CODE = 13;
constexpr int KEY_ESC_CODE = 27;
constexpr int EXTENDED_KEY = 0;
constexpr int SCAN_F1 = 59;
constexpr int SCAN_HOME = 71;
constexpr int SCAN_UP = 72;
constexpr int SCAN_PAGE_UP = 73;
constexpr int SCAN_LEFT = 75;
constexpr int SCAN_RIGHT = 77;
constexpr int SCAN_END = 79;
constexpr int SCAN_DOWN = 80;
constexpr int SCAN_PAGE_DOWN = 81;
constexpr int SCAN_INSERT = 82;
constexpr int SCAN_DELETE = 83;

// A mouse report, where the terminal gives them: a left click on a cell, or
// one step of the wheel. Columns and rows count from 1, as the console's do.
enum class MouseAction { LEFT_CLICK, WHEEL_UP, WHEEL_DOWN };
struct MouseEvent {
    MouseAction action;
    int column;
    int row;
};

// What a key source hands out in place of a key code when the next input is a
// mouse report; it is never a key code (those are 0-255).
constexpr int MOUSE_INPUT = 256;

// Where key codes come from: the terminal, or a test's script.
class KeySource {
public:
    virtual ~KeySource() = default;
    // Returns the next code, 0-255, or MOUSE_INPUT when the next input is a
    // mouse report (take_mouse_event then tells which); waits until there is one.
    virtual int next_key_code() = 0;
    // The mouse report that the last MOUSE_INPUT stood for.
    virtual MouseEvent take_mouse_event() { return {MouseAction::LEFT_CLICK, 0, 0}; }
};

// Installs the source that read_key takes codes from (not owned).
void use_key_source(KeySource* source);
KeySource* current_key_source();

// Reads one key code without echo. Mouse reports are passed over: only the
// screens that answer the mouse read them, through read_key_or_mouse.
int read_key();
// Reads one key code, or returns MOUSE_INPUT for a mouse report, which
// last_mouse_event then gives.
int read_key_or_mouse();
MouseEvent last_mouse_event();
// Whether a presenter may ask its terminal or console for mouse reports:
// VORDALIN_MOUSE=0 leaves the mouse to the terminal (its own selection).
bool mouse_reports_wanted();
// Waits for one keystroke and discards it; an extended key is read whole, so
// its scan code never reaches the next screen.
void wait_for_keystroke();
