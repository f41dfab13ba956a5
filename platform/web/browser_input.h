// The browser's key and mouse events turned into the console's key codes and
// mouse reports. Pure functions of the events' fields (no browser header), so
// the mapping is tested on every system; web_presenter.cpp takes the fields
// from the page's event handlers.
#pragma once

#include <string>

#include "platform/keyboard.h"

// The modifier keys held with an event (KeyboardEvent.shiftKey, ctrlKey, ...).
constexpr int BROWSER_SHIFT = 1;
constexpr int BROWSER_CTRL = 2;
constexpr int BROWSER_ALT = 4;
constexpr int BROWSER_META = 8;
constexpr int BROWSER_ALT_GRAPH = 16;  // getModifierState("AltGraph"): AltGr, which types characters

// One keydown as the browser reports it.
struct BrowserKey {
    std::string key;   // KeyboardEvent.key, UTF-8: "a", "A", "é", "Enter", "ArrowUp", "F1"
    std::string code;  // KeyboardEvent.code, the key's place: "KeyA", "Digit1", "Numpad4"
    int held;          // the BROWSER_* flags
};

// The codes one key gives (none, one, or 0 and a scan code), and whether the
// page keeps the browser from acting on the key (preventDefault).
struct BrowserKeyCodes {
    int count;
    int codes[2];
    bool taken;
};

// The codes of a keydown, as on the other systems: extended keys (arrows,
// Page keys, Home, End, Insert, Delete, F1-F12, Shift+Tab) give 0 and the
// PC's scan code; keys held with Alt give their Alt form where they have one
// (the same table as the terminals' and the Windows console's; a cursor or
// function key without one gives nothing); typed characters give their code
// page 437 code, and Ctrl with a letter its control code. All of these are
// taken, and so is a character the code page lacks (it gives nothing). The browser
// keeps Ctrl-W, Ctrl-T and Ctrl-N (and Ctrl-Tab, Ctrl-Page Up/Down) and every
// key held with Meta; Ctrl-C and Ctrl-Z give nothing (there are no signals:
// QUIT is the way out); lone modifiers, dead keys and the keys of an input
// method give nothing and stay the browser's.
BrowserKeyCodes codes_for_browser_key(const BrowserKey& key);

// The cell (columns and rows from 1) under a point of the screen, given in
// the screen's own pixels from its top left corner, with cells
// `cell_width` x `cell_height` pixels; false for a point outside the 80x25 cells.
bool cell_at_point(double x, double y, double cell_width, double cell_height, int& column, int& row);

// WheelEvent.deltaMode.
enum class WheelUnit { PIXELS = 0, LINES = 1, PAGES = 2 };

// Turns the wheel's deltas into steps, one mouse report each: a notch of a
// mouse wheel is one step in every browser, and a touchpad's many small
// deltas add up to steps. Turning back starts afresh.
class WheelSteps {
public:
    // The steps `delta_y` adds up to: positive down, negative up.
    int steps_for(double delta_y, WheelUnit unit);

private:
    double pending = 0;  // in pixels
};
