// The scan codes the PC gives keys held with Alt: one table for every
// terminal presenter, so Alt+N is 0 and 49 on a Unix terminal and in the
// Windows console alike.
#pragma once

// The scan code the PC gives `key` held with Alt (a letter, digit or
// punctuation key of the US layout, or a console code such as Enter), or 0
// when it has none.
int alt_scan_code_for_character(int key);
// The scan code of an extended key (cursor and function keys) held with Alt, or 0.
int alt_scan_code_for_extended(int scan_code);
