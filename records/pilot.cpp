/*
 * Moves a pilot between the raw file entry and the decoded members. Reading fills the entry and
 * then decodes skills, fatigue, missions, rank and status from it; writing first encodes those
 * members back, so until then their bytes in the entry may be out of date. The name, callsign,
 * picture number, kills and medals have no decoded copy: their accessors work on the entry
 * directly. Bytes that no accessor covers travel through a read and a write unchanged.
 */
#include "records/pilot.h"

#include <cstring>

// The order follows the values of RANK_TYPE, as LTCOL = 3 picks "LT. COLONEL"; the short ranks and
// the statuses depend on their enums in the same way.
const char* const RANK_D[NUM_RANKS] = {"LIEUTENANT", "CAPTAIN", "MAJOR", "LT. COLONEL", "COLONEL"};
const char* const SHORT_RANK_D[NUM_RANKS] = {"LT", "CAPT", "MAJOR", "LTC", "COL"};
const char* const STATUS_D[NUM_STATUSES] = {"ACTIVE", "FATIGUED", "INJURED", "KIA",
                                            "MIA",    "POW",      "COURT MARSHALLED"};
const char* const MEDAL_D[NUM_MEDALS] = {"Medal of Honor", "Air Force Cross", "Silver Star",
                                         "Distinguished Flying Cross", "Bronze Star", "Air Medal",
                                         "Purple Heart"};
const char* const AC_D[NUM_AIRCRAFT_CATEGORIES] = {"CLASS A FIGHTERS",    "CLASS B FIGHTERS",
                                                   "STRIKE/BOMBERS",      "CAS/ATTACK AIRCRAFT",
                                                   "TRANSPORTS/AWACS",    "HELICOPTERS"};
const char* const GROUND_D[NUM_GROUND_CATEGORIES] = {"DIFFICULT TARGETS", "HARDENED TARGETS",
                                                     "MEDIUM TARGETS", "SOFT TARGETS"};

namespace {

constexpr const char* UNKNOWN_DESCRIPTION = "?";

// Rank and status are decoded from a file byte without a range check, so the check is made here:
// rank 5 gives "?".
const char* table_entry(const char* const* table, int size, int index) {
    return (index >= 0 && index < size) ? table[index] : UNKNOWN_DESCRIPTION;
}

uint8_t cap_at_100(uint8_t value) { return value > 100 ? 100 : value; }

// Copies at most `limit` characters of `text` into a text field, ends it with
// a NUL and upper-cases the stored copy. The bytes behind the NUL stay as they were.
// The text may be the field itself (a name stored again), hence memmove.
void store_text(char* field, const char* text, size_t limit) {
    // The length is measured before anything moves, and the scan stops at the limit, so a longer
    // text is cut there.
    size_t length = 0;
    while (length < limit && text[length] != '\0') ++length;
    std::memmove(field, text, length);
    // The limit must be less than the field size: a full callsign of 15 characters puts its NUL at
    // index 15, the last byte of its 16.
    field[length] = '\0';
    // Only the letters a to z change; the bytes of other UTF-8 characters lie outside that range
    // and stay as they are.
    for (size_t i = 0; i < length; ++i)
        if (field[i] >= 'a' && field[i] <= 'z') field[i] = static_cast<char>(field[i] - 'a' + 'A');
}

std::string bounded_text(const char* field) {
    size_t length = 0;
    while (length < TEXT_FIELD_SIZE && field[length] != '\0') ++length;
    return std::string(field, length);
}

}  // namespace

const char* rank_description(int r) { return table_entry(RANK_D, NUM_RANKS, r); }
const char* short_rank_description(int r) { return table_entry(SHORT_RANK_D, NUM_RANKS, r); }
const char* status_description(int s) { return table_entry(STATUS_D, NUM_STATUSES, s); }

bool PILOT::read(std::FILE* fp) {
    size_t delivered = std::fread(file_entry, 1, PILOT_ENTRY_SIZE, fp);
    // Decoding runs after a short read too, so the members agree with whatever the entry then
    // holds.
    interpret();
    return delivered == PILOT_ENTRY_SIZE;
}

bool PILOT::write(std::FILE* fp) {
    // Without this step, values changed through the setters would be missing from the bytes
    // written.
    compile();
    return std::fwrite(file_entry, 1, PILOT_ENTRY_SIZE, fp) == PILOT_ENTRY_SIZE;
}

void PILOT::interpret() {
    // The cast keeps bytes above 127 positive where char is signed: 0xC8 decodes as 200, not -56.
    auto byte = [this](int offset) { return static_cast<uint8_t>(file_entry[offset]); };
    dogfighting = byte(ENTRY_DOGFIGHTING);
    bombing = byte(ENTRY_BOMBING);
    flying = byte(ENTRY_FLYING);
    fatigue = byte(ENTRY_FATIGUE);
    num_missions = byte(ENTRY_MISSIONS);
    rank = static_cast<RANK_TYPE>(byte(ENTRY_RANK));
    status = static_cast<STATUS_TYPE>(byte(ENTRY_STATUS));
}

