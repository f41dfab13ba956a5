// A screen test that runs in a fresh squadron directory of its own, with the
// squadron it loads into zero-filled; start_afresh() gives each case of a table the same.
#pragma once

#include <memory>

#include "support/screen_test.h"
#include "support/squadron_in_memory.h"
#include "support/squadron_fixture.h"

class SquadronDirectoryTest : public ScreenTest, protected SquadronInMemory {
protected:
    void SetUp() override { start_afresh(); }
    void TearDown() override { directory.reset(); }

    // A fresh console, keyboard, directory and squadron state.
    virtual void start_afresh() {
        ScreenTest::SetUp();
        keyboard = ScriptedKeyboard();
        directory.reset();
        directory = std::make_unique<TemporaryDirectory>();
        squadron = Squadron{};
    }

    std::unique_ptr<TemporaryDirectory> directory;
};
