/*
 * Tests a supplies object first in memory, through its setters and getters, then through read and
 * write on a stream. For the stream tests a campaign image is built in bytes, known values are
 * patched in at fixed offsets, and the image goes into a temporary file. Afterwards either the
 * fields or the whole file contents are compared. The block starts at offset 11668 with bullets,
 * then come sixteen two-byte ordnance slots, flares, chaff, ECM and fuel, and the aircraft byte at
 * 11716.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "records/supplies.h"
#include "support/squadron_fixture.h"

namespace {

// The caller closes the stream, and closing it also removes the temporary file. It is rewound so
// that a test starts at offset 0 and not at the end.
std::FILE* stream_holding(const Bytes& bytes) {
    std::FILE* fp = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), fp);
    std::rewind(fp);
    return fp;
}

// Reads through the open stream, because the temporary file has no name to reopen. The flush comes
// first so that buffered writes are in the file before its size is taken from the end position.
Bytes stream_bytes(std::FILE* fp) {
    std::fflush(fp);
    std::fseek(fp, 0, SEEK_END);
    Bytes bytes(static_cast<size_t>(std::ftell(fp)));
    std::rewind(fp);
    size_t length = std::fread(bytes.data(), 1, bytes.size(), fp);
    bytes.resize(length);
    return bytes;
}

// Copies the object's memory, padding included, so a stray write between the fields shows up too.
Bytes object_bytes(const supplies& s) {
    const unsigned char* start = reinterpret_cast<const unsigned char*>(&s);
    return Bytes(start, start + sizeof s);
}

// Low byte first: 0x0102 with size 2 stores 02, then 01. The image is not enlarged, so offset +
// size must lie within it.
void put_le(Bytes& image, size_t offset, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) image[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

class SupplyRecord : public ::testing::Test {};

}  // namespace

// The setter returns the value it stored, not the one it was given: 19 comes back as 18.
TEST_F(SupplyRecord, PlanesAreCappedAt18) {
    const struct {
        uint8_t given, stored;
    } cases[] = {{0, 0}, {17, 17}, {18, 18}, {19, 18}, {255, 18}};
    for (const auto& c : cases) {
        supplies s{};
        EXPECT_EQ(c.stored, s.set_planes(c.given)) << int(c.given);
        EXPECT_EQ(c.stored, s.get_planes()) << int(c.given);
    }
}

TEST_F(SupplyRecord, OrdnanceSlotsBeyond15AreIgnoredAndReadAsZero) {
    supplies s{};
    // The non-zero fill proves that the zeros below come from the range check and not from empty
    // memory. Slot 16 would start at ord[32], just past the last slot's two bytes.
    std::memset(&s, 0x5A, sizeof s);
    Bytes before = object_bytes(s);
    for (int t : {16, 17, 200, 255}) {
        EXPECT_EQ(0, s.set_ordnance(static_cast<uint8_t>(t), 5)) << t;
        EXPECT_EQ(0, s.get_ordnance(static_cast<uint8_t>(t))) << t;
    }
    EXPECT_EQ("", byte_differences(before, object_bytes(s)));
}

TEST_F(SupplyRecord, SettingAnOrdnanceCountChangesOnlyItsCountByte) {
    supplies s{};
    // Each byte gets its own value, so a write to the wrong place is visible. Slot t keeps its
    // count in ord[2 * t]: slot 3 uses ord[6], its second byte ord[7] stays 107, and slot 15 reads
    // ord[30], which is 130.
    for (int i = 0; i < 32; ++i) s.ord[i] = static_cast<uint8_t>(100 + i);
    EXPECT_EQ(40, s.set_ordnance(3, 40));
    EXPECT_EQ(40, s.ord[6]);
    EXPECT_EQ(107, s.ord[7]);
    for (int i = 0; i < 32; ++i)
        if (i != 6) {
            EXPECT_EQ(100 + i, s.ord[i]) << i;
        }
    EXPECT_EQ(40, s.get_ordnance(3));
    EXPECT_EQ(130, s.get_ordnance(15));
}

TEST_F(SupplyRecord, EcmIsHandledAsEightBitsAndStoredInSixteen) {
    supplies s{};
    EXPECT_EQ(200, s.set_ecm(200));
    EXPECT_EQ(200, s.get_ecm());
    EXPECT_EQ(200, s.ECM);
    // Set directly, since the setter deals in eight bits. 300 is 0x12C, so the getter gives 0x2C,
    // which is 44, while the field keeps 300.
    s.ECM = 300;
    EXPECT_EQ(300 & 0xFF, s.get_ecm());
}

TEST_F(SupplyRecord, UnlimitedFieldsStoreWhatTheyAreGiven) {
    supplies s{};
    // The values lie above the signed limits of their widths (4000000000 over 2^31 - 1, 40000 over
    // 32767), so a signed step on the way would show.
    EXPECT_EQ(4000000000u, s.set_bullets(4000000000u));
    EXPECT_EQ(4000000000u, s.get_bullets());
    EXPECT_EQ(123456789u, s.set_fuel(123456789u));
    EXPECT_EQ(123456789u, s.get_fuel());
    EXPECT_EQ(65535, s.set_chaff(65535));
    EXPECT_EQ(65535, s.get_chaff());
    EXPECT_EQ(40000, s.set_flares(40000));
    EXPECT_EQ(40000, s.get_flares());
}

TEST_F(SupplyRecord, ReadDecodesTheBlockLittleEndianAtItsOffsets) {
    Bytes image = campaign_file_image(17);
    put_le(image, 11668, 0x01020304, 4);
    // Slot 5 becomes 0xEE05, stored as 05 EE: the getter must return the low byte alone, and the
    // high byte must still arrive in ord[11].
    for (int t = 0; t < 16; ++t) put_le(image, 11672 + 2 * t, 0xEE00 | t, 2);
    put_le(image, 11704, 0x1122, 2);
    put_le(image, 11706, 0x3344, 2);
    put_le(image, 11708, 300, 2);
    put_le(image, 11710, 0xA0B0C0D0, 4);
    image[11716] = 12;
    std::FILE* fp = stream_holding(image);
    supplies s{};
    EXPECT_TRUE(s.read(fp));
    std::fclose(fp);
    EXPECT_EQ(0x01020304u, s.BULLETS);
    for (int t = 0; t < 16; ++t) {
        EXPECT_EQ(t, s.get_ordnance(static_cast<uint8_t>(t)));
        EXPECT_EQ(0xEE, s.ord[2 * t + 1]);
    }
    EXPECT_EQ(0x1122, s.FLARES);
    EXPECT_EQ(0x3344, s.CHAFF);
    EXPECT_EQ(300, s.ECM);
    EXPECT_EQ(0xA0B0C0D0u, s.FUEL);
    EXPECT_EQ(12, s.NUM_AIRCRAFT);
}

TEST_F(SupplyRecord, WriteEncodesEveryFieldAndNothingElse) {
    Bytes image = campaign_file_image(23);
    std::FILE* fp = stream_holding(image);
    supplies s{};
    s.set_bullets(0x0A0B0C0D);
    // The second byte of each slot is set directly because set_ordnance leaves it alone.
    for (int t = 0; t < 16; ++t) s.ord[2 * t] = static_cast<uint8_t>(t + 1), s.ord[2 * t + 1] = 0x77;
    s.set_flares(0x0102);
    s.set_chaff(0x0304);
    s.ECM = 300;
    s.set_fuel(21000);
    s.set_planes(18);
    EXPECT_TRUE(s.write(fp));
    // Starting from a copy of the original makes each byte outside the patched fields count as
    // well, among them 11714 and 11715 between fuel and the aircraft byte.
    Bytes expected = image;
    put_le(expected, 11668, 0x0A0B0C0D, 4);
    for (int t = 0; t < 16; ++t) put_le(expected, 11672 + 2 * t, 0x7700 | (t + 1), 2);
    put_le(expected, 11704, 0x0102, 2);
    put_le(expected, 11706, 0x0304, 2);
    put_le(expected, 11708, 300, 2);
    put_le(expected, 11710, 21000, 4);
    expected[11716] = 18;
    EXPECT_EQ("", byte_differences(expected, stream_bytes(fp)));
    std::fclose(fp);
}

TEST_F(SupplyRecord, RandomBlocksReadAndWrittenBackLeaveTheFileAsItWas) {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        Bytes image = campaign_file_image(seed);
        std::FILE* fp = stream_holding(image);
        supplies s{};
        EXPECT_TRUE(s.read(fp));
        // Nothing rewinds the stream after the read, so write has to find the block's offset by
        // itself.
        EXPECT_TRUE(s.write(fp));
        ASSERT_EQ("", byte_differences(image, stream_bytes(fp))) << "seed " << seed;
        std::fclose(fp);
    }
}

TEST_F(SupplyRecord, AShortFileLeavesTheFieldsItDoesNotDeliver) {
    // The file ends at 11700, inside the ordnance slots (11672 to 11703). Bullets arrive whole,
    // while flares, fuel and aircraft lie past the end and must keep the values set beforehand.
    Bytes image = campaign_file_image(29, 11700);
    put_le(image, 11668, 555, 4);
    std::FILE* fp = stream_holding(image);
    supplies s{};
    s.FLARES = 9;
    s.FUEL = 8;
    s.NUM_AIRCRAFT = 7;
    EXPECT_FALSE(s.read(fp));
    std::fclose(fp);
    EXPECT_EQ(555u, s.BULLETS);
    EXPECT_EQ(9, s.FLARES);
    EXPECT_EQ(8u, s.FUEL);
    EXPECT_EQ(7, s.NUM_AIRCRAFT);
}

TEST_F(SupplyRecord, OrdnanceNamesAreTheSystemsTexts) {
    EXPECT_STREQ("R-60 APHID", ordnance_name[0]);
    EXPECT_STREQ("AS-7 KERRY", ordnance_name[3]);
    EXPECT_STREQ("UB-32-57", ordnance_name[5]);
    EXPECT_STREQ("RBK-500", ordnance_name[10]);
    EXPECT_STREQ("FAB 250HD", ordnance_name[11]);
    for (int t : {4, 7, 8, 9, 12, 13, 14, 15}) EXPECT_STREQ("UNDEFINED", ordnance_name[t]) << t;
}
