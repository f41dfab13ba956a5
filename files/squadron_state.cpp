#include "files/squadron_state.h"

PILOT pilot[NUM_PILOT_SLOTS];
int num_pilots = 0;
supplies supply;
int squadnumber = 0;
char current_squad_name[SQUAD_NAME_SIZE];
std::FILE* squadfile = nullptr;
std::FILE* campfile = nullptr;

int serving_slots(int count) {
    if (count < 0) return 0;
    return count > NUM_PILOT_SLOTS ? NUM_PILOT_SLOTS : count;
}
