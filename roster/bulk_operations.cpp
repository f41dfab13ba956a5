#include "roster/bulk_operations.h"

#include <cstdint>
#include <numeric>

#include "platform/clock.h"
#include "platform/random.h"
#include "roster/roster_sort.h"

namespace {

constexpr int PICTURE_STEP = 7;  // shares no factor with NUM_PICTURES, so every number is visited
static_assert(std::gcd(NUM_PICTURES, PICTURE_STEP) == 1, "the step must visit every picture number");

// A start number 0 to LARGEST_PICTURE_NUM from the generator, the product kept in 32 bits.
int draw_picture_number() {
    int32_t r = next_random();
    return static_cast<int>((r * NUM_PICTURES) / (RANDOM_MAX_VALUE + 1));
}

}  // namespace

void auto_unfatigue(PILOT* p) {
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i) p[i].set_fatigue(100);
}

void auto_perfect(PILOT* p) {
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i) {
        p[i].set_fatigue(100);
        p[i].set_dogfighting_skill(100);
        p[i].set_bombing_skill(100);
        p[i].set_flying_skill(100);
    }
}

// The caller sets the serving count to 30 itself; no record moves.
void auto_restore(PILOT* p) {
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i) p[i].set_status(ACTIVE);
}

// Thirty different portraits: a random start number, stepped on by 7 modulo the number of pictures
// past the numbers already given. Seeded from the clock in whole seconds, so two
// runs within one second give the same portraits.
void random_pictures(PILOT* p) {
    seed_random(static_cast<unsigned int>(clock_seconds()));
    bool used[NUM_PICTURES] = {};
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i) {
        int j = draw_picture_number();
        while (used[j]) j = (j + PICTURE_STEP) % NUM_PICTURES;
        p[i].set_picture_num(static_cast<uint8_t>(j));
        used[j] = true;
    }
}

// After a detailed roster edit: when the number of serving pilots has changed,
// sort all 30 slots so the serving pilots come first and store the new count.
// A count that disagrees with the statuses (a damaged file) is repaired the same way.
void handle_reactivation(PILOT* p, int& num_pilots) {
    int new_total = 0;
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i)
        if (is_serving_status(p[i].get_status())) ++new_total;
    if (new_total == num_pilots) return;
    sort_pilot_roster(p, NUM_PILOT_SLOTS, SORT_ACTIVE);
    num_pilots = new_total;
}
