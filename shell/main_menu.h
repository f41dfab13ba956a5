// The top of the program: the chooser, the main menu and the save question.
#pragma once

#include "files/squadron.h"

// Owns the loaded squadron for the whole run.
void main_menu();
// The same on a squadron the caller keeps, as the key-stream fuzz target
// does to save what the keys left in it.
void main_menu(Squadron& squadron);
// Asks the save question and saves on a yes. Returns whether the squadron may
// be left: after a no, or a save that stored every edit. A save that failed
// (or a file the user would not overwrite) keeps the user in the main menu
// with every edit still in memory, so that nothing is lost by leaving.
bool maybe_save_changes(Squadron& squadron);

constexpr const char* SAVE_QUESTION = "Do you want to save your changes (Y/N)?";
