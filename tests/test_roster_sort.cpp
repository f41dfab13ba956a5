/*
 * Pins the exact order in which the roster sort leaves pilots, including where equal ones land.
 * Small builder functions make pilots that differ only in the values a case needs, and a table of
 * cases runs them through sort_pilot_roster, one sort type per case. Further tests call the
 * comparators directly to check ties, field bounds and composite scores. The last ones check that
 * whole records move and that the pilot count passed in limits which slots are touched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "records/pilot.h"
#include "roster/roster_sort.h"

namespace {

// Gives a serving pilot with just a name and a rank, so that two of them with the same rank tie on
// every other sort value until one of the functions below changes it. Names passed here end up in
// capitals; tests that need other bytes go through with_raw_name.
PILOT make_pilot(const char* name, RANK_TYPE rank) {
    PILOT p{};
    p.interpret();
    p.set_name(name);
    p.set_rank(rank);
    p.set_status(ACTIVE);
    return p;
}

// This and the following functions take the pilot by value and return the changed copy, so calls
// can be nested around make_pilot without touching a pilot that is used again.
PILOT with_fatigue(PILOT p, int fatigue) {
    p.set_fatigue(static_cast<uint8_t>(fatigue));
    return p;
}
PILOT with_missions(PILOT p, int missions) {
    p.set_num_missions(missions);
    return p;
}
PILOT with_skills(PILOT p, int dogfighting, int bombing, int flying) {
    p.set_dogfighting_skill(static_cast<uint8_t>(dogfighting));
    p.set_bombing_skill(static_cast<uint8_t>(bombing));
    p.set_flying_skill(static_cast<uint8_t>(flying));
    return p;
}
// One category of each kind is enough for a chosen score, since an aircraft counts 3 and a ground
// target 1: (2, 0) scores 6 and (0, 5) scores 5. The counts pass through uint8_t, so they must
// stay within 0 to 255.
PILOT with_kills(PILOT p, int aircraft_category_0, int ground_category_3) {
    p.set_aircraft_killed(0, static_cast<uint8_t>(aircraft_category_0));
    p.set_ground_killed(3, static_cast<uint8_t>(ground_category_3));
    return p;
}
PILOT with_status(PILOT p, STATUS_TYPE status) {
    p.set_status(status);
    return p;
}
// A name stored as the file holds it, bypassing the upper-casing of set_name.
PILOT with_raw_name(PILOT p, const char* bytes, size_t length) {
    // Clearing the field first leaves NULs behind a shorter name. The length must not exceed
    // TEXT_FIELD_SIZE, or the copy would run on into the bytes behind the name; at exactly that
    // size the name has no NUL at all.
    std::memset(p.file_entry + ENTRY_NAME, 0, TEXT_FIELD_SIZE);
    std::memcpy(p.file_entry + ENTRY_NAME, bytes, length);
    return p;
}

std::vector<std::string> names_of(const PILOT* roster, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(roster[i].name_text());
    return names;
}

// The sort type is a plain int so that a case can pass numbers that stand for no rule. The result
// is compared by name alone, so the names within one case must differ for the order of tied pilots
// to show.
struct SortCase {
    const char* what;
    std::vector<PILOT> roster;
    int sort_type;
    std::vector<std::string> expected;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// SortCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.what; }

class RosterSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(RosterSortTest, ProducesTheOrderOfItsRule) {
    const SortCase& c = GetParam();
    // The array has the full number of slots while a case fills just the first few; the total
    // passed to the sort is what separates them from the blank ones behind.
    PILOT roster[NUM_PILOT_SLOTS] = {};
    for (size_t i = 0; i < c.roster.size(); ++i) roster[i] = c.roster[i];
    int total = static_cast<int>(c.roster.size());
    sort_pilot_roster(roster, total, c.sort_type);
    EXPECT_EQ(names_of(roster, total), c.expected) << c.what;
}

const char LONG_NAME[] = "AAAAAAAAAAAAAAAA";  // 16 bytes, no NUL inside the field

// Apart from the cases about rank itself, pilots mostly share a rank, because rank is compared
// first and would hide the value under test. Balanced skills win as a sum, 120 against 100. In the
// exchange case the colonel C swaps places with A in slot 0, which puts A behind B although both
// are majors with fatigue 50: the sort is not stable, and replacing it with a stable one would
// give C, A, B and fail. Types -1, 6 and 7 all fall back to the alphabetical rule.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, RosterSortTest,
    ::testing::Values(
        SortCase{"rank decides before missions",
                 {with_missions(make_pilot("LIEUT", LT), 100), with_missions(make_pilot("CAPTAIN", CAPT), 0)},
                 SORT_MISSIONS,
                 {"CAPTAIN", "LIEUT"}},
        SortCase{"missions, most first within a rank",
                 {with_missions(make_pilot("FEW", MAJ), 3), with_missions(make_pilot("MANY", MAJ), 200),
                  with_missions(make_pilot("SOME", MAJ), 40)},
                 SORT_MISSIONS,
                 {"MANY", "SOME", "FEW"}},
        SortCase{"names A to Z within a rank, a prefix first",
                 {make_pilot("SMITHSON", MAJ), make_pilot("SMITH", MAJ), make_pilot("ADAMS", MAJ)},
                 SORT_ALPHABET,
                 {"ADAMS", "SMITH", "SMITHSON"}},
        SortCase{"a colonel ZUBOV before a major ADAMS",
                 {make_pilot("ADAMS", MAJ), make_pilot("ZUBOV", COL)},
                 SORT_ALPHABET,
                 {"ZUBOV", "ADAMS"}},
        SortCase{"all five ranks, highest first",
                 {make_pilot("E", LT), make_pilot("C", MAJ), make_pilot("A", COL), make_pilot("D", CAPT),
                  make_pilot("B", LTCOL)},
                 SORT_FATIGUE,
                 {"A", "B", "C", "D", "E"}},
        SortCase{"byte order: lower case after capitals, a blank before them",
                 {with_raw_name(make_pilot("", CAPT), "smith", 5), make_pilot("ZED", CAPT),
                  with_raw_name(make_pilot("", CAPT), " BLANK", 6)},
                 SORT_ALPHABET,
                 {" BLANK", "ZED", "smith"}},
        SortCase{"bytes above 127 count as unsigned, after every letter",
                 {with_raw_name(make_pilot("", LT), "\xC9LAN", 4), make_pilot("ZZ", LT)},
                 SORT_ALPHABET,
                 {"ZZ", "\xC9LAN"}},
        SortCase{"a name filling its 16 bytes after its own prefix",
                 {with_raw_name(make_pilot("", LT), LONG_NAME, 16), make_pilot("AAAA", LT)},
                 SORT_ALPHABET,
                 {"AAAA", LONG_NAME}},
        SortCase{"composite kills: 2 aircraft (6) before 5 ground (5)",
                 {with_kills(make_pilot("GROUND", CAPT), 0, 5), with_kills(make_pilot("AIR", CAPT), 2, 0)},
                 SORT_KILLS,
                 {"AIR", "GROUND"}},
        SortCase{"composite skill: 40+40+40 before 100+0+0",
                 {with_skills(make_pilot("ONESIDED", LTCOL), 100, 0, 0),
                  with_skills(make_pilot("BALANCED", LTCOL), 40, 40, 40)},
                 SORT_SKILLS,
                 {"BALANCED", "ONESIDED"}},
        SortCase{"fatigue, highest first within a rank",
                 {with_fatigue(make_pilot("TIRED", LT), 10), with_fatigue(make_pilot("FRESH", LT), 100)},
                 SORT_FATIGUE,
                 {"FRESH", "TIRED"}},
        SortCase{"the exchange carries A past its equal B",
                 {with_fatigue(make_pilot("A", MAJ), 50), with_fatigue(make_pilot("B", MAJ), 50),
                  with_fatigue(make_pilot("C", COL), 10)},
                 SORT_FATIGUE,
                 {"C", "B", "A"}},
        SortCase{"sort type 7 is alphabetical",
                 {make_pilot("YORK", LT), make_pilot("BAKER", LT), make_pilot("KING", COL)},
                 7,
                 {"KING", "BAKER", "YORK"}},
        SortCase{"sort type -1 is alphabetical",
                 {make_pilot("YORK", LT), make_pilot("BAKER", LT), make_pilot("KING", COL)},
                 -1,
                 {"KING", "BAKER", "YORK"}},
        SortCase{"sort type 6 is alphabetical",
                 {make_pilot("YORK", LT), make_pilot("BAKER", LT), make_pilot("KING", COL)},
                 6,
                 {"KING", "BAKER", "YORK"}},
        SortCase{"serving before lost, each group by rank, no name order",
                 {with_status(make_pilot("LOSTCOL", COL), KIA), make_pilot("ZLT", LT),
                  with_status(make_pilot("LOSTLT", LT), COURT), with_status(make_pilot("HURT", MAJ), INJURED),
                  make_pilot("ALT", LT), with_status(make_pilot("TIRED", COL), FATIGUED)},
                 SORT_ACTIVE,
                 // Pass 1 takes TIRED and carries LOSTCOL to slot 5, pass 2 takes HURT; the
                 // equal ZLT keeps its place ahead of ALT, and the lost end by rank alone.
                 {"TIRED", "HURT", "ZLT", "ALT", "LOSTCOL", "LOSTLT"}}));

TEST(RosterSortActive, EveryServingPilotStandsBeforeEveryLostOneInFallingRank) {
    PILOT roster[NUM_PILOT_SLOTS] = {};
    // Seven statuses against five rank values: the two cycles have no common factor, so a status
    // meets different ranks as i grows and neither value predicts the other.
    const STATUS_TYPE statuses[] = {KIA, ACTIVE, MIA, FATIGUED, POW, INJURED, COURT};
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i) {
        std::string name = "P" + std::to_string(i);
        // The step of 3 visits the rank values as 0, 3, 1, 4, 2, so neighbouring slots start out
        // of order.
        roster[i] = with_status(make_pilot(name.c_str(), static_cast<RANK_TYPE>((i * 3) % 5)), statuses[i % 7]);
    }
    sort_pilot_roster(roster, NUM_PILOT_SLOTS, SORT_ACTIVE);
    int serving = 0;
    while (serving < NUM_PILOT_SLOTS && is_serving_status(roster[serving].get_status())) ++serving;
    // Over 30 slots, remainder 1 occurs five times (1, 8, 15, 22, 29) and remainders 3 and 5 four
    // times each, which makes 13.
    EXPECT_EQ(serving, 13);  // ACTIVE, FATIGUED, INJURED stand at i mod 7 = 1, 3, 5
    for (int i = serving; i < NUM_PILOT_SLOTS; ++i) EXPECT_FALSE(is_serving_status(roster[i].get_status())) << i;
    for (int i = 1; i < NUM_PILOT_SLOTS; ++i) {
        // Slot `serving` holds the first lost pilot. Rank starts again from the top there, so it
        // may be higher than that of the last serving pilot before it.
        if (i == serving) continue;
        EXPECT_GE(roster[i - 1].get_rank(), roster[i].get_rank()) << "slot " << i;
    }
}

TEST(RosterSortComparators, EqualRecordsCompareZeroBothWays) {
    PILOT a = with_fatigue(make_pilot("SAME", CAPT), 40);
    PILOT b = with_fatigue(make_pilot("SAME", CAPT), 40);
    // A nonzero result for equal records would make the order of tied pilots depend on which one
    // is passed first. The two records are built separately with the same values, so every rule
    // has to find a tie.
    for (auto compare : {compare_alphabet, compare_missions, compare_fatigue, compare_skills, compare_kills,
                         compare_active}) {
        EXPECT_EQ(compare(a, b), 0);
        EXPECT_EQ(compare(b, a), 0);
    }
}

TEST(RosterSortComparators, NamesAreComparedWithinTheirSixteenBytesOnly) {
    // Equal 16-byte names without a NUL; the callsigns behind them differ.
    PILOT a = with_raw_name(make_pilot("", LT), LONG_NAME, 16);
    // Copying before the callsigns are set leaves these as the one difference between the two. A
    // comparison that went on to look for a NUL would read past the name and reach them.
    PILOT b = a;
    a.set_callsign("B");
    b.set_callsign("C");
    EXPECT_EQ(compare_alphabet(a, b), 0);
    EXPECT_EQ(compare_alphabet(b, a), 0);
}

TEST(RosterSortComparators, CompositeKillsCountEveryCategory) {
    PILOT spread = make_pilot("SPREAD", MAJ);
    for (signed char c = 0; c < NUM_AIRCRAFT_CATEGORIES; ++c) spread.set_aircraft_killed(c, 1);
    for (signed char c = 0; c < NUM_GROUND_CATEGORIES; ++c) spread.set_ground_killed(c, 1);
    // 3 x 6 + 4 = 22 against 3 x 7 = 21 and 3 x 7 + 2 = 23.
    PILOT twenty_one = with_kills(make_pilot("A", MAJ), 7, 0);
    PILOT twenty_three = with_kills(make_pilot("B", MAJ), 7, 2);
    // A comparator answers 1 when its first pilot belongs ahead of the second. The last check
    // below shows that the opposite case gives 0, the same as a tie, so a caller can't tell
    // "behind" from "equal" without swapping the arguments.
    EXPECT_EQ(compare_kills(spread, twenty_one), 1);
    EXPECT_EQ(compare_kills(twenty_three, spread), 1);
    EXPECT_EQ(compare_kills(spread, twenty_three), 0);
}

TEST(RosterSortComparators, CompositeKillsAndSkillsDoNotOverflowAByte) {
    PILOT most = with_skills(make_pilot("MOST", LT), 100, 100, 100);
    most.set_aircraft_killed(1, 255);
    PILOT fewer = with_skills(make_pilot("FEWER", LT), 100, 100, 99);
    fewer.set_aircraft_killed(1, 254);
    EXPECT_EQ(compare_skills(most, fewer), 1);
    EXPECT_EQ(compare_kills(most, fewer), 1);
}

TEST(RosterSort, ExchangesWholeRecordsAndChangesNoField) {
    PILOT roster[NUM_PILOT_SLOTS] = {};
    roster[0] = with_kills(with_fatigue(make_pilot("ZULU", LT), 12), 3, 4);
    roster[0].set_callsign("LAST");
    roster[0].set_picture_num(17);
    roster[0].set_medal(2, 1);
    roster[1] = make_pilot("ALPHA", LT);
    // The copy is taken before the sort because ZULU leaves slot 0: ALPHA has the same rank and an
    // earlier name, so the two change places.
    PILOT before = roster[0];
    sort_pilot_roster(roster, 2, SORT_ALPHABET);
    // Comparing the raw entry covers fields that have no check of their own, such as the medal and
    // the picture number. The getters below then confirm that the moved record also reads
    // correctly.
    EXPECT_EQ(std::memcmp(roster[1].file_entry, before.file_entry, PILOT_ENTRY_SIZE), 0);
    EXPECT_EQ(roster[1].get_fatigue(), 12);
    EXPECT_STREQ(roster[1].get_callsign(), "LAST");
    EXPECT_EQ(roster[1].name_text(), "ZULU");
}

TEST(RosterSort, ATotalOfOneOrLessLeavesTheRosterAlone) {
    for (int total : {1, 0, -3}) {
        PILOT roster[NUM_PILOT_SLOTS] = {};
        roster[0] = make_pilot("ZULU", LT);
        // ALPHA would come first by rank as well as by name, so any sorting of these two slots
        // would show.
        roster[1] = make_pilot("ALPHA", COL);
        sort_pilot_roster(roster, total, SORT_ALPHABET);
        EXPECT_EQ(names_of(roster, 2), (std::vector<std::string>{"ZULU", "ALPHA"})) << total;
    }
}

TEST(RosterSort, SlotsFromTotalOnAreUntouched) {
    PILOT roster[NUM_PILOT_SLOTS] = {};
    // The letters run from Z down to A over slots 0 to 25, and slot 26 starts again with Z. The 27
    // sorted pilots therefore end with two Zs, in slots 25 and 26.
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i) roster[i] = make_pilot(std::string(1, char('Z' - i % 26)).c_str(), LT);
    // The three pilots behind the total are colonels among lieutenants, so a sort that reached
    // even one slot too far would pull one of them to the front.
    roster[27] = make_pilot("AAA", COL);
    roster[28] = with_fatigue(make_pilot("", COL), 99);
    roster[29] = with_status(make_pilot("AB", COL), KIA);
    PILOT behind[3] = {roster[27], roster[28], roster[29]};
    sort_pilot_roster(roster, 27, SORT_ALPHABET);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::memcmp(&roster[27 + i], &behind[i], sizeof(PILOT)), 0) << "slot " << 27 + i;
    EXPECT_EQ(roster[0].name_text(), "A");
    EXPECT_EQ(roster[25].name_text(), "Z");
    EXPECT_EQ(roster[26].name_text(), "Z");
}

TEST(RosterSort, ADamagedTotalSortsThirtySlotsAtMost) {
    // Two slots more than the roster holds give the sort something to disturb if it believed the
    // total of 500. The colonels placed there would then move to the front, and slot 0 would not
    // be A.
    PILOT roster[NUM_PILOT_SLOTS + 2] = {};
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i) roster[i] = make_pilot(std::string(1, char('Z' - i % 26)).c_str(), LT);
    roster[NUM_PILOT_SLOTS] = make_pilot("AAA", COL);
    roster[NUM_PILOT_SLOTS + 1] = make_pilot("AAB", COL);
    sort_pilot_roster(roster, 500, SORT_ALPHABET);
    EXPECT_EQ(roster[NUM_PILOT_SLOTS].name_text(), "AAA");
    EXPECT_EQ(roster[NUM_PILOT_SLOTS + 1].name_text(), "AAB");
    EXPECT_EQ(roster[0].name_text(), "A");
    // Thirty names from 26 letters repeat W, X, Y and Z, so neighbours may be equal and the
    // comparison can't be strict.
    for (int i = 1; i < NUM_PILOT_SLOTS; ++i) EXPECT_LE(roster[i - 1].name_text(), roster[i].name_text()) << i;
}

}  // namespace
