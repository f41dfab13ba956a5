/*
 * Builds squadron, campaign and name files for tests and compares their bytes afterwards. Images
 * start as seeded random bytes, so a stray change to a byte the program should leave alone shows
 * up, and the fields a test depends on are then set over them. The writers return the image they
 * wrote, to be held against a later read_file. File names are relative, so a TemporaryDirectory
 * must be alive to keep them out of the caller's directory.
 */
#include "support/squadron_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace {

constexpr size_t ROSTER_OFFSET = 61;
constexpr size_t ENTRY_SIZE = 66;
constexpr size_t SLOTS = 30;
constexpr size_t COUNT_OFFSET = 2701;

std::string squad_file_name(int n, const char* extension) {
    return "squad" + std::to_string(n) + extension;
}

// Ranges are half-open: begin belongs to the range, end does not.
bool inside(const std::vector<ByteRange>& ranges, size_t offset) {
    for (const ByteRange& range : ranges)
        if (offset >= range.begin && offset < range.end) return true;
    return false;
}

// Writes a text and its NUL into a 16-byte field, leaving the tail as it is.
void put_text(Bytes& image, size_t offset, const std::string& text) {
    // The length is not checked here: a text above 15 characters would run into the next field.
    // "PILOT 29" takes 9 bytes with its NUL.
    std::memcpy(image.data() + offset, text.c_str(), text.size() + 1);
}

}  // namespace

// The first range is the roster, 61 + 30 * 66 = 2041, and the second the two-byte count at 2701.
const std::vector<ByteRange> SQUADRON_FILE_REGIONS = {{61, 2041}, {2701, 2703}};
const std::vector<ByteRange> CAMPAIGN_FILE_REGIONS = {{11668, 11714}, {11716, 11717}};

// The same count and seed give the same bytes on each run, so a failure can be repeated.
Bytes random_bytes(size_t count, uint32_t seed) {
    std::mt19937 generator(seed);
    Bytes bytes(count);
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(generator() & 0xFF);
    return bytes;
}

Bytes squadron_file_image(uint32_t seed, unsigned char name_number, size_t size) {
    Bytes image = random_bytes(size, seed);
    // A size of 0 is allowed and gives an empty file image without the name number.
    if (!image.empty()) image[0] = name_number;
    return image;
}

// Low byte first: 258 is stored as 2, 1. at() throws when the field would pass the end of the
// image.
void put_int16(Bytes& image, size_t offset, int16_t value) {
    uint16_t bits = static_cast<uint16_t>(value);
    image.at(offset) = static_cast<unsigned char>(bits & 0xFF);
    image.at(offset + 1) = static_cast<unsigned char>(bits >> 8);
}

// Lays valid values over the 30 entries and leaves the other bytes of the image alone. The ASSERT
// returns from this function on a short image, which is why it must stay void.
void put_plausible_pilots(Bytes& image, int serving, uint32_t seed) {
    ASSERT_GE(image.size(), COUNT_OFFSET + 2) << "image too short for a roster";
    std::mt19937 generator(seed);
    auto below = [&generator](unsigned limit) { return static_cast<unsigned char>(generator() % limit); };
    for (size_t k = 0; k < SLOTS; ++k) {
        // The last entry, k = 29, starts at 61 + 1914 = 1975 and ends just before 2041.
        size_t entry = ROSTER_OFFSET + ENTRY_SIZE * k;
        image[entry + 0] = below(51);                              // picture
        image[entry + 1] = below(5);                               // rank
        put_text(image, entry + 2, "PILOT " + std::to_string(k));  // name
        put_text(image, entry + 18, "CALL " + std::to_string(k));  // callsign
        for (size_t skill = 34; skill <= 37; ++skill) image[entry + skill] = below(101);
        // With serving at 12, slots 0 to 11 get 0 and slots 12 to 29 get 3, which agrees with the
        // count stored below.
        image[entry + 38] = static_cast<int>(k) < serving ? 0 : 3;  // ACTIVE or KIA
        image[entry + 39] = below(256);                             // missions
    }
    put_int16(image, COUNT_OFFSET, static_cast<int16_t>(serving));
}

Bytes campaign_file_image(uint32_t seed, size_t size) { return random_bytes(size, seed); }

Bytes write_squadron_file(int n, uint32_t seed, unsigned char name_number, size_t size) {
    Bytes image = squadron_file_image(seed, name_number, size);
    write_file(squad_file_name(n, ".sqm"), image);
    return image;
}

Bytes write_campaign_file(int n, uint32_t seed, size_t size) {
    Bytes image = campaign_file_image(seed, size);
    write_file(squad_file_name(n, ".cmm"), image);
    return image;
}

// Two bytes per name come first, then the texts with their NULs. The first byte of each pair is
// the text's offset from the start of the file; the second stays random. For "ALPHA" and "BRAVO"
// the pairs take 4 bytes and the offsets are 4 and 10.
Bytes write_name_file(const std::vector<std::string>& names, uint32_t seed) {
    Bytes slots = random_bytes(2 * names.size(), seed);
    Bytes texts;
    for (size_t n = 0; n < names.size(); ++n) {
        size_t offset = slots.size() + texts.size();
        EXPECT_LT(offset, 256u) << "name " << n << " lies beyond the reach of a one-byte offset";
        slots[2 * n] = static_cast<unsigned char>(offset);
        texts.insert(texts.end(), names[n].begin(), names[n].end());
        texts.push_back('\0');
    }
    slots.insert(slots.end(), texts.begin(), texts.end());
    write_file("sqdnames.stm", slots);
    return slots;
}

void write_file(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << "could not write " << name;
}

Bytes read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    // A file that cannot be opened gives empty bytes, just as an empty file does.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool file_exists(const std::string& name) { return std::filesystem::exists(name); }

std::vector<std::string> directory_names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to make comparisons
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string byte_differences(const Bytes& expected, const Bytes& actual, size_t max_reported) {
    return byte_differences_outside(expected, actual, {}, max_reported);
}

// An empty result means equal outside the allowed ranges. A size difference is reported whatever
// the ranges and does not count towards max_reported; bytes are compared up to the shorter length.
std::string byte_differences_outside(const Bytes& expected, const Bytes& actual,
                                     const std::vector<ByteRange>& allowed, size_t max_reported) {
    std::ostringstream report;
    if (expected.size() != actual.size())
        report << "size " << actual.size() << " instead of " << expected.size() << "; ";
    size_t reported = 0;
    size_t common = std::min(expected.size(), actual.size());
    for (size_t offset = 0; offset < common && reported < max_reported; ++offset) {
        if (expected[offset] == actual[offset] || inside(allowed, offset)) continue;
        report << "offset " << offset << ": " << int(actual[offset]) << " instead of " << int(expected[offset])
               << "; ";
        ++reported;
    }
    return report.str();
}

TemporaryDirectory::TemporaryDirectory() {
    previous_ = std::filesystem::current_path().string();
    std::string pattern = (std::filesystem::temp_directory_path() / "vordalin-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer ending in NUL.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
        // path_ stays empty and the working directory unchanged, which tells the destructor that
        // there is nothing to remove.
        return;
    }
    path_ = buffer.data();
    std::filesystem::current_path(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    // Steps out of the directory before it is deleted. The error_code form of remove_all reports a
    // failed removal without throwing from the destructor.
    std::filesystem::current_path(previous_);
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}
