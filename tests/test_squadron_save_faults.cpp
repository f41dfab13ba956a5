// A save interrupted at every step of storing its files, by a kill or by a
// failing step, through the file layer's step check: each file is afterwards
// wholly as it was or wholly as the save makes it, with its permissions, and
// the backups made before the first write of a run hold the files as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "files/squadron_files.h"
#include "shell/load_and_save.h"
#include "platform/file_system.h"
#include "support/screen_test.h"
#include "support/squadron_directory_test.h"
#include "support/squadron_fixture.h"

namespace {

constexpr int KILLED_AT_THE_STEP = 40;
constexpr int SAVE_FINISHED = 41;
constexpr mode_t SQUADRON_FILE_MODE = 0640;
constexpr mode_t CAMPAIGN_FILE_MODE = 0604;

// The step check of the child: the steps so far are counted, and step
// `fault_at` ends the process (a kill) or fails.
int steps_seen = 0;
int fault_at = -1;
bool kill_at_fault = true;
std::vector<FileStep> steps_taken;

bool count_step(FileStep step, const std::string&) {
    steps_taken.push_back(step);
    if (steps_seen++ != fault_at) return true;
    if (kill_at_fault) _exit(KILLED_AT_THE_STEP);
    return false;
}

mode_t mode_of(const std::string& name) {
    struct stat status;
    return stat(name.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

bool is_symlink(const std::string& name) {
    struct stat status;
    return lstat(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

class SquadronSaveFaults : public SquadronDirectoryTest {
protected:
    void TearDown() override {
        set_file_step_check(nullptr);
        SquadronDirectoryTest::TearDown();
    }

    // Squadron 0 on disk (with permissions that are not the default),
    // loaded and changed in memory.
    void load_and_edit(const std::string& squadron_name = "squad0.sqm", const std::string& campaign_name = "squad0.cmm") {
        Bytes squad = squadron_file_image(501, 0);
        put_plausible_pilots(squad, 27, 501);
        write_file(squadron_name, squad);
        write_file(campaign_name, campaign_file_image(502));
        ASSERT_EQ(0, chmod(squadron_name.c_str(), SQUADRON_FILE_MODE));
        ASSERT_EQ(0, chmod(campaign_name.c_str(), CAMPAIGN_FILE_MODE));
        old_squad = read_file(squadron_name);
        old_camp = read_file(campaign_name);
        squadron.squadnumber = 0;
        keyboard.keys({'a', 'b'});
        run_with_keys([this] { squad_load(squadron); });
        for (int k = 0; k < 30; ++k) pilot[k].set_status(ACTIVE);
        num_pilots = 30;
        pilot[3].set_name("CHANGED");
        supply.set_fuel(supply.get_fuel() + 1);
        supply.set_planes(static_cast<uint8_t>(supply.get_planes() % 18 + 1));
    }

    // Runs the save in a child with the step check installed; returns the
    // child's exit status.
    int save_in_child(int fault, bool kill) {
        std::fflush(nullptr);
        pid_t child = fork();
        if (child == 0) {
            steps_seen = 0;
            fault_at = fault;
            kill_at_fault = kill;
            set_file_step_check(count_step);
            ScriptedKeyboard keys({'x', 'y'});
            ScopedKeySource installed(keys);
            squad_save(squadron);
            _exit(SAVE_FINISHED);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Bytes old_squad, old_camp;
};

}  // namespace

TEST_F(SquadronSaveFaults, AKillOrAFailureAtAnyStepLeavesEachFileWhollyOldOrWhollyNew) {
    // The save without faults, to learn its steps and the new files.
    load_and_edit();
    steps_taken.clear();
    steps_seen = 0;
    fault_at = -1;
    set_file_step_check(count_step);
    keyboard.keys({'x'});
    run_with_keys([this] { squad_save(squadron); });
    set_file_step_check(nullptr);
    ASSERT_EQ("", trimmed_row(1)) << "the save without faults reports nothing";
    const Bytes new_squad = read_file("squad0.sqm");
    const Bytes new_camp = read_file("squad0.cmm");
    ASSERT_NE(old_squad, new_squad);
    ASSERT_NE(old_camp, new_camp);
    const int steps = static_cast<int>(steps_taken.size());
    // Two backups and two files, each through a temporary file: six steps each.
    ASSERT_EQ(24, steps);
    EXPECT_EQ((std::vector<std::string>{"squad0.cmm", "squad0.cmm.bak", "squad0.sqm", "squad0.sqm.bak"}),
              directory_names());

    for (bool kill : {true, false}) {
        for (int fault = 0; fault < steps; ++fault) {
            SCOPED_TRACE((kill ? "killed at step " : "failed at step ") + std::to_string(fault));
            start_afresh();
            load_and_edit();
            ASSERT_EQ(kill ? KILLED_AT_THE_STEP : SAVE_FINISHED, save_in_child(fault, kill));
            Bytes squad = read_file("squad0.sqm");
            Bytes camp = read_file("squad0.cmm");
            EXPECT_TRUE(squad == old_squad || squad == new_squad) << byte_differences(new_squad, squad);
            EXPECT_TRUE(camp == old_camp || camp == new_camp) << byte_differences(new_camp, camp);
            // A kill stops the save; a failed step is reported and the save goes on.
            if (kill) {
                EXPECT_FALSE(camp == new_camp && squad == old_squad) << "the squadron file is saved first";
            }
            EXPECT_EQ(SQUADRON_FILE_MODE, mode_of("squad0.sqm"));
            EXPECT_EQ(CAMPAIGN_FILE_MODE, mode_of("squad0.cmm"));
            if (file_exists("squad0.sqm.bak")) {
                EXPECT_EQ("", byte_differences(old_squad, read_file("squad0.sqm.bak")));
            }
            if (file_exists("squad0.cmm.bak")) {
                EXPECT_EQ("", byte_differences(old_camp, read_file("squad0.cmm.bak")));
            }
            if (!kill) {
                // A failed step leaves no temporary file: only the files and their backups.
                for (const std::string& name : directory_names())
                    EXPECT_TRUE(name == "squad0.sqm" || name == "squad0.cmm" || name == "squad0.sqm.bak" ||
                                name == "squad0.cmm.bak")
                        << name;
            }
        }
    }
}

TEST_F(SquadronSaveFaults, TheBackupsAfterTwoSavesHoldTheFilesAsTheyWereBeforeTheFirst) {
    load_and_edit("SQUAD0.SQM", "SQUAD0.CMM");
    keyboard.keys({'x'});
    run_with_keys([this] { squad_save(squadron); });
    Bytes first_squad = read_file("SQUAD0.SQM");
    pilot[4].set_name("AGAIN");
    supply.set_fuel(supply.get_fuel() + 1);
    run_with_keys([this] { squad_save(squadron); });
    EXPECT_EQ("", trimmed_row(1));
    EXPECT_NE(first_squad, read_file("SQUAD0.SQM"));
    EXPECT_EQ("", byte_differences(old_squad, read_file("SQUAD0.SQM.BAK")));
    EXPECT_EQ("", byte_differences(old_camp, read_file("SQUAD0.CMM.BAK")));
    EXPECT_EQ(SQUADRON_FILE_MODE, mode_of("SQUAD0.SQM.BAK"));
    EXPECT_EQ((std::vector<std::string>{"SQUAD0.CMM", "SQUAD0.CMM.BAK", "SQUAD0.SQM", "SQUAD0.SQM.BAK"}),
              directory_names());
}

TEST_F(SquadronSaveFaults, AnOldBackupIsReplacedOnlyByACompleteNewOne) {
    write_file("squad0.sqm.bak", {'o', 'l', 'd'});
    load_and_edit();
    // The backup's rename fails: the old backup stays whole, the save goes on.
    ASSERT_EQ(SAVE_FINISHED, save_in_child(4, false));
    EXPECT_EQ((Bytes{'o', 'l', 'd'}), read_file("squad0.sqm.bak"));
    EXPECT_NE(old_squad, read_file("squad0.sqm"));
    // A later run replaces it.
    start_afresh();
    write_file("squad0.sqm.bak", {'o', 'l', 'd'});
    load_and_edit();
    run_with_keys([this] { squad_save(squadron); });
    EXPECT_EQ("", byte_differences(old_squad, read_file("squad0.sqm.bak")));
}

TEST_F(SquadronSaveFaults, ASaveThatChangesNothingWritesNothingAndMakesNoBackup) {
    write_file("squad0.sqm", [] {
        Bytes squad = squadron_file_image(601, 0);
        put_plausible_pilots(squad, 30, 601);
        return squad;
    }());
    write_file("squad0.cmm", campaign_file_image(602));
    squadron.squadnumber = 0;
    run_with_keys([this] { squad_load(squadron); });
    run_with_keys([this] { squad_save(squadron); });
    EXPECT_EQ("", trimmed_row(1));
    EXPECT_EQ((std::vector<std::string>{"squad0.cmm", "squad0.sqm"}), directory_names());
}

TEST_F(SquadronSaveFaults, ASaveThatChangesOneFileBacksUpBothSoTheBackupsAreAPair) {
    // An earlier run's backups, which this run's first save must replace together.
    write_file("squad0.sqm.bak", {'o', 'l', 'd'});
    write_file("squad0.cmm.bak", {'o', 'l', 'd'});
    load_and_edit();
    run_with_keys([this] { squad_save(squadron); });
    // The first save wrote both files; now only the roster changes.
    Bytes saved_squad = read_file("squad0.sqm");
    Bytes saved_camp = read_file("squad0.cmm");
    squadron = Squadron{};
    keyboard.keys({'a', 'b'});
    run_with_keys([this] { squad_load(squadron); });
    pilot[5].set_name("ONLY THE ROSTER");
    run_with_keys([this] { squad_save(squadron); });
    EXPECT_EQ("", trimmed_row(1));
    EXPECT_NE(saved_squad, read_file("squad0.sqm"));
    EXPECT_EQ(saved_camp, read_file("squad0.cmm")) << "the campaign file already held the inventory";
    EXPECT_EQ("", byte_differences(saved_squad, read_file("squad0.sqm.bak")));
    EXPECT_EQ("", byte_differences(saved_camp, read_file("squad0.cmm.bak")));
}

TEST_F(SquadronSaveFaults, ASymlinkedSquadronFileKeepsItsLinkAndItsTargetIsSaved) {
    ASSERT_EQ(0, mkdir("real", 0755));
    ASSERT_EQ(0, symlink("real/roster.dat", "squad0.sqm"));
    load_and_edit("real/roster.dat", "squad0.cmm");
    run_with_keys([this] { squad_save(squadron); });
    EXPECT_EQ("", trimmed_row(1));
    EXPECT_TRUE(is_symlink("squad0.sqm"));
    Bytes saved = read_file("real/roster.dat");
    EXPECT_EQ("", byte_differences_outside(old_squad, saved, SQUADRON_FILE_REGIONS));
    EXPECT_NE(old_squad, saved);
    EXPECT_EQ(SQUADRON_FILE_MODE, mode_of("real/roster.dat"));
    EXPECT_EQ("", byte_differences(old_squad, read_file("squad0.sqm.bak")));
    EXPECT_FALSE(is_symlink("squad0.sqm.bak"));
}

TEST_F(SquadronSaveFaults, AFileWithTwoHardLinksIsWrittenInPlaceSoBothNamesShowTheSave) {
    load_and_edit();
    ASSERT_EQ(0, link("squad0.sqm", "second-name.sqm"));
    steps_taken.clear();
    set_file_step_check(count_step);
    fault_at = -1;
    run_with_keys([this] { squad_save(squadron); });
    EXPECT_EQ("", trimmed_row(1));
    Bytes saved = read_file("squad0.sqm");
    EXPECT_NE(old_squad, saved);
    EXPECT_EQ(saved, read_file("second-name.sqm"));
    EXPECT_EQ("", byte_differences_outside(old_squad, saved, SQUADRON_FILE_REGIONS));
    std::vector<FileStep> in_place = {FileStep::WRITE_IN_PLACE, FileStep::FLUSH_IN_PLACE};
    EXPECT_NE(std::search(steps_taken.begin(), steps_taken.end(), in_place.begin(), in_place.end()), steps_taken.end());
}

// In a directory this process may not write in (no write permission; root,
// who may write anyway, saves in a child switched to an ordinary user),
// there can be neither a backup nor a temporary file: the changed bytes are
// written in place, and nothing is created.
TEST_F(SquadronSaveFaults, InADirectoryThatMayNotBeWrittenTheFileIsSavedInPlace) {
    load_and_edit();
    ASSERT_EQ(0, chmod("squad0.sqm", 0666));
    ASSERT_EQ(0, chmod("squad0.cmm", 0666));
    ASSERT_EQ(0, chmod(directory->path().c_str(), 0555));
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        const uid_t nobody = 65534;
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(2);
        if (access(".", W_OK) == 0) _exit(3);
        ScriptedKeyboard keys({'x', 'y'});
        ScopedKeySource installed(keys);
        squad_save(squadron);
        _exit(trimmed_row(1).empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_EQ(0, chmod(directory->path().c_str(), 0755));
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(0, WEXITSTATUS(status)) << "the save reported a failure";
    Bytes squad = read_file("squad0.sqm");
    EXPECT_NE(old_squad, squad);
    EXPECT_EQ("", byte_differences_outside(old_squad, squad, SQUADRON_FILE_REGIONS));
    EXPECT_EQ("", byte_differences_outside(old_camp, read_file("squad0.cmm"), CAMPAIGN_FILE_REGIONS));
    EXPECT_NE(old_camp, read_file("squad0.cmm"));
    EXPECT_EQ((std::vector<std::string>{"squad0.cmm", "squad0.sqm"}), directory_names());
}

namespace {

// The squadron directory, made unwritable when the squadron file's rename
// comes: that rename is refused, as a directory with the sticky bit refuses
// it to a user who does not own the file (as in /tmp).
std::string directory_refusing_rename;

bool refuse_the_squadron_files_rename(FileStep step, const std::string& path) {
    steps_taken.push_back(step);
    const std::string name = "/squad0.sqm";
    bool squadron_file = path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
    if (step == FileStep::RENAME && squadron_file) chmod(directory_refusing_rename.c_str(), 0555);
    return true;
}

}  // namespace

// A refused rename leaves the changed bytes to be written in place, and the
// save succeeds. Root, whom no permission stops, saves in a child switched
// to an ordinary user who owns the directory.
TEST_F(SquadronSaveFaults, WhenTheDirectoryRefusesTheRenameTheFileIsSavedInPlace) {
    load_and_edit();
    ASSERT_EQ(0, chmod("squad0.sqm", 0666));
    ASSERT_EQ(0, chmod("squad0.cmm", 0666));
    directory_refusing_rename = directory->path();
    const uid_t nobody = 65534;
    if (geteuid() == 0) {
        ASSERT_EQ(0, chown(directory_refusing_rename.c_str(), nobody, nobody));
    }
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(2);
        steps_taken.clear();
        set_file_step_check(refuse_the_squadron_files_rename);
        ScriptedKeyboard keys({'x', 'y'});
        ScopedKeySource installed(keys);
        squad_save(squadron);
        std::vector<FileStep> refused_then_in_place = {FileStep::RENAME, FileStep::WRITE_IN_PLACE};
        bool in_place = std::search(steps_taken.begin(), steps_taken.end(), refused_then_in_place.begin(),
                                    refused_then_in_place.end()) != steps_taken.end();
        _exit(!trimmed_row(1).empty() ? 1 : in_place ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_EQ(0, chmod(directory_refusing_rename.c_str(), 0755));
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(1, WEXITSTATUS(status)) << "the save reported a failure";
    ASSERT_EQ(0, WEXITSTATUS(status)) << "the refused rename was not followed by a write in place";
    Bytes squad = read_file("squad0.sqm");
    EXPECT_NE(old_squad, squad);
    EXPECT_EQ("", byte_differences_outside(old_squad, squad, SQUADRON_FILE_REGIONS));
    EXPECT_NE(old_camp, read_file("squad0.cmm"));
}
