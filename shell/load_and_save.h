// Loading and saving the squadron with what the user sees of it: the files
// are read and written by files/squadron_files.h, and every file that failed
// is reported here, at the cursor in the current colours, with a wait for one
// key, the squadron file's message before the campaign file's.
#pragma once

#include "files/squadron.h"

constexpr const char* LOAD_SQUAD_ERROR = "ERROR IN LOADING SQUAD!!!!!!!";
constexpr const char* LOAD_CAMPAIGN_ERROR = "ERROR LOADING CAMPAIGN FILE!!!!";
constexpr const char* SAVE_SQUAD_ERROR = "ERROR IN SAVING SQUAD!!!!!!!";
constexpr const char* SAVE_CAMPAIGN_ERROR = "ERROR SAVING CAMPAIGN FILE!!!!";

// Loads squadron `squadron.squadnumber` into its roster, count and inventory;
// a file that does not load keeps what it would have filled as it was.
void squad_load(Squadron& squadron);
// Saves the roster, count and inventory into the files they were loaded
// from: plans the save, asks what the plan says must be asked, then writes.
// Only a file that loaded completely in the last load of this squadron is
// written, and only the program's regions change.
void squad_save(Squadron& squadron);
