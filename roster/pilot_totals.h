// Sums over one pilot's medal and kill counts, shown in the roster row and
// used by the sort.
#pragma once

#include "records/pilot.h"

int medal_total(const PILOT& p);          // the seven medal counts
int aircraft_kill_total(const PILOT& p);  // the six aircraft categories
int ground_kill_total(const PILOT& p);    // the four ground categories
// Air kills weigh three times as much as ground kills.
int composite_kills(const PILOT& p);
// Dogfighting, bombing and flying skill, unweighted.
int composite_skill(const PILOT& p);
