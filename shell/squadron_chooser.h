// The squadron chooser: the wait screen, the squadrons in use offered by name
// (files/squadron_survey.h finds them), and the load of the one chosen.
#pragma once

#include <cstdint>

#include "files/squadron.h"

// The original's name for the chooser, kept so that it is found by it.
// Returns 1 once a squadron has been chosen and loaded into `squadron` (its
// number and name set), 0 when the squadron data are incomplete (nothing is
// then shown to choose from or loaded, and `squadron` keeps its name).
int16_t squad_load_menu(Squadron& squadron);
