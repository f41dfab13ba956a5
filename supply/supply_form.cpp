#include "supply/supply_form.h"

void list_supplies(supplies, int) {}
void edit_supplies(supplies&) {}
void edit_supply_field(supplies&, int) {}
