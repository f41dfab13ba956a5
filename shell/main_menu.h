// The top of the program: the chooser, the main menu and the save question.
#pragma once

void main_menu();
void maybe_save_changes();

constexpr const char* SAVE_QUESTION = "Do you want to save your changes (Y/N)?";
