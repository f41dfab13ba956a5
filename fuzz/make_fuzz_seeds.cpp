// Writes the starting corpus of each fuzz target from a demo squadron
// directory: make_fuzz_seeds <demo directory> <corpus directory>.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/squadron_files.h"
#include "fuzz_support.h"

namespace {

// Low byte first, as InputReader::u16 reads it: 2760 becomes 0xC8, 0x0A. Bits above the sixteenth
// are dropped.
void append_u16(Bytes& bytes, size_t value) {
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void append(Bytes& bytes, const Bytes& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

void write_seed(const std::string& directory, const std::string& name, const Bytes& bytes) {
    // mkdir makes one level only, so main creates the corpus directory before the first seed. Its
    // result is ignored because the directory usually exists from an earlier seed.
    mkdir(directory.c_str(), 0755);
    write_file(directory + "/" + name, bytes);
}

// Takes from up to but not including to, cut at the end of the data; a missing or short demo file
// therefore gives a shorter or empty part.
Bytes slice(const Bytes& bytes, size_t from, size_t to) {
    if (from >= bytes.size()) return {};
    if (to > bytes.size()) to = bytes.size();
    return Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(to));
}

constexpr int SCREEN_COLUMNS_IN_SEED = 80;

// Key sequences a user would press, as the terminal delivers them.
const std::vector<std::vector<int>> USER_SESSIONS = {
    {13, 13, 13, 9, 9, 9, 9, 9, 9, 9, 13, '2', '0', 13, 27, 27, 0, 72, 13, 27, 'N'},
    {13, 13, 13, 0, 80, 0, 81, 9, 9, 9, 9, 9, 9, 9, 9, 13, 13, '7', 13, 27, 27, 27, 'n'},
    {13, 0, 80, 13, 13, 13, 0, 80, 9, '9', '9', '9', 13, 27, 9, 9, 13, 27, 'Y'},
    {13, 13, 0, 80, 13, 0, 80, 13, 0, 80, 13, 0, 80, 13, 0, 80, 0, 80, 13, 13, 27, 27, 'y'},
    {13, 0, 80, 0, 80, 13, 'N', 0, 80, 13, 27, 'N'},
};

// What terminals send, for the key decoder: settings (UTF-8), the split, the
// first read's end, then the bytes.
const std::vector<std::string> TERMINAL_INPUTS = {
    "\x1b\x1b\x1b[A\x1b[1;3B\x1bn\x1b[27u\x1b[110;3u\x1b[99;5u",
    "\x1b[<0;10;5M\x1b[<65;3;4M\x1bOP\x1b[15~\x1b[[A\xc3\xa9\r\x7f",
    "\x1b[?1u\x1b[?62;22c\x1b[57414u\x1b[27;3;110~\x1b[11111111111111111111111111111111111A",
};

// Key events of the Windows console, nine bytes each, for its key mapping:
// Alt+1+3+0 on the keypad, then Alt+Y with Alt let go first.
Bytes windows_key_events() {
    struct Event {
        uint8_t down;
        uint16_t virtual_key, scan_code, character;
        uint16_t held;
    };
    // The first eight events compose a character: 0x61, 0x63 and 0x60 are keypad 1, 3 and 0, and
    // the release of Alt carries the result, 0xe9. In the third row Alt's release comes before Y's
    // and carries a plain 'y' with no digits typed. The 0x100 in the last row is the enhanced-key
    // bit, which marks 0x26 as the cursor block's key and not the keypad's.
    const Event events[] = {
        {1, 0x12, 56, 0, 2},    {1, 0x61, 79, 0, 2},   {0, 0x61, 79, 0, 2}, {1, 0x63, 81, 0, 2},
        {0, 0x63, 81, 0, 2},    {1, 0x60, 82, 0, 2},   {0, 0x60, 82, 0, 2}, {0, 0x12, 56, 0xe9, 0},
        {1, 0x12, 56, 0, 2},    {1, 'Y', 21, 'y', 2},  {0, 0x12, 56, 'y', 0}, {0, 'Y', 21, 'y', 0},
        {1, 0x26, 72, 0, 0x100}, {1, 'Q', 16, 'q', 0},
    };
    Bytes bytes;
    for (const Event& event : events) {
        // Written field by field, since the struct may hold padding: one byte and four pairs make
        // the nine bytes the target reads, in its order.
        bytes.push_back(event.down);
        append_u16(bytes, event.virtual_key);
        append_u16(bytes, event.scan_code);
        append_u16(bytes, event.character);
        append_u16(bytes, event.held);
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DEMO_DIRECTORY CORPUS_DIRECTORY\n");
        return 2;
    }
    std::string demo = argv[1], corpus = argv[2];
    mkdir(corpus.c_str(), 0755);
    Bytes names = read_file(demo + "/sqdnames.stm");

    Bytes chooser;
    for (int k = 0; k < 6; ++k) {
        Bytes squadron = read_file(demo + "/squad" + std::to_string(k) + ".sqm");
        Bytes campaign = read_file(demo + "/squad" + std::to_string(k) + ".cmm");
        // A zero flag byte means that both files are present; the length after it tells the target
        // where the squadron file ends.
        Bytes load{0};
        append_u16(load, squadron.size());
        append(load, squadron);
        append(load, campaign);
        write_seed(corpus + "/squadron_load", "demo" + std::to_string(k), load);
        // Each slot must give one byte, even without a demo file, or the masks that follow would
        // be read from the wrong place.
        chooser.push_back(squadron.empty() ? 255 : squadron[0]);
    }
    // No file missing, none empty, and one press of Down.
    append(chooser, {0, 0, 1});
    append(chooser, names);
    write_seed(corpus + "/squadron_chooser", "demo", chooser);

    Bytes squadron = read_file(demo + "/squad0.sqm");
    Bytes campaign = read_file(demo + "/squad0.cmm");
    for (size_t s = 0; s < USER_SESSIONS.size(); ++s) {
        Bytes stream;
        // The number of keys goes in front, while the keys themselves come last, after the roster
        // and campaign parts.
        append_u16(stream, USER_SESSIONS[s].size());
        append(stream, slice(squadron, SQUADRON_ROSTER_OFFSET, SQUADRON_MINIMUM_SIZE));
        append(stream, slice(campaign, CAMPAIGN_BULLETS_OFFSET, CAMPAIGN_MINIMUM_SIZE));
        for (int key : USER_SESSIONS[s]) stream.push_back(static_cast<uint8_t>(key));
        write_seed(corpus + "/key_stream", "session" + std::to_string(s), stream);
    }
    for (size_t k = 0; k < TERMINAL_INPUTS.size(); ++k) {
        // The split byte differs per seed: 5, 12, 19.
        Bytes input{1, static_cast<uint8_t>(7 * k + 5), 255};
        append(input, Bytes(TERMINAL_INPUTS[k].begin(), TERMINAL_INPUTS[k].end()));
        write_seed(corpus + "/key_decoder", "terminal" + std::to_string(k), input);
    }
    write_seed(corpus + "/windows_keys", "alt", windows_key_events());
    // The writer: a red screen with a highlighted line, for each colour mode,
    // in windows of 25 and of 24 rows.
    for (uint8_t settings : {0x0C, 0x0D, 0x0E, 0x0F, 0x1D, 0x1E, 0x1F, 0x27}) {
        // The low two bits pick the colours, so 0x0C has none and 0x0F has 24-bit. The 0x1_ values
        // add the 24-row window, and 0x27 drops UTF-8 and the margin switch.
        Bytes frames{settings};
        for (int frame = 0; frame < 2; ++frame) {
            append(frames, {20, 14});  // the cursor's column and row
            append_u16(frames, 0);
            // The largest count one byte can hold: three full rows of 80 and 15 cells of the
            // fourth.
            frames.push_back(255);
            for (int cell = 0; cell < 255; ++cell) {
                // Frame 0 highlights cells 80-159 and frame 1 cells 160-239, so the second frame
                // differs from the first in just those two rows.
                bool highlighted = cell / SCREEN_COLUMNS_IN_SEED == frame + 1;
                frames.push_back(static_cast<uint8_t>(cell % 7 == 0 ? ' ' : 'A' + cell % 26));
                frames.push_back(highlighted ? 0x74 : 0x4E);
            }
        }
        write_seed(corpus + "/screen_writer", "frames" + std::to_string(settings), frames);
    }
    return 0;
}
