// The loaded squadron's stock: aircraft on hand, ordnance by type, cannon
// shells, chaff, flares, ECM and fuel, with the inventory block of the
// campaign file that read and write transfer (little-endian on every host).
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int NUM_ORDNANCE_SLOTS = 16;
constexpr int NUM_SHOWN_ORDNANCE_SLOTS = 12;  // slots the form and the report show
constexpr uint8_t MAX_AIRCRAFT = 18;
constexpr uint32_t FUEL_PER_AIRCRAFT = 7000;

// Campaign-file offsets of the inventory block.
constexpr long CAMPAIGN_BULLETS_OFFSET = 11668;
constexpr long CAMPAIGN_ORDNANCE_OFFSET = 11672;
constexpr long CAMPAIGN_FLARES_OFFSET = 11704;
constexpr long CAMPAIGN_CHAFF_OFFSET = 11706;
constexpr long CAMPAIGN_ECM_OFFSET = 11708;
constexpr long CAMPAIGN_FUEL_OFFSET = 11710;
constexpr long CAMPAIGN_STOCK_END = CAMPAIGN_FUEL_OFFSET + 4;  // one past the fuel; 11714-11715 are not touched
constexpr long CAMPAIGN_AIRCRAFT_OFFSET = 11716;
constexpr long CAMPAIGN_MINIMUM_SIZE = CAMPAIGN_AIRCRAFT_OFFSET + 1;

extern const char* const ordnance_name[NUM_ORDNANCE_SLOTS];

// Fuel shown as whole aircraft loads, as the form and the report print it
// (a signed 16-bit count).
int16_t fuel_aircraft_equivalent(uint32_t fuel);

class supplies {
public:
    uint8_t ord[2 * NUM_ORDNANCE_SLOTS];
    uint16_t ECM;
    uint32_t BULLETS;
    uint16_t CHAFF;
    uint16_t FLARES;
    uint32_t FUEL;
    uint8_t NUM_AIRCRAFT;

    // Transfers the inventory block at its file offsets. A field that a short
    // file does not deliver keeps its value. Each returns whether every field
    // was transferred (for write: every seek and write succeeded).
    bool read(std::FILE* fp);
    bool write(std::FILE* fp) const;
    // Puts the block into a whole campaign-file image of at least
    // CAMPAIGN_MINIMUM_SIZE bytes, each field at its offset; the bytes between
    // the fields stay as they are.
    void encode(unsigned char* file_image) const;

    uint8_t get_ordnance(uint8_t t) const;
    uint8_t set_ordnance(uint8_t t, uint8_t num);
    uint32_t get_bullets() const { return BULLETS; }
    uint32_t set_bullets(uint32_t p) { return BULLETS = p; }
    uint8_t get_ecm() const { return static_cast<uint8_t>(ECM & 0xFF); }
    uint8_t set_ecm(uint8_t p);
    uint32_t get_fuel() const { return FUEL; }
    uint32_t set_fuel(uint32_t amount) { return FUEL = amount; }
    uint8_t get_planes() const { return NUM_AIRCRAFT; }
    uint8_t set_planes(uint8_t p);
    uint16_t get_chaff() const { return CHAFF; }
    uint16_t set_chaff(uint16_t c) { return CHAFF = c; }
    uint16_t get_flares() const { return FLARES; }
    uint16_t set_flares(uint16_t f) { return FLARES = f; }
};
