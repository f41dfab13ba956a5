// Saves beside another program that writes the same files (the simulator
// flying a mission, a second copy of this program): a file the user did not
// change is never written, another program's change in the program's regions
// is overwritten only after a yes, and a save that does not store every edit
// keeps the user in the main menu with the edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/squadron_files.h"
#include "platform/file_system.h"
#include "shell/load_and_save.h"
#include "shell/main_menu.h"
#include "support/squadron_directory_test.h"
#include "support/squadron_fixture.h"

namespace {

const std::string QUESTION = "squad0.sqm WAS CHANGED BY ANOTHER PROGRAM. OVERWRITE ITS CHANGES (Y/N)?";
const size_t THEIR_KILLS = SQUADRON_ROSTER_OFFSET + PILOT_ENTRY_SIZE * 3 + ENTRY_AIRCRAFT_KILLS;
constexpr size_t UNINTERPRETED_BYTE = 1;

enum class Theirs { NONE, IN_THE_REGIONS, OUTSIDE_THEM, AS_OURS };
constexpr size_t OUR_FATIGUE = SQUADRON_ROSTER_OFFSET + PILOT_ENTRY_SIZE * 2 + ENTRY_FATIGUE;

class OutsideChanges : public SquadronDirectoryTest {
protected:
    void SetUp() override {
        SquadronDirectoryTest::SetUp();
        squad = squadron_file_image(711, 0);
        put_plausible_pilots(squad, 30, 711);
        squad[THEIR_KILLS] = 3;
        write_file("squad0.sqm", squad);
        camp = write_campaign_file(0, 712);
        squadron.squadnumber = 0;
        run_with_keys([this] { squad_load(squadron); });
    }

    // What another program writes into the squadron file meanwhile.
    Bytes change_from_outside(Theirs theirs, uint8_t our_fatigue) {
        Bytes changed = squad;
        if (theirs == Theirs::IN_THE_REGIONS) changed[THEIR_KILLS] = 8;
        if (theirs == Theirs::AS_OURS) changed[OUR_FATIGUE] = our_fatigue;
        if (theirs == Theirs::OUTSIDE_THEM) changed[UNINTERPRETED_BYTE] ^= 0x5A;
        if (theirs != Theirs::NONE) write_file("squad0.sqm", changed);
        return changed;
    }

    Bytes squad, camp;
};

struct OutsideCase {
    const char* what;
    bool ours;
    Theirs theirs;
    bool asked;
    char answer;
    bool written;  // with the user's roster over the file on disk
};

}  // namespace

TEST_F(OutsideChanges, EachFileIsWrittenOnlyWhenTheUserChangedItAndAnotherProgramsChangeOnlyAfterAYes) {
    const OutsideCase cases[] = {
        {"changed by no one", false, Theirs::NONE, false, 0, false},
        {"changed by us", true, Theirs::NONE, false, 0, true},
        {"changed by them", false, Theirs::IN_THE_REGIONS, false, 0, false},
        {"changed by them outside the regions only, and by us", true, Theirs::OUTSIDE_THEM, false, 0, true},
        {"changed by both the same way", true, Theirs::AS_OURS, false, 0, false},
        {"changed by both, answered yes", true, Theirs::IN_THE_REGIONS, true, 'Y', true},
        {"changed by both, answered no", true, Theirs::IN_THE_REGIONS, true, 'n', false},
    };
    for (const OutsideCase& c : cases) {
        SCOPED_TRACE(c.what);
        start_afresh();
        SetUp();
        uint8_t our_fatigue = static_cast<uint8_t>((squadron.pilot[2].get_fatigue() + 7) % 100);
        if (c.ours) squadron.pilot[2].set_fatigue(our_fatigue);
        // The inventory is always the user's alone: its save never depends on the question.
        squadron.supply.set_fuel(squadron.supply.get_fuel() + 1);
        Bytes theirs = change_from_outside(c.theirs, our_fatigue);
        if (c.asked) keyboard.keys({'x', c.answer});
        bool complete = false;
        run_with_keys([&] { complete = squad_save(squadron); });
        EXPECT_EQ(0u, keyboard.keys_left());
        EXPECT_EQ(c.asked ? QUESTION : "", trimmed_row(20).substr(c.asked ? 9 : 0));
        EXPECT_EQ("", trimmed_row(1)) << "no error";
        Bytes saved = read_file("squad0.sqm");
        EXPECT_EQ(c.written, saved != theirs) << "written";
        if (c.written) {
            EXPECT_EQ(our_fatigue, saved[OUR_FATIGUE]);
            EXPECT_EQ(3, saved[THEIR_KILLS]) << "the user's roster, as the yes said";
            EXPECT_EQ(theirs[UNINTERPRETED_BYTE], saved[UNINTERPRETED_BYTE]) << "their bytes outside the regions stay";
        }
        EXPECT_EQ(complete, c.answer != 'n');
        EXPECT_EQ(our_fatigue == squadron.pilot[2].get_fatigue(), c.ours) << "the edit stays in memory";
        Bytes saved_camp = read_file("squad0.cmm");
        EXPECT_NE(camp, saved_camp) << "the campaign file is saved whatever the answer";
        // After a no, the next save asks again; after a write, the saved bytes are the baselines.
        keyboard = ScriptedKeyboard();
        if (c.answer == 'n') keyboard.keys({'N'});
        run_with_keys([&] { squad_save(squadron); });
        EXPECT_EQ(0u, keyboard.keys_left());
        EXPECT_EQ(saved, read_file("squad0.sqm"));
        EXPECT_EQ(saved_camp, read_file("squad0.cmm"));
    }
}

