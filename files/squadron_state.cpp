/*
 * Holds the one global squadron that its users change in place, and returns it to its starting
 * state on request.
 */
#include "files/squadron_state.h"

#include <cstring>

#include "roster/roster_browser.h"

PILOT pilot[NUM_PILOT_SLOTS];
int num_pilots = 0;
supplies supply;
int squadnumber = 0;
char current_squad_name[SQUAD_NAME_SIZE];
std::FILE* squadfile = nullptr;
std::FILE* campfile = nullptr;
LoadedFile loaded_squadron_file;
LoadedFile loaded_campaign_file;
std::set<std::string> backed_up_files;

int serving_slots(int count) {
    if (count < 0) return 0;
    return count > NUM_PILOT_SLOTS ? NUM_PILOT_SLOTS : count;
}

void reset_loaded_squadron() {
    std::memset(static_cast<void*>(pilot), 0, sizeof pilot);
    num_pilots = 0;
    std::memset(static_cast<void*>(&supply), 0, sizeof supply);
    squadnumber = 0;
    std::memset(current_squad_name, 0, sizeof current_squad_name);
    // Assigned afresh, not zeroed like the records above: LoadedFile owns a std::string, and its
    // squadron must become NOT_LOADED (-1), since 0 is a real squadron number.
    loaded_squadron_file = LoadedFile{};
    loaded_campaign_file = LoadedFile{};
    backed_up_files.clear();
    global_refresh_flag = 0;
}
