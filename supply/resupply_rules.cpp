#include "supply/resupply_rules.h"

#include <cstdint>

namespace {

constexpr uint8_t STANDARD_AIRCRAFT = 18;
constexpr uint32_t STANDARD_FUEL = 450000;  // 64 aircraft loads at 7000 each
constexpr uint16_t STANDARD_CHAFF = 5880;
constexpr uint16_t STANDARD_FLARES = 5880;
constexpr uint32_t STANDARD_BULLETS = 99400;
constexpr uint8_t STANDARD_ECM = 50;

// The standard count of every ordnance slot, including the unnamed ones and
// slots 12-15 that no screen shows.
constexpr uint8_t STANDARD_ORDNANCE[NUM_ORDNANCE_SLOTS] = {250, 192, 175, 150, 20,  142, 250, 200,
                                                           175, 150, 250, 192, 100, 100, 100, 100};

}  // namespace

// Absolute values, not additions; the carried second byte of each ordnance
// slot stays as the campaign file had it.
void default_supply(supplies& s) {
    s.set_planes(STANDARD_AIRCRAFT);
    s.set_fuel(STANDARD_FUEL);
    s.set_chaff(STANDARD_CHAFF);
    s.set_flares(STANDARD_FLARES);
    s.set_bullets(STANDARD_BULLETS);
    s.set_ecm(STANDARD_ECM);
    for (int t = 0; t < NUM_ORDNANCE_SLOTS; ++t) s.set_ordnance(static_cast<uint8_t>(t), STANDARD_ORDNANCE[t]);
}

void default_fuel(supplies& s) { s.set_fuel(STANDARD_FUEL); }
