// The prompt bars of the roster screens: one line of 75 characters on row 25.
#pragma once

// Draws `bar` at column 1 of row 25 in the prompt bar's black on red, and
// leaves those colours set, so that text typed next shows in them.
void draw_prompt_bar(const char* bar);
