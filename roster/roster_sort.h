// Orders the leading slots of the roster by one of six rules.
#pragma once

#include <cstdint>

#include "records/pilot.h"

enum SORT_TYPE { SORT_ALPHABET = 0, SORT_FATIGUE = 1, SORT_MISSIONS = 2, SORT_KILLS = 3, SORT_SKILLS = 4, SORT_ACTIVE = 5 };

void sort_pilot_roster(PILOT* plist, int total, int sort_type);

// Each returns 1 when p1 must stand before p2.
uint8_t compare_alphabet(const PILOT& p1, const PILOT& p2);
uint8_t compare_missions(const PILOT& p1, const PILOT& p2);
uint8_t compare_fatigue(const PILOT& p1, const PILOT& p2);
uint8_t compare_skills(const PILOT& p1, const PILOT& p2);
uint8_t compare_kills(const PILOT& p1, const PILOT& p2);
uint8_t compare_active(const PILOT& p1, const PILOT& p2);
