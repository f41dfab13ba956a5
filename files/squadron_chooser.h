// The squadron chooser: finds the squadron slots in use, offers them by name
// and loads the one chosen.
#pragma once

#include <cstdint>

constexpr const char* SQUADRON_NAMES_FILE = "sqdnames.stm";

// Returns 1 once a squadron has been chosen and loaded, 0 when the squadron
// data are incomplete (nothing is then shown to choose from or loaded).
int16_t squad_load_menu();
