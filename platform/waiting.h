// Waits that are not waits for a key (the printer's few seconds for its
// destination) go in short slices and call attend_while_waiting between them,
// so that the presenter answers what came meanwhile as it does between keys:
// the terminal's suspend key stops the program at once, a resize redraws.
#pragma once

// The longest slice of such a wait, in milliseconds.
constexpr int WAIT_SLICE_MILLISECONDS = 20;

// Installed by the presenter that has something to attend to (nullptr: none).
void set_wait_attendant(void (*attend)());
void attend_while_waiting();
