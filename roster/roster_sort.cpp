#include "roster/roster_sort.h"

#include <algorithm>

#include "roster/pilot_totals.h"

namespace {

using Comparator = uint8_t (*)(const PILOT&, const PILOT&);

// Rank decides first in every listing: the higher rank value stands before the
// lower. Returns -1 when the ranks are equal and the comparator's own rule decides.
int rank_decision(const PILOT& p1, const PILOT& p2) {
    if (p1.get_rank() > p2.get_rank()) return 1;
    if (p1.get_rank() < p2.get_rank()) return 0;
    return -1;
}

uint8_t rank_then(const PILOT& p1, const PILOT& p2, bool p1_first_at_equal_rank) {
    int decided = rank_decision(p1, p2);
    if (decided >= 0) return static_cast<uint8_t>(decided);
    return p1_first_at_equal_rank ? 1 : 0;
}

// Names compare byte by byte as unsigned values, within the 16 bytes of the
// field: a damaged name without its NUL is never read past its field.
bool name_lower(const PILOT& p1, const PILOT& p2) {
    const char* a = p1.get_name();
    const char* b = p2.get_name();
    for (int k = 0; k < TEXT_FIELD_SIZE; ++k) {
        auto byte_a = static_cast<unsigned char>(a[k]);
        auto byte_b = static_cast<unsigned char>(b[k]);
        if (byte_a != byte_b) return byte_a < byte_b;
        if (byte_a == 0) return false;
    }
    return false;
}

Comparator comparator_for(int sort_type) {
    switch (sort_type) {
        case SORT_FATIGUE: return compare_fatigue;
        case SORT_MISSIONS: return compare_missions;
        case SORT_KILLS: return compare_kills;
        case SORT_SKILLS: return compare_skills;
        case SORT_ACTIVE: return compare_active;
        default: return compare_alphabet;
    }
}

}  // namespace

uint8_t compare_alphabet(const PILOT& p1, const PILOT& p2) { return rank_then(p1, p2, name_lower(p1, p2)); }

uint8_t compare_missions(const PILOT& p1, const PILOT& p2) {
    return rank_then(p1, p2, p1.get_num_missions() > p2.get_num_missions());
}

uint8_t compare_fatigue(const PILOT& p1, const PILOT& p2) {
    return rank_then(p1, p2, p1.get_fatigue() > p2.get_fatigue());
}

uint8_t compare_skills(const PILOT& p1, const PILOT& p2) {
    return rank_then(p1, p2, composite_skill(p1) > composite_skill(p2));
}

uint8_t compare_kills(const PILOT& p1, const PILOT& p2) {
    return rank_then(p1, p2, composite_kills(p1) > composite_kills(p2));
}

// Serving pilots before lost pilots; within a group only rank decides.
uint8_t compare_active(const PILOT& p1, const PILOT& p2) {
    bool p1_serving = is_serving_status(p1.get_status());
    bool p2_serving = is_serving_status(p2.get_status());
    if (p1_serving && !p2_serving) return 1;
    if (!p1_serving && p2_serving) return 0;
    return p1.get_rank() > p2.get_rank() ? 1 : 0;
}

// A selection sort that exchanges whole records through one spare record. A
// candidate takes the pick only when strictly better, and the exchange may carry
// the displaced record past its equals, so equal records can change order.
// A damaged count above the 30 slots sorts the 30 slots only.
void sort_pilot_roster(PILOT* plist, int total, int sort_type) {
    Comparator must_stand_before = comparator_for(sort_type);
    int slots = std::min(total, NUM_PILOT_SLOTS);
    for (int i = 0; i < slots - 1; ++i) {
        int pick = i;
        for (int j = i + 1; j < slots; ++j)
            if (must_stand_before(plist[j], plist[pick]) == 1) pick = j;
        if (pick != i) {
            PILOT storage = plist[i];
            plist[i] = plist[pick];
            plist[pick] = storage;
        }
    }
}
