#include "platform/keyboard.h"

#include <cstdlib>

namespace {
KeySource* installed_source = nullptr;
}

void use_key_source(KeySource* source) { installed_source = source; }

KeySource* current_key_source() { return installed_source; }

int read_key() {
    // Without a source there is no one to answer: ending beats waiting forever.
    if (installed_source == nullptr) std::abort();
    return installed_source->next_key_code() & 0xFF;
}

void wait_for_keystroke() {
    if (read_key() == EXTENDED_KEY) read_key();
}
