/*
 * Sums one pilot's medal and kill counters category by category, then builds a weighted kill score
 * and a skill sum. Nothing is stored, so a result follows the record at once after an edit.
 */
#include "roster/pilot_totals.h"

int medal_total(const PILOT& p) {
    int total = 0;
    for (signed char medal = 0; medal < NUM_MEDALS; ++medal) total += p.get_medal(medal);
    return total;
}

int aircraft_kill_total(const PILOT& p) {
    int total = 0;
    for (signed char category = 0; category < NUM_AIRCRAFT_CATEGORIES; ++category)
        total += p.get_aircraft_killed(category);
    return total;
}

int ground_kill_total(const PILOT& p) {
    int total = 0;
    for (signed char category = 0; category < NUM_GROUND_CATEGORIES; ++category)
        total += p.get_ground_killed(category);
    return total;
}

// Two aircraft and five ground targets score 3 * 2 + 5 = 11.
int composite_kills(const PILOT& p) { return 3 * aircraft_kill_total(p) + ground_kill_total(p); }

int composite_skill(const PILOT& p) {
    return p.get_dogfighting_skill() + p.get_bombing_skill() + p.get_flying_skill();
}
