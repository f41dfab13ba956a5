// What the squadron chooser offers: which of the six squadron slots are in
// use and their names from the squadron-name file. Reads only; the chooser
// itself, a menu, is the shell's (shell/squadron_chooser.h).
#pragma once

#include <cstdint>

constexpr const char* SQUADRON_NAMES_FILE = "sqdnames.stm";
constexpr int NUM_SQUADRON_SLOTS = 6;
constexpr int SQUADRON_NAME_ROW_SIZE = 80;

struct SquadronSurvey {
    // False when the squadron data are incomplete: a squadron file or the name
    // file is missing, or no squadron has been created yet.
    bool complete = false;
    int16_t num_squads = 1;  // squadrons offered, slots 0 to num_squads - 1
    // The names of the offered squadrons, each ended by a NUL within its row.
    char squadron_names[NUM_SQUADRON_SLOTS][SQUADRON_NAME_ROW_SIZE] = {};
};

// Reads byte 0 of the six squadron files and, when all are there, the names
// of the squadrons in use.
SquadronSurvey survey_squadrons();
