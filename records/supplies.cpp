/*
 * Moves the stock between its members and fixed little-endian offsets in the campaign file.
 * Reading goes through the file field by field, while writing encodes an image in memory first and
 * then copies two pieces of it to the file. Both directions use the same offsets and byte order,
 * so a change to one needs the same change in the other.
 */
#include "records/supplies.h"

#include <vector>

const char* const ordnance_name[NUM_ORDNANCE_SLOTS] = {
    "R-60 APHID", "R-73 ARCHER", "R-27R ALAMO", "AS-7 KERRY", "UNDEFINED", "UB-32-57",
    "FAB 250",    "UNDEFINED",   "UNDEFINED",   "UNDEFINED",  "RBK-500",   "FAB 250HD",
    "UNDEFINED",  "UNDEFINED",   "UNDEFINED",   "UNDEFINED"};

namespace {

// Reads `size` little-endian bytes; leaves `value` alone unless all arrive.
template <typename Unsigned>
bool read_little_endian(std::FILE* fp, Unsigned& value, int size) {
    // The buffer sets the largest size a caller may ask for, 4 bytes.
    unsigned char bytes[4];
    if (std::fread(bytes, 1, static_cast<size_t>(size), fp) != static_cast<size_t>(size)) return false;
    uint32_t decoded = 0;
    // Starts at the last byte, the most significant: the bytes 34 12 (hex) give 0x12, then 0x1234.
    for (int i = size - 1; i >= 0; --i) decoded = (decoded << 8) | bytes[i];
    value = static_cast<Unsigned>(decoded);
    return true;
}

void put_little_endian(unsigned char* bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

// The division drops a part load: 20999 counts as 2 aircraft.
int16_t fuel_aircraft_equivalent(uint32_t fuel) { return static_cast<int16_t>(fuel / FUEL_PER_AIRCRAFT); }

bool supplies::read(std::FILE* fp) {
    bool complete = std::fseek(fp, CAMPAIGN_BULLETS_OFFSET, SEEK_SET) == 0;
    // The read stands before "&& complete" so that it runs even after an earlier failure. One seek
    // serves the fields up to the fuel, so these reads must keep the file's order, which differs
    // from the order of the members.
    complete = read_little_endian(fp, BULLETS, 4) && complete;
    for (uint8_t& byte : ord) complete = read_little_endian(fp, byte, 1) && complete;
    complete = read_little_endian(fp, FLARES, 2) && complete;
    complete = read_little_endian(fp, CHAFF, 2) && complete;
    complete = read_little_endian(fp, ECM, 2) && complete;
    complete = read_little_endian(fp, FUEL, 4) && complete;
    // Skips the two bytes after the fuel, which are not part of the stock.
    complete = std::fseek(fp, CAMPAIGN_AIRCRAFT_OFFSET, SEEK_SET) == 0 && complete;
    complete = read_little_endian(fp, NUM_AIRCRAFT, 1) && complete;
    return complete;
}

void supplies::encode(unsigned char* file_image) const {
    put_little_endian(file_image + CAMPAIGN_BULLETS_OFFSET, BULLETS, 4);
    for (int i = 0; i < 2 * NUM_ORDNANCE_SLOTS; ++i) file_image[CAMPAIGN_ORDNANCE_OFFSET + i] = ord[i];
    put_little_endian(file_image + CAMPAIGN_FLARES_OFFSET, FLARES, 2);
    put_little_endian(file_image + CAMPAIGN_CHAFF_OFFSET, CHAFF, 2);
    put_little_endian(file_image + CAMPAIGN_ECM_OFFSET, ECM, 2);
    put_little_endian(file_image + CAMPAIGN_FUEL_OFFSET, FUEL, 4);
    file_image[CAMPAIGN_AIRCRAFT_OFFSET] = NUM_AIRCRAFT;
}

// The block from its encoded image: bullets to fuel in one run, then the
// aircraft byte; the two bytes between them are not this system's.
bool supplies::write(std::FILE* fp) const {
    std::vector<unsigned char> image(CAMPAIGN_MINIMUM_SIZE);
    encode(image.data());
    // 11714 - 11668 = 46 bytes, from the bullets to the end of the fuel.
    const size_t block = CAMPAIGN_STOCK_END - CAMPAIGN_BULLETS_OFFSET;
    // Stops at the first failure, so the file may by then hold the new block but the old aircraft
    // byte.
    if (std::fseek(fp, CAMPAIGN_BULLETS_OFFSET, SEEK_SET) != 0) return false;
    if (std::fwrite(&image[CAMPAIGN_BULLETS_OFFSET], 1, block, fp) != block) return false;
    if (std::fseek(fp, CAMPAIGN_AIRCRAFT_OFFSET, SEEK_SET) != 0) return false;
    return std::fwrite(&image[CAMPAIGN_AIRCRAFT_OFFSET], 1, 1, fp) == 1;
}

// Each slot has two bytes and its count is the first: slot 3 is ord[6]. The second byte is left
// alone here and goes back to the file as it was read.
uint8_t supplies::get_ordnance(uint8_t t) const { return t < NUM_ORDNANCE_SLOTS ? ord[2 * t] : 0; }

uint8_t supplies::set_ordnance(uint8_t t, uint8_t num) {
    if (t >= NUM_ORDNANCE_SLOTS) return 0;
    ord[2 * t] = num;
    return num;
}

uint8_t supplies::set_ecm(uint8_t p) {
    // Replaces all 16 bits, so a high byte loaded from the file is cleared; get_ecm returns only
    // the low byte.
    ECM = p;
    return get_ecm();
}

// More than 18 aircraft are stored as 18, and the stored number is returned; read applies no such
// limit.
uint8_t supplies::set_planes(uint8_t p) { return NUM_AIRCRAFT = (p > MAX_AIRCRAFT ? MAX_AIRCRAFT : p); }
