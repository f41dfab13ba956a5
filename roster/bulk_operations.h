// One-step operations over all 30 roster slots, and the recount of serving
// pilots after a detailed roster edit.
#pragma once

#include "records/pilot.h"

void auto_unfatigue(PILOT* p);
void auto_perfect(PILOT* p);
void auto_restore(PILOT* p);
void random_pictures(PILOT* p);
void handle_reactivation(PILOT* p, int& num_pilots);
