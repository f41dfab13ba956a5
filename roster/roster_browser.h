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

// The last column a roster row or a form line may use: column 80 is never
// written, so a line can neither wrap into the next row nor scroll the screen.
constexpr int LAST_ROW_COLUMN = 79;
// Formatted output at the cursor that stops at LAST_ROW_COLUMN. A line feed or
// carriage return inside the text (a damaged name can hold one) shows as a
// blank, so the text stays on its own row.
void print_within_row(const char* format, ...) __attribute__((format(printf, 1, 2)));
