/*
 * Runs the squadron chooser on squadron files written for each test, feeds it queued keys, and
 * checks the menu on the screen and the squadron that ends up loaded. Each squadron file gets a
 * different pilot count, so the count in memory tells which one was read. The setup must come
 * before the keys and the call, because the chooser reads the directory as it stands. Other tests
 * damage, rename or replace the files, and two of them go on to save the loaded squadron.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/squadron_survey.h"
#include "shell/load_and_save.h"
#include "shell/squadron_chooser.h"
#include "support/screen_test.h"
#include "support/squadron_directory_test.h"
#include "support/squadron_fixture.h"
#include "ui/menu.h"
#include "ui/titles.h"

namespace {

constexpr int MISSING = -1;  // no squadron file in that slot
constexpr int EMPTY = -2;    // a squadron file of no bytes
constexpr const char* LOADING_NOTICE = "(HOLD ON - I'm loading information on your active squadrons)";
constexpr int MENU_ITEM_COLUMN = 20;
// The menu grows upwards: its last item stays on this row however many there are.
constexpr int MENU_LAST_ITEM_ROW = 14;

// The name of name number n in the fixture's name file.
std::string name_of(int n) { return "SQ" + std::to_string(n); }

class SquadronChooser : public SquadronDirectoryTest {
protected:
    void start_afresh() override {
        SquadronDirectoryTest::start_afresh();
        // A known name in memory lets a failing call prove that it left the current squadron
        // alone.
        std::strcpy(squadron.current_squad_name, "BEFORE");
    }

    // Six squadrons whose byte 0 is given (or MISSING/EMPTY); squadron k has
    // 10 + k serving pilots so that the loaded one can be told apart. Names
    // SQ0..SQ30 for the name numbers 0-30.
    void set_up_squadrons(const std::vector<int>& name_numbers) {
        // The list must have six entries, one for each slot. The name file is written in every
        // case, so a test about a missing or damaged one has to remove or overwrite it afterwards.
        for (int k = 0; k < 6; ++k) {
            std::string file = "squad" + std::to_string(k) + ".sqm";
            // A missing slot gets no campaign file either; the same holds for an empty one below.
            if (name_numbers[k] == MISSING) continue;
            if (name_numbers[k] == EMPTY) {
                write_file(file, {});
                continue;
            }
            Bytes image = squadron_file_image(100 + k, static_cast<unsigned char>(name_numbers[k]));
            put_plausible_pilots(image, 10 + k, 100 + k);
            write_file(file, image);
            write_campaign_file(k, 200 + k);
        }
        std::vector<std::string> names;
        for (int n = 0; n <= 30; ++n) names.push_back(name_of(n));
        write_name_file(names);
    }

    int16_t choose() {
        // The chooser answers 1 for a loaded squadron and 0 for failure, so a leftover -1 can't
        // pass for either.
        int16_t result = -1;
        run_with_keys([this, &result] { result = squad_load_menu(squadron); });
        return result;
    }

    // The text of menu item i of a menu of `count` items.
    std::string menu_item(int i, int count, int length) {
        // Three items stand on rows 12, 13 and 14: item 0 gives 14 + 1 - 3 + 0 = 12.
        return screen_text(MENU_ITEM_COLUMN, MENU_LAST_ITEM_ROW + 1 - count + i, length);
    }
};

}  // namespace

TEST_F(SquadronChooser, OffersTheSlotsInUseAndEscLoadsTheLastListed) {
    // The list runs from slot 0 to the last slot in use, so an unused slot in between is still
    // offered, with an empty name: {0, 255, 2, ...} offers 3. Slot 0 must itself hold a name
    // number up to 30, or the call fails. In a later slot 29 still counts as in use, but 30 does
    // not: {0, 30, 255, ...} offers just 1. A file of no bytes counts as unused behind slot 0,
    // while a missing file fails the call even in slot 4 or 5.
    const struct {
        std::vector<int> bytes;
        int offered;  // 0: the call fails without a menu
    } cases[] = {
        {{0, 1, 2, 255, 255, 255}, 3},
        {{0, 255, 2, 255, 255, 255}, 3},
        {{30, 255, 255, 255, 255, 255}, 1},
        {{0, 30, 255, 255, 255, 255}, 1},
        {{31, 0, 1, 2, 3, 4}, 0},
        {{255, 0, 1, 2, 3, 4}, 0},
        {{0, 1, 2, 3, MISSING, 5}, 0},
        {{0, 1, 2, 3, 4, MISSING}, 0},
        {{7, 8, 9, 10, 11, 29}, 6},
        {{0, 1, 2, EMPTY, 255, 255}, 3},
        {{0, 1, 2, 255, EMPTY, 255}, 3},
        {{0, 1, 2, 255, 255, 4}, 6},
        {{EMPTY, 1, 2, 3, 4, 5}, 0},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (int b : c.bytes) trace += std::to_string(b) + " ";
        SCOPED_TRACE(trace);
        start_afresh();
        set_up_squadrons(c.bytes);
        keyboard.keys({KEY_ESC_CODE});
        int16_t result = choose();
        if (c.offered == 0) {
            EXPECT_EQ(0, result);
            // Esc is queued even for the failing cases; that it stays unread shows that no menu
            // waited for a key.
            EXPECT_EQ(0u, keyboard.keys_read()) << "no menu";
            EXPECT_EQ(0, squadron.squadnumber);
            EXPECT_STREQ("BEFORE", squadron.current_squad_name);
            EXPECT_EQ(0, num_pilots) << "nothing loaded";
            continue;
        }
        EXPECT_EQ(1, result);
        int last = c.offered - 1;
        EXPECT_EQ(last, squadron.squadnumber);
        EXPECT_EQ(10 + last, num_pilots) << "the last listed squadron was loaded";
        // For three items this is row 11, directly above the first one on row 12.
        EXPECT_EQ("", trimmed_row(MENU_LAST_ITEM_ROW - c.offered)) << "no item above the first";
        for (int i = 0; i < c.offered; ++i) {
            int n = c.bytes[i];
            // A slot that is listed although unused holds 255, which names nothing, so its item is
            // blank.
            std::string expected = n >= 0 && n <= 30 ? name_of(n) : "";
            // One character more than the name is read, so a longer name with the same beginning
            // would not match.
            EXPECT_EQ(expected + " ", menu_item(i, c.offered, static_cast<int>(expected.size()) + 1)) << i;
        }
        std::string last_name = c.bytes[last] <= 30 ? name_of(c.bytes[last]) : "";
        EXPECT_EQ(last_name, squadron.current_squad_name);
    }
}

TEST_F(SquadronChooser, EnterLoadsTheHighlightedSquadron) {
    set_up_squadrons({0, 1, 2, 3, 255, 255});
    keyboard.keys({KEY_TAB_CODE, KEY_TAB_CODE, KEY_ENTER_CODE});
    EXPECT_EQ(1, choose());
    EXPECT_EQ(2, squadron.squadnumber);
    EXPECT_EQ(12, num_pilots);
    EXPECT_STREQ("SQ2", squadron.current_squad_name);
    EXPECT_EQ("CHOOSE A SQUADRON TO LOAD:", screen_text(centred_column(26), 3, 26));
    // With four items the first stands on row 11. Two Tabs have moved the highlight on to the
    // third, so this cell shows the colours of an ordinary item.
    EXPECT_EQ(11, cell_text_colour(MENU_ITEM_COLUMN, 11));
    EXPECT_EQ(4, cell_background(MENU_ITEM_COLUMN, 11));
}

TEST_F(SquadronChooser, AMissingNameFileFailsTheCall) {
    set_up_squadrons({0, 1, 255, 255, 255, 255});
    std::remove(SQUADRON_NAMES_FILE);
    // The key would answer a menu if one appeared; the check below shows it was never read.
    keyboard.keys({KEY_ESC_CODE});
    EXPECT_EQ(0, choose());
    EXPECT_EQ(0u, keyboard.keys_read());
}

TEST_F(SquadronChooser, TheWaitScreenIsWhatRemainsOnFailure) {
    // The gap in slot 4 makes the call fail before a menu is drawn, so nothing covers the wait
    // screen and no key is needed.
    set_up_squadrons({0, 1, 2, 3, MISSING, 5});
    EXPECT_EQ(0, choose());
    std::string title_line = std::string(TITLE2) + " " + TITLE;
    EXPECT_EQ(title_line, screen_text(10, 2, static_cast<int>(title_line.size())));
    EXPECT_TRUE(span_has_colours(10, 2, static_cast<int>(title_line.size()), 15, 4));
    EXPECT_FALSE(cell_blinks(10, 2));
    int notice_length = static_cast<int>(std::strlen(LOADING_NOTICE));
    EXPECT_EQ(LOADING_NOTICE, screen_text(10, 12, notice_length));
    EXPECT_EQ(std::string(9, ' '), screen_text(1, 12, 9));
    for (int i = 0; i < notice_length; ++i) {
        ASSERT_EQ("14/4", cell_colours(10 + i, 12)) << i;
        ASSERT_TRUE(cell_blinks(10 + i, 12)) << i;
    }
    // The bottom left cell lies outside both texts, so its red comes from clearing the screen.
    EXPECT_EQ(4, cell_background(1, 25)) << "cleared in red";
}

TEST_F(SquadronChooser, ALongNameIsShownWholeAndKeptAsItsFirst40Characters) {
    set_up_squadrons({0, 255, 255, 255, 255, 255});
    std::string fifty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx";
    ASSERT_EQ(50u, fifty.size());
    // This replaces the name file from the setup with one that holds a single name, number 0. Its
    // 50 characters fit on the item's row, from column 20 to column 69.
    write_name_file({fifty});
    keyboard.keys({KEY_ENTER_CODE});
    EXPECT_EQ(1, choose());
    EXPECT_EQ(fifty, menu_item(0, 1, 50));
    EXPECT_EQ(fifty.substr(0, 40), squadron.current_squad_name);
}

// Names are read into an 80-character row: at most 79 characters, stopping at
// the end of the file; a slot or an offset beyond the end gives an empty name.
TEST_F(SquadronChooser, NameReadingStaysWithinTheRowAndTheFile) {
    std::string hundred(100, 'N');
    // The slot for name n is at byte 2 x n, and its first byte is the offset of the text from the
    // start of the file. In "slot in the last byte", name 2 looks at byte 4, finds offset 2 and
    // reads "A" from there. For name 29 the slot would be at byte 58 of a file of 4. Control
    // characters become one blank each, so two in a row leave two blanks.
    const struct {
        const char* what;
        Bytes name_file;
        int name_number;
        std::string shown;
    } cases[] = {
        {"no NUL before the end", {2, 0, 'A', 'B', 'C'}, 0, "ABC"},
        {"offset beyond the end", {200, 0, 'A', 0}, 0, ""},
        {"offset at the end", {4, 0, 'A', 0}, 0, ""},
        {"slot beyond the end", {2, 0, 'A', 0}, 29, ""},
        {"slot in the last byte", {2, 0, 'A', 0, 2}, 2, "A"},
        {"the slot's second byte is not read", {2, 1, 'X', 'Y', 0}, 0, "XY"},
        {"longer than the row", {}, 0, std::string(79, 'N')},
        {"control characters", {2, 0, 'A', '\n', '\n', 'B', '\r', 27, 'C', 0}, 0, "A  B  C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_afresh();
        set_up_squadrons({c.name_number, 255, 255, 255, 255, 255});
        Bytes name_file = c.name_file;
        // An empty list marks the case with the long name: its file is built here from one slot
        // and 100 letters without a NUL, so that just the row's limit of 79 can end the reading.
        if (name_file.empty()) {
            name_file = {2, 0};
            name_file.insert(name_file.end(), hundred.begin(), hundred.end());
        }
        write_file(SQUADRON_NAMES_FILE, name_file);
        keyboard.keys({KEY_ENTER_CODE});
        EXPECT_EQ(1, choose());
        EXPECT_EQ(c.shown.substr(0, 40), squadron.current_squad_name);
        // The item starts at column 20 of row 14 and wraps to column 1 of row 15.
        std::string shown = screen_text(MENU_ITEM_COLUMN, 14, 61) + screen_text(1, 15, 19);
        // The comparison covers all 80 cells from the item's start, so anything drawn behind the
        // name shows up too.
        EXPECT_EQ(c.shown + std::string(80 - c.shown.size(), ' '), shown);
    }
}

namespace {

std::string upper_case(std::string name) {
    // toupper is undefined for negative values other than EOF, which a plain char above 127 can
    // be; hence the cast to unsigned char.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

TEST_F(SquadronChooser, FilesNamedInAnyCaseAreOfferedLoadedAndSavedUnderTheirOwnNames) {
    for (bool mixed : {false, true}) {
        SCOPED_TRACE(mixed ? "mixed case" : "upper case");
        start_afresh();
        set_up_squadrons({0, 1, 2, 255, 255, 255});
        // Every file in the directory is renamed, the name file and the campaign files included,
        // so no lookup can succeed through the usual lower-case spelling.
        for (const std::string& name : directory_names()) {
            std::string renamed = upper_case(name);
            if (mixed) renamed[0] = name[0];  // "sQUAD1.SQM"
            ASSERT_EQ(0, std::rename(name.c_str(), renamed.c_str()));
        }
        std::vector<std::string> names_before = directory_names();
        keyboard.keys({KEY_TAB_CODE, KEY_ENTER_CODE});
        EXPECT_EQ(1, choose());
        EXPECT_EQ(1, squadron.squadnumber);
        EXPECT_EQ(11, num_pilots);
        EXPECT_STREQ("SQ1", squadron.current_squad_name);
        std::string squadron_file = mixed ? "sQUAD1.SQM" : "SQUAD1.SQM";
        std::string campaign_file = mixed ? "sQUAD1.CMM" : "SQUAD1.CMM";
        Bytes before = read_file(squadron_file);
        // Changing one pilot value and one supply value makes the saved data differ from what was
        // loaded. Without that, a save that wrote nothing could not be told from a correct one.
        pilot[0].set_fatigue(77);
        supply.set_fuel(123);
        reset_console();
        keyboard.keys({'a', 'b'});
        run_with_keys([this] { squad_save(squadron); });
        // The console was reset before saving, so an error message would be the first thing on
        // this row.
        EXPECT_EQ("", trimmed_row(1));
        Bytes after = read_file(squadron_file);
        // Differences may lie just in the listed regions of the squadron file; the check after the
        // next line makes sure that there are some at all.
        EXPECT_EQ("", byte_differences_outside(before, after, SQUADRON_FILE_REGIONS));
        EXPECT_NE(before, after);
        std::vector<std::string> expected = names_before;
        // The backup's ending follows the spelling of the file's name: .BAK behind a name all in
        // capitals, .bak behind the one that begins with a small letter.
        expected.push_back(squadron_file + (mixed ? ".bak" : ".BAK"));
        expected.push_back(campaign_file + (mixed ? ".bak" : ".BAK"));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, directory_names()) << "no other spelling is created";
    }
}

// A data file that is not a regular file could make an open wait for ever
// (a FIFO) or read as nonsense (a directory): it counts as missing.
TEST_F(SquadronChooser, ADataFileThatIsAFifoOrADirectoryCountsAsMissing) {
    // A squadron file that can't be used fails the call even in slot 4, which is not in use here,
    // and so does the name file. The campaign file is different: the squadron still loads and the
    // call returns 1, but with a message. It has to be that of squadron 1, because Esc loads the
    // last one listed.
    const struct {
        const char* name;
        bool fifo;
        bool chooser_fails;
        const char* load_message;
    } cases[] = {
        {"squad0.sqm", true, true, ""},
        {"squad4.sqm", true, true, ""},
        {"sqdnames.stm", true, true, ""},
        {"sqdnames.stm", false, true, ""},
        {"squad1.cmm", true, false, LOAD_CAMPAIGN_ERROR},
        {"squad1.cmm", false, false, LOAD_CAMPAIGN_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.fifo ? " as a FIFO" : " as a directory"));
        start_afresh();
        set_up_squadrons({0, 1, 255, 255, 255, 255});
        // The regular file has to go first, since mkfifo and mkdir both fail when the name already
        // exists.
        std::remove(c.name);
        ASSERT_EQ(0, c.fifo ? mkfifo(c.name, 0644) : mkdir(c.name, 0755));
        keyboard.keys({KEY_ESC_CODE, 'x'});
        int16_t result = choose();
        EXPECT_EQ(c.chooser_fails ? 0 : 1, result);
        if (!c.chooser_fails) {
            EXPECT_EQ(1, squadron.squadnumber);
            EXPECT_EQ(11, num_pilots) << "the squadron file still loads";
            bool shown = false;
            // All 25 rows are searched, so the test does not depend on where the message appears.
            for (int row = 1; row <= 25; ++row) shown = shown || trimmed_row(row).find(c.load_message) != std::string::npos;
            EXPECT_TRUE(shown) << c.load_message;
            reset_console();
            keyboard.keys({'z'});
            run_with_keys([this] { squad_save(squadron); });
            // Saving meets the same obstacle, as the FIFO or directory still stands under the
            // campaign file's name, and reports it on the first row.
            EXPECT_EQ(SAVE_CAMPAIGN_ERROR, trimmed_row(1));
        }
    }
}
