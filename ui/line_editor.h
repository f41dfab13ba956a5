// Typed single-line input at a fixed place on the screen.
#pragma once

// Reads one line typed at column x, row y into `str` (at least 80 bytes) and
// returns `str`. At most `maxlen` characters are taken; the field shows
// `linelength` columns and scrolls to show the end of longer text. Enter alone
// hands back the erased field: `linelength` blanks (at most 44).
char* get_a_string(char* str, int maxlen, int x, int y, int linelength);
