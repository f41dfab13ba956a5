// Edits one field of one pilot in place, on the pilot's row of the roster.
#pragma once

#include "records/pilot.h"

void edit_a_pilot(PILOT& p, int field, int linenum);
void normal_field_menu();
void rank_menu();
void status_menu();
