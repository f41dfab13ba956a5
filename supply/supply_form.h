// The supply form: the squadron's stock on one page, edited field by field.
#pragma once

#include "records/supplies.h"

// The fields of the form, in cursor order; ordnance slots 0 to 11 are fields
// 1 to 12.
enum SupplyField {
    AIRCRAFT_FIELD = 0,
    FIRST_ORDNANCE_FIELD = 1,
    LAST_ORDNANCE_FIELD = 12,
    CHAFF_FIELD,
    FLARES_FIELD,
    BULLETS_FIELD,
    FUEL_FIELD,
};
constexpr int SUPPLY_FIELDS = FUEL_FIELD + 1;

void list_supplies(supplies s, int highlighted_field);
// Runs the form until Esc, with the form's keys and mouse (ui/form_keys.h):
// a click on a field puts the cursor there, a click on the field under the
// cursor edits it.
void edit_supplies(supplies& s);
void edit_supply_field(supplies& s, int field);
