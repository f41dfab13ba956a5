// The printed inventory: one dated page of 66 lines.
#pragma once

#include "records/supplies.h"

void print_supply(supplies s, const char* squadname);
