// Whether the loaded squadron holds edits not saved yet, for a presenter
// that must warn before the program is closed from outside (a browser tab
// that is closed asks "leave page?" then). The shell installs the check once,
// where it keeps the squadron; only such a presenter asks it.
#pragma once

#include <functional>

void set_unsaved_edits_check(std::function<bool()> check);
// The check's answer; false while none is installed.
bool has_unsaved_edits();
