// Loads a squadron whose roster and inventory are overlaid with arbitrary
// bytes, then drives the main menu and every screen below it with arbitrary
// keys, then saves. Every byte outside the regions the program owns must be
// as it was in all twelve files.
//
// Input: the number of key codes at the end (two bytes), bytes laid over the
// roster block and count of squad0.sqm from offset 61, bytes laid over the
// inventory block of squad0.cmm from offset 11668, and the key codes.
#include <cstring>
#include <string>

#include "files/squadron_files.h"
#include "fuzz_support.h"
#include "shell/load_and_save.h"
#include "shell/main_menu.h"

namespace {

// The roster block and count, and the inventory block, as the overlay covers them.
constexpr size_t ROSTER_OVERLAY = SQUADRON_MINIMUM_SIZE - SQUADRON_ROSTER_OFFSET;
constexpr size_t INVENTORY_OVERLAY = CAMPAIGN_MINIMUM_SIZE - CAMPAIGN_BULLETS_OFFSET;

// Compares the stretches between the regions a save writes whole, so that the
// check costs little next to the program's own work in each run.
template <size_t N>
void expect_only_owned_bytes_changed(const std::string& name, const FileRegion (&saved)[N], const Bytes& before) {
    Bytes after = read_file(name);
    if (after.size() != before.size()) fuzz_failure("a file changed its length");
    size_t from = 0;
    for (size_t r = 0; r <= N; ++r) {
        size_t to = r < N ? static_cast<size_t>(saved[r].first) : before.size();
        if (std::memcmp(after.data() + from, before.data() + from, to - from) != 0)
            fuzz_failure("a byte the program does not own changed");
        if (r < N) from = static_cast<size_t>(saved[r].end);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_directory();
    reset_program_state();
    InputReader input(data, size);
    size_t key_count = input.u16();
    size_t overlay_size = input.left() > key_count ? input.left() - key_count : 0;
    Bytes overlay = input.take(overlay_size);
    Bytes key_bytes = input.rest();

    Bytes squadrons[6], campaigns[6];
    for (int k = 0; k < 6; ++k) {
        squadrons[k] = template_squadron_file(k < 4 ? static_cast<uint8_t>(k) : 255);
        campaigns[k] = template_campaign_file();
    }
    for (size_t i = 0; i < overlay.size(); ++i) {
        if (i < ROSTER_OVERLAY) squadrons[0][SQUADRON_ROSTER_OFFSET + i] = overlay[i];
        else if (i < ROSTER_OVERLAY + INVENTORY_OVERLAY)
            campaigns[0][CAMPAIGN_BULLETS_OFFSET + i - ROSTER_OVERLAY] = overlay[i];
    }
    for (int k = 0; k < 6; ++k) {
        write_file("squad" + std::to_string(k) + ".sqm", squadrons[k]);
        write_file("squad" + std::to_string(k) + ".cmm", campaigns[k]);
    }
    write_file("sqdnames.stm", template_name_file({"RED WOLVES", "NIGHT OWLS", "IRON HAWKS", "SEA PLOVERS"}));

    std::vector<int> keys(key_bytes.begin(), key_bytes.end());
    Squadron squadron;
    run_with_keys(keys, [&squadron] { main_menu(squadron); });
    run_with_keys(std::vector<int>(8, 13), [&squadron] { squad_save(squadron); });

    for (int k = 0; k < 6; ++k) {
        expect_only_owned_bytes_changed("squad" + std::to_string(k) + ".sqm", SQUADRON_SAVED_REGIONS, squadrons[k]);
        expect_only_owned_bytes_changed("squad" + std::to_string(k) + ".cmm", CAMPAIGN_SAVED_REGIONS, campaigns[k]);
    }
    return 0;
}
