// A keyboard that plays back a fixed list of key codes: the test and fuzzing
// backend of the console. Running out of keys ends the run at once (an
// exception unwinds to the test) instead of waiting forever.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"

struct KeyScriptExhausted {};

class ScriptedKeyboard : public KeySource {
public:
    ScriptedKeyboard() = default;
    explicit ScriptedKeyboard(std::vector<int> codes) : codes_(std::move(codes)) {}

    // Appends key codes; `type` appends the bytes of a text, `extended` a 0 and a scan code.
    ScriptedKeyboard& keys(std::initializer_list<int> codes);
    ScriptedKeyboard& type(const std::string& text);
    ScriptedKeyboard& extended(int scan_code);
    // Appends a mouse report: a left click on (column, row), or a wheel step.
    ScriptedKeyboard& mouse(MouseAction action, int column, int row);
    ScriptedKeyboard& click(int column, int row) { return mouse(MouseAction::LEFT_CLICK, column, row); }

    int next_key_code() override;
    MouseEvent take_mouse_event() override;

    size_t keys_read() const { return position_; }
    size_t keys_left() const { return codes_.size() - position_; }

    // Row write counts as they stood when each key was read; entry k belongs to key k.
    struct RowWrites {
        unsigned long rows[SCREEN_ROWS];
    };
    const std::vector<RowWrites>& row_writes_at_each_key() const { return snapshots_; }
    // Rows (1-25) drawn between reading key `from` and key `to`.
    std::vector<int> rows_drawn_between(size_t from, size_t to) const;

private:
    std::vector<int> codes_;
    std::vector<MouseEvent> mouse_events_;  // one for each MOUSE_INPUT in codes_, in order
    size_t position_ = 0;
    size_t mouse_position_ = 0;
    std::vector<RowWrites> snapshots_;
};

// Installs a scripted keyboard for the lifetime of this object and puts the
// previous source back afterwards.
class ScopedKeySource {
public:
    explicit ScopedKeySource(KeySource& source) : previous_(current_key_source()) { use_key_source(&source); }
    ~ScopedKeySource() { use_key_source(previous_); }
    ScopedKeySource(const ScopedKeySource&) = delete;
    ScopedKeySource& operator=(const ScopedKeySource&) = delete;

private:
    KeySource* previous_;
};
