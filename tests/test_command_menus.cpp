#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/squadron_in_memory.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "roster/roster_sort.h"
#include "shell/command_menus.h"
#include "support/screen_test.h"
#include "ui/titles.h"

namespace {

const std::vector<std::string> ROSTER_ITEMS = {
    "Detailed Roster Edit       ", "Auto Unfatigue             ", "Auto Perfect               ",
    "Auto Restore to Active Duty", "Randomize All Pictures     ", "Sort Squadron Roster       ",
    "Print Duty Roster          ", "Exit                       ",
};
const std::vector<std::string> SORT_ITEMS = {
    "Sort by Alphabetical Order  ", "Sort by Fatigue             ", "Sort by # of Combat Missions",
    "Sort by Composite Kills     ", "Sort by Composite Skills    ", "Exit                        ",
};
const std::vector<std::string> SUPPLY_ITEMS = {
    "FULL RESUPPLY    ", "EDIT INVENTORY   ", "FUEL REQUISITION ", "PRINT INVENTORY  ", "EXIT             ",
};

constexpr int DOWN = 80;
constexpr int UP = 72;

}  // namespace

class CommandMenuTest : public ScreenTest, protected SquadronInMemory {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        capture_printer_output(&printed);
        use_fixed_clock({1, 2, 1994}, 1000);
    }
    void TearDown() override {
        capture_printer_output(nullptr);
        use_system_clock();
    }
    std::string printed;

    // Serving pilots whose name, fatigue, missions, kills and skills each put
    // them in a different order; slots 20-29 are outside the serving count.
    void fill_roster_with_mixed_values() {
        std::memset(pilot, 0, sizeof pilot);
        for (int k = 0; k < NUM_PILOT_SLOTS; ++k) {
            pilot[k].interpret();
            std::string name = std::string(1, static_cast<char>('A' + (k * 7) % 26)) + std::to_string(k);
            pilot[k].set_name(name.c_str());
            pilot[k].set_rank(static_cast<RANK_TYPE>(k % 2));
            pilot[k].set_fatigue(static_cast<uint8_t>((k * 11) % 30));
            pilot[k].set_num_missions((k * 13) % 31);
            pilot[k].set_aircraft_killed(0, static_cast<uint8_t>((k * 19) % 23));
            pilot[k].set_dogfighting_skill(static_cast<uint8_t>((k * 17) % 29));
            pilot[k].compile();
        }
        num_pilots = 20;
    }

    std::vector<std::string> roster_entries() {
        std::vector<std::string> entries;
        for (const PILOT& p : pilot) entries.emplace_back(p.file_entry, PILOT_ENTRY_SIZE);
        return entries;
    }
};

