// Typed single-line input at a fixed place on the screen.
#pragma once

// Reads one line typed at column x, row y into `str` (at least 80 bytes) and
// returns `str` on Enter. At most `maxlen` characters are taken; the field
// shows `linelength` columns and scrolls to show the end of longer text. Enter
// alone hands back the erased field: `linelength` blanks (at most 44).
//
// Only characters are stored: printable ones and codes 128-255 (the code
// page's letters). Control codes and the extended keys (the cursor, function
// and Alt keys, told by their 0) are not; Backspace erases the last character.
//
// Esc cancels the edit: it returns nullptr, with `str` empty. The field is
// left erased: the caller keeps the field's stored value and draws it again.
char* get_a_string(char* str, int maxlen, int x, int y, int linelength);
