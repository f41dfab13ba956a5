/*
 * Holds one replaceable check; testing it before the call avoids std::bad_function_call when it is
 * empty.
 */
#include "platform/unsaved_edits.h"

#include <utility>

namespace {
std::function<bool()> installed_check;
}

void set_unsaved_edits_check(std::function<bool()> check) { installed_check = std::move(check); }

bool has_unsaved_edits() { return installed_check && installed_check(); }