TEST_F(CommandMenuTest, EachMenuShowsItsHeadingAndItemsAndEscReturns) {
    struct Case {
        const char* name;
        void (*menu)(Squadron&);
        const char* heading;
        int heading_column;
        const std::vector<std::string>* items;
        size_t width;
    } cases[] = {
        {"roster", squad_edit_menu, "FLIGHT DUTY ROSTER CONTROL", 27, &ROSTER_ITEMS, 27},
        {"supply", supply_menu, "SUPPLY REQUISITION & INVENTORY CONTROL", 21, &SUPPLY_ITEMS, 17},
        {"sort", squad_sort_menu, "FLIGHT DUTY ROSTER SORT", 6, &SORT_ITEMS, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_console();
        ScriptedKeyboard keys({KEY_ESC_CODE});
        ScopedKeySource installed(keys);
        try {
            c.menu(squadron);
        } catch (const KeyScriptExhausted&) {
            ADD_FAILURE() << "Esc did not leave the menu";
        }
        EXPECT_EQ(keys.keys_left(), 0u);
        EXPECT_EQ(trimmed_row(1), std::string(39 - std::strlen(TITLE2) / 2, ' ') + TITLE2);
        EXPECT_EQ(trimmed_row(3), std::string(static_cast<size_t>(c.heading_column - 1), ' ') + c.heading);
        int n = static_cast<int>(c.items->size());
        EXPECT_EQ(trimmed_row(14 - n), "");
        for (int i = 0; i < n; ++i) {
            const std::string& item = (*c.items)[static_cast<size_t>(i)];
            ASSERT_EQ(item.size(), c.width);
            int row = 15 - n + i;
            EXPECT_EQ(screen_text(20, row, static_cast<int>(c.width) + 1), item + " ") << "item " << i;
            // Esc chooses without a redraw: the bar is still on the first item, as wide as every item.
            if (i == 0)
                EXPECT_TRUE(span_has_colours(20, row, static_cast<int>(c.width), 4, 7));
            else
                EXPECT_TRUE(span_has_colours(20, row, static_cast<int>(c.width), 14, 4));
            EXPECT_EQ(cell_colours(20 + static_cast<int>(c.width), row), "15/4");
        }
    }
}

TEST_F(CommandMenuTest, SortMenuPutsItsNoteInColumnOneOfRowSix) {
    keyboard.keys({KEY_ESC_CODE});
    run_with_keys([this] { squad_sort_menu(squadron); });
    EXPECT_EQ(trimmed_row(3), "     FLIGHT DUTY ROSTER SORT");
    EXPECT_EQ(trimmed_row(6), "NOTE: ALL LISTINGS SORTED BY RANK AS WELL");
    EXPECT_TRUE(span_has_colours(1, 6, 41, 14, 4));
    EXPECT_EQ(trimmed_row(8), "");
    EXPECT_EQ(screen_text(20, 9, 28), SORT_ITEMS[0]);
}

TEST_F(CommandMenuTest, RosterAndSupplyMenusAlsoLeaveOnTheirExitItem) {
    struct Case {
        const char* name;
        void (*menu)(Squadron&);
    } cases[] = {{"roster", squad_edit_menu}, {"supply", supply_menu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_console();
        ScriptedKeyboard keys;
        keys.extended(UP).keys({KEY_ENTER_CODE});
        ScopedKeySource installed(keys);
        try {
            c.menu(squadron);
        } catch (const KeyScriptExhausted&) {
            ADD_FAILURE() << "Exit did not leave the menu";
        }
        EXPECT_EQ(keys.keys_left(), 0u);
    }
}

TEST_F(CommandMenuTest, RosterMenuComesBackFreshAfterEachOperation) {
    // Auto Perfect (item 2), then Esc on the fresh menu.
    keyboard.extended(DOWN).extended(DOWN).keys({KEY_ENTER_CODE}).keys({KEY_ESC_CODE});
    run_with_keys([this] { squad_edit_menu(squadron); });
    EXPECT_EQ(keyboard.keys_left(), 0u);
    // The whole screen was drawn again between the choosing Enter (key 4) and Esc (key 5).
    std::vector<int> redrawn = keyboard.rows_drawn_between(4, 5);
    EXPECT_EQ(redrawn.size(), 25u);
    // The bar stands on the first item again.
    EXPECT_TRUE(span_has_colours(20, 7, 27, 4, 7));
    EXPECT_TRUE(span_has_colours(20, 9, 27, 14, 4));
}

TEST_F(CommandMenuTest, RestoreToActiveDutyCountsAllThirtySlotsAsServing) {
    num_pilots = 5;
    keyboard.extended(DOWN).extended(DOWN).extended(DOWN).keys({KEY_ENTER_CODE}).keys({KEY_ESC_CODE});
    run_with_keys([this] { squad_edit_menu(squadron); });
    EXPECT_EQ(num_pilots, 30);
}

TEST_F(CommandMenuTest, OtherRosterOperationsLeaveTheServingCountAlone) {
    // Auto Unfatigue, Auto Perfect, Randomize All Pictures, each followed by a fresh menu.
    for (int item : {1, 2, 4}) {
        SCOPED_TRACE(item);
        reset_console();
        num_pilots = 5;
        ScriptedKeyboard keys;
        for (int k = 0; k < item; ++k) keys.extended(DOWN);
        keys.keys({KEY_ENTER_CODE}).keys({KEY_ESC_CODE});
        ScopedKeySource installed(keys);
        try {
            squad_edit_menu(squadron);
        } catch (const KeyScriptExhausted&) {
            ADD_FAILURE() << "the roster menu did not come back";
        }
        EXPECT_EQ(num_pilots, 5);
    }
}

TEST_F(CommandMenuTest, SortMenuReturnsAfterOneChoice) {
    // Roster menu: Sort Squadron Roster (item 5); sort menu: Enter on the first sort;
    // roster menu again: Esc. A sort menu that asked again would run out of keys.
    fill_roster_with_mixed_values();
    for (int k = 0; k < 5; ++k) keyboard.extended(DOWN);
    keyboard.keys({KEY_ENTER_CODE}).keys({KEY_ENTER_CODE}).keys({KEY_ESC_CODE});
    run_with_keys([this] { squad_edit_menu(squadron); });
    EXPECT_EQ(keyboard.keys_left(), 0u);
    EXPECT_EQ(trimmed_row(3), std::string(26, ' ') + "FLIGHT DUTY ROSTER CONTROL");
}

TEST_F(CommandMenuTest, EachSortItemSortsTheServingPilotsByItsOwnKey) {
    fill_roster_with_mixed_values();
    std::vector<std::vector<std::string>> orders;
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE(item);
        fill_roster_with_mixed_values();
        std::vector<std::string> unsorted = roster_entries();
        sort_pilot_roster(pilot, 20, item);
        std::vector<std::string> expected = roster_entries();
        fill_roster_with_mixed_values();

        reset_console();
        ScriptedKeyboard script;
        for (int k = 0; k < item; ++k) script.extended(DOWN);
        script.keys({KEY_ENTER_CODE});
        ScopedKeySource installed(script);
        try {
            squad_sort_menu(squadron);
        } catch (const KeyScriptExhausted&) {
            ADD_FAILURE() << "the sort menu did not return";
        }
        std::vector<std::string> sorted = roster_entries();
        EXPECT_EQ(sorted, expected);
        EXPECT_NE(sorted, unsorted);
        // The pilots beyond the serving count keep their slots.
        EXPECT_EQ(std::vector<std::string>(sorted.begin() + 20, sorted.end()),
                  std::vector<std::string>(unsorted.begin() + 20, unsorted.end()));
        EXPECT_EQ(num_pilots, 20);
        orders.push_back(sorted);
    }
    // The five keys give five different orders, so each item is told apart.
    for (size_t a = 0; a < orders.size(); ++a)
        for (size_t b = a + 1; b < orders.size(); ++b) EXPECT_NE(orders[a], orders[b]) << a << " " << b;
}

TEST_F(CommandMenuTest, EscInTheSortMenuLeavesTheRosterOrderUnchanged) {
    fill_roster_with_mixed_values();
    std::vector<std::string> before = roster_entries();
    for (std::vector<int> keys : {std::vector<int>{27}, std::vector<int>{8, 13}, std::vector<int>{0, UP, 13}}) {
        SCOPED_TRACE(keys.size());
        reset_console();
        ScriptedKeyboard script(keys);
        ScopedKeySource installed(script);
        try {
            squad_sort_menu(squadron);
        } catch (const KeyScriptExhausted&) {
            ADD_FAILURE() << "the sort menu did not return";
        }
        EXPECT_EQ(roster_entries(), before);
        EXPECT_EQ(num_pilots, 20);
    }
}

TEST_F(CommandMenuTest, SupplyMenuComesBackAfterEachOperationUntilExit) {
    // FULL RESUPPLY, FUEL REQUISITION, PRINT INVENTORY, then EXIT: each
    // choice starts again from the first item.
    keyboard.keys({KEY_ENTER_CODE});
    keyboard.extended(DOWN).extended(DOWN).keys({KEY_ENTER_CODE});
    keyboard.extended(DOWN).extended(DOWN).extended(DOWN).keys({KEY_ENTER_CODE});
    keyboard.extended(UP).keys({KEY_ENTER_CODE});
    run_with_keys([this] { supply_menu(squadron); });
    EXPECT_EQ(keyboard.keys_left(), 0u);
    EXPECT_EQ(trimmed_row(3), std::string(20, ' ') + "SUPPLY REQUISITION & INVENTORY CONTROL");
}

TEST_F(CommandMenuTest, ClicksChooseInTheRosterSupplyAndSortMenus) {
    // Supply menu, items on rows 10-14: FULL RESUPPLY is highlighted at first,
    // so one click chooses it; then EXIT takes two clicks on the fresh menu.
    keyboard.click(20, 10).click(36, 14).click(36, 14);
    run_with_keys([this] { supply_menu(squadron); });
    EXPECT_EQ(keyboard.keys_left(), 0u);
    EXPECT_EQ(supply.get_planes(), 18) << "FULL RESUPPLY ran";

    // Roster menu, rows 7-14: two clicks on Auto Perfect (row 9), then the wheel
    // up from the first item to Exit, and Enter.
    keyboard = ScriptedKeyboard();
    keyboard.click(20, 9).click(46, 9).mouse(MouseAction::WHEEL_UP, 1, 1).keys({KEY_ENTER_CODE});
    run_with_keys([this] { squad_edit_menu(squadron); });
    EXPECT_EQ(keyboard.keys_left(), 0u);
    EXPECT_EQ(pilot[0].get_flying_skill(), 100) << "Auto Perfect ran";

    // Sort menu, rows 9-14: a click beside the items does nothing; two clicks
    // on Sort by Fatigue (row 10) sort.
    fill_roster_with_mixed_values();
    std::vector<std::string> unsorted = roster_entries();
    keyboard = ScriptedKeyboard();
    keyboard.click(19, 10).click(48, 10).click(20, 10).click(20, 10);
    run_with_keys([this] { squad_sort_menu(squadron); });
    EXPECT_EQ(keyboard.keys_left(), 0u);
    EXPECT_NE(roster_entries(), unsorted);
    for (int k = 1; k < num_pilots; ++k) {
        if (pilot[k].get_rank() == pilot[k - 1].get_rank()) {
            EXPECT_GE(pilot[k - 1].get_fatigue(), pilot[k].get_fatigue()) << "slot " << k;
        }
    }
}
