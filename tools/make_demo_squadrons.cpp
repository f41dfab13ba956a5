// Writes a demo squadron directory for VORDALIN: six squadron files
// squad0.sqm ... squad5.sqm, six campaign files squad0.cmm ... squad5.cmm and
// the squadron-name file sqdnames.stm. Four squadrons (slots 0-3) are in use,
// each with 30 invented pilots and an inventory; slots 4 and 5 are free.
//
// Every byte that VORDALIN does not interpret holds a fixed non-zero pattern
// that depends on the file and the offset, so that a stray write shows up as
// a changed byte when the files are compared with a copy. The output is the
// same, byte for byte, on every run.
//
// Usage: make_demo_squadrons [--upper-case] DIRECTORY
// With --upper-case the files get the upper-case names that a DOS emulator
// leaves (SQUAD0.SQM, SQDNAMES.STM), as real squadron directories have them.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "files/squadron_files.h"
#include "records/pilot.h"
#include "records/supplies.h"

namespace {

using bytes = std::vector<std::uint8_t>;

constexpr int SQUADRON_SLOTS = 6;
constexpr int SQUADRONS_IN_USE = 4;
constexpr std::size_t SQUADRON_FILE_SIZE = 2800;
constexpr std::size_t CAMPAIGN_FILE_SIZE = 11904;
constexpr std::uint8_t SLOT_NOT_IN_USE = 255;

// The filler byte of a file at an offset: 0x80-0xEF, never zero, and
// different for each file so that bytes copied between files also show.
std::uint8_t filler(std::size_t offset, int file_salt) {
    return static_cast<std::uint8_t>(0x80 + (offset * 13 + static_cast<std::size_t>(file_salt) * 29) % 0x70);
}

bytes filled_file(std::size_t size, int file_salt) {
    bytes data(size);
    for (std::size_t i = 0; i < size; ++i) data[i] = filler(i, file_salt);
    return data;
}

void put_u8(bytes &data, std::size_t offset, unsigned value) {
    data[offset] = static_cast<std::uint8_t>(value & 0xFF);
}

void put_le(bytes &data, std::size_t offset, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) data[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Text and its NUL; the bytes after the NUL keep the filler, as an older,
// longer text would have left them.
void put_text(bytes &data, std::size_t offset, const std::string &text) {
    std::memcpy(&data[offset], text.data(), text.size());
    data[offset + text.size()] = 0;
}

// A small linear congruential generator of our own, so that the demo data do
// not depend on the standard library's generators.
struct demo_random {
    std::uint32_t state;
    unsigned next(unsigned n) {
        state = state * 1103515245u + 12345u;
        return ((state >> 16) & 0x7FFF) % n;
    }
};

const char *const NAME_FRONTS[] = {"VAR", "KEL", "DOR", "MIR", "TAS", "BEL", "ZOR", "LUN",
                                   "RAV", "SEV", "OKT", "PEL", "GRU", "HAL", "IVR", "NEB"};
const char *const NAME_BACKS[] = {"OVIN", "ESKO", "ANTE", "IDOR", "UVAL", "ORIN", "AKOV", "ENKO",
                                  "ISTA", "UMIR", "ELIN", "OSH"};
const char *const CALLSIGNS[] = {"EMBER", "HALYARD", "SPINDLE", "GRISTLE", "MARLIN", "TALLOW",
                                 "KETTLE", "BRAMBLE", "COBALT", "WICKET", "LANTERN", "FLINTLOCK",
                                 "PLOVER", "THIMBLE", "RUSTY NAIL", "QUILL", "BARLEY", "SEXTANT",
                                 "PIKESTAFF", "NETTLE", "CINDER", "JACKDAW", "MOTHBALL", "ANVIL",
                                 "SKIMMER", "GANTRY", "TUNDRA", "PEBBLE", "CROWBAR", "SLEET",
                                 "FOXGLOVE", "RIVET"};

// Invented squadron names; the name file holds more names than squadrons in
// use, and the squadrons do not use them in file order.
const char *const SQUADRON_NAMES[] = {"Ember Lanterns", "Saltmarsh Owls", "Vordal Kestrels",
                                      "Granite Herons", "Copperfield Wasps", "Nine Bells Flight",
                                      "Old Quarry Ravens"};
constexpr int NAME_COUNT = sizeof(SQUADRON_NAMES) / sizeof(SQUADRON_NAMES[0]);
const std::uint8_t NAME_NUMBER_OF_SLOT[SQUADRONS_IN_USE] = {2, 0, 5, 3};
// How many of each squadron's pilots are lost (KIA, MIA, POW, court-martialled).
const int LOST_PILOTS_OF_SLOT[SQUADRONS_IN_USE] = {3, 5, 1, 8};

struct pilot_values {
    std::string name, callsign;
    unsigned picture, rank, dogfighting, bombing, flying, fatigue, status, missions;
    unsigned aircraft_kills[NUM_AIRCRAFT_CATEGORIES], medals[NUM_MEDALS], ground_kills[NUM_GROUND_CATEGORIES];
};

pilot_values invent_pilot(demo_random &random, int squadron, int slot, bool serving) {
    pilot_values p{};
    // 77 has no factor in common with the 192 name combinations, so the 120
    // pilots of the four squadrons all get different names.
    int combination = ((squadron * NUM_PILOT_SLOTS + slot) * 77) % (16 * 12);
    p.name = std::string(NAME_FRONTS[combination / 12]) + NAME_BACKS[combination % 12];
    p.callsign = CALLSIGNS[(slot * 3 + squadron * 5) % 32];
    p.picture = random.next(NUM_PICTURES);
    p.rank = random.next(100) < 45 ? 0 : random.next(5);
    p.dogfighting = 30 + random.next(71);
    p.bombing = 20 + random.next(81);
    p.flying = 40 + random.next(61);
    p.fatigue = 35 + random.next(66);
    if (p.fatigue == 20) p.fatigue = 21;
    if (serving) {
        unsigned roll = random.next(10);
        p.status = roll < 7 ? 0 : roll < 9 ? 1 : 2;
    } else {
        p.status = 3 + random.next(4);
    }
    p.missions = random.next(10) == 0 ? 7 : random.next(180);
    unsigned experience = p.missions / 20 + 1;
    for (unsigned &kills : p.aircraft_kills) kills = random.next(experience);
    for (unsigned &medal : p.medals) medal = random.next(6) == 0 ? 1 + random.next(2) : 0;
    for (unsigned &kills : p.ground_kills) kills = random.next(experience + 2);
    return p;
}

void put_pilot(bytes &data, std::size_t entry, const pilot_values &p) {
    put_u8(data, entry + ENTRY_PICTURE, p.picture);
    put_u8(data, entry + ENTRY_RANK, p.rank);
    put_text(data, entry + ENTRY_NAME, p.name);
    put_text(data, entry + ENTRY_CALLSIGN, p.callsign);
    put_u8(data, entry + ENTRY_DOGFIGHTING, p.dogfighting);
    put_u8(data, entry + ENTRY_BOMBING, p.bombing);
    put_u8(data, entry + ENTRY_FLYING, p.flying);
    put_u8(data, entry + ENTRY_FATIGUE, p.fatigue);
    put_u8(data, entry + ENTRY_STATUS, p.status);
    put_u8(data, entry + ENTRY_MISSIONS, p.missions);
    for (int i = 0; i < NUM_AIRCRAFT_CATEGORIES; ++i)
        put_u8(data, entry + ENTRY_AIRCRAFT_KILLS + static_cast<std::size_t>(i), p.aircraft_kills[i]);
    for (int i = 0; i < NUM_MEDALS; ++i) put_u8(data, entry + ENTRY_MEDALS + static_cast<std::size_t>(i), p.medals[i]);
    for (int i = 0; i < NUM_GROUND_CATEGORIES; ++i)
        put_u8(data, entry + ENTRY_GROUND_KILLS + static_cast<std::size_t>(i), p.ground_kills[i]);
}

bytes squadron_file(int squadron) {
    bytes data = filled_file(SQUADRON_FILE_SIZE, squadron);
    if (squadron >= SQUADRONS_IN_USE) {
        data[0] = SLOT_NOT_IN_USE;
        return data;
    }
    data[0] = NAME_NUMBER_OF_SLOT[squadron];
    demo_random random{static_cast<std::uint32_t>(1000 + 77 * squadron)};
    int serving = NUM_PILOT_SLOTS - LOST_PILOTS_OF_SLOT[squadron];
    for (int slot = 0; slot < NUM_PILOT_SLOTS; ++slot) {
        pilot_values p = invent_pilot(random, squadron, slot, slot < serving);
        put_pilot(data, SQUADRON_ROSTER_OFFSET + PILOT_ENTRY_SIZE * static_cast<std::size_t>(slot), p);
    }
    put_le(data, SQUADRON_COUNT_OFFSET, static_cast<std::uint32_t>(serving), 2);
    return data;
}

bytes campaign_file(int squadron) {
    bytes data = filled_file(CAMPAIGN_FILE_SIZE, 10 + squadron);
    if (squadron >= SQUADRONS_IN_USE) return data;
    demo_random random{static_cast<std::uint32_t>(5000 + 31 * squadron)};
    put_le(data, CAMPAIGN_BULLETS_OFFSET, 40000 + 1000 * random.next(50), 4);
    for (std::size_t slot = 0; slot < NUM_ORDNANCE_SLOTS; ++slot)  // counts; the second byte stays filler
        put_u8(data, CAMPAIGN_ORDNANCE_OFFSET + 2 * slot, random.next(4) == 0 ? 0 : 5 + random.next(90));
    put_le(data, CAMPAIGN_FLARES_OFFSET, 800 + 10 * random.next(300), 2);
    put_le(data, CAMPAIGN_CHAFF_OFFSET, 700 + 10 * random.next(300), 2);
    put_le(data, CAMPAIGN_ECM_OFFSET, 10 + random.next(30), 2);
    put_le(data, CAMPAIGN_FUEL_OFFSET, 60000 + 1000 * random.next(300), 4);
    put_u8(data, CAMPAIGN_AIRCRAFT_OFFSET, 6 + random.next(12));
    return data;
}

// Name slots of two bytes (the offset of name n in the low byte, high byte 0),
// then the NUL-terminated names.
bytes name_file() {
    bytes data(2 * NAME_COUNT, 0);
    for (int n = 0; n < NAME_COUNT; ++n) {
        data[2 * static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(data.size());
        const char *name = SQUADRON_NAMES[n];
        data.insert(data.end(), name, name + std::strlen(name) + 1);
    }
    return data;
}

bool write_file(const std::string &path, const bytes &data) {
    std::FILE *fp = std::fopen(path.c_str(), "wb");
    if (fp == nullptr) {
        std::perror(path.c_str());
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), fp) == data.size();
    ok = std::fclose(fp) == 0 && ok;
    if (!ok) std::fprintf(stderr, "%s: write failed\n", path.c_str());
    return ok;
}

std::string upper_case(std::string name) {
    for (char &c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

}  // namespace

int main(int argc, char **argv) {
    bool upper = argc == 3 && std::strcmp(argv[1], "--upper-case") == 0;
    if (argc != 2 && !upper) {
        std::fprintf(stderr, "usage: %s [--upper-case] DIRECTORY\n", argv[0]);
        return 2;
    }
    // The directory is made when it is not there yet (its parent must be).
    std::error_code error;
    std::filesystem::create_directory(argv[argc - 1], error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", argv[argc - 1], error.message().c_str());
        return 1;
    }
    std::string dir = std::string(argv[argc - 1]) + "/";
    auto path = [&](const std::string &name) { return dir + (upper ? upper_case(name) : name); };
    bool ok = true;
    for (int squadron = 0; squadron < SQUADRON_SLOTS; ++squadron) {
        std::string digit(1, static_cast<char>('0' + squadron));
        ok = write_file(path("squad" + digit + ".sqm"), squadron_file(squadron)) && ok;
        ok = write_file(path("squad" + digit + ".cmm"), campaign_file(squadron)) && ok;
    }
    ok = write_file(path("sqdnames.stm"), name_file()) && ok;
    return ok ? 0 : 1;
}
