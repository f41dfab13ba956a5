/*
 * Clamps a pilot count to the roster's bounds: -3 gives 0, 31 gives 30.
 */
#include "files/squadron.h"

int serving_slots(int count) {
    if (count < 0) return 0;
    return count > NUM_PILOT_SLOTS ? NUM_PILOT_SLOTS : count;
}
