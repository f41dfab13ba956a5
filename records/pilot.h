// One pilot slot of a squadron: the 66-byte entry exactly as the squadron file
// stores it, plus decoded working copies of the values the roster screens edit
// and sort by most. Also the rank and status types and the description tables
// that the screens and printouts index with a pilot's values.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

constexpr int PILOT_ENTRY_SIZE = 66;
constexpr int NUM_PILOT_SLOTS = 30;
constexpr int TEXT_FIELD_SIZE = 16;  // bytes of the name and of the callsign field
constexpr int MAX_NAME_LENGTH = 12;
constexpr int MAX_CALLSIGN_LENGTH = 15;
// Portraits are numbered 0 to LARGEST_PICTURE_NUM.
constexpr int LARGEST_PICTURE_NUM = 50;
constexpr int NUM_PICTURES = LARGEST_PICTURE_NUM + 1;

constexpr int NUM_RANKS = 5;
constexpr int NUM_STATUSES = 7;
constexpr int NUM_MEDALS = 7;
constexpr int NUM_AIRCRAFT_CATEGORIES = 6;
constexpr int NUM_GROUND_CATEGORIES = 4;

// Offsets within the entry.
constexpr int ENTRY_PICTURE = 0;
constexpr int ENTRY_RANK = 1;
constexpr int ENTRY_NAME = 2;
constexpr int ENTRY_CALLSIGN = 18;
constexpr int ENTRY_DOGFIGHTING = 34;
constexpr int ENTRY_BOMBING = 35;
constexpr int ENTRY_FLYING = 36;
constexpr int ENTRY_FATIGUE = 37;
constexpr int ENTRY_STATUS = 38;
constexpr int ENTRY_MISSIONS = 39;
constexpr int ENTRY_AIRCRAFT_KILLS = 40;
constexpr int ENTRY_MEDALS = 52;
constexpr int ENTRY_GROUND_KILLS = 59;

enum RANK_TYPE : int16_t { LT = 0, CAPT = 1, MAJ = 2, LTCOL = 3, COL = 4 };
enum STATUS_TYPE : int16_t { ACTIVE = 0, FATIGUED = 1, INJURED = 2, KIA = 3, MIA = 4, POW = 5, COURT = 6 };

extern const char* const RANK_D[NUM_RANKS];
extern const char* const SHORT_RANK_D[NUM_RANKS];
extern const char* const STATUS_D[NUM_STATUSES];
extern const char* const MEDAL_D[NUM_MEDALS];
extern const char* const AC_D[NUM_AIRCRAFT_CATEGORIES];
extern const char* const GROUND_D[NUM_GROUND_CATEGORIES];

// The table entry for a value, or "?" for a value that only a damaged file
// can hold; no reader ever indexes past a table.
const char* rank_description(int rank);
const char* short_rank_description(int rank);
const char* status_description(int status);

// Serving pilots are ACTIVE, FATIGUED or INJURED; the others are lost.
inline bool is_serving_status(int status) { return status < KIA; }

// A plain value type: no constructors, so a squadron's records start
// zero-filled and copy whole; the name and callsign are read from the
// record's own entry, so a copy answers with its own texts.
class PILOT {
public:
    char file_entry[PILOT_ENTRY_SIZE];
    int16_t num_missions;
    RANK_TYPE rank;
    uint8_t dogfighting;
    uint8_t bombing;
    uint8_t flying;
    uint8_t fatigue;
    STATUS_TYPE status;

    // Reads 66 bytes from the current position, then interprets them. A short
    // read leaves the undelivered bytes as they were; returns whether all 66 came.
    bool read(std::FILE* fp);
    // Compiles, then writes the 66 bytes at the current position; returns whether all were written.
    bool write(std::FILE* fp);
    void interpret();
    void compile();

    char* get_name();
    const char* get_name() const;
    char* set_name(const char* ln);
    char* get_callsign();
    const char* get_callsign() const;
    char* set_callsign(const char* cs);
    // The text of a field read only within its 16 bytes: a damaged entry whose
    // text has no NUL gives its 16 bytes, never the bytes behind the field.
    std::string name_text() const;
    std::string callsign_text() const;

    RANK_TYPE get_rank() const { return rank; }
    RANK_TYPE set_rank(RANK_TYPE r);
    STATUS_TYPE get_status() const { return status; }
    STATUS_TYPE set_status(STATUS_TYPE s);

    uint8_t get_dogfighting_skill() const { return dogfighting; }
    uint8_t set_dogfighting_skill(uint8_t p);
    uint8_t get_bombing_skill() const { return bombing; }
    uint8_t set_bombing_skill(uint8_t p);
    uint8_t get_flying_skill() const { return flying; }
    uint8_t set_flying_skill(uint8_t p);
    uint8_t get_fatigue() const { return fatigue; }
    uint8_t set_fatigue(uint8_t p);

    int16_t get_num_missions() const { return num_missions; }
    int16_t set_num_missions(int p);

    int16_t get_picture_num() const;
    int16_t set_picture_num(uint8_t num);
    int16_t get_aircraft_killed(signed char type) const;
    int16_t set_aircraft_killed(signed char type, uint8_t num);
    int16_t get_ground_killed(signed char type) const;
    int16_t set_ground_killed(signed char type, uint8_t num);
    int16_t get_medal(signed char type) const;
    int16_t set_medal(signed char type, uint8_t number);
};
