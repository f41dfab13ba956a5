// Runs the squadron chooser over arbitrary byte-0 values, missing and empty
// squadron files and an arbitrary name file.
//
// Input: six byte-0 values, a mask of missing squadron files (bit 6: no name
// file), a mask of empty squadron files, how many times to press Down, then
// the name file's contents.
#include "fuzz_support.h"
#include "platform/keyboard.h"
#include "shell/squadron_chooser.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_directory();
    reset_program_state();
    InputReader input(data, size);
    uint8_t name_numbers[6];
    for (uint8_t& number : name_numbers) number = input.byte();
    uint8_t missing = input.byte();
    uint8_t empty = input.byte();
    uint8_t downs = input.byte() % 8;
    Bytes names = input.rest();

    for (int k = 0; k < 6; ++k) {
        std::string name = "squad" + std::to_string(k) + ".sqm";
        std::string campaign = "squad" + std::to_string(k) + ".cmm";
        remove_file(name);
        if (missing & (1 << k)) continue;
        write_file(name, (empty & (1 << k)) ? Bytes{} : template_squadron_file(name_numbers[k]));
        write_file(campaign, template_campaign_file());
    }
    remove_file("sqdnames.stm");
    if (!(missing & 0x40)) write_file("sqdnames.stm", names);

    std::vector<int> keys;
    for (int i = 0; i < downs; ++i) keys.insert(keys.end(), {EXTENDED_KEY, SCAN_DOWN});
    keys.insert(keys.end(), 8, KEY_ENTER_CODE);
    int16_t result = 0;
    Squadron squadron;
    run_with_keys(keys, [&result, &squadron] { result = squad_load_menu(squadron); });
    if (result != 0 && (squadron.squadnumber < 0 || squadron.squadnumber > 5)) fuzz_failure("chosen slot out of range");
    if (std::memchr(squadron.current_squad_name, 0, MAX_SQUAD_NAME_LENGTH + 1) == nullptr)
        fuzz_failure("squadron name not ended within 40 characters");
    return 0;
}
