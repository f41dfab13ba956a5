// The file system calls on Windows: a file replaced whole or not at all
// whatever step fails, through a temporary file that never stays behind;
// files with several names written in place; what is not a regular file
// counts as missing.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/temporary_file_names.h"
#include "support/squadron_fixture.h"

namespace {

const FileBytes OLD_BYTES = {'o', 'l', 'd', 0, 0xFF, '1', '2', '3'};
const FileBytes NEW_BYTES = {'o', 'l', 'd', 0, 0x7F, 'n', 'e', 'w'};
constexpr FileSpan CHANGED_PART = {4, 8};

// The names as the file layer lists them, sorted, without "." and "..".
std::vector<std::string> listed_names() {
    std::vector<std::string> names;
    EXPECT_TRUE(list_squadron_directory(names));
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& name) { return name == "." || name == ".."; }),
                names.end());
    std::sort(names.begin(), names.end());
    return names;
}

FileStep failing_step;
std::vector<FileStep> steps_seen;

bool fail_one_step(FileStep step, const std::string&) { return step != failing_step; }

bool record_step(FileStep step, const std::string&) {
    steps_seen.push_back(step);
    return true;
}

class WindowsFileSystemTest : public testing::Test {
protected:
    void TearDown() override { set_file_step_check(nullptr); }
    TemporaryDirectory directory;
};

struct StepFault {
    const char* what;
    FileStep step;
    bool reported_stored;
    const FileBytes* left_on_disk;
};

void PrintTo(const StepFault& fault, std::ostream* out) { *out << fault.what; }

class WindowsFileStepFaultTest : public WindowsFileSystemTest, public testing::WithParamInterface<StepFault> {};

}  // namespace

TEST_F(WindowsFileSystemTest, AReplacedFileHoldsTheNewBytesAndNoTemporaryFileStays) {
    write_file("squad0.sqm", OLD_BYTES);
    steps_seen.clear();
    set_file_step_check(record_step);
    EXPECT_TRUE(replace_file("squad0.sqm", NEW_BYTES, CHANGED_PART));
    EXPECT_EQ(read_file("squad0.sqm"), NEW_BYTES);
    EXPECT_EQ(directory_names(), std::vector<std::string>{"squad0.sqm"});
    // Flushed before the move, so the new name never stands for a file half on disk.
    std::vector<FileStep> expected = {FileStep::CREATE_TEMPORARY, FileStep::WRITE_TEMPORARY, FileStep::SET_PERMISSIONS,
                                      FileStep::FLUSH_TEMPORARY,  FileStep::RENAME,          FileStep::FLUSH_DIRECTORY};
    EXPECT_EQ(steps_seen, expected);
}

TEST_P(WindowsFileStepFaultTest, LeavesTheFileWhollyOldOrWhollyNewAndNoTemporaryFile) {
    write_file("squad0.sqm", OLD_BYTES);
    failing_step = GetParam().step;
    set_file_step_check(fail_one_step);
    EXPECT_EQ(replace_file("squad0.sqm", NEW_BYTES, CHANGED_PART), GetParam().reported_stored);
    EXPECT_EQ(read_file("squad0.sqm"), *GetParam().left_on_disk);
    EXPECT_EQ(directory_names(), std::vector<std::string>{"squad0.sqm"});
}

INSTANTIATE_TEST_SUITE_P(Steps, WindowsFileStepFaultTest, testing::Values(
    // No temporary file (as in a directory that may not be written): the
    // changed part is written in place instead.
    StepFault{"no temporary file", FileStep::CREATE_TEMPORARY, true, &NEW_BYTES},
    StepFault{"writing the temporary file", FileStep::WRITE_TEMPORARY, false, &OLD_BYTES},
    StepFault{"setting its attributes", FileStep::SET_PERMISSIONS, false, &OLD_BYTES},
    StepFault{"flushing it", FileStep::FLUSH_TEMPORARY, false, &OLD_BYTES},
    StepFault{"moving it over the file", FileStep::RENAME, false, &OLD_BYTES},
    // The move is done by then: the new file stands, but the save is not
    // known to be on the disk.
    StepFault{"the move reaching the disk", FileStep::FLUSH_DIRECTORY, false, &NEW_BYTES}));

