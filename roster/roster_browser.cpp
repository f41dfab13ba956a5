#include "roster/roster_browser.h"

const unsigned char column_start_locs[ROSTER_FIELDS] = {1, 15, 34, 40, 44, 48, 52, 56, 60, 62, 66, 70, 77};
int global_refresh_flag = 0;

void edit_pilot_roster(PILOT*) {}
void display_pilot_heading(int) {}
void display_pilot_brief(PILOT, int) {}
void normal_edit_menu() {}