void PILOT::compile() {
    // Each value has one byte in the entry. A mission count from set_num_missions is 0 to 255 and
    // so survives the round trip through interpret.
    auto low_byte = [](int value) { return static_cast<char>(value & 0xFF); };
    file_entry[ENTRY_DOGFIGHTING] = low_byte(dogfighting);
    file_entry[ENTRY_BOMBING] = low_byte(bombing);
    file_entry[ENTRY_FLYING] = low_byte(flying);
    file_entry[ENTRY_FATIGUE] = low_byte(fatigue);
    file_entry[ENTRY_STATUS] = low_byte(status);
    file_entry[ENTRY_MISSIONS] = low_byte(num_missions);
    file_entry[ENTRY_RANK] = low_byte(rank);
}

char* PILOT::get_name() { return file_entry + ENTRY_NAME; }
const char* PILOT::get_name() const { return file_entry + ENTRY_NAME; }
char* PILOT::get_callsign() { return file_entry + ENTRY_CALLSIGN; }
const char* PILOT::get_callsign() const { return file_entry + ENTRY_CALLSIGN; }

char* PILOT::set_name(const char* ln) {
    // The text goes straight into the entry, so it needs no compile; the pointer returned points
    // into this record and lasts only as long as it does.
    store_text(get_name(), ln, MAX_NAME_LENGTH);
    return get_name();
}

char* PILOT::set_callsign(const char* cs) {
    store_text(get_callsign(), cs, MAX_CALLSIGN_LENGTH);
    return get_callsign();
}

std::string PILOT::name_text() const { return bounded_text(get_name()); }
std::string PILOT::callsign_text() const { return bounded_text(get_callsign()); }

RANK_TYPE PILOT::set_rank(RANK_TYPE r) { return rank = r; }
STATUS_TYPE PILOT::set_status(STATUS_TYPE s) { return status = s; }

// The four setters store at most 100, but interpret does not cap: a larger byte from a file stays
// until the value is set again.
uint8_t PILOT::set_dogfighting_skill(uint8_t p) { return dogfighting = cap_at_100(p); }
uint8_t PILOT::set_bombing_skill(uint8_t p) { return bombing = cap_at_100(p); }
uint8_t PILOT::set_flying_skill(uint8_t p) { return flying = cap_at_100(p); }
uint8_t PILOT::set_fatigue(uint8_t p) { return fatigue = cap_at_100(p); }

int16_t PILOT::set_num_missions(int p) {
    // A count out of range becomes 0 rather than the nearest limit: 255 is kept, 256 and -1 both
    // store 0.
    num_missions = static_cast<int16_t>((p >= 0 && p <= 255) ? p : 0);
    return num_missions;
}

// Read as a signed byte, unlike the other values: 0xFF gives -1. Numbers stored by set_picture_num
// are at most 50 and read back the same.
int16_t PILOT::get_picture_num() const { return static_cast<signed char>(file_entry[ENTRY_PICTURE]); }

int16_t PILOT::set_picture_num(uint8_t num) {
    file_entry[ENTRY_PICTURE] = static_cast<char>(num > LARGEST_PICTURE_NUM ? LARGEST_PICTURE_NUM : num);
    return get_picture_num();
}

namespace {

// The kills and medals are runs of one-byte counts in the entry; a category
// outside its run reads as 0 and is never written.
int16_t count_in_entry(const char* entry, int first, int categories, signed char type) {
    if (type < 0 || type >= categories) return 0;
    return static_cast<uint8_t>(entry[first + type]);
}

int16_t store_count_in_entry(char* entry, int first, int categories, signed char type, uint8_t count) {
    // A refused category returns 0, which a caller cannot tell from a stored count of 0.
    if (type < 0 || type >= categories) return 0;
    entry[first + type] = static_cast<char>(count);
    return count;
}

}  // namespace

int16_t PILOT::get_aircraft_killed(signed char type) const {
    return count_in_entry(file_entry, ENTRY_AIRCRAFT_KILLS, NUM_AIRCRAFT_CATEGORIES, type);
}

int16_t PILOT::set_aircraft_killed(signed char type, uint8_t num) {
    return store_count_in_entry(file_entry, ENTRY_AIRCRAFT_KILLS, NUM_AIRCRAFT_CATEGORIES, type, num);
}

int16_t PILOT::get_ground_killed(signed char type) const {
    return count_in_entry(file_entry, ENTRY_GROUND_KILLS, NUM_GROUND_CATEGORIES, type);
}

int16_t PILOT::set_ground_killed(signed char type, uint8_t num) {
    return store_count_in_entry(file_entry, ENTRY_GROUND_KILLS, NUM_GROUND_CATEGORIES, type, num);
}

// The last medal, type 6, is byte 52 + 6 = 58, and the ground kills start at 59; the range check
// keeps type 7 from reaching them.
int16_t PILOT::get_medal(signed char type) const { return count_in_entry(file_entry, ENTRY_MEDALS, NUM_MEDALS, type); }

int16_t PILOT::set_medal(signed char type, uint8_t number) {
    return store_count_in_entry(file_entry, ENTRY_MEDALS, NUM_MEDALS, type, number);
}
