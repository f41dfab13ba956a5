// The program's questions: one line at column 10 of row 20 in white on red,
// answered with Y or N (either case); every other key, and the mouse, is
// ignored without any sign.
#pragma once

#include <string>

constexpr int QUESTION_COLUMN = 10;
constexpr int QUESTION_ROW = 20;

// Shows the question (further left when it would not fit in the row) and
// returns true for Y. The colours are left at white on red and the question
// on the screen; the next screen clears it.
bool ask_yes_or_no(const std::string& question);
