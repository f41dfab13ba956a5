/*
 * Checks the pilot record as a 66-byte file entry, as decoded values and as displayed text. The
 * record holds some data twice: reading or interpret() decodes the entry into values such as rank
 * and fatigue, the setters change those values, and compile() puts them back into the entry.
 * Names, callsigns, kills, medals and the picture number are written straight to the entry. The
 * helpers send bytes through a temporary file, and several tests start from seeded random bytes
 * and compare the whole entry, so that a write in the wrong place shows.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "records/pilot.h"
#include "support/squadron_fixture.h"

namespace {

// A record read from the given 66 bytes, as a load would fill it.
PILOT pilot_from(const Bytes& entry) {
    PILOT record{};
    std::FILE* fp = std::tmpfile();
    std::fwrite(entry.data(), 1, entry.size(), fp);
    // Goes back to the start; C also requires a repositioning between writing and reading the same
    // stream.
    std::rewind(fp);
    record.read(fp);
    std::fclose(fp);
    return record;
}

// The 66 bytes that PILOT::write puts out for the record.
Bytes written_entry(PILOT& record) {
    std::FILE* fp = std::tmpfile();
    record.write(fp);
    std::rewind(fp);
    // One byte larger than an entry, so a record written too long gives 67 bytes here instead of
    // being cut to look right.
    Bytes entry(PILOT_ENTRY_SIZE + 1);
    size_t length = std::fread(entry.data(), 1, entry.size(), fp);
    std::fclose(fp);
    entry.resize(length);
    return entry;
}

// Copies the raw entry without compiling, so a changed rank or fatigue does not show here until
// compile() has run.
Bytes entry_bytes(const PILOT& record) { return Bytes(record.file_entry, record.file_entry + PILOT_ENTRY_SIZE); }

}  // namespace

TEST(PilotRecord, IsAPlainValueWhoseFirst66BytesAreTheEntry) {
    static_assert(std::is_trivially_copyable<PILOT>::value, "records are copied whole");
    static_assert(std::is_standard_layout<PILOT>::value, "the entry is the first member");
    EXPECT_EQ(0u, offsetof(PILOT, file_entry));
    EXPECT_EQ(2u, sizeof(RANK_TYPE));
    EXPECT_EQ(2u, sizeof(STATUS_TYPE));
}

TEST(PilotRecord, CappedSettersStoreAndReturnTheLimitedValue) {
    using Setter = uint8_t (PILOT::*)(uint8_t);
    using Getter = uint8_t (PILOT::*)() const;
    // Pointers to members let one loop hold the four fields to the same limits. Each setter
    // returns what it stored, so 101 comes back as 100.
    struct Field {
        const char* name;
        Setter set;
        Getter get;
    };
    const Field fields[] = {
        {"dogfighting", &PILOT::set_dogfighting_skill, &PILOT::get_dogfighting_skill},
        {"bombing", &PILOT::set_bombing_skill, &PILOT::get_bombing_skill},
        {"flying", &PILOT::set_flying_skill, &PILOT::get_flying_skill},
        {"fatigue", &PILOT::set_fatigue, &PILOT::get_fatigue},
    };
    const struct {
        uint8_t given, stored;
    } cases[] = {{0, 0}, {57, 57}, {100, 100}, {101, 100}, {255, 100}};
    for (const Field& field : fields)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(field.name) + " " + std::to_string(c.given));
            PILOT record{};
            EXPECT_EQ(c.stored, (record.*field.set)(c.given));
            EXPECT_EQ(c.stored, (record.*field.get)());
        }
}

TEST(PilotRecord, MissionsOutside0To255BecomeZeroAndPictureIsCappedAt50) {
    // Given as int so that large values arrive whole: cut to eight bits, 70000 would be 112 and -1
    // would be 255, and both would be accepted.
    const struct {
        int given;
        int16_t stored;
    } missions[] = {{0, 0}, {200, 200}, {255, 255}, {256, 0}, {-1, 0}, {70000, 0}};
    for (const auto& c : missions) {
        PILOT record{};
        // Starts at 99, so that an expected 0 has to come from the setter.
        record.set_num_missions(99);
        EXPECT_EQ(c.stored, record.set_num_missions(c.given)) << c.given;
        EXPECT_EQ(c.stored, record.get_num_missions()) << c.given;
    }
    const struct {
        uint8_t given;
        int16_t stored;
    } pictures[] = {{0, 0}, {50, 50}, {51, 50}, {255, 50}};
    for (const auto& c : pictures) {
        PILOT record{};
        EXPECT_EQ(c.stored, record.set_picture_num(c.given)) << int(c.given);
        EXPECT_EQ(c.stored, record.file_entry[ENTRY_PICTURE]) << int(c.given);
    }
}

TEST(PilotRecord, RankAndStatusAreStoredUnchecked) {
    PILOT record{};
    EXPECT_EQ(COL, record.set_rank(COL));
    // 9 is no rank, but it is kept as it is. The description functions answer such values with a
    // question mark.
    EXPECT_EQ(9, record.set_rank(static_cast<RANK_TYPE>(9)));
    EXPECT_EQ(COURT, record.set_status(COURT));
    EXPECT_EQ(200, record.set_status(static_cast<STATUS_TYPE>(200)));
    EXPECT_EQ(200, record.get_status());
}

TEST(PilotRecord, KillsAndMedalsOutsideTheirCategoriesAreIgnoredAndReadAsZero) {
    using Setter = int16_t (PILOT::*)(signed char, uint8_t);
    using Getter = int16_t (PILOT::*)(signed char) const;
    const struct {
        const char* name;
        Setter set;
        Getter get;
        int offset, count;
    } kinds[] = {
        {"aircraft", &PILOT::set_aircraft_killed, &PILOT::get_aircraft_killed, ENTRY_AIRCRAFT_KILLS, 6},
        {"ground", &PILOT::set_ground_killed, &PILOT::get_ground_killed, ENTRY_GROUND_KILLS, 4},
        {"medal", &PILOT::set_medal, &PILOT::get_medal, ENTRY_MEDALS, 7},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        PILOT record = pilot_from(random_bytes(PILOT_ENTRY_SIZE, 11));
        for (int type = 0; type < kind.count; ++type) {
            EXPECT_EQ(250, (record.*kind.set)(static_cast<signed char>(type), 250));
            EXPECT_EQ(250, static_cast<uint8_t>(record.file_entry[kind.offset + type]));
            EXPECT_EQ(250, (record.*kind.get)(static_cast<signed char>(type)));
        }
        // Taken after the valid stores, so the comparison measures only the refused ones. Those
        // start at the first index past the end, and -1 would hit the byte before the category.
        Bytes before = entry_bytes(record);
        for (int type : {kind.count, -1, 100, -128}) {
            EXPECT_EQ(0, (record.*kind.set)(static_cast<signed char>(type), 9)) << type;
            EXPECT_EQ(0, (record.*kind.get)(static_cast<signed char>(type))) << type;
        }
        EXPECT_EQ("", byte_differences(before, entry_bytes(record)));
    }
}

TEST(PilotRecord, TextsAreCutUpperCasedAndLeaveTheFieldTailAndOtherBytes) {
    const struct {
        bool callsign;
        const char* given;
        const char* stored;
    } cases[] = {
        {false, "ivanov", "IVANOV"},
        {false, "abcdefghijklm", "ABCDEFGHIJKL"},
        {false, "", ""},
        {false, "o'neil-2 x", "O'NEIL-2 X"},
        {true, "abcdefghijklmnopqrst", "ABCDEFGHIJKLMNO"},
        {true, "Red Fox", "RED FOX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        PILOT record = pilot_from(random_bytes(PILOT_ENTRY_SIZE, 5));
        Bytes before = entry_bytes(record);
        char* stored = c.callsign ? record.set_callsign(c.given) : record.set_name(c.given);
        EXPECT_STREQ(c.stored, stored);
        EXPECT_STREQ(c.stored, c.callsign ? record.get_callsign() : record.get_name());
        size_t field = c.callsign ? ENTRY_CALLSIGN : ENTRY_NAME;
        // Only the text and its NUL may change: "ivanov" touches seven bytes of its field, and the
        // other nine must keep their random contents.
        size_t changed_end = field + std::strlen(c.stored) + 1;
        EXPECT_EQ("", byte_differences_outside(before, entry_bytes(record), {{field, changed_end}}));
    }
}

TEST(PilotRecord, StoringItsOwnNameAgainKeepsIt) {
    PILOT record{};
    record.set_name("KOZLOV");
    // The source lies inside the field being written, one character in, so the setter must not
    // destroy text it has yet to read.
    EXPECT_STREQ("OZLOV", record.set_name(record.get_name() + 1));
    EXPECT_STREQ("OZLOV", record.get_name());
}

TEST(PilotRecord, InterpretDecodesTheEntryAndCompileWritesOnlyItsBytes) {
    Bytes entry = random_bytes(PILOT_ENTRY_SIZE, 21);
    entry[ENTRY_RANK] = 3;
    entry[ENTRY_DOGFIGHTING] = 81;
    entry[ENTRY_BOMBING] = 82;
    entry[ENTRY_FLYING] = 83;
    entry[ENTRY_FATIGUE] = 84;
    entry[ENTRY_STATUS] = 5;
    // 200 shows that the byte is read as unsigned; as a signed byte it would be -56.
    entry[ENTRY_MISSIONS] = 200;
    PILOT record = pilot_from(entry);
    EXPECT_EQ(LTCOL, record.get_rank());
    EXPECT_EQ(81, record.get_dogfighting_skill());
    EXPECT_EQ(82, record.get_bombing_skill());
    EXPECT_EQ(83, record.get_flying_skill());
    EXPECT_EQ(84, record.get_fatigue());
    EXPECT_EQ(POW, record.get_status());
    EXPECT_EQ(200, record.get_num_missions());
    EXPECT_EQ(record.file_entry + ENTRY_NAME, record.get_name());
    EXPECT_EQ(record.file_entry + ENTRY_CALLSIGN, record.get_callsign());

    record.set_fatigue(7);
    record.set_rank(COL);
    record.set_num_missions(255);
    EXPECT_EQ(84, record.file_entry[ENTRY_FATIGUE]) << "stale until compile";
    record.compile();
    // The expected entry is changed by hand in the same three bytes, so the comparison fails if
    // compile() alters another.
    entry[ENTRY_FATIGUE] = 7;
    entry[ENTRY_RANK] = 4;
    entry[ENTRY_MISSIONS] = 255;
    EXPECT_EQ("", byte_differences(entry, entry_bytes(record)));
}

TEST(PilotRecord, RandomEntriesReadAndWrittenBackAreReproducedWhole) {
    // Random bytes give ranks and statuses that have no name, and these must survive a read and a
    // write too.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Bytes entry = random_bytes(PILOT_ENTRY_SIZE, seed);
        PILOT record = pilot_from(entry);
        ASSERT_EQ("", byte_differences(entry, written_entry(record))) << "seed " << seed;
    }
}

TEST(PilotRecord, AShortReadKeepsTheBytesNotDelivered) {
    PILOT record = pilot_from(random_bytes(PILOT_ENTRY_SIZE, 3));
    Bytes before = entry_bytes(record);
    std::FILE* fp = std::tmpfile();
    // Two bytes of 66 arrive. They replace the first two, the rest stays, and the values are
    // decoded even though read() reports failure, which is why the rank becomes CAPT.
    std::fwrite("\x07\x01", 1, 2, fp);
    std::rewind(fp);
    EXPECT_FALSE(record.read(fp));
    std::fclose(fp);
    before[0] = 7;
    before[1] = 1;
    EXPECT_EQ("", byte_differences(before, entry_bytes(record)));
    EXPECT_EQ(CAPT, record.get_rank());
}

TEST(PilotRecord, ACopyAnswersWithItsOwnTexts) {
    PILOT original{};
    original.set_name("PETROV");
    original.set_callsign("MAGPIE");
    original.interpret();
    PILOT copy = original;
    // Renaming the original after the copy catches a copy that still points to the original's
    // text: it would answer SIDOROV.
    original.set_name("SIDOROV");
    original.set_callsign("EAGLE");
    EXPECT_STREQ("PETROV", copy.get_name());
    EXPECT_STREQ("MAGPIE", copy.get_callsign());
    EXPECT_EQ("PETROV", copy.name_text());
}

TEST(PilotRecord, TextsWithoutANulAreReadOnlyWithinTheirField) {
    // No byte is zero, so nothing but the field size of 16 can end the text.
    Bytes entry(PILOT_ENTRY_SIZE, 'Q');
    std::memset(entry.data() + ENTRY_NAME, 'N', TEXT_FIELD_SIZE);
    std::memset(entry.data() + ENTRY_CALLSIGN, 'C', TEXT_FIELD_SIZE);
    PILOT record = pilot_from(entry);
    EXPECT_EQ(std::string(16, 'N'), record.name_text());
    EXPECT_EQ(std::string(16, 'C'), record.callsign_text());
}

TEST(PilotRecord, DescriptionsOfDamagedValuesAreAQuestionMark) {
    for (int r = 0; r < NUM_RANKS; ++r) {
        EXPECT_STREQ(RANK_D[r], rank_description(r));
        EXPECT_STREQ(SHORT_RANK_D[r], short_rank_description(r));
    }
    for (int s = 0; s < NUM_STATUSES; ++s) EXPECT_STREQ(STATUS_D[s], status_description(s));
    for (int bad : {5, 255, -1, 32767}) {
        EXPECT_STREQ("?", rank_description(bad)) << bad;
        EXPECT_STREQ("?", short_rank_description(bad)) << bad;
    }
    for (int bad : {7, 255, -1}) EXPECT_STREQ("?", status_description(bad)) << bad;
}

TEST(PilotRecord, DescriptionTablesHoldTheSystemsTexts) {
    // Looking up by constant ties the enumerator to its text, so a reordered table or enum fails.
    // The medal, aircraft and ground texts are tied to plain indexes.
    EXPECT_STREQ("LT. COLONEL", RANK_D[LTCOL]);
    EXPECT_STREQ("LTC", SHORT_RANK_D[LTCOL]);
    EXPECT_STREQ("MAJOR", SHORT_RANK_D[MAJ]);
    EXPECT_STREQ("COURT MARSHALLED", STATUS_D[COURT]);
    EXPECT_STREQ("Distinguished Flying Cross", MEDAL_D[3]);
    EXPECT_STREQ("Purple Heart", MEDAL_D[6]);
    EXPECT_STREQ("CAS/ATTACK AIRCRAFT", AC_D[3]);
    EXPECT_STREQ("HELICOPTERS", AC_D[5]);
    EXPECT_STREQ("SOFT TARGETS", GROUND_D[3]);
}
