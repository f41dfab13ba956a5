/*
 * These tests run the load and the save of a squadron's two files, the squadron file and the
 * campaign file, against real files on disk. A typical test writes seeded random images, loads
 * them, edits the pilots and the inventory in memory, saves, then reads the files back and
 * compares them byte by byte with the images. A load has to come before a save, because a save
 * writes a file only if that file was loaded for the same squadron number. Most tests go through
 * squad_load and squad_save, which show messages and wait for keys; the last two call the layer
 * beneath, which returns its outcomes instead. Failures are provoked with missing, short,
 * read-only and size-limited files, the last two in a forked child.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "files/squadron_files.h"
#include "shell/load_and_save.h"
#include "support/screen_test.h"
#include "support/squadron_directory_test.h"
#include "support/squadron_fixture.h"

namespace {

// Two failures print with nothing between them, the squadron file's message first, so the expected
// text is the plain concatenation.
const std::string BOTH_SAVE_MESSAGES = std::string(SAVE_SQUAD_ERROR) + SAVE_CAMPAIGN_ERROR;

// Fixture whose helpers pick a squadron by number, feed keys to the screens and supply known file
// images. Tests that loop over cases call start_afresh themselves, so that one case's files and
// memory do not reach the next.
class SquadronFiles : public SquadronDirectoryTest {
protected:

    // Loads (or saves) squadron n with enough keys for every message.
    void load(int n) {
        // The number alone chooses the file names, so a test can load one squadron and then ask to
        // save another.
        squadron.squadnumber = n;
        // A load or a save waits for one key per message and shows at most two, so four keys are
        // enough. Unread keys do no harm, and tests count the messages through keys_read.
        keyboard.keys({'a', 'b', 'c', 'd'});
        run_with_keys([this] { squad_load(squadron); });
    }
    void save(int n) {
        squadron.squadnumber = n;
        keyboard.keys({'a', 'b', 'c', 'd'});
        run_with_keys([this] { squad_save(squadron); });
    }
    // The messages shown so far: they follow one another from the cursor on row 1.
    std::string messages() { return trimmed_row(1); }

    // A squadron file with plausible pilots and a campaign file, both random elsewhere.
    Bytes squadron_with_pilots(int n, uint32_t seed, int serving) {
        Bytes image = squadron_file_image(seed, static_cast<unsigned char>(n));
        // The pilots go into the image before it is written, so the returned bytes equal the file
        // on disk and can serve as the baseline for later comparisons.
        put_plausible_pilots(image, serving, seed);
        write_file("squad" + std::to_string(n) + ".sqm", image);
        return image;
    }

    // Gives all 30 slots, the pilot count and the inventory new values, so that a save has
    // something to write in both files. Call it after a load, which would replace these values.
    void edit_everything() {
        for (int k = 0; k < NUM_PILOT_SLOTS; ++k) {
            // A one-letter name shows three things in the saved entry: the capital N, the zero
            // after it, and the old bytes beyond the zero left alone.
            pilot[k].set_name("n");
            pilot[k].set_callsign("VERY LONG CALLSIGN");
            pilot[k].set_fatigue(static_cast<uint8_t>(k));
            pilot[k].set_rank(COL);
            pilot[k].set_status(KIA);
            pilot[k].set_num_missions(k + 100);
            pilot[k].set_picture_num(static_cast<uint8_t>(k));
            pilot[k].set_medal(2, 9);
            pilot[k].set_aircraft_killed(5, 8);
            pilot[k].set_ground_killed(0, 7);
        }
        // Fewer pilots serve than there are slots, which lets a test see that entries 12 to 29 are
        // written as well.
        num_pilots = 12;
        // Too large for 16 bits, so a save that kept only two bytes would lose part of it. Its low
        // byte is 123456 - 482 * 256 = 64.
        supply.set_bullets(123456);
        for (int t = 0; t < 16; ++t) supply.set_ordnance(static_cast<uint8_t>(t), static_cast<uint8_t>(t * 3));
        supply.set_flares(11);
        supply.set_chaff(22);
        supply.set_ecm(33);
        // Above 32767, so it would turn negative if it passed through a signed 16-bit value.
        supply.set_fuel(44444);
        supply.set_planes(17);
    }
};

// File offset of roster slot k, counted from 0. entry(k) to entry(k + 1) bounds exactly one entry.
size_t entry(int k) { return SQUADRON_ROSTER_OFFSET + PILOT_ENTRY_SIZE * static_cast<size_t>(k); }

// Low byte first. The bytes are joined as a non-negative int and only then cast, which brings the
// sign back: FD FF gives 65533, hence -3.
int16_t int16_at(const Bytes& image, size_t offset) {
    return static_cast<int16_t>(image[offset] | (image[offset + 1] << 8));
}

// Low byte first. The top byte is widened to uint32_t before the shift, because a value of 128 or
// more shifted by 24 does not fit in a signed int; the lower three bytes do fit.
uint32_t uint32_at(const Bytes& image, size_t offset) {
    return image[offset] | image[offset + 1] << 8 | image[offset + 2] << 16 | uint32_t(image[offset + 3]) << 24;
}

}  // namespace

TEST(SquadronFileNames, AreFormedFromTheSquadronNumber) {
    const struct {
        int n;
        const char *squadron, *campaign;
    } cases[] = {{0, "squad0.sqm", "squad0.cmm"}, {3, "squad3.sqm", "squad3.cmm"}, {5, "squad5.sqm", "squad5.cmm"}};
    for (const auto& c : cases) {
        char name[SQUAD_FILE_NAME_SIZE];
        squadron_file_name(c.n, name);
        EXPECT_STREQ(c.squadron, name);
        campaign_file_name(c.n, name);
        EXPECT_STREQ(c.campaign, name);
    }
}

TEST_F(SquadronFiles, SquadronThreeIsLoadedFromAndSavedToItsOwnFiles) {
    // A second squadron's files stand beside the ones under test, so a load or save that ignored
    // the number would show up as wrong data or as a change to these.
    Bytes other_squad = write_squadron_file(0, 1);
    Bytes other_camp = write_campaign_file(0, 2);
    Bytes squad = squadron_with_pilots(3, 3, 9);
    Bytes camp = write_campaign_file(3, 4);
    load(3);
    EXPECT_EQ("", messages());
    EXPECT_EQ(9, num_pilots);
    EXPECT_STREQ("PILOT 0", pilot[0].get_name());
    EXPECT_STREQ("CALL 29", pilot[29].get_callsign());
    EXPECT_EQ(camp[11716], supply.get_planes());

    pilot[4].set_name("GROMOV");
    supply.set_fuel(7000);
    save(3);
    EXPECT_EQ("", messages());
    Bytes saved = read_file("squad3.sqm");
    // Seven bytes are compared: the six letters and the zero that ends them.
    EXPECT_EQ(0, std::memcmp("GROMOV", &saved[entry(4) + ENTRY_NAME], 7));
    // Fuel is stored low byte first, so 7000 appears as 88 and 27 (27 * 256 + 88).
    EXPECT_EQ(7000, read_file("squad3.cmm")[11710] | (read_file("squad3.cmm")[11711] << 8));
    EXPECT_EQ("", byte_differences(other_squad, read_file("squad0.sqm")));
    EXPECT_EQ("", byte_differences(other_camp, read_file("squad0.cmm")));
}

TEST_F(SquadronFiles, ALoadAndASaveWithoutEditsRewriteEveryByteAsItWas) {
    // Counts below 0 and above the 30 slots are included on purpose: the number must pass through
    // memory unchanged, neither clamped nor rejected, or the rewritten file would differ.
    const int16_t counts[] = {0, 12, 30, 500, -3, 32767};
    uint32_t seed = 100;
    for (int16_t count : counts) {
        SCOPED_TRACE(count);
        // A new seed for each file keeps the rounds apart, so bytes left from the round before
        // cannot pass for the right ones.
        Bytes squad = squadron_file_image(++seed);
        put_int16(squad, SQUADRON_COUNT_OFFSET, count);
        write_file("squad2.sqm", squad);
        Bytes camp = write_campaign_file(2, ++seed);
        load(2);
        EXPECT_EQ(count, num_pilots);
        save(2);
        EXPECT_EQ("", messages());
        EXPECT_EQ("", byte_differences(squad, read_file("squad2.sqm")));
        EXPECT_EQ("", byte_differences(camp, read_file("squad2.cmm")));
    }
}

TEST_F(SquadronFiles, EditsChangeOnlyTheRegionsAndEveryOtherByteStays) {
    Bytes squad = squadron_with_pilots(1, 41, 30);
    Bytes camp = write_campaign_file(1, 42);
    load(1);
    edit_everything();
    save(1);
    Bytes saved_squad = read_file("squad1.sqm");
    Bytes saved_camp = read_file("squad1.cmm");
    // The two region checks show that nothing else in the files moved; the loop below shows that
    // the edits themselves arrived in the right fields.
    EXPECT_EQ("", byte_differences_outside(squad, saved_squad, SQUADRON_FILE_REGIONS));
    EXPECT_EQ("", byte_differences_outside(camp, saved_camp, CAMPAIGN_FILE_REGIONS));
    EXPECT_EQ(squad[0], saved_squad[0]);

    // All 30 entries were written, though only 12 pilots serve.
    for (int k = 0; k < NUM_PILOT_SLOTS; ++k) {
        SCOPED_TRACE(k);
        size_t at = entry(k);
        EXPECT_EQ(k, saved_squad[at + ENTRY_PICTURE]);
        EXPECT_EQ(COL, saved_squad[at + ENTRY_RANK]);
        EXPECT_EQ('N', saved_squad[at + ENTRY_NAME]);
        EXPECT_EQ(0, saved_squad[at + ENTRY_NAME + 1]);
        EXPECT_EQ(squad[at + ENTRY_NAME + 2], saved_squad[at + ENTRY_NAME + 2]) << "the old tail stays";
        EXPECT_EQ(k, saved_squad[at + ENTRY_FATIGUE]);
        EXPECT_EQ(KIA, saved_squad[at + ENTRY_STATUS]);
        // The largest value is 29 + 100 = 129, which still fits in the low byte, so comparing one
        // byte is enough.
        EXPECT_EQ(k + 100, saved_squad[at + ENTRY_MISSIONS]);
        EXPECT_EQ(9, saved_squad[at + ENTRY_MEDALS + 2]);
        EXPECT_EQ(8, saved_squad[at + ENTRY_AIRCRAFT_KILLS + 5]);
        EXPECT_EQ(7, saved_squad[at + ENTRY_GROUND_KILLS]);
        // These offsets within an entry hold none of the edited fields, so their old random bytes
        // must come back from the save.
        for (size_t b : {46, 47, 48, 49, 50, 51, 63, 64, 65}) EXPECT_EQ(squad[at + b], saved_squad[at + b]) << b;
    }
    EXPECT_EQ(12, int16_at(saved_squad, SQUADRON_COUNT_OFFSET));
    EXPECT_EQ(123456 & 0xFF, saved_camp[11668]);
    // Ordnance slots lie two bytes apart from 11672, so slot 15 is at 11702 and holds 15 * 3 = 45.
    // Only the first byte of a slot is written; the next check shows the second keeping its old
    // value.
    EXPECT_EQ(45, saved_camp[11672 + 2 * 15]);
    EXPECT_EQ(camp[11673 + 2 * 15], saved_camp[11673 + 2 * 15]);
    EXPECT_EQ(11, int16_at(saved_camp, 11704));
    EXPECT_EQ(22, int16_at(saved_camp, 11706));
    EXPECT_EQ(33, int16_at(saved_camp, 11708));
    EXPECT_EQ(44444 & 0xFF, saved_camp[11710]);
    EXPECT_EQ(17, saved_camp[11716]);
}

TEST_F(SquadronFiles, AMissingFileIsReportedAndTheOtherFileIsStillLoaded) {
    const struct {
        bool squadron_file, campaign_file;
        std::string message;
    } cases[] = {
        {false, true, LOAD_SQUAD_ERROR},
        {true, false, LOAD_CAMPAIGN_ERROR},
        {false, false, std::string(LOAD_SQUAD_ERROR) + LOAD_CAMPAIGN_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        start_afresh();
        // Recognisable values from before the load: where a file is missing, they must still be
        // there afterwards.
        pilot[0].set_name("EARLIER");
        num_pilots = 4;
        supply.set_fuel(77);
        Bytes squad = c.squadron_file ? squadron_with_pilots(0, 5, 20) : Bytes{};
        Bytes camp = c.campaign_file ? write_campaign_file(0, 6) : Bytes{};
        // The cursor and colours are set away from the start of the row to prove that messages
        // begin at the cursor, use the current colours and leave the cursor right behind the text.
        move_cursor(7, 1);
        set_text_colour(14);
        set_background(4);
        load(0);
        EXPECT_EQ(c.message, screen_text(7, 1, static_cast<int>(c.message.size())));
        EXPECT_EQ(7 + static_cast<int>(c.message.size()), cursor_column()) << "no line end";
        EXPECT_EQ(1, cursor_row());
        EXPECT_TRUE(span_has_colours(7, 1, static_cast<int>(c.message.size()), 14, 4));
        // The two flags add up as 0 or 1. With neither file present the sum is 0 and two messages
        // appear; with one present, one message.
        size_t messages_shown = c.squadron_file + c.campaign_file == 0 ? 2 : 1;
        EXPECT_EQ(messages_shown, keyboard.keys_read()) << "one key per message";
        EXPECT_STREQ(c.squadron_file ? "PILOT 0" : "EARLIER", pilot[0].get_name());
        EXPECT_EQ(c.squadron_file ? 20 : 4, num_pilots);
        EXPECT_EQ(c.campaign_file ? (camp[11710] | camp[11711] << 8 | camp[11712] << 16 | uint32_t(camp[11713]) << 24)
                                  : 77u,
                  supply.get_fuel());
    }
}

TEST_F(SquadronFiles, AnExtendedKeyEndsTheWaitWholeAndItsScanCodeIsNotLeftOver) {
    // Only the campaign file exists, so the load shows one message and waits once. The x left over
    // then proves that this wait took the whole Down key and nothing more.
    write_campaign_file(0, 6);
    squadron.squadnumber = 0;
    keyboard.extended(SCAN_DOWN).keys({'x'});
    run_with_keys([this] { squad_load(squadron); });
    EXPECT_EQ(std::string(LOAD_SQUAD_ERROR), screen_text(1, 1, static_cast<int>(std::strlen(LOAD_SQUAD_ERROR))));
    EXPECT_EQ(1u, keyboard.keys_left()) << "the Down arrow's scan code must not reach the next screen";
}

TEST_F(SquadronFiles, SavingAfterAFileWasRemovedReportsItCreatesNothingAndSavesTheOther) {
    const struct {
        const char* removed;
        const char* kept;
        const char* message;
    } cases[] = {{"squad4.sqm", "squad4.cmm", SAVE_SQUAD_ERROR}, {"squad4.cmm", "squad4.sqm", SAVE_CAMPAIGN_ERROR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        start_afresh();
        Bytes squad = squadron_with_pilots(4, 8, 10);
        Bytes camp = write_campaign_file(4, 9);
        load(4);
        edit_everything();
        // The file is removed after the load, so the save holds good data for it and fails only
        // because there is nothing on disk to write to.
        std::remove(c.removed);
        save(4);
        EXPECT_EQ(c.message, messages());
        EXPECT_EQ(1u, keyboard.keys_read());
        EXPECT_FALSE(file_exists(c.removed)) << "a save never creates a file";
        Bytes& original = std::string(c.kept) == "squad4.sqm" ? squad : camp;
        const auto& regions = std::string(c.kept) == "squad4.sqm" ? SQUADRON_FILE_REGIONS : CAMPAIGN_FILE_REGIONS;
        Bytes saved = read_file(c.kept);
        // Both checks are needed: the first rules out a save that skipped the kept file, the
        // second one that damaged bytes outside its regions.
        EXPECT_NE("", byte_differences(original, saved)) << "the other file was saved";
        EXPECT_EQ("", byte_differences_outside(original, saved, regions));
    }
}

// A file too short for its region counts as not loaded: it is reported, what
// it would have filled keeps the previous squadron's data, and a save of this
// squadron leaves it untouched instead of writing that data into it.
TEST_F(SquadronFiles, AShortFileIsReportedNotLoadedAndNeverWrittenBySave) {
    // The sizes sit on either side of the limit. The pilot count takes bytes 2701 and 2702, so
    // 2703 bytes are just enough; the planes are in byte 11716, so the campaign file needs 11717.
    const struct {
        size_t squad_size, camp_size;
        std::string load_messages, save_messages;
    } cases[] = {
        {2702, 12000, LOAD_SQUAD_ERROR, SAVE_SQUAD_ERROR},
        {0, 12000, LOAD_SQUAD_ERROR, SAVE_SQUAD_ERROR},
        {2703, 12000, "", ""},
        {3000, 11716, LOAD_CAMPAIGN_ERROR, SAVE_CAMPAIGN_ERROR},
        {3000, 11717, "", ""},
        {100, 11000, std::string(LOAD_SQUAD_ERROR) + LOAD_CAMPAIGN_ERROR, BOTH_SAVE_MESSAGES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.squad_size) + " " + std::to_string(c.camp_size));
        start_afresh();
        squadron_with_pilots(1, 50, 25);  // the squadron loaded before
        write_campaign_file(1, 51);
        load(1);
        // Copies taken before the second load, to be compared with what memory holds after a short
        // file has been refused.
        supplies previous_supply = supply;
        Bytes previous_entry(pilot[0].file_entry, pilot[0].file_entry + PILOT_ENTRY_SIZE);
        Bytes squad = squadron_file_image(52, 2, c.squad_size);
        write_file("squad2.sqm", squad);
        Bytes camp = write_campaign_file(2, 53, c.camp_size);
        // Clears what the first load left on the console, so that messages() sees only the text of
        // the call that follows.
        reset_console();
        load(2);
        EXPECT_EQ(c.load_messages, messages());
        bool squad_loaded = c.squad_size >= 2703;
        bool camp_loaded = c.camp_size >= 11717;
        // 25 is the pilot count of squadron 1, which must survive when the file of squadron 2 is
        // refused.
        EXPECT_EQ(squad_loaded ? int16_at(squad, 2701) : 25, num_pilots);
        Bytes expected_entry = squad_loaded ? Bytes(squad.begin() + entry(0), squad.begin() + entry(1)) : previous_entry;
        EXPECT_EQ("", byte_differences(expected_entry, Bytes(pilot[0].file_entry, pilot[0].file_entry + 66)));
        if (!camp_loaded) {
            EXPECT_EQ(0, std::memcmp(&previous_supply, &supply, sizeof supply));
        }

        reset_console();
        // With everything edited, a file that may be written must change, so an unchanged file
        // proves that the save left it alone.
        edit_everything();
        save(2);
        EXPECT_EQ(c.save_messages, messages());
        // A file that loaded is saved with the edits; one that did not stays as it was.
        EXPECT_EQ(!squad_loaded, byte_differences(squad, read_file("squad2.sqm")) == "");
        EXPECT_EQ(!camp_loaded, byte_differences(camp, read_file("squad2.cmm")) == "");
    }
}

TEST_F(SquadronFiles, ASaveOfAnotherSquadronThanTheOneLoadedWritesNothing) {
    Bytes squad = squadron_with_pilots(5, 60, 3);
    Bytes camp = write_campaign_file(5, 61);
    load(5);
    squadron.squadnumber = 1;  // a different squadron than the one in memory
    // The files of squadron 1 exist and are of full size, so the only ground for refusing the save
    // is that squadron 5 is the one in memory.
    write_squadron_file(1, 62);
    Bytes other_squad = read_file("squad1.sqm");
    Bytes other_camp = write_campaign_file(1, 63);
    reset_console();
    save(1);
    EXPECT_EQ(BOTH_SAVE_MESSAGES, messages());
    EXPECT_EQ("", byte_differences(other_squad, read_file("squad1.sqm")));
    EXPECT_EQ("", byte_differences(other_camp, read_file("squad1.cmm")));
}

// The save runs in a child whose file-size limit makes the writes fail; the
// child reports what it showed through its exit status. A file whose new
// version cannot be written whole stays wholly as it was, and no temporary
// file is left behind.
TEST_F(SquadronFiles, AFailedWriteIsReportedAndLeavesTheFileWhollyAsItWas) {
    const struct {
        // A file that loaded has at least 2703 bytes, so neither of the first two limits lets a
        // whole one through. At 5000 the squadron file and its backup fit, but the campaign file,
        // at least 11717 bytes long, does not.
        rlim_t limit;
        std::string message;
        bool squadron_file_saved;
        std::vector<std::string> files_after;
    } cases[] = {
        {1000, BOTH_SAVE_MESSAGES, false, {"squad0.cmm", "squad0.sqm"}},  // not even the backups fit
        {2702, BOTH_SAVE_MESSAGES, false, {"squad0.cmm", "squad0.sqm"}},
        {5000, SAVE_CAMPAIGN_ERROR, true, {"squad0.cmm", "squad0.sqm", "squad0.sqm.bak"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        start_afresh();
        Bytes squad = squadron_with_pilots(0, 70, 30);
        Bytes camp = write_campaign_file(0, 71);
        load(0);
        edit_everything();
        reset_console();
        // Empties the output buffers before the fork; otherwise the child would inherit a copy of
        // pending output and could print it a second time.
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_NE(-1, child);
        if (child == 0) {
            // Crossing the file-size limit raises SIGXFSZ, which by default ends the process.
            // Ignored, it lets the write fail with an error that the save can report.
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = {c.limit, c.limit};
            // The limit applies to the child alone, so the parent can go on writing files for the
            // next case.
            setrlimit(RLIMIT_FSIZE, &limit);
            // The child gets its own key script, so its count of keys read starts at zero. An
            // EXPECT here would be recorded only in the child's memory, hence the exit status.
            ScriptedKeyboard keys({'x', 'y', 'z'});
            ScopedKeySource installed(keys);
            squad_save(squadron);
            bool shown = trimmed_row(1) == c.message;
            bool one_key_each = keys.keys_read() == (c.message == BOTH_SAVE_MESSAGES ? 2u : 1u);
            // _exit skips destructors and the rest of the test run, so the fixture is torn down
            // only by the parent, which still needs the files.
            _exit(shown && one_key_each ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        // A child ended by a signal has no exit status, so this must hold before WEXITSTATUS means
        // anything.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(0, WEXITSTATUS(status)) << "the child did not show " << c.message;
        Bytes saved_squad = read_file("squad0.sqm");
        EXPECT_EQ("", byte_differences_outside(squad, saved_squad, SQUADRON_FILE_REGIONS));
        if (c.squadron_file_saved) {
            EXPECT_EQ(12, int16_at(saved_squad, SQUADRON_COUNT_OFFSET));
            EXPECT_NE("", byte_differences(squad, saved_squad));
        } else {
            EXPECT_EQ("", byte_differences(squad, saved_squad));
        }
        EXPECT_EQ("", byte_differences(camp, read_file("squad0.cmm")));
        // The exact listing shows that no temporary file remains, and in the last case that only
        // the squadron file has a backup.
        EXPECT_EQ(c.files_after, directory_names());
    }
}

TEST_F(SquadronFiles, AReadOnlySquadronFileIsReportedAndLeftAsItWasWhileTheCampaignFileIsSaved) {
    Bytes squad = squadron_with_pilots(0, 80, 30);
    write_campaign_file(0, 81);
    load(0);
    edit_everything();
    reset_console();
    // The save runs as an ordinary user, for whom a mode of 0444 is read-only
    // (the test may run as root, who could write it anyway).
    ASSERT_EQ(0, chmod(directory->path().c_str(), 0755));
    // Lets the child search the directory after it has given up root; without that it could not
    // reach either file by name.
    ASSERT_EQ(0, chmod("squad0.sqm", 0444));
    // When the test runs as root, the files belong to root, so the child needs write permission
    // for others to save this one.
    ASSERT_EQ(0, chmod("squad0.cmm", 0666));
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        const uid_t nobody = 65534;
        // The group goes first, because a process that has given up root may no longer change its
        // group. An ordinary user skips both calls, since 0444 already binds them. Status 2 tells
        // a failed switch from a wrong message.
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(2);
        ScriptedKeyboard keys({'x', 'y'});
        ScopedKeySource installed(keys);
        squad_save(squadron);
        _exit(trimmed_row(1) == SAVE_SQUAD_ERROR && keys.keys_read() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the child did not show " << SAVE_SQUAD_ERROR << " alone";
    EXPECT_EQ("", byte_differences(squad, read_file("squad0.sqm")));
    // The parent made its edits before the fork and still holds them, so its fuel value is what
    // the child should have written.
    EXPECT_EQ(supply.get_fuel(), uint32_at(read_file("squad0.cmm"), CAMPAIGN_FUEL_OFFSET)) << "the campaign file is saved";
}

// The regions that tools and fuzz targets take from files/ are the ones these
// tests know on their own.
TEST(SquadronFileLayout, TheSavedRegionsAreTheOnesTheTestsCheck) {
    struct Table {
        const char* what;
        const FileRegion* regions;
        size_t count;
        const std::vector<ByteRange>& known;
    };
    const Table tables[] = {
        {"squadron file", SQUADRON_SAVED_REGIONS, std::size(SQUADRON_SAVED_REGIONS), SQUADRON_FILE_REGIONS},
        {"campaign file", CAMPAIGN_SAVED_REGIONS, std::size(CAMPAIGN_SAVED_REGIONS), CAMPAIGN_FILE_REGIONS},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.what);
        // The loop indexes both tables by the same i, so unequal lengths must stop the test here.
        // The regions must also be in the same order.
        ASSERT_EQ(t.count, t.known.size());
        for (size_t i = 0; i < t.count; ++i) {
            EXPECT_EQ(static_cast<size_t>(t.regions[i].first), t.known[i].begin);
            EXPECT_EQ(static_cast<size_t>(t.regions[i].end), t.known[i].end);
        }
    }
}

// The load and the save say what happened to each file and leave the screen
// and the keyboard to the shell.
TEST_F(SquadronFiles, TheLoadSaysWhichFileFailedHowAndKeepsTheLoadedBytes) {
    const struct {
        const char* what;
        size_t squad_size;  // 0: no squadron file
        LoadProblem squadron_problem;
    } cases[] = {
        {"both files load", 3000, LoadProblem::NONE},
        {"no squadron file", 0, LoadProblem::CANNOT_OPEN},
        {"a squadron file too short", 2702, LoadProblem::TOO_SHORT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_afresh();
        Bytes squad = c.squad_size == 0 ? Bytes{} : squadron_file_image(90, 0, c.squad_size);
        // Stored in capitals while the program asks for lower case, so the load has to find the
        // file whatever its letter case.
        if (c.squad_size != 0) write_file("SQUAD0.SQM", squad);
        Bytes camp = write_campaign_file(0, 91);
        LoadOutcome outcome = load_squadron_files(squadron);
        EXPECT_EQ(c.squadron_problem, outcome.squadron_file);
        EXPECT_EQ(LoadProblem::NONE, outcome.campaign_file);
        bool loaded = c.squadron_problem == LoadProblem::NONE;
        // Memory records which squadron the bytes belong to. A file that is missing or too short
        // leaves NOT_LOADED and no bytes, but a short one still has its name on disk recorded.
        EXPECT_EQ(loaded ? 0 : NOT_LOADED, squadron.squadron_file.squadron);
        EXPECT_EQ(c.squad_size == 0 ? "squad0.sqm" : "SQUAD0.SQM", squadron.squadron_file.name) << "the name on disk";
        EXPECT_EQ(loaded ? squad : Bytes{}, squadron.squadron_file.bytes);
        EXPECT_EQ(camp, squadron.campaign_file.bytes);
        EXPECT_EQ("", messages());
        EXPECT_EQ(0u, keyboard.keys_read());
    }
}

TEST_F(SquadronFiles, TheSaveIsPlannedThenWrittenAndSaysWhatItChangedAndBackedUp) {
    squadron_with_pilots(0, 95, 30);
    Bytes camp = write_campaign_file(0, 96);
    load(0);
    pilot[2].set_fatigue(3);

    // Planning only compares memory with the files. One changed fatigue value marks the squadron
    // file for writing and leaves the campaign file out.
    SavePlan plan = plan_squadron_save(squadron);
    EXPECT_TRUE(plan.squadron_file.changes());
    EXPECT_FALSE(plan.campaign_file.changes()) << "the inventory is as on disk";
    EXPECT_EQ(SaveQuestion::NONE, plan.squadron_file.question);
    EXPECT_EQ(camp, read_file("squad0.cmm"));
    EXPECT_FALSE(file_exists("squad0.sqm.bak")) << "planning writes nothing";

    SaveOutcome first = write_squadron_save(squadron, plan);
    EXPECT_TRUE(first.squadron_file.changed);
    EXPECT_FALSE(first.campaign_file.changed);
    // The campaign file is backed up although it is not written, so the two backups come from the
    // same moment.
    EXPECT_TRUE(first.squadron_file.backed_up && first.campaign_file.backed_up) << "the backups are a pair";
    EXPECT_EQ(read_file("squad0.sqm"), squadron.squadron_file.bytes) << "the loaded bytes follow the save";

    pilot[2].set_fatigue(4);
    squadron.supply.set_fuel(5);
    SaveOutcome second = write_squadron_save(squadron, plan_squadron_save(squadron));
    EXPECT_TRUE(second.squadron_file.changed && second.campaign_file.changed);
    EXPECT_FALSE(second.squadron_file.backed_up || second.campaign_file.backed_up) << "one pair of backups per run";

    // Removed between two saves, so the third meets a missing campaign file while the squadron
    // file, unchanged since the second save, needs no write and reports no problem.
    std::remove("squad0.cmm");
    squadron.supply.set_fuel(6);
    SaveOutcome third = write_squadron_save(squadron, plan_squadron_save(squadron));
    EXPECT_EQ(SaveProblem::NONE, third.squadron_file.problem);
    EXPECT_FALSE(third.squadron_file.changed) << "the roster is as on disk";
    EXPECT_EQ(SaveProblem::NOT_WRITABLE, third.campaign_file.problem);
    EXPECT_EQ("", messages());
    EXPECT_EQ(0u, keyboard.keys_read()) << "nothing waited for a key";
}
