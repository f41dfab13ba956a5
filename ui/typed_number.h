// Numbers typed into a form field: the line editor at the field's place, then
// one decimal number read from what it hands back.
#pragma once

#include <cstdint>

// Reads a number from the start of the text in the manner of "%d", "%ld" and
// "%u": leading blanks skipped, an optional sign, then digits up to the first
// other character. The value is kept as its low 32 bits (a negative number as
// its two's complement; a number too long for 32 bits keeps the low bits of its
// true value, and nothing overflows). Returns false when the text holds no number.
bool read_typed_number(const char* text, uint32_t& value);

// Types a number with get_a_string(maxlen, column, row, linelength) in the
// colours set now and reads it as above; false when the text holds no number
// or Esc cancelled the edit.
bool type_number(int maxlen, int column, int row, int linelength, uint32_t& value);
