// Loads a squadron from arbitrary squadron and campaign file contents, saves it
// at once, and insists that a load and save without edits changed no byte;
// then runs every reader of the roster and the inventory over what was loaded.
//
// Input: a flag byte (bit 0: no squadron file, bit 1: no campaign file), the
// squadron file's length as two bytes, the squadron file, the campaign file.
#include "files/squadron.h"
#include "fuzz_support.h"
#include "platform/console.h"
#include "roster/bulk_operations.h"
#include "roster/duty_roster_report.h"
#include "roster/kills_medals_editor.h"
#include "roster/roster_browser.h"
#include "roster/roster_sort.h"
#include "shell/load_and_save.h"
#include "supply/inventory_report.h"
#include "supply/supply_form.h"

namespace {

void prepare_file(const char* name, bool missing, const Bytes& contents) {
    remove_file(name);
    if (!missing) write_file(name, contents);
}

void expect_unchanged(const char* name, bool missing, const Bytes& contents) {
    Bytes now = read_file(name);
    if (missing ? !now.empty() : now != contents) fuzz_failure(name);
}

void read_everything_loaded(Squadron& squadron) {
    PILOT* pilot = squadron.pilot;
    int& num_pilots = squadron.num_pilots;
    supplies& supply = squadron.supply;
    for (int i = 0; i < NUM_PILOT_SLOTS; ++i) {
        move_cursor(1, 3 + i % 20);
        display_pilot_brief(pilot[i], i % ROSTER_FIELDS);
        list_vanity(pilot[i], i % VANITY_FIELDS);
    }
    list_supplies(supply, 0);
    print_duty_roster(pilot, num_pilots, squadron.current_squad_name);
    print_supply(supply, squadron.current_squad_name);
    for (int type = 0; type <= 7; ++type) sort_pilot_roster(pilot, serving_slots(num_pilots), type);
    handle_reactivation(pilot, num_pilots);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_directory();
    reset_program_state();
    InputReader input(data, size);
    uint8_t flags = input.byte();
    Bytes squadron = input.take(input.u16());
    Bytes campaign = input.rest();
    bool no_squadron = flags & 1, no_campaign = flags & 2;
    prepare_file("squad0.sqm", no_squadron, squadron);
    prepare_file("squad0.cmm", no_campaign, campaign);

    // Every failure message waits for one key.
    Squadron loaded;
    run_with_keys(std::vector<int>(8, 13), [&loaded] {
        squad_load(loaded);
        squad_save(loaded);
    });
    expect_unchanged("squad0.sqm", no_squadron, squadron);
    expect_unchanged("squad0.cmm", no_campaign, campaign);

    run_with_keys(std::vector<int>(8, 13), [&loaded] { read_everything_loaded(loaded); });
    return 0;
}
