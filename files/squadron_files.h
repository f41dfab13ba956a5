// Loading and saving the chosen squadron: its squadron file (the roster and
// the serving-pilot count) and its campaign file (the inventory block), found
// whatever the case of their names, each saved whole, never created. Nothing
// here draws or reads a key: the load and the save say what happened, and the
// shell (shell/load_and_save.h) shows it.
#pragma once

#include <cstdio>
#include <string>

#include "files/squadron.h"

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

// Reads the 30 entries at offset 61; returns whether every entry was read.
bool load_pilots(std::FILE* fp, PILOT* plist);

// Why one file of a load did not load.
enum class LoadProblem {
    NONE,
    CANNOT_OPEN,  // missing, unreadable, or not a regular file
    TOO_SHORT,    // shorter than the region this system reads and writes
    READ_FAILED,
};
struct LoadOutcome {
    LoadProblem squadron_file = LoadProblem::NONE;
    LoadProblem campaign_file = LoadProblem::NONE;
};

// Loads squadron `squadron.squadnumber` from its two files, the squadron file
// first. A file that does not load leaves what it would have filled as it
// was, and counts as not loaded (a save then leaves it alone).
LoadOutcome load_squadron_files(Squadron& squadron);

// Why one file of a save is not, or was not, written.
enum class SaveProblem {
    NONE,
    NOT_LOADED,    // did not load completely for this squadron
    NOT_WRITABLE,  // removed, read-only or not a regular file by now
    TOO_SHORT,     // shorter by now than the region the save writes
    STORE_FAILED,  // storing it failed; the file is as it was
};

// A question the user must answer before a file of the plan is written. The
// plan raises none yet; each kind added here is put into words by the shell.
enum class SaveQuestion { NONE };

// One file of a save as it is on disk and as the save would make it: the file
// as it is plus the program's regions.
struct FilePlan {
    std::string name;  // as found on disk at the load
    SaveProblem problem = SaveProblem::NONE;
    FileBytes on_disk;
    FileBytes image;
    SaveQuestion question = SaveQuestion::NONE;
    bool declined = false;  // answered no: the file is left as it is on disk

    bool writable() const { return problem == SaveProblem::NONE; }
    bool changes() const { return writable() && !declined && image != on_disk; }
};
struct SavePlan {
    FilePlan squadron_file;
    FilePlan campaign_file;
};

// What the save did with one file: written (the file changed), left as it was
// because it already held the new bytes or was declined, or not written.
struct FileSaveOutcome {
    SaveProblem problem = SaveProblem::NONE;
    bool changed = false;
    bool backed_up = false;  // its backup was made by this save
};
struct SaveOutcome {
    FileSaveOutcome squadron_file;
    FileSaveOutcome campaign_file;
};

// The first step of a save: what each file of the loaded squadron would get,
// whether that changes it, and what stands in the way. Writes nothing.
SavePlan plan_squadron_save(const Squadron& squadron);
// Whether a save now would change a file of the squadron: the edits not
// saved yet.
bool save_would_change(const Squadron& squadron);
// The last step: writes the plan, the squadron file before the campaign file,
// each whole or not at all and only where it changes. The first save of a run
// that changes the squadron backs up both of its files first
// (backup_file_name); a backup that cannot be made does not stop the save.
SaveOutcome write_squadron_save(Squadron& squadron, const SavePlan& plan);

// The file names of squadron n as the host simulator spells them,
// "squadN.sqm" and "squadN.cmm", into a buffer of SQUAD_FILE_NAME_SIZE
// characters; the files on disk may spell them in any case.
void squadron_file_name(int n, char* name);
void campaign_file_name(int n, char* name);
