// The kills and medals editor: seven medal counts and ten kill counts of one pilot.
#pragma once

#include "records/pilot.h"

constexpr int VANITY_FIELDS = NUM_MEDALS + NUM_AIRCRAFT_CATEGORIES + NUM_GROUND_CATEGORIES;

// Runs the editor until Esc, with the form's keys and mouse (ui/form_keys.h):
// a click on a count puts the cursor there, a click on the count under the
// cursor edits it. Leaves the screen cleared.
void edit_vanity(PILOT& s);
void list_vanity(PILOT p, int field);
void edit_vanity_field(PILOT& p, int field);
