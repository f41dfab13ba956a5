// The pseudo-random generator: values 0-32767 from the portable generator of
// the C standard's example, so that one seed gives one sequence on every machine.
#pragma once

constexpr int RANDOM_MAX_VALUE = 32767;

void seed_random(unsigned int seed);
int next_random();
