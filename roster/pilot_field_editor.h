// Edits one field of one pilot in place, on the pilot's row of the roster.
#pragma once

#include "records/pilot.h"

// Returns true when the edit used the whole screen (the medal and kill
// columns open the kills and medals editor), so that the browser draws all of
// it again.
bool edit_a_pilot(PILOT& p, int field, int linenum);
// The field editor's prompt bars on row 25 (the original's normal_field_menu,
// rank_menu and status_menu: bars, not menus).
void draw_field_entry_bar();
void draw_rank_bar();
void draw_status_bar();
