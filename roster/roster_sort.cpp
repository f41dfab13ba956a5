#include "roster/roster_sort.h"

void sort_pilot_roster(PILOT*, int, int) {}
uint8_t compare_alphabet(const PILOT&, const PILOT&) { return 0; }
uint8_t compare_missions(const PILOT&, const PILOT&) { return 0; }
uint8_t compare_fatigue(const PILOT&, const PILOT&) { return 0; }
uint8_t compare_skills(const PILOT&, const PILOT&) { return 0; }
uint8_t compare_kills(const PILOT&, const PILOT&) { return 0; }
uint8_t compare_active(const PILOT&, const PILOT&) { return 0; }
