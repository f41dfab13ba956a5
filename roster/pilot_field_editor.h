// Edits one field of one pilot in place, on the pilot's row of the roster.
#pragma once

#include "records/pilot.h"

// Returns true when the edit used the whole screen (the medal and kill
// columns open the kills and medals editor), so that the browser draws all of
// it again.
bool edit_a_pilot(PILOT& p, int field, int linenum);
void normal_field_menu();
void rank_menu();
void status_menu();
