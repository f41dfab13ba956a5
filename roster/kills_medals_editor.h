// The kills and medals editor: seven medal counts and ten kill counts of one pilot.
#pragma once

#include "records/pilot.h"

constexpr int VANITY_FIELDS = 17;

void edit_vanity(PILOT& s);
void list_vanity(PILOT p, int field);
void edit_vanity_field(PILOT& p, int field);
