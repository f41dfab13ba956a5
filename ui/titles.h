// The program's name line (drawn on every menu screen) and its authorship
// line (the main menu's heading and the chooser's title line).
#pragma once

extern const char TITLE[];
extern const char TITLE2[];
