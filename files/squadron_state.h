// The loaded squadron: the shared state that every screen and operation works
// on in place. Zero-filled at start, replaced by each load, written by each save.
#pragma once

#include <cstdio>

#include "records/pilot.h"
#include "records/supplies.h"

constexpr int SQUAD_NAME_SIZE = 80;
constexpr int MAX_SQUAD_NAME_LENGTH = 40;

extern PILOT pilot[NUM_PILOT_SLOTS];
extern int num_pilots;  // serving pilots; a 16-bit signed count in the squadron file
extern supplies supply;
extern int squadnumber;  // 0-5, the digit of the loaded squadron's file names
extern char current_squad_name[SQUAD_NAME_SIZE];
// The squadron-file and campaign-file streams: open only during one load or save.
extern std::FILE* squadfile;
extern std::FILE* campfile;

// The serving-pilot count limited to the 30 slots, for every reader that walks
// the roster with it; a damaged file may hold any 16-bit value.
int serving_slots(int count);
