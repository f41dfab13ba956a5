// The roster browser: the full-screen table of all 30 pilot slots, with a
// cursor on one field of one pilot.
#pragma once

#include "records/pilot.h"

constexpr int ROSTER_FIELDS = 13;
extern const unsigned char column_start_locs[ROSTER_FIELDS];
// Set after the kills and medals editor has used the whole screen, so that
// the browser redraws all of it.
extern int global_refresh_flag;

void edit_pilot_roster(PILOT* parray);
void display_pilot_heading(int where);
void display_pilot_brief(PILOT p, int h);
void normal_edit_menu();
