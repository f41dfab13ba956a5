/*
 * Advances one 32-bit state shared by all callers.
 */
#include "platform/random.h"

#include <cstdint>

namespace {
uint32_t next_state = 1;
}

void seed_random(unsigned int seed) { next_state = seed; }

int next_random() {
    next_state = next_state * 1103515245u + 12345u;
    // From seed 1 the state is now 1103527590, which returns 16838.
    return static_cast<int>((next_state / 65536u) % 32768u);
}
