// Loading and saving the chosen squadron: its squadron file (the roster and
// the serving-pilot count) and its campaign file (the inventory block), found
// whatever the case of their names, each saved whole, never created.
#pragma once

#include <cstdio>

#include "records/pilot.h"
#include "records/supplies.h"

constexpr long SQUADRON_ROSTER_OFFSET = 61;  // entry k at SQUADRON_ROSTER_OFFSET + PILOT_ENTRY_SIZE * k
constexpr long SQUADRON_ROSTER_END = SQUADRON_ROSTER_OFFSET + long{PILOT_ENTRY_SIZE} * NUM_PILOT_SLOTS;
constexpr long SQUADRON_COUNT_OFFSET = 2701;
constexpr long SQUADRON_MINIMUM_SIZE = SQUADRON_COUNT_OFFSET + 2;

// The bytes first to end - 1 of a file.
struct FileRegion {
    long first;
    long end;
};
// The regions a save writes in the squadron file and in the campaign file;
// every other byte of both stays as it was.
constexpr FileRegion SQUADRON_SAVED_REGIONS[] = {{SQUADRON_ROSTER_OFFSET, SQUADRON_ROSTER_END},
                                                 {SQUADRON_COUNT_OFFSET, SQUADRON_MINIMUM_SIZE}};
constexpr FileRegion CAMPAIGN_SAVED_REGIONS[] = {{CAMPAIGN_BULLETS_OFFSET, CAMPAIGN_STOCK_END},
                                                 {CAMPAIGN_AIRCRAFT_OFFSET, CAMPAIGN_MINIMUM_SIZE}};

// "squad0.sqm" and its NUL.
constexpr int SQUAD_FILE_NAME_SIZE = 11;

constexpr const char* LOAD_SQUAD_ERROR = "ERROR IN LOADING SQUAD!!!!!!!";
constexpr const char* LOAD_CAMPAIGN_ERROR = "ERROR LOADING CAMPAIGN FILE!!!!";
constexpr const char* SAVE_SQUAD_ERROR = "ERROR IN SAVING SQUAD!!!!!!!";
constexpr const char* SAVE_CAMPAIGN_ERROR = "ERROR SAVING CAMPAIGN FILE!!!!";

// Transfers the 30 entries at offset 61; each returns whether every entry was transferred.
bool load_pilots(std::FILE* fp, PILOT* plist);
bool save_pilots(std::FILE* fp, PILOT* plist);

// Loads squadron `squadnumber` into pilot, num_pilots and supply. A file that
// cannot be opened, or is too short for its region, is reported at the cursor
// with its message and a wait for one key; what it would have filled stays as
// it was, and the file counts as not loaded.
void squad_load();
// Saves pilot, num_pilots and supply into the files of squadron `squadnumber`,
// under the names they were loaded from. Only a file that loaded completely
// in the last load of this squadron is written, and only the program's
// regions change. The first write of a file in a run is preceded by its
// backup (backup_file_name), and each file is replaced whole or not at all.
// Any file not written, or whose storing failed, is reported with its message
// and a wait for one key.
void squad_save();
// Whether squad_save would change a file now: the edits since the last load
// or save that are not on disk yet.
bool squad_save_would_change();

// The file names of squadron n as the host simulator spells them,
// "squadN.sqm" and "squadN.cmm", into a buffer of SQUAD_FILE_NAME_SIZE
// characters; the files on disk may spell them in any case.
void squadron_file_name(int n, char* name);
void campaign_file_name(int n, char* name);
