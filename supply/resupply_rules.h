// Restocking without typing: the standard load and the standard fuel.
#pragma once

#include "records/supplies.h"

void default_supply(supplies& s);
void default_fuel(supplies& s);
