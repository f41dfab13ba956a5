// The roster screen as the browser and the field editor share it: the fields
// of a pilot row and their columns, the drawing of the heading and of one row,
// and the roster bar.
#pragma once

#include <array>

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

// How a field prints within its width; the last column of every field is a blank.
enum class RosterFormat {
    TEXT,           // cut to the width less one, left-justified ("%-13.13s ")
    ZERO_FILLED,    // at least width - 1 digits, leading zeros, left-justified ("%-3.3d ")
    PERCENTAGE,     // left-justified in width - 2 columns, then "%" below 100 ("%-2d%% ")
    RIGHT_ALIGNED,  // right-justified in width - 1 columns ("%2d ")
};

// One field of a roster row: the one place for its width, its heading and
// how it prints. The screen, the heading rows, the field editor's columns and
// the mouse all follow this table.
struct RosterColumn {
    int width;
    const char* heading;     // first heading row, from the field's column on (may run over the next fields)
    const char* underlined;  // second heading row, the row of underscores
    RosterFormat format;
};
extern const RosterColumn ROSTER_COLUMNS[ROSTER_FIELDS];

// The column at which each field of a row begins, from the widths.
extern const std::array<unsigned char, ROSTER_FIELDS> column_start_locs;

// The two heading rows from column 1 of row `where`.
void display_pilot_heading(int where);
// One pilot row from the cursor; field h highlighted (-1: none).
void display_pilot_brief(PILOT p, int h);
// Draws the roster's prompt bar on row 25 (the original's normal_edit_menu:
// a bar, not a menu).
void draw_roster_bar();

// The field of a pilot row that covers `column`, or -1 for column 80, which
// no row uses.
int roster_field_at(int column);
