/*
 * Hands input from the one installed key source to its callers; a mouse event is set aside as its
 * code is read, for last_mouse_event to return.
 */
#include "platform/keyboard.h"

#include "platform/environment.h"

namespace {
KeySource* installed_source = nullptr;
MouseEvent mouse_event_read{MouseAction::LEFT_CLICK, 0, 0};
}

void use_key_source(KeySource* source) { installed_source = source; }

KeySource* current_key_source() { return installed_source; }

int read_key_or_mouse() {
    // Without a source there is no one to answer: ending beats waiting forever.
    if (installed_source == nullptr) std::abort();
    int code = installed_source->next_key_code();
    if (code == MOUSE_INPUT) {
        mouse_event_read = installed_source->take_mouse_event();
        return MOUSE_INPUT;
    }
    return code & 0xFF;
}

MouseEvent last_mouse_event() { return mouse_event_read; }

bool mouse_reports_wanted() {
    // Only the exact value "0" turns reports off; an unset variable leaves them wanted.
    return environment_value("VORDALIN_MOUSE") != "0";
}

int read_key() {
    for (;;) {
        int code = read_key_or_mouse();
        if (code != MOUSE_INPUT) return code;
    }
}

void wait_for_keystroke() {
    // An extended key comes as two codes; the second is consumed here, or the next read would take
    // it for a new key.
    if (read_key() == EXTENDED_KEY) read_key();
}