TEST_F(WindowsFileSystemTest, ANewFileIsStoredWholeWithTheAttributesOfTheFileItCopies) {
    write_file("SQUAD1.SQM", OLD_BYTES);
    ASSERT_TRUE(SetFileAttributesA("SQUAD1.SQM", FILE_ATTRIBUTE_HIDDEN));
    EXPECT_TRUE(store_new_file("SQUAD1.SQM.BAK", OLD_BYTES, "SQUAD1.SQM"));
    EXPECT_EQ(read_file("SQUAD1.SQM.BAK"), OLD_BYTES);
    EXPECT_NE(GetFileAttributesA("SQUAD1.SQM.BAK") & FILE_ATTRIBUTE_HIDDEN, 0u);
    // A second backup replaces the first.
    EXPECT_TRUE(store_new_file("SQUAD1.SQM.BAK", NEW_BYTES, "SQUAD1.SQM"));
    EXPECT_EQ(read_file("SQUAD1.SQM.BAK"), NEW_BYTES);
    EXPECT_EQ(directory_names(), (std::vector<std::string>{"SQUAD1.SQM", "SQUAD1.SQM.BAK"}));
}

TEST_F(WindowsFileSystemTest, AHiddenFileStaysHiddenWhenReplaced) {
    write_file("squad2.cmm", OLD_BYTES);
    ASSERT_TRUE(SetFileAttributesA("squad2.cmm", FILE_ATTRIBUTE_HIDDEN));
    EXPECT_TRUE(replace_file("squad2.cmm", NEW_BYTES, CHANGED_PART));
    EXPECT_EQ(read_file("squad2.cmm"), NEW_BYTES);
    EXPECT_NE(GetFileAttributesA("squad2.cmm") & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(WindowsFileSystemTest, AFileWithTwoNamesIsWrittenInPlaceSoBothShowTheSave) {
    write_file("squad3.sqm", OLD_BYTES);
    ASSERT_TRUE(CreateHardLinkA("other-name.sqm", "squad3.sqm", nullptr));
    EXPECT_TRUE(replace_file("squad3.sqm", NEW_BYTES, CHANGED_PART));
    EXPECT_EQ(read_file("squad3.sqm"), NEW_BYTES);
    EXPECT_EQ(read_file("other-name.sqm"), NEW_BYTES);
}

TEST_F(WindowsFileSystemTest, AReadOnlyFileIsReadButNotOpenedForUpdate) {
    write_file("squad4.sqm", OLD_BYTES);
    ASSERT_TRUE(SetFileAttributesA("squad4.sqm", FILE_ATTRIBUTE_READONLY));
    FileBytes bytes;
    EXPECT_FALSE(read_file_for_update("squad4.sqm", bytes));
    std::FILE* file = open_regular_file("squad4.sqm");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fgetc(file), 'o');
    std::fclose(file);
    SetFileAttributesA("squad4.sqm", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFileSystemTest, AFileIsReadWholeForUpdate) {
    write_file("squad5.sqm", OLD_BYTES);
    FileBytes bytes;
    EXPECT_TRUE(read_file_for_update("squad5.sqm", bytes));
    EXPECT_EQ(bytes, OLD_BYTES);
}

// Opening any of these must not wait and must not count as a data file.
TEST_F(WindowsFileSystemTest, DirectoriesDevicesAndMissingFilesCountAsMissing) {
    ASSERT_TRUE(CreateDirectoryA("squad0.sqm", nullptr));
    for (const char* name : {"squad0.sqm", "NUL", "CON", "squad9.sqm"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(open_regular_file(name), nullptr);
        FileBytes bytes;
        EXPECT_FALSE(read_file_for_update(name, bytes));
    }
}

TEST_F(WindowsFileSystemTest, TheDirectoryIsListedWithEachNamesOwnCase) {
    write_file("SQDNAMES.STM", OLD_BYTES);
    write_file("Squad0.Sqm", OLD_BYTES);
    ASSERT_TRUE(CreateDirectoryA("backups", nullptr));
    EXPECT_EQ(listed_names(), (std::vector<std::string>{"SQDNAMES.STM", "Squad0.Sqm", "backups"}));
}

TEST_F(WindowsFileSystemTest, OnlyTheTemporaryFilesOfProcessesThatNoLongerRunAreRemoved) {
    // No process has this id (Windows gives multiples of four, far lower).
    const std::string ended = temporary_file_name("squad0.sqm", 999999998ul, 0);
    const std::string running = temporary_file_name("squad0.sqm", GetCurrentProcessId(), 0);
    for (const std::string& name : {ended, running, std::string("squad0.sqm.123456")}) write_file(name, OLD_BYTES);
    remove_leftover_temporary_files(".");
    EXPECT_EQ(directory_names(), (std::vector<std::string>{running, "squad0.sqm.123456"}));
}
