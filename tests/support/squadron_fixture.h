// Squadron data for tests: squadron files, campaign files and the name file,
// written into the current directory with random bytes wherever this system
// does not interpret them, so that any stray write shows as a changed byte.
//
// Typical use:
//   TemporaryDirectory dir;                       // fresh directory, chdir'd into
//   Bytes squad = write_squadron_file(3, 1234);   // squad3.sqm, random bytes
//   Bytes camp = write_campaign_file(3, 99);      // squad3.cmm
//   ... squadron.squadnumber = 3; squad_load(squadron); ... squad_save(squadron);
//   EXPECT_EQ("", byte_differences_outside(squad, read_file("squad3.sqm"), SQUADRON_FILE_REGIONS));
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// Default file sizes: both a little beyond the last byte this system touches.
constexpr size_t FIXTURE_SQUADRON_FILE_SIZE = 3000;
constexpr size_t FIXTURE_CAMPAIGN_FILE_SIZE = 12000;

// A half-open byte range [begin, end).
struct ByteRange {
    size_t begin;
    size_t end;
};

// The regions a save may rewrite: the 30 entries and the count of a squadron
// file; the inventory block (and the aircraft byte) of a campaign file.
extern const std::vector<ByteRange> SQUADRON_FILE_REGIONS;
extern const std::vector<ByteRange> CAMPAIGN_FILE_REGIONS;

// `count` bytes from a fixed generator seeded with `seed` (same seed, same bytes).
Bytes random_bytes(size_t count, uint32_t seed);

// Squadron file image: random bytes throughout, byte 0 = `name_number`.
Bytes squadron_file_image(uint32_t seed, unsigned char name_number = 0, size_t size = FIXTURE_SQUADRON_FILE_SIZE);
// Makes the entries of an image plausible pilots: names "PILOT k", callsigns
// "CALL k", values in range, the first `serving` slots ACTIVE and the rest KIA,
// and the count at 2701 = `serving`. Bytes 46-51, 63-65 and the text tails stay random.
void put_plausible_pilots(Bytes& image, int serving, uint32_t seed);
// Stores a 16-bit little-endian value at `offset` of an image.
void put_int16(Bytes& image, size_t offset, int16_t value);
// Campaign file image: random bytes throughout.
Bytes campaign_file_image(uint32_t seed, size_t size = FIXTURE_CAMPAIGN_FILE_SIZE);

// Writes "squadN.sqm" / "squadN.cmm" into the current directory and returns
// the bytes written.
Bytes write_squadron_file(int n, uint32_t seed, unsigned char name_number = 0,
                          size_t size = FIXTURE_SQUADRON_FILE_SIZE);
Bytes write_campaign_file(int n, uint32_t seed, size_t size = FIXTURE_CAMPAIGN_FILE_SIZE);

// Writes "sqdnames.stm": one 2-byte slot per name number (index of `names`),
// whose first byte is the offset of the name and whose second byte is random,
// then the names, each ended by a NUL. The slots and names must lie within
// the first 256 bytes (an offset is one byte); a test fails otherwise.
Bytes write_name_file(const std::vector<std::string>& names, uint32_t seed = 7);

// Whole files, by name in the current directory.
void write_file(const std::string& name, const Bytes& bytes);
Bytes read_file(const std::string& name);
bool file_exists(const std::string& name);
// The names in the current directory, sorted, without "." and "..".
std::vector<std::string> directory_names();

// "" when the two are equal; otherwise the sizes if they differ and the first
// `max_reported` differing offsets with both bytes, for a readable failure.
std::string byte_differences(const Bytes& expected, const Bytes& actual, size_t max_reported = 8);
// The same, ignoring the bytes inside `allowed`.
std::string byte_differences_outside(const Bytes& expected, const Bytes& actual,
                                     const std::vector<ByteRange>& allowed, size_t max_reported = 8);

// A fresh directory from mkdtemp for the lifetime of this object; the process
// works inside it and returns to the previous directory afterwards, and the
// directory is removed.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string previous_;
    std::string path_;
};
