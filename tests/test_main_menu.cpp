/*
 * Tests the question whether to save changes, and the main menu's start when no squadron exists,
 * against real files in a temporary directory. ScopedEmptyDirectory makes that directory the
 * current one, because the program finds its files by relative names. The save tests put
 * zero-filled files for squadron 0 there, load them, change the squadron in memory and compare the
 * file bytes after a Y or an n. The menu test leaves the directory empty and looks at the message
 * and the colours left on the screen.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/squadron_files.h"
#include "files/squadron.h"
#include "records/supplies.h"
#include "shell/load_and_save.h"
#include "shell/main_menu.h"
#include "support/screen_test.h"

namespace {

// Runs a test in a fresh empty directory, so that the squadron files the
// program looks for are exactly those the test makes.
class ScopedEmptyDirectory {
public:
    ScopedEmptyDirectory() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vordalin-menu-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs a writable copy that ends in a
        // NUL.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // On failure path_ stays empty and the current directory is unchanged; ready() reports
        // this to the test.
        if (mkdtemp(name.data()) != nullptr) {
            path_ = name.data();
            std::filesystem::current_path(path_);
        }
    }
    ~ScopedEmptyDirectory() {
        // Goes back first, so that the directory being removed is no longer the current one.
        std::filesystem::current_path(previous_);
        if (!path_.empty()) std::filesystem::remove_all(path_);
    }
    // A copy would remove the same directory a second time.
    ScopedEmptyDirectory(const ScopedEmptyDirectory&) = delete;
    ScopedEmptyDirectory& operator=(const ScopedEmptyDirectory&) = delete;
    bool ready() const { return !path_.empty(); }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

void make_zero_file(const char* name, long size) {
    std::FILE* fp = std::fopen(name, "wb");
    // ASSERT_NE needs a function returning void, and it ends this helper but not the test that
    // called it.
    ASSERT_NE(fp, nullptr);
    std::vector<char> zeros(static_cast<size_t>(size), 0);
    std::fwrite(zeros.data(), 1, zeros.size(), fp);
    std::fclose(fp);
}

std::string file_bytes(const char* name) {
    std::string bytes;
    std::FILE* fp = std::fopen(name, "rb");
    // A missing file gives the same empty string as an empty one, so tests that need the contents
    // check the size first.
    if (fp == nullptr) return bytes;
    // ch is an int so that a byte 0xFF is not taken for EOF.
    for (int ch = std::fgetc(fp); ch != EOF; ch = std::fgetc(fp)) bytes += static_cast<char>(ch);
    std::fclose(fp);
    return bytes;
}

// Leaves marks all over the screen in other colours, so that a clear shows.
void scribble_on_screen() {
    set_text_colour(14);
    set_background(1);
    for (int row = 1; row <= 25; ++row) {
        move_cursor(1, row);
        // The last row stops at 79 characters, because filling the bottom right cell could scroll
        // the screen.
        console_write(std::string(row == 25 ? 79 : 80, '%'));
    }
}

}  // namespace

class SaveQuestionTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Stops before any file is written, since otherwise the zero files would land in the
        // directory the tests were started from.
        ASSERT_TRUE(directory.ready());
        // Squadron 0 exists, so that a save on "Y" finds both of its files.
        make_zero_file("squad0.sqm", SQUADRON_MINIMUM_SIZE);
        make_zero_file("squad0.cmm", CAMPAIGN_MINIMUM_SIZE);
        // Loaded, so that a save writes them back without a failure message.
        squad_load(squadron);
    }
    // Built together with the fixture, so the current directory has already changed when SetUp
    // makes the files.
    ScopedEmptyDirectory directory;
    Squadron squadron;
};

TEST_F(SaveQuestionTest, QuestionStandsAtColumnTenRowTwentyInWhiteOnRed) {
    // Starts from other colours, so that the white on red checked below must come from the
    // question itself.
    set_text_colour(7);
    set_background(0);
    keyboard.keys({'n'});
    run_with_keys([this] { maybe_save_changes(squadron); });
    EXPECT_EQ(screen_text(10, 20, 39), "Do you want to save your changes (Y/N)?");
    EXPECT_EQ(trimmed_row(20), "         Do you want to save your changes (Y/N)?");
    EXPECT_TRUE(span_has_colours(10, 20, 39, 15, 4));
    EXPECT_EQ(current_text_colour(), 15);
    EXPECT_EQ(current_background(), 4);
}

TEST_F(SaveQuestionTest, WaitsForYesOrNoAndIgnoresEveryOtherKeyWithoutEcho) {
    struct Case {
        const char* name;
        std::vector<int> keys;
    } cases[] = {
        {"N", {'N'}},
        {"n", {'n'}},
        {"Y", {'Y'}},
        {"y", {'y'}},
        {"other keys first, then n", {'a', 'q', '1', ' ', 13, 27, 8, 9, 0, 72, 0, 59, 'n'}},
        {"other keys first, then Y", {'x', 13, 27, 'Y'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_console();
        // A key after the answer must stay unread.
        std::vector<int> codes = c.keys;
        // If the question read on past its answer, this N would be used up and the count of one
        // key left would fail.
        codes.push_back('N');
        ScriptedKeyboard keys(codes);
        ScopedKeySource installed(keys);
        try {
            maybe_save_changes(squadron);
        } catch (const KeyScriptExhausted&) {
            ADD_FAILURE() << "the question did not end on its answer";
        }
        EXPECT_EQ(keys.keys_left(), 1u);
        // Nothing was drawn while the keys were read: the ignored keys left no sign.
        EXPECT_TRUE(keys.rows_drawn_between(0, c.keys.size() - 1).empty());
        EXPECT_EQ(trimmed_row(20), "         Do you want to save your changes (Y/N)?");
        EXPECT_EQ(trimmed_row(21), "");
        EXPECT_EQ(current_text_colour(), 15);
        EXPECT_EQ(current_background(), 4);
    }
}

TEST_F(SaveQuestionTest, YesWritesTheLoadedSquadronBack) {
    squadron.num_pilots = 7;
    // Four different bytes, none of them zero, show the order in the file: the lowest comes first,
    // so 0x01020304 is stored as 04 03 02 01. A zero byte would also cut short the string it is
    // compared with.
    squadron.supply.set_fuel(0x01020304);
    keyboard.keys({'x', 'Y'});
    run_with_keys([this] { maybe_save_changes(squadron); });
    std::string squadron_file = file_bytes("squad0.sqm");
    std::string campaign = file_bytes("squad0.cmm");
    ASSERT_EQ(squadron_file.size(), static_cast<size_t>(SQUADRON_MINIMUM_SIZE));
    EXPECT_EQ(squadron_file[SQUADRON_COUNT_OFFSET], 7);
    ASSERT_EQ(campaign.size(), static_cast<size_t>(CAMPAIGN_MINIMUM_SIZE));
    EXPECT_EQ(campaign.substr(CAMPAIGN_FUEL_OFFSET, 4), std::string("\x04\x03\x02\x01"));
}

TEST_F(SaveQuestionTest, NoLeavesTheSquadronFilesAsTheyWere) {
    squadron.num_pilots = 7;
    // Memory now differs from the zeros on disk in both files, so a save by mistake would change
    // the bytes compared below.
    squadron.supply.set_fuel(123456);
    std::string squadron_before = file_bytes("squad0.sqm");
    std::string campaign_before = file_bytes("squad0.cmm");
    keyboard.keys({'x', 'n'});
    run_with_keys([this] { maybe_save_changes(squadron); });
    EXPECT_EQ(file_bytes("squad0.sqm"), squadron_before);
    EXPECT_EQ(file_bytes("squad0.cmm"), campaign_before);
}

class MainMenuTest : public ScreenTest {};

TEST_F(MainMenuTest, WithoutSquadronFilesTheFailureMessageEndsTheRun) {
    ScopedEmptyDirectory directory;
    ASSERT_TRUE(directory.ready());
    scribble_on_screen();
    run_with_keys([] { main_menu(); });
    // The menu returns after the message without waiting for a key.
    EXPECT_EQ(keyboard.keys_read(), 0u);
    for (int row = 1; row <= 25; ++row) {
        SCOPED_TRACE(row);
        // All 80 columns must be 7 on 0; a cell still in the scribbled colours would mean the
        // clear missed it.
        EXPECT_TRUE(span_has_colours(1, row, 80, 7, 0)) << cell_colours(1, row);
        if (row == 4)
            EXPECT_EQ(trimmed_row(row), "SOME OF YOUR MiG-29 SQUAD FILES ARE MISSING or");
        else if (row == 5)
            EXPECT_EQ(trimmed_row(row), "you have not created any squadrons yet!");
        else
            EXPECT_EQ(trimmed_row(row), "");
    }
    EXPECT_EQ(cursor_column(), 1);
    // Two rows below the second line of the message, which leaves an empty row 6.
    EXPECT_EQ(cursor_row(), 7);
    EXPECT_EQ(current_text_colour(), 7);
    EXPECT_EQ(current_background(), 0);
}

TEST_F(SaveQuestionTest, ClicksDoNotAnswerTheQuestion) {
    // A click on the Y of "(Y/N)" and on the N, then the key n.
    squadron.num_pilots = 7;
    std::string squadron_before = file_bytes("squad0.sqm");
    // The question starts at column 10, which puts its Y at column 44 and its N at 46. The n at
    // the end is what answers it.
    keyboard.click(44, 20).click(46, 20).mouse(MouseAction::WHEEL_DOWN, 44, 20).keys({'n'});
    run_with_keys([this] { maybe_save_changes(squadron); });
    EXPECT_EQ(keyboard.keys_left(), 0u);
    EXPECT_EQ(file_bytes("squad0.sqm"), squadron_before) << "nothing was saved";
    EXPECT_TRUE(keyboard.rows_drawn_between(0, 3).empty());
}
