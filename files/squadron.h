// The loaded squadron: one value that the main menu owns and hands, by
// reference, to the screens and operations (which change it in place) and to
// the load and save. Zero-filled at start, filled by each load, written by
// each save.
#pragma once

#include <set>
#include <string>

#include "platform/file_system.h"
#include "records/pilot.h"
#include "records/supplies.h"

constexpr int SQUAD_NAME_SIZE = 80;
constexpr int MAX_SQUAD_NAME_LENGTH = 40;

constexpr int NOT_LOADED = -1;

// A file of the last load: the squadron it loaded completely for (or
// NOT_LOADED), its name as found on disk, and its bytes as they were when it
// was loaded or last saved. A save writes a file only for that squadron and
// under that name, so a roster or inventory left over from another squadron
// is never written into this squadron's file, and a save never creates
// another spelling of the name.
struct LoadedFile {
    int squadron = NOT_LOADED;
    std::string name;
    FileBytes bytes;
};

struct Squadron {
    PILOT pilot[NUM_PILOT_SLOTS] = {};
    int num_pilots = 0;  // serving pilots; a 16-bit signed count in the squadron file
    supplies supply = {};
    int squadnumber = 0;  // 0-5, the digit of the loaded squadron's file names
    char current_squad_name[SQUAD_NAME_SIZE] = {};
    LoadedFile squadron_file;
    LoadedFile campaign_file;
    // The files this run has already backed up before first overwriting
    // them; later saves leave their backups alone.
    std::set<std::string> backed_up_files;
};

// The serving-pilot count limited to the 30 slots, for every reader that walks
// the roster with it; a damaged file may hold any 16-bit value.
int serving_slots(int count);
