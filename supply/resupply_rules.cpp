#include "supply/resupply_rules.h"

void default_supply(supplies&) {}
void default_fuel(supplies&) {}
