// The loaded squadron: one value that the main menu owns and hands, by
// reference, to the screens and operations (which change it in place) and to
// the load and save. Zero-filled at start, filled by each load, written by
// each save.
#pragma once

#include <map>
#include <string>

#include "platform/file_system.h"
#include "records/pilot.h"
#include "records/supplies.h"

constexpr int SQUAD_NAME_SIZE = 80;
constexpr int MAX_SQUAD_NAME_LENGTH = 40;

constexpr int NOT_LOADED = -1;

// A file of the last load: the squadron it loaded completely for (or
// NOT_LOADED), its name as found on disk, and two baselines taken when it was
// loaded or last saved: its bytes as they were on disk (a save that finds
// other bytes in the program's regions knows another program wrote them since)
// and the same bytes with the regions as the program itself encodes them
// (while the regions in memory still encode to these, the user changed
// nothing, whatever form the encoding gives the bytes it writes; the bytes
// on disk would not tell once it gives any of them another form). A save writes a file only for that squadron and under that name, so
// a roster or inventory left over from another squadron is never written into
// this squadron's file, and a save never creates another spelling of the name.
struct LoadedFile {
    int squadron = NOT_LOADED;
    std::string name;
    FileBytes bytes;
    FileBytes encoded;
};

// What this run has done about one file (by its name on disk) and its
// backup. A backup holds the file as the run found it, so it can be made
// only while this run has not yet written the file; one that could not be
// made is tried again at the next save until then. The backup an earlier
// run left is removed by the first save that writes, before any new backup
// is made, so the backups beside the files never come from two runs.
struct RunFileRecord {
    bool earlier_backup_removed = false;
    bool backed_up = false;
    bool written = false;
};

struct Squadron {
    PILOT pilot[NUM_PILOT_SLOTS] = {};
    int num_pilots = 0;  // serving pilots; a 16-bit signed count in the squadron file
    supplies supply = {};
    int squadnumber = 0;  // 0-5, the digit of the loaded squadron's file names
    char current_squad_name[SQUAD_NAME_SIZE] = {};
    LoadedFile squadron_file;
    LoadedFile campaign_file;
    std::map<std::string, RunFileRecord> run_files;
};

// The serving-pilot count limited to the 30 slots, for every reader that walks
// the roster with it; a damaged file may hold any 16-bit value.
int serving_slots(int count);
