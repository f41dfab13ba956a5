// The top of the program: the chooser, the main menu and the save question.
#pragma once

#include "files/squadron.h"

// Owns the loaded squadron for the whole run.
void main_menu();
// The same on a squadron the caller keeps, as the key-stream fuzz target
// does to save what the keys left in it.
void main_menu(Squadron& squadron);
void maybe_save_changes(Squadron& squadron);

constexpr const char* SAVE_QUESTION = "Do you want to save your changes (Y/N)?";
