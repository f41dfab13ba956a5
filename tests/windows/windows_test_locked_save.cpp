// A save while another program holds the campaign file open without sharing
// it: the check finds it before anything is written, it is reported as a
// failed campaign file, the squadron file is still saved, and both backups
// hold the files as the run found them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/squadron_files.h"
#include "platform/file_system.h"
#include "shell/load_and_save.h"
#include "support/squadron_directory_test.h"
#include "support/squadron_fixture.h"

namespace {

std::vector<std::string> step_paths;

bool record_path(FileStep, const std::string& path) {
    step_paths.push_back(path);
    return true;
}

class LockedCampaignFile : public SquadronDirectoryTest {
protected:
    void TearDown() override {
        set_file_step_check(nullptr);
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
        SquadronDirectoryTest::TearDown();
    }
    HANDLE lock = INVALID_HANDLE_VALUE;
};

}  // namespace

TEST_F(LockedCampaignFile, IsFoundBeforeAnythingIsWrittenAndTheSquadronFileIsStillSaved) {
    Bytes squad = squadron_file_image(801, 0);
    put_plausible_pilots(squad, 30, 801);
    write_file("squad0.sqm", squad);
    Bytes camp = write_campaign_file(0, 802);
    squadron.squadnumber = 0;
    run_with_keys([this] { squad_load(squadron); });
    pilot[1].set_fatigue(static_cast<uint8_t>((pilot[1].get_fatigue() + 1) % 100));
    supply.set_fuel(supply.get_fuel() + 1);

    lock = CreateFileW(L"squad0.cmm", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    step_paths.clear();
    set_file_step_check(record_path);
    keyboard.keys({'k'});
    bool complete = true;
    run_with_keys([&] { complete = squad_save(squadron); });
    set_file_step_check(nullptr);
    CloseHandle(lock);
    lock = INVALID_HANDLE_VALUE;

    EXPECT_FALSE(complete);
    EXPECT_EQ(SAVE_CAMPAIGN_ERROR, trimmed_row(1));
    EXPECT_EQ(camp, read_file("squad0.cmm"));
    Bytes saved = read_file("squad0.sqm");
    EXPECT_NE(squad, saved);
    EXPECT_EQ("", byte_differences_outside(squad, saved, SQUADRON_FILE_REGIONS));
    // Both backups, as the run found the files, though one of them could not be read now.
    EXPECT_EQ(squad, read_file("squad0.sqm.bak"));
    EXPECT_EQ(camp, read_file("squad0.cmm.bak"));
    // No step of storing touched the campaign file itself.
    for (const std::string& path : step_paths) {
        SCOPED_TRACE(path);
        bool campaign = path.find("squad0.cmm") != std::string::npos && path.find("squad0.cmm.bak") == std::string::npos;
        EXPECT_FALSE(campaign);
    }
    EXPECT_EQ((std::vector<std::string>{"squad0.cmm", "squad0.cmm.bak", "squad0.sqm", "squad0.sqm.bak"}),
              directory_names());
}

// A program that holds the file open for reading and writing but does not
// share its deletion would make the move over it fail halfway through a
// save: the check asks for that access too.
TEST_F(LockedCampaignFile, AFileThatMayNotBeReplacedIsFoundByTheCheck) {
    write_campaign_file(0, 803);
    lock = CreateFileW(L"squad0.cmm", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    FileBytes bytes;
    EXPECT_FALSE(read_file_for_update("squad0.cmm", bytes));
    CloseHandle(lock);
    lock = INVALID_HANDLE_VALUE;
    EXPECT_TRUE(read_file_for_update("squad0.cmm", bytes));
}
