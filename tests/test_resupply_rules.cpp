/*
 * Pins down what the resupply rules write into a supplies record: first on a bare record, then
 * through a temporary campaign file compared byte by byte, and last through supply_menu with
 * scripted keys. The bare-record and menu tests start from worn_stock, whose values differ from
 * the standard load, so a member that is skipped or added to shows up.
 */
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "support/squadron_in_memory.h"
#include "shell/command_menus.h"
#include "supply/resupply_rules.h"
#include "support/screen_test.h"

namespace {

const uint8_t STANDARD_COUNTS[NUM_ORDNANCE_SLOTS] = {250, 192, 175, 150, 20,  142, 250, 200,
                                                     175, 150, 250, 192, 100, 100, 100, 100};

// A stock with a value in every member and a distinct carried byte per slot.
supplies worn_stock() {
    supplies s{};
    // Even bytes are the counts, set to 3; odd bytes are the carried ones, 0xC0 plus their index,
    // so slot 0 carries 0xC1 and slot 15 carries 0xDF.
    for (int i = 0; i < 2 * NUM_ORDNANCE_SLOTS; ++i) s.ord[i] = static_cast<uint8_t>(i % 2 ? 0xC0 + i : 3);
    // 300 is 0x012C: replacing just the low byte with 50 would give 0x0132, or 306.
    s.ECM = 300;
    s.BULLETS = 17;
    s.CHAFF = 9;
    s.FLARES = 8;
    s.FUEL = 500000;
    s.NUM_AIRCRAFT = 4;
    return s;
}

bool same_record(const supplies& a, const supplies& b) {
    // Compared member by member, because a memcmp of the whole struct would also compare any
    // padding.
    return std::memcmp(a.ord, b.ord, sizeof a.ord) == 0 && a.ECM == b.ECM && a.BULLETS == b.BULLETS &&
           a.CHAFF == b.CHAFF && a.FLARES == b.FLARES && a.FUEL == b.FUEL && a.NUM_AIRCRAFT == b.NUM_AIRCRAFT;
}

TEST(ResupplyRulesTest, FullResupplySetsTheStandardLoadAbsolutely) {
    supplies s = worn_stock();
    default_supply(s);
    EXPECT_EQ(s.NUM_AIRCRAFT, 18);
    EXPECT_EQ(s.FUEL, 450000u);
    EXPECT_EQ(s.CHAFF, 5880);
    EXPECT_EQ(s.FLARES, 5880);
    EXPECT_EQ(s.BULLETS, 99400u);
    EXPECT_EQ(s.ECM, 50) << "the whole 16-bit ECM value, not just its low byte";
    for (int t = 0; t < NUM_ORDNANCE_SLOTS; ++t) {
        EXPECT_EQ(s.ord[2 * t], STANDARD_COUNTS[t]) << "slot " << t;
        EXPECT_EQ(s.ord[2 * t + 1], 0xC0 + 2 * t + 1) << "carried byte of slot " << t;
    }
    supplies again = s;
    default_supply(again);
    EXPECT_TRUE(same_record(again, s)) << "a second resupply adds nothing";
}

TEST(ResupplyRulesTest, FuelRequisitionSetsTheStandardFuelAndNothingElse) {
    supplies s = worn_stock();
    supplies expected = s;
    expected.FUEL = 450000;
    default_fuel(s);
    EXPECT_TRUE(same_record(s, expected));

    // The first call lowered 500000; this one must raise 1000, so the rule neither tops up nor
    // caps.
    s.FUEL = 1000;
    default_fuel(s);
    EXPECT_EQ(s.FUEL, 450000u);
}

// The inventory block after FULL RESUPPLY and write, ECM and slots 12-15
// included, with every other byte of the campaign file as it was.
TEST(ResupplyRulesTest, ResuppliedStockReachesTheCampaignFileUnseenFieldsIncluded) {
    std::FILE* fp = std::tmpfile();
    ASSERT_NE(fp, nullptr);
    const long size = CAMPAIGN_MINIMUM_SIZE + 40;
    std::vector<unsigned char> original(static_cast<size_t>(size));
    for (long i = 0; i < size; ++i) original[static_cast<size_t>(i)] = static_cast<unsigned char>(i * 7 + 1);
    ASSERT_EQ(std::fwrite(original.data(), 1, original.size(), fp), original.size());

    supplies s{};
    // The stream stands at its end after the fwrite, so read has to find the inventory block by
    // itself.
    ASSERT_TRUE(s.read(fp));
    default_supply(s);
    ASSERT_TRUE(s.write(fp));

    std::vector<unsigned char> saved(original.size());
    std::rewind(fp);
    ASSERT_EQ(std::fread(saved.data(), 1, saved.size(), fp), saved.size());
    std::fclose(fp);

    std::vector<unsigned char> expected = original;
    // Stores a value low byte first: 450000 is 0x0006DDD0, so offset 11710 gets D0 DD 06 00.
    auto put = [&](long offset, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) expected[static_cast<size_t>(offset + i)] = (value >> (8 * i)) & 0xFF;
    };
    put(11668, 99400, 4);
    // The carried byte behind each count keeps what was read from the file.
    for (int t = 0; t < NUM_ORDNANCE_SLOTS; ++t) put(11672 + 2 * t, STANDARD_COUNTS[t], 1);
    put(11704, 5880, 2);
    put(11706, 5880, 2);
    put(11708, 50, 2);
    put(11710, 450000, 4);
    // Bytes 11714 and 11715 lie between the fuel and this one and must keep their old values.
    put(11716, 18, 1);
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(saved[i], expected[i]) << "byte " << i;
}

class SupplyMenuTest : public ScreenTest, protected SquadronInMemory {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        supply = worn_stock();
    }
};

TEST_F(SupplyMenuTest, FullResupplyItemRestocksSilently) {
    keyboard = ScriptedKeyboard({KEY_ENTER_CODE, KEY_ESC_CODE});
    run_with_keys([this] { supply_menu(squadron); });
    EXPECT_EQ(supply.NUM_AIRCRAFT, 18);
    EXPECT_EQ(supply.ord[2 * 15], 100);
    EXPECT_EQ(supply.FUEL, 450000u);
    EXPECT_EQ(keyboard.keys_left(), 0u) << "no question, no message waiting for a key";
}

TEST_F(SupplyMenuTest, FuelRequisitionItemSetsTheFuelOnly) {
    supplies expected = supply;
    expected.FUEL = 450000;
    // Two Tabs lead from the item selected at opening to the fuel requisition.
    keyboard = ScriptedKeyboard({KEY_TAB_CODE, KEY_TAB_CODE, KEY_ENTER_CODE, KEY_ESC_CODE});
    run_with_keys([this] { supply_menu(squadron); });
    EXPECT_TRUE(same_record(supply, expected));
    EXPECT_EQ(keyboard.keys_left(), 0u);
}

}  // namespace
