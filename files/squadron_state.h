// The loaded squadron: the shared state that every screen and operation works
// on in place. Zero-filled at start, replaced by each load, written by each save.
#pragma once

#include <cstdio>
#include <set>
#include <string>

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

constexpr int NOT_LOADED = -1;

// A file of the last load: the squadron it loaded completely for (or
// NOT_LOADED) and its name as found on disk. A save writes a file only for
// that squadron and under that name, so a roster or inventory left over from
// another squadron is never written into this squadron's file, and a save
// never creates another spelling of the name.
struct LoadedFile {
    int squadron = NOT_LOADED;
    std::string name;
};
extern LoadedFile loaded_squadron_file;
extern LoadedFile loaded_campaign_file;

// The files this run has already backed up before first overwriting them;
// later saves leave their backups alone.
extern std::set<std::string> backed_up_files;

// The serving-pilot count limited to the 30 slots, for every reader that walks
// the roster with it; a damaged file may hold any 16-bit value.
int serving_slots(int count);

// Puts the whole global state back as it is at start: every pilot, the count,
// the inventory, the squadron number and name, the loaded files, the backups
// of this run and the roster screen's refresh flag.
void reset_loaded_squadron();
