// The roster screen as the browser and the field editor share it: the fields
// of a pilot row and their columns, the drawing of the heading and of one row,
// and the roster bar.
#pragma once

#include "records/pilot.h"

// The fields of a roster row, in cursor order; the number is what the cursor
// and the field editor use.
enum RosterField {
    LAST_NAME_FIELD,
    CALLSIGN_FIELD,
    RANK_FIELD,
    MISSIONS_FIELD,
    DOGFIGHTING_FIELD,
    BOMBING_FIELD,
    FLYING_FIELD,
    FATIGUE_FIELD,
    MEDALS_FIELD,
    AIR_KILLS_FIELD,
    GROUND_KILLS_FIELD,
    STATUS_FIELD,
    PICTURE_FIELD,
};
constexpr int ROSTER_FIELDS = PICTURE_FIELD + 1;

// The column at which each field of a row begins.
extern const unsigned char column_start_locs[ROSTER_FIELDS];

// The two heading rows from column 1 of row `where`.
void display_pilot_heading(int where);
// One pilot row from the cursor; field h highlighted (-1: none).
void display_pilot_brief(PILOT p, int h);
// The roster bar on row 25.
void normal_edit_menu();

// The field of a pilot row that covers `column`, or -1 for column 80, which
// no row uses.
int roster_field_at(int column);
