// The roster browser: the full-screen table of all 30 pilot slots, with a
// cursor on one field of one pilot. The row layout and drawing it shares with
// the field editor are in roster/roster_screen.h.
#pragma once

#include "records/pilot.h"
#include "roster/roster_screen.h"

// Runs the browser over the 30 records from parray until Esc or F1. With the
// mouse: a left click on a field of a pilot row puts the cursor there, a click
// on the field under the cursor edits it, as Enter; the wheel moves as Up and Down.
void edit_pilot_roster(PILOT* parray);
