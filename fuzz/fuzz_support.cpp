/*
 * Gives each fuzz run a known starting point and turns its raw input into values. The process
 * moves once into a temporary directory of its own, since the targets use relative file names;
 * console, clock and printer are then reset for the run. InputReader hands out the input from
 * front to back, and run_with_keys plays a scripted keyboard to the code under test. A broken
 * expectation goes to fuzz_failure, which aborts so that the fuzzer records the input.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/squadron_files.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "tests/doubles/scripted_keyboard.h"
#include "roster/roster_browser.h"

namespace {
// Lives as long as the process because capture_printer_output is handed its address.
std::string printed_reports;
}

void enter_fuzz_directory() {
    static bool entered = false;
    if (entered) return;
    // fuzz/run.sh points TMPDIR at a directory of its own, which it removes at the end.
    const char* temporary = std::getenv("TMPDIR");
    // mkdtemp replaces the six X's in place, so the name is held in a writable string and chdir
    // afterwards uses the finished name.
    std::string pattern = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                          "/vordalin-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) fuzz_failure("no working directory");
    entered = true;
}

void write_file(const std::string& name, const Bytes& bytes) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) fuzz_failure("cannot write a fuzz file");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// One read of the whole file: the targets read every file back after each
// run, so a byte at a time would cost more than the program under test.
Bytes read_file(const std::string& name) {
    // A file that cannot be opened gives the same empty result as an empty one.
    Bytes bytes;
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) return bytes;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        long length = std::ftell(file);
        if (length > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<size_t>(length));
            // The second resize trims the buffer to what fread delivered, should that be less than
            // the length measured.
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        }
    }
    std::fclose(file);
    return bytes;
}

void remove_file(const std::string& name) { std::remove(name.c_str()); }

void reset_program_state() {
    reset_console();
    use_fixed_clock({25, 12, 1993}, 756800000L);
    printed_reports.clear();
    capture_printer_output(&printed_reports);
}

namespace {

// The templates are made once; each run starts from a copy.
Bytes make_template_squadron_file() {
    Bytes file(2760);
    // The filler changes from byte to byte (0xA5, 0xA2, 0xAB and so on), so a byte moved or lost
    // tends to show.
    for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(0xA5 ^ (i * 7));
    static const char* const names[] = {"ADAMS", "BAKER", "CHEN", "DOYLE", "EVANS", "FOX"};
    for (int k = 0; k < NUM_PILOT_SLOTS; ++k) {
        uint8_t* entry = &file[SQUADRON_ROSTER_OFFSET + PILOT_ENTRY_SIZE * k];
        entry[ENTRY_PICTURE] = static_cast<uint8_t>(k);
        entry[ENTRY_RANK] = static_cast<uint8_t>(k % NUM_RANKS);
        std::memset(entry + ENTRY_NAME, 0, 2 * TEXT_FIELD_SIZE);
        std::snprintf(reinterpret_cast<char*>(entry + ENTRY_NAME), TEXT_FIELD_SIZE, "%s%d", names[k % 6], k);
        std::snprintf(reinterpret_cast<char*>(entry + ENTRY_CALLSIGN), TEXT_FIELD_SIZE, "VIPER%d", k);
        // The remainder keeps these bytes within 0-100.
        for (int s = ENTRY_DOGFIGHTING; s <= ENTRY_FATIGUE; ++s) entry[s] = static_cast<uint8_t>((k * 13 + s) % 101);
        // Slots 0-25 cycle through statuses 0-2 and the rest through 3-6, which goes with the
        // count of 26 stored below, low byte first.
        entry[ENTRY_STATUS] = static_cast<uint8_t>(k < 26 ? k % 3 : 3 + k % 4);
        entry[ENTRY_MISSIONS] = static_cast<uint8_t>(k * 5);
    }
    file[SQUADRON_COUNT_OFFSET] = 26;
    file[SQUADRON_COUNT_OFFSET + 1] = 0;
    return file;
}

Bytes make_template_campaign_file() {
    Bytes file(11800);
    for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(0x5A ^ (i * 11));
    return file;
}

}  // namespace

Bytes template_squadron_file(uint8_t name_number) {
    static const Bytes base = make_template_squadron_file();
    Bytes file = base;
    file[0] = name_number;
    return file;
}

Bytes template_campaign_file() {
    static const Bytes base = make_template_campaign_file();
    return base;
}

Bytes template_name_file(const std::vector<std::string>& names) {
    Bytes file(2 * 32, 0);
    for (size_t n = 0; n < names.size() && n < 32; ++n) {
        // Texts start after the 64-byte table: for "AB" and "C" the entries are 64 and 67, the
        // ending zero counted.
        file[2 * n] = static_cast<uint8_t>(file.size());
        file.insert(file.end(), names[n].begin(), names[n].end());
        file.push_back(0);
    }
    return file;
}

void run_with_keys(const std::vector<int>& keys, const std::function<void()>& body) {
    ScriptedKeyboard keyboard(keys);
    KeySource* previous = current_key_source();
    use_key_source(&keyboard);
    try {
        body();
    } catch (const KeyScriptExhausted&) {
    }
    // Reached both when body returns and when the keys run out, so the earlier key source comes
    // back either way.
    use_key_source(previous);
}

uint8_t InputReader::byte() { return position_ < size_ ? data_[position_++] : 0; }

uint16_t InputReader::u16() {
    // The low byte is read in a statement of its own to fix the order: 0x34, 0x12 gives 0x1234.
    uint16_t low = byte();
    return static_cast<uint16_t>(low | (byte() << 8));
}

Bytes InputReader::take(size_t count) {
    // Comparing with what is left, instead of adding to the position, cannot overflow.
    if (count > left()) count = left();
    Bytes bytes(data_ + position_, data_ + position_ + count);
    position_ += count;
    return bytes;
}

Bytes InputReader::rest() { return take(left()); }

void fuzz_failure(const char* what) {
    std::fprintf(stderr, "fuzz failure: %s\n", what);
    std::abort();
}
