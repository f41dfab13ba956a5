// Whether edits are unsaved, as a presenter asks it (the browser page, before
// the tab is closed): what a save would change, with the check the shell installs.
#include <gtest/gtest.h>

#include "files/squadron_files.h"
#include "files/squadron_state.h"
#include "platform/unsaved_edits.h"
#include "support/squadron_directory_test.h"
#include "support/squadron_fixture.h"

namespace {

class UnsavedEdits : public SquadronDirectoryTest {
protected:
    void SetUp() override {
        SquadronDirectoryTest::SetUp();
        set_unsaved_edits_check(squad_save_would_change);
        Bytes roster = squadron_file_image(11, 1);
        put_plausible_pilots(roster, 9, 11);  // fatigue values a setter takes back as they are
        write_file("squad1.sqm", roster);
        write_campaign_file(1, 12);
        squadnumber = 1;
        run_with_keys([] { squad_load(); });
    }
    void TearDown() override {
        set_unsaved_edits_check(nullptr);
        SquadronDirectoryTest::TearDown();
    }
    void save() {
        keyboard.keys({'a', 'b'});
        run_with_keys([] { squad_save(); });
    }
};

TEST_F(UnsavedEdits, NoneAfterTheLoadAndNoneWithoutACheck) {
    EXPECT_FALSE(has_unsaved_edits());
    pilot[2].set_fatigue(static_cast<uint8_t>(pilot[2].get_fatigue() == 20 ? 21 : 20));
    set_unsaved_edits_check(nullptr);
    EXPECT_FALSE(has_unsaved_edits());
}

TEST_F(UnsavedEdits, AnEditOfTheRosterOrTheInventoryIsUnsavedUntilTheSave) {
    pilot[2].set_fatigue(static_cast<uint8_t>(pilot[2].get_fatigue() == 20 ? 21 : 20));
    EXPECT_TRUE(has_unsaved_edits());
    save();
    EXPECT_FALSE(has_unsaved_edits());
    supply.set_fuel(supply.get_fuel() == 7000 ? 7001 : 7000);
    EXPECT_TRUE(has_unsaved_edits());
    save();
    EXPECT_FALSE(has_unsaved_edits());
}

TEST_F(UnsavedEdits, AnEditUndoneByHandIsNoUnsavedEdit) {
    int fatigue = pilot[2].get_fatigue();
    pilot[2].set_fatigue(static_cast<uint8_t>(fatigue == 20 ? 21 : 20));
    ASSERT_TRUE(has_unsaved_edits());
    pilot[2].set_fatigue(static_cast<uint8_t>(fatigue));
    EXPECT_FALSE(has_unsaved_edits());
}

TEST_F(UnsavedEdits, NothingIsUnsavedWhenNoSquadronLoaded) {
    reset_loaded_squadron();
    pilot[0].set_fatigue(33);
    EXPECT_FALSE(has_unsaved_edits());
}

}  // namespace
