/*
 * Checks the operations that change the whole roster at once, first by direct calls and then
 * through keys sent to the squadron edit menu. The base fixture fills the roster from the slot
 * numbers and fixes the clock before each test, so expected values can be worked out from a slot
 * index. The tests compare pilot fields, the slot order as a list of names, and num_pilots, the
 * count of serving pilots that has to agree with the statuses. Menu tests queue their keys first
 * and then run the menu, which the last Esc leaves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/random.h"
#include "roster/bulk_operations.h"
#include "shell/command_menus.h"
#include "support/screen_test.h"
#include "support/squadron_in_memory.h"

namespace {

// Indexed by slot modulo 5, so the filled roster is out of rank order and a sort or resort shows
// as moved names.
const RANK_TYPE RANK_OF_SLOT[] = {LT, COL, CAPT, MAJ, LTCOL};

class BulkOperationsTest : public ScreenTest, protected SquadronInMemory {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        fill_squadron(3);
        // random_pictures seeds its generator from these seconds, so the picture tests depend on a
        // fixed value here.
        use_fixed_clock({25, 12, 1993}, 756777600L);
        capture_printer_output(nullptr);
    }
    void TearDown() override {
        use_system_clock();
        // A test may have pointed the capture at its own local string, which ends with the test
        // body; this replaces that pointer before the next test runs.
        capture_printer_output(nullptr);
    }

    // A squadron of 30 pilots "P0".."P29" with varied ranks, skills and fatigue;
    // the last `lost` slots hold KIA, MIA, POW and COURT pilots in turn.
    void fill_squadron(int lost) {
        const STATUS_TYPE lost_statuses[] = {KIA, MIA, POW, COURT};
        for (int i = 0; i < NUM_PILOT_SLOTS; ++i) {
            PILOT& p = pilot[i];
            // Clears what an earlier fill left, since ReactivationTest fills again after SetUp
            // with another number of lost pilots.
            std::memset(&p, 0, sizeof p);
            p.interpret();
            p.set_name(("P" + std::to_string(i)).c_str());
            p.set_rank(RANK_OF_SLOT[i % 5]);
            // The three skills differ within a slot and, like the fatigue, stay below 100 (at most
            // 59), so a value of 100 later can only come from the operation under test.
            p.set_dogfighting_skill(static_cast<uint8_t>(10 + i));
            p.set_bombing_skill(static_cast<uint8_t>(20 + i));
            p.set_flying_skill(static_cast<uint8_t>(30 + i));
            p.set_fatigue(static_cast<uint8_t>(2 * i));
            p.set_status(i % 3 == 1 ? FATIGUED : (i % 3 == 2 ? INJURED : ACTIVE));
            // Overrides the serving status just set. The index is the slot number, not the
            // position in the lost group: with lost = 3, slots 27, 28 and 29 become COURT, KIA and
            // MIA.
            if (i >= NUM_PILOT_SLOTS - lost) p.set_status(lost_statuses[i % 4]);
        }
        num_pilots = NUM_PILOT_SLOTS - lost;
    }

    // A snapshot in slot order; two equal snapshots mean that no pilot changed place, but say
    // nothing about status or skills.
    std::vector<std::string> roster_names() {
        std::vector<std::string> names;
        for (const PILOT& p : pilot) names.push_back(p.name_text());
        return names;
    }

    // Returns -1 when no slot holds the name, which fails a comparison with any real slot.
    int slot_of(const char* name) {
        for (int i = 0; i < NUM_PILOT_SLOTS; ++i)
            if (pilot[i].name_text() == name) return i;
        return -1;
    }
};

TEST_F(BulkOperationsTest, AutoUnfatigueSetsFatigueOnlyInEverySlot) {
    std::vector<std::string> before = roster_names();
    auto_unfatigue(pilot);
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i) {
        EXPECT_EQ(pilot[i].get_fatigue(), 100) << i;
        EXPECT_EQ(pilot[i].get_dogfighting_skill(), 10 + i);
        EXPECT_EQ(pilot[i].get_flying_skill(), 30 + i);
    }
    EXPECT_EQ(pilot[1].get_status(), FATIGUED);  // the status is not the fatigue value
    EXPECT_EQ(pilot[29].get_status(), MIA);
    EXPECT_EQ(roster_names(), before);
    EXPECT_EQ(num_pilots, 27);
}

TEST_F(BulkOperationsTest, AutoPerfectSetsFatigueAndSkillsToAHundredInEverySlot) {
    // Starts one skill from zero, so the operation is also seen to raise an empty value.
    pilot[4].set_bombing_skill(0);
    auto_perfect(pilot);
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i) {
        EXPECT_EQ(pilot[i].get_fatigue(), 100) << i;
        EXPECT_EQ(pilot[i].get_dogfighting_skill(), 100) << i;
        EXPECT_EQ(pilot[i].get_bombing_skill(), 100) << i;
        EXPECT_EQ(pilot[i].get_flying_skill(), 100) << i;
    }
    EXPECT_EQ(pilot[28].get_status(), KIA);
    EXPECT_EQ(num_pilots, 27);
}

// The call gets the roster without num_pilots, so the count is not checked here; the menu test for
// the same operation expects it to become 30.
TEST_F(BulkOperationsTest, AutoRestoreMakesEveryPilotActiveWithoutMovingOne) {
    std::vector<std::string> before = roster_names();
    auto_restore(pilot);
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i) {
        EXPECT_EQ(pilot[i].get_status(), ACTIVE) << i;
        EXPECT_EQ(pilot[i].get_fatigue(), 2 * i);
        EXPECT_EQ(pilot[i].get_bombing_skill(), 20 + i);
    }
    EXPECT_EQ(roster_names(), before);
}

TEST_F(BulkOperationsTest, RandomPicturesGivesThirtyDistinctNumbersUpToFifty) {
    // The seeds include zero and the largest signed 32-bit value. There are 51 possible numbers
    // for 30 slots, so a set of 30 proves that no picture was given twice.
    for (long seconds : {0L, 1L, 756777600L, 2147483647L}) {
        use_fixed_clock({1, 1, 1994}, seconds);
        random_pictures(pilot);
        std::set<int> numbers;
        for (const PILOT& p : pilot) {
            EXPECT_GE(p.get_picture_num(), 0);
            EXPECT_LE(p.get_picture_num(), 50);
            numbers.insert(p.get_picture_num());
        }
        EXPECT_EQ(numbers.size(), 30u) << "seconds " << seconds;
    }
}

TEST_F(BulkOperationsTest, RandomPicturesDrawsTheFirstFromTheClockSeededGenerator) {
    random_pictures(pilot);
    // Reseeding with the fixture's clock value replays the first draw, which belongs to slot 0.
    // The scaling maps 0..32767 onto 0..50: 16384 gives 25 and 32767 gives 50.
    seed_random(756777600u);
    int r = next_random();
    EXPECT_EQ(pilot[0].get_picture_num(), r * 51 / 32768);
}

TEST_F(BulkOperationsTest, RandomPicturesRepeatsWithinOneSecond) {
    random_pictures(pilot);
    std::vector<int> first;
    for (const PILOT& p : pilot) first.push_back(p.get_picture_num());
    next_random();  // the generator moves on between the runs; the reseed undoes it
    random_pictures(pilot);
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i) EXPECT_EQ(pilot[i].get_picture_num(), first[i]) << i;
    use_fixed_clock({25, 12, 1993}, 756777601L);
    random_pictures(pilot);
    int same = 0;
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i) same += pilot[i].get_picture_num() == first[i];
    // Some slots may get the same number again by chance, so one changed slot is enough to show
    // that the new second gave a new seed.
    EXPECT_LT(same, NUM_PILOT_SLOTS);
}

// One edit of the roster and the result expected of handle_reactivation. When expect_resort is
// false the slot order must stay exactly as it was.
struct ReactivationCase {
    const char* what;
    int lost;                 // lost pilots at the end of the roster
    int count_in_file;        // num_pilots before the edit
    std::vector<int> to_kia;  // slots the edit sets KIA
    std::vector<int> to_active;
    int expected_count;
    bool expect_resort;
};

// googletest finds this overload through the namespace of the type and shows the case by its text
// instead of its bytes.
void PrintTo(const ReactivationCase& c, std::ostream* os) { *os << c.what; }

// The parameter interface is mixed in because the base fixture already brings in testing::Test;
// TestWithParam would add it a second time.
class ReactivationTest : public BulkOperationsTest, public ::testing::WithParamInterface<ReactivationCase> {};

TEST_P(ReactivationTest, RecountsAndResortsOnlyWhenTheCountChanged) {
    const ReactivationCase& c = GetParam();
    fill_squadron(c.lost);
    // Must follow fill_squadron, which sets num_pilots itself.
    num_pilots = c.count_in_file;
    for (int slot : c.to_kia) pilot[slot].set_status(KIA);
    for (int slot : c.to_active) pilot[slot].set_status(ACTIVE);
    std::vector<std::string> before = roster_names();

    handle_reactivation(pilot, num_pilots);

    EXPECT_EQ(num_pilots, c.expected_count);
    if (!c.expect_resort) {
        EXPECT_EQ(roster_names(), before);
        return;
    }
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i)
        EXPECT_EQ(is_serving_status(pilot[i].get_status()), i < c.expected_count) << "slot " << i;
    // Ranks must not rise from one slot to the next within a group. With a count of 29 the pair of
    // slots 28 and 29 is skipped; with 0 or 30 there is one group and nothing is skipped.
    for (int i = 1; i < NUM_PILOT_SLOTS; ++i) {
        if (i == c.expected_count) continue;  // the lost group starts again from the top rank
        EXPECT_GE(pilot[i - 1].get_rank(), pilot[i].get_rank()) << "slot " << i;
    }
}

// The expected count comes from the statuses, whatever the file count says: 12 and 500 both become
// 27 with three lost pilots. One pilot killed and one reactivated leave 27 - 1 + 1 = 27, so no
// resort takes place.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReactivationTest,
    ::testing::Values(ReactivationCase{"one of thirty set KIA", 0, 30, {7}, {}, 29, true},
                      ReactivationCase{"one KIA and one reactivated", 3, 27, {5}, {28}, 27, false},
                      ReactivationCase{"no status changed", 3, 27, {}, {}, 27, false},
                      ReactivationCase{"file count below the statuses", 3, 12, {}, {}, 27, true},
                      ReactivationCase{"file count above the slots", 3, 500, {}, {}, 27, true},
                      ReactivationCase{"negative file count", 0, -4, {}, {}, 30, true},
                      ReactivationCase{"every pilot lost", 0, 30, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                                                  16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
                                       {}, 0, true}));

TEST_F(BulkOperationsTest, TheKilledPilotEndsInTheLastSlot) {
    fill_squadron(0);
    pilot[7].set_status(KIA);  // P7 is a MAJOR; every other pilot serves
    handle_reactivation(pilot, num_pilots);
    // The 29 serving pilots take slots 0 to 28, which leaves slot 29 for the lost one.
    EXPECT_EQ(slot_of("P7"), 29);
    EXPECT_EQ(num_pilots, 29);
}

// The menu items: Down moves the highlight, Enter chooses, Esc takes Exit.
class RosterMenuTest : public BulkOperationsTest {
protected:
    // The index is counted from the first item, so a test with several choices relies on the
    // highlight being back there each time. Index 0 sends Enter alone.
    void choose(int index) {
        for (int k = 0; k < index; ++k) keyboard.extended(SCAN_DOWN);
        keyboard.keys({KEY_ENTER_CODE});
    }
};

TEST_F(RosterMenuTest, AutoRestoreSetsTheCountToThirtyAndTheRosterPrintsNoLostSection) {
    std::string printed;
    capture_printer_output(&printed);
    std::vector<std::string> before = roster_names();
    // Restoring has to come before printing, item 6, because the printed text is expected to show
    // the changed statuses.
    choose(3);
    choose(6);
    keyboard.keys({KEY_ESC_CODE});
    run_with_keys([this] { squad_edit_menu(squadron); });
    EXPECT_EQ(num_pilots, 30);
    EXPECT_EQ(roster_names(), before);
    EXPECT_EQ(pilot[29].get_status(), ACTIVE);
    // P29 was filled as MIA, so finding him without the heading of the lost section shows that he
    // is printed as a serving pilot.
    EXPECT_NE(printed.find("P29 "), std::string::npos);
    EXPECT_EQ(printed.find("PERSONNEL S.O.L."), std::string::npos);
}

TEST_F(RosterMenuTest, UnfatiguePerfectAndPicturesRunFromTheirItems) {
    choose(1);
    keyboard.keys({KEY_ESC_CODE});
    run_with_keys([this] { squad_edit_menu(squadron); });
    EXPECT_EQ(pilot[0].get_fatigue(), 100);
    // Still the filled value, which tells item 1 from item 2, since that one raises the skills
    // too.
    EXPECT_EQ(pilot[0].get_flying_skill(), 30);

    choose(2);
    choose(4);
    keyboard.keys({KEY_ESC_CODE});
    run_with_keys([this] { squad_edit_menu(squadron); });
    EXPECT_EQ(pilot[0].get_flying_skill(), 100);
    std::set<int> numbers;
    for (const PILOT& p : pilot) numbers.insert(p.get_picture_num());
    EXPECT_EQ(numbers.size(), 30u);
}

TEST_F(RosterMenuTest, DetailedEditReturnCorrectsADisagreeingCount) {
    // The statuses still give 27 serving pilots, and no pilot is edited, so the correction comes
    // from the return out of the browser.
    num_pilots = 5;
    choose(0);
    keyboard.keys({KEY_ESC_CODE, KEY_ESC_CODE});  // Esc leaves the roster browser, Esc leaves the menu
    run_with_keys([this] { squad_edit_menu(squadron); });
    EXPECT_EQ(num_pilots, 27);
}

TEST_F(RosterMenuTest, SortItemSortsOnlyTheServingPilots) {
    pilot[27].set_rank(COL);  // a lost colonel behind the serving pilots
    choose(5);
    // Answers the sort menu opened by item 5; its first entry sorts by rank.
    choose(0);
    keyboard.keys({KEY_ESC_CODE});
    run_with_keys([this] { squad_edit_menu(squadron); });
    // Colonels first, in byte order: P1, P11, P16, P21, P26, P6; then the
    // lieutenant colonels from P14. The lost colonel in slot 27 stays there.
    EXPECT_EQ(pilot[0].name_text(), "P1");
    // Had the lost colonel been sorted too, P27 would stand here, between P26 and P6 in byte
    // order.
    EXPECT_EQ(pilot[5].name_text(), "P6");
    EXPECT_EQ(pilot[6].name_text(), "P14");
    // The last serving slot: the lieutenants end with P25 and then P5.
    EXPECT_EQ(pilot[26].name_text(), "P5");
    EXPECT_EQ(pilot[27].name_text(), "P27");
    EXPECT_EQ(pilot[28].name_text(), "P28");
}

TEST_F(RosterMenuTest, EscInTheSortMenuLeavesTheOrder) {
    std::vector<std::string> before = roster_names();
    choose(5);
    // The first Esc leaves the sort menu, the second the edit menu. The filled roster is not in
    // rank order, so a sort by rank would show.
    keyboard.keys({KEY_ESC_CODE, KEY_ESC_CODE});
    run_with_keys([this] { squad_edit_menu(squadron); });
    EXPECT_EQ(roster_names(), before);
}

}  // namespace
