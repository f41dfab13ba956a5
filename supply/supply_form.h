// The supply form: the squadron's stock on one page, edited field by field.
#pragma once

#include "records/supplies.h"

constexpr int SUPPLY_FIELDS = 17;

void list_supplies(supplies s, int hite);
void edit_supplies(supplies& s);
void edit_supply_field(supplies& s, int field);
