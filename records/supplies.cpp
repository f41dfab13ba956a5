#include "records/supplies.h"

#include "platform/printer.h"

const char* const ordnance_name[NUM_ORDNANCE_SLOTS] = {
    "R-60 APHID", "R-73 ARCHER", "R-27R ALAMO", "AS-7 KERRY", "UNDEFINED", "UB-32-57",
    "FAB 250",    "UNDEFINED",   "UNDEFINED",   "UNDEFINED",  "RBK-500",   "FAB 250HD",
    "UNDEFINED",  "UNDEFINED",   "UNDEFINED",   "UNDEFINED"};

namespace {

// Reads `size` little-endian bytes; leaves `value` alone unless all arrive.
template <typename Unsigned>
bool read_little_endian(std::FILE* fp, Unsigned& value, int size) {
    unsigned char bytes[4];
    if (std::fread(bytes, 1, static_cast<size_t>(size), fp) != static_cast<size_t>(size)) return false;
    uint32_t decoded = 0;
    for (int i = size - 1; i >= 0; --i) decoded = (decoded << 8) | bytes[i];
    value = static_cast<Unsigned>(decoded);
    return true;
}

bool write_little_endian(std::FILE* fp, uint32_t value, int size) {
    unsigned char bytes[4];
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
    return std::fwrite(bytes, 1, static_cast<size_t>(size), fp) == static_cast<size_t>(size);
}

}  // namespace

int16_t fuel_aircraft_equivalent(uint32_t fuel) { return static_cast<int16_t>(fuel / FUEL_PER_AIRCRAFT); }

bool supplies::read(std::FILE* fp) {
    bool complete = std::fseek(fp, CAMPAIGN_BULLETS_OFFSET, SEEK_SET) == 0;
    complete = read_little_endian(fp, BULLETS, 4) && complete;
    for (uint8_t& byte : ord) complete = read_little_endian(fp, byte, 1) && complete;
    complete = read_little_endian(fp, FLARES, 2) && complete;
    complete = read_little_endian(fp, CHAFF, 2) && complete;
    complete = read_little_endian(fp, ECM, 2) && complete;
    complete = read_little_endian(fp, FUEL, 4) && complete;
    complete = std::fseek(fp, CAMPAIGN_AIRCRAFT_OFFSET, SEEK_SET) == 0 && complete;
    complete = read_little_endian(fp, NUM_AIRCRAFT, 1) && complete;
    return complete;
}

bool supplies::write(std::FILE* fp) const {
    if (std::fseek(fp, CAMPAIGN_BULLETS_OFFSET, SEEK_SET) != 0) return false;
    bool written = write_little_endian(fp, BULLETS, 4);
    for (uint8_t byte : ord) written = written && write_little_endian(fp, byte, 1);
    written = written && write_little_endian(fp, FLARES, 2);
    written = written && write_little_endian(fp, CHAFF, 2);
    written = written && write_little_endian(fp, ECM, 2);
    written = written && write_little_endian(fp, FUEL, 4);
    written = written && std::fseek(fp, CAMPAIGN_AIRCRAFT_OFFSET, SEEK_SET) == 0;
    return written && write_little_endian(fp, NUM_AIRCRAFT, 1);
}

uint8_t supplies::get_ordnance(uint8_t t) const { return t < NUM_ORDNANCE_SLOTS ? ord[2 * t] : 0; }

uint8_t supplies::set_ordnance(uint8_t t, uint8_t num) {
    if (t >= NUM_ORDNANCE_SLOTS) return 0;
    ord[2 * t] = num;
    return num;
}

uint8_t supplies::set_ecm(uint8_t p) {
    ECM = p;
    return get_ecm();
}

uint8_t supplies::set_planes(uint8_t p) { return NUM_AIRCRAFT = (p > MAX_AIRCRAFT ? MAX_AIRCRAFT : p); }

void supplies::dirtyprint() const {
    printer_printf("\n# of MiG-29 Fulcrums: %d\n", NUM_AIRCRAFT);
    for (int t = 0; t < NUM_SHOWN_ORDNANCE_SLOTS; ++t)
        printer_printf("   %-11.11s: %d\n", ordnance_name[t], get_ordnance(static_cast<uint8_t>(t)));
    printer_printf("\nCHAFF: %d     FLARES: %d \n", CHAFF, FLARES);
    // Shells and fuel are 32-bit patterns printed signed, as on the form.
    printer_printf("30mm GSh-301 AMMUNITION: %ld", static_cast<long>(static_cast<int32_t>(BULLETS)));
    printer_printf("\nFUEL REMAINING: %ld  (ABOUT %d Mig-29s)\n", static_cast<long>(static_cast<int32_t>(FUEL)),
                   fuel_aircraft_equivalent(FUEL));
}
