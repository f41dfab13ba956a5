#include "files/squadron_files.h"

#include "files/squadron_state.h"

bool load_pilots(std::FILE*, PILOT*) { return false; }
bool save_pilots(std::FILE*, PILOT*) { return false; }
void squad_load() {}
void squad_save() {}
void squadron_file_name(int, char* name) { name[0] = '\0'; }
void campaign_file_name(int, char* name) { name[0] = '\0'; }
