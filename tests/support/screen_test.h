// Helpers for tests on the in-memory console: a fresh screen, a scripted
// keyboard, and reading back text and colours.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "tests/doubles/scripted_keyboard.h"

// The text of `length` cells from (column, row).
std::string screen_text(int column, int row, int length);
// Row text with trailing blanks removed.
std::string trimmed_row(int row);
// "fg/bg" of a cell, e.g. "14/4", so that a failing comparison reads well.
std::string cell_colours(int column, int row);
// True when every cell of the span has the given text colour and background.
bool span_has_colours(int column, int row, int length, int text_colour, int background);

// A test with a freshly reset console and a keyboard that the test fills.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { reset_console(); }
    // Runs `body` with the scripted keys installed. A run that asks for more
    // keys than the script holds fails the test.
    template <typename Body>
    void run_with_keys(Body body) {
        ScopedKeySource installed(keyboard);
        try {
            body();
        } catch (const KeyScriptExhausted&) {
            ADD_FAILURE() << "the screen asked for more keys than the script holds";
        }
    }
    ScriptedKeyboard keyboard;
};