TEST_F(OutsideChanges, AFileNameOnDiskInCapitalsIsNamedSoInTheQuestion) {
    start_afresh();
    write_file("SQUAD0.SQM", squad);
    write_file("SQUAD0.CMM", camp);
    run_with_keys([this] { squad_load(squadron); });
    squadron.pilot[0].set_name("OURS");
    Bytes theirs = squad;
    theirs[THEIR_KILLS] = 9;
    write_file("SQUAD0.SQM", theirs);
    keyboard.keys({'n'});
    run_with_keys([this] { squad_save(squadron); });
    EXPECT_EQ("SQUAD0.SQM WAS CHANGED BY ANOTHER PROGRAM. OVERWRITE ITS CHANGES (Y/N)?", trimmed_row(20).substr(9));
    EXPECT_EQ(theirs, read_file("SQUAD0.SQM"));
}

namespace {

// A disk that is full until the user has read the error messages: every step
// of storing a file fails while `disk_full` holds; the keyboard empties the
// disk when key `freed_at` is read.
bool disk_full = false;
bool fail_while_full(FileStep, const std::string&) { return !disk_full; }

class FreeingKeyboard : public ScriptedKeyboard {
public:
    FreeingKeyboard(std::vector<int> keys, size_t freed_at) : ScriptedKeyboard(std::move(keys)), freed_at_(freed_at) {}
    int next_key_code() override {
        if (keys_read() == freed_at_) disk_full = false;
        return ScriptedKeyboard::next_key_code();
    }

private:
    size_t freed_at_;
};

enum { ENTER = 13, TAB = 9, ESC = 27 };

class LeavingASquadron : public SquadronDirectoryTest {
protected:
    void SetUp() override {
        SquadronDirectoryTest::SetUp();
        squad = squadron_file_image(721, 0);
        put_plausible_pilots(squad, 30, 721);
        write_file("squad0.sqm", squad);
        camp = write_campaign_file(0, 722);
        // The other five slots not in use.
        for (int k = 1; k < 6; ++k) write_file("squad" + std::to_string(k) + ".sqm", {});
        write_name_file({"RED WOLVES"});
    }
    void TearDown() override {
        set_file_step_check(nullptr);
        SquadronDirectoryTest::TearDown();
    }
    // Runs the whole program on `keys`; true when it ended by itself.
    bool run_program(FreeingKeyboard& keys) {
        ScopedKeySource installed(keys);
        try {
            main_menu(squadron);
        } catch (const KeyScriptExhausted&) {
            return false;
        }
        return true;
    }
    Bytes squad, camp;
};

// The chooser, then Auto Unfatigue in the roster menu: the roster is edited.
const std::vector<int> LOAD_AND_UNFATIGUE = {ENTER, ENTER, TAB, ENTER, ESC};
// From the main menu: QUIT, or CHANGE SQUADRONS.
const std::vector<int> QUIT_KEYS = {ESC};
const std::vector<int> CHANGE_KEYS = {TAB, TAB, ENTER};

std::vector<int> joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> keys;
    for (const std::vector<int>& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

}  // namespace

TEST_F(LeavingASquadron, AFailedSaveAtQuitOrChangeSquadronsReturnsToTheMainMenuWithTheEdits) {
    for (const std::vector<int>* leave : {&QUIT_KEYS, &CHANGE_KEYS}) {
        SCOPED_TRACE(leave == &QUIT_KEYS ? "QUIT" : "CHANGE SQUADRONS");
        start_afresh();
        SetUp();
        disk_full = true;
        set_file_step_check(fail_while_full);
        // Y, the two error messages' keys; then (the disk freed) SAVE CHANGES, QUIT and N.
        std::vector<int> keys = joined({LOAD_AND_UNFATIGUE, *leave, {'Y', 'k', 'k'}, {TAB, TAB, TAB, ENTER}, {ESC, 'N'}});
        size_t after_errors = LOAD_AND_UNFATIGUE.size() + leave->size() + 3;
        FreeingKeyboard keyboard(keys, after_errors);
        ASSERT_TRUE(run_program(keyboard)) << "the program did not end where it should";
        EXPECT_EQ(0u, keyboard.keys_left());
        Bytes saved = read_file("squad0.sqm");
        ASSERT_NE(squad, saved) << "the edit was lost";
        for (int k = 0; k < NUM_PILOT_SLOTS; ++k)
            EXPECT_EQ(100, saved[SQUADRON_ROSTER_OFFSET + PILOT_ENTRY_SIZE * k + ENTRY_FATIGUE]) << k;
    }
}

TEST_F(LeavingASquadron, ANoToOverwritingAnotherProgramsChangeAtQuitReturnsToTheMainMenu) {
    // The simulator writes the roster while the program is open; QUIT, Y, N:
    // the main menu again; then QUIT and N leave with the file as it left it.
    std::vector<int> keys = joined({LOAD_AND_UNFATIGUE, QUIT_KEYS, {'Y', 'N'}, QUIT_KEYS, {'N'}});
    Bytes theirs = squad;
    theirs[SQUADRON_ROSTER_OFFSET + ENTRY_MISSIONS] ^= 1;
    class Simulator : public FreeingKeyboard {
    public:
        Simulator(std::vector<int> keys, const Bytes& theirs) : FreeingKeyboard(std::move(keys), 0), theirs_(theirs) {}
        int next_key_code() override {
            if (keys_read() == LOAD_AND_UNFATIGUE.size()) write_file("squad0.sqm", theirs_);
            return FreeingKeyboard::next_key_code();
        }

    private:
        Bytes theirs_;
    } keyboard(keys, theirs);
    ASSERT_TRUE(run_program(keyboard));
    EXPECT_EQ(0u, keyboard.keys_left());
    EXPECT_EQ(theirs, read_file("squad0.sqm"));
    EXPECT_EQ(camp, read_file("squad0.cmm")) << "the inventory was not changed";
}
