/*
 * Feeds the console from two queues, key codes and mouse events, each with its own read position.
 * Reading a key also records how often each row has been written, which later tells a test what
 * was redrawn between two keys.
 */
#include "tests/doubles/scripted_keyboard.h"

ScriptedKeyboard& ScriptedKeyboard::keys(std::initializer_list<int> codes) {
    codes_.insert(codes_.end(), codes.begin(), codes.end());
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::type(const std::string& text) {
    // The cast keeps bytes above 127 from turning into negative codes.
    for (char ch : text) codes_.push_back(static_cast<unsigned char>(ch));
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::extended(int scan_code) {
    codes_.push_back(EXTENDED_KEY);
    codes_.push_back(scan_code);
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::mouse(MouseAction action, int column, int row) {
    codes_.push_back(MOUSE_INPUT);
    mouse_events_.push_back({action, column, row});
    return *this;
}

MouseEvent ScriptedKeyboard::take_mouse_event() {
    if (mouse_position_ >= mouse_events_.size()) throw KeyScriptExhausted{};
    return mouse_events_[mouse_position_++];
}

int ScriptedKeyboard::next_key_code() {
    RowWrites snapshot{};
    for (int row = 1; row <= SCREEN_ROWS; ++row) snapshot.rows[row - 1] = row_write_count(row);
    // Recorded before the exhaustion check, so the request that ends the script leaves a snapshot
    // too.
    snapshots_.push_back(snapshot);
    if (position_ >= codes_.size()) throw KeyScriptExhausted{};
    return codes_[position_++];
}

// Rows drawn in response to key k lie between k and k + 1; an index without a snapshot gives an
// empty list.
std::vector<int> ScriptedKeyboard::rows_drawn_between(size_t from, size_t to) const {
    std::vector<int> rows;
    if (from >= snapshots_.size() || to >= snapshots_.size()) return rows;
    for (int row = 0; row < SCREEN_ROWS; ++row)
        if (snapshots_[to].rows[row] != snapshots_[from].rows[row]) rows.push_back(row + 1);
    return rows;
}
