// Whether edits are unsaved, as a presenter asks it (the browser page, before
// its tab is closed): what a save would change, through the check the main
// menu installs.
#include <gtest/gtest.h>

#include "files/squadron_files.h"
#include "platform/unsaved_edits.h"
#include "shell/load_and_save.h"
#include "support/squadron_directory_test.h"
#include "support/squadron_fixture.h"

namespace {

// Each test starts with squadron 1 loaded from files just written, so memory and disk agree until
// the test edits something. The edits go to the global pilot and supply data.
class UnsavedEdits : public SquadronDirectoryTest {
protected:
    void SetUp() override {
        SquadronDirectoryTest::SetUp();
        // The check captures this fixture but is kept outside it, so TearDown has to remove it
        // before the fixture is destroyed.
        set_unsaved_edits_check([this] { return save_would_change(squadron); });
        Bytes roster = squadron_file_image(11, 1);
        put_plausible_pilots(roster, 9, 11);  // fatigue values a setter takes back as they are
        write_file("squad1.sqm", roster);
        write_campaign_file(1, 12);
        squadron.squadnumber = 1;
        run_with_keys([this] { squad_load(squadron); });
    }
    void TearDown() override {
        set_unsaved_edits_check(nullptr);
        SquadronDirectoryTest::TearDown();
    }
    void save() {
        keyboard.keys({'a', 'b'});
        run_with_keys([this] { squad_save(squadron); });
    }
    // Picks 21 when the value is already 20, so the call is a real change whatever the roster
    // image held.
    void change_fatigue(int k) {
        pilot[k].set_fatigue(static_cast<uint8_t>(pilot[k].get_fatigue() == 20 ? 21 : 20));
    }
};

TEST_F(UnsavedEdits, NoneAfterTheLoadAndNoneWithoutACheck) {
    EXPECT_FALSE(has_unsaved_edits());
    change_fatigue(2);
    // The edit is still in place here, so the false below comes from the missing check alone.
    set_unsaved_edits_check(nullptr);
    EXPECT_FALSE(has_unsaved_edits());
}

TEST_F(UnsavedEdits, AnEditOfTheRosterOrTheInventoryIsUnsavedUntilTheSave) {
    change_fatigue(2);
    EXPECT_TRUE(has_unsaved_edits());
    save();
    EXPECT_FALSE(has_unsaved_edits());
    // The same trick as for fatigue: the new fuel value must differ from the loaded one, or there
    // would be nothing to save.
    supply.set_fuel(supply.get_fuel() == 7000 ? 7001 : 7000);
    EXPECT_TRUE(has_unsaved_edits());
    save();
    EXPECT_FALSE(has_unsaved_edits());
}

TEST_F(UnsavedEdits, AnEditUndoneByHandIsNoUnsavedEdit) {
    int fatigue = pilot[2].get_fatigue();
    change_fatigue(2);
    ASSERT_TRUE(has_unsaved_edits());
    // Putting the old value back is enough, because the check compares contents and does not
    // remember that an edit took place.
    pilot[2].set_fatigue(static_cast<uint8_t>(fatigue));
    EXPECT_FALSE(has_unsaved_edits());
}

TEST_F(UnsavedEdits, NothingIsUnsavedWhenNoSquadronLoaded) {
    // With the squadron reset there is nothing a save could write to, so the changed pilot does
    // not count.
    squadron = Squadron{};
    pilot[0].set_fatigue(33);
    EXPECT_FALSE(has_unsaved_edits());
}

}  // namespace
