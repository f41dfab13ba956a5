#include "platform/unsaved_edits.h"

namespace {
bool (*installed_check)() = nullptr;
}

void set_unsaved_edits_check(bool (*check)()) { installed_check = check; }

bool has_unsaved_edits() { return installed_check != nullptr && installed_check(); }
