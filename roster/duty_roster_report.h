// The printed duty roster: one dated page of 66 lines.
#pragma once

#include "records/pilot.h"

void print_duty_roster(PILOT* p, int num_pilots, const char* name);
