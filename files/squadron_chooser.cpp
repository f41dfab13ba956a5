/*
 * Answers 0 at once, without reading a file or changing any state.
 */
#include "files/squadron_chooser.h"

int16_t squad_load_menu() { return 0; }
