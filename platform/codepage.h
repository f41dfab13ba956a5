// The console's character codes as a terminal shows them: the DOS character
// set (code page 437) in a UTF-8 locale, plain ASCII elsewhere. Every code maps
// to a printable character, so no byte of a squadron file can reach the
// terminal as a control sequence.
#pragma once

#include <string>

// The Unicode code point that shows console code `code`; code 0 shows as a blank.
char32_t cp437_code_point(unsigned char code);
// A printable ASCII character (32-126) that stands in for console code `code`.
char cp437_ascii_fallback(unsigned char code);
// The console code 128-255 whose glyph is `code_point`, or -1. Typed characters
// outside ASCII arrive this way; codes below 128 are left to the ASCII keys.
int cp437_code_for(char32_t code_point);

// Appends the terminal text of console code `code`: its UTF-8 glyph, or the ASCII fallback.
void append_terminal_glyph(std::string& text, unsigned char code, bool utf8);

// One row of console codes as terminal text: UTF-8 glyphs, or the ASCII fallback.
std::string console_text_for_terminal(const std::string& codes, bool utf8);

// What the console's last screen holds, as lines of terminal text to leave
// behind when the program ends: the rows from the first to the last that are
// not blank, trailing blanks cut. A blank screen gives nothing.
std::string last_screen_text(bool utf8);
