// Loads a squadron whose roster and inventory are patched with arbitrary
// bytes, then drives the main menu and every screen below it with arbitrary
// keys and mouse reports, then saves; meanwhile another program may change a
// file of the loaded squadron, and one chosen step of storing a file may fail.
// Afterwards:
// - every byte outside the regions the program owns is as it was (or as the
//   other program left it), in all twelve files;
// - each file the program stored is wholly as it was before that save or
//   wholly as the save made it;
// - the backups hold the files as the run found them, never beside a backup
//   of an earlier run;
// - the other program's change is still on disk unless the program asked
//   before overwriting it (or had loaded it since).
//
// Input: a control byte (bit 0: the other program changes squad0.sqm, bit 1:
// squad0.cmm, bit 2: earlier backups of squadron 0 lie beside its files), the
// step of storing that fails (0: none), the key at which the other program
// writes, the number of keys (two bytes, at most MAX_KEYS), the keys (0xFE
// stands for a mouse report: action, column and row follow), then patches of
// three bytes, an offset (two bytes: the inventory block when bit 15 is set,
// else the roster block and count) and the byte to put there.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "files/squadron_files.h"
#include "fuzz_support.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "shell/load_and_save.h"
#include "shell/main_menu.h"
#include "tests/doubles/scripted_keyboard.h"

namespace {

constexpr size_t MAX_KEYS = 500;
constexpr uint8_t MOUSE_REPORT = 0xFE;
constexpr size_t ROSTER_PATCHES = SQUADRON_MINIMUM_SIZE - SQUADRON_ROSTER_OFFSET;
constexpr size_t INVENTORY_PATCHES = CAMPAIGN_MINIMUM_SIZE - CAMPAIGN_BULLETS_OFFSET;
// What the other program writes: a kill count of slot 1, and the fuel.
constexpr size_t THEIR_ROSTER_BYTE = SQUADRON_ROSTER_OFFSET + PILOT_ENTRY_SIZE + ENTRY_AIRCRAFT_KILLS;
constexpr size_t THEIR_INVENTORY_BYTE = CAMPAIGN_FUEL_OFFSET + 2;
const Bytes EARLIER_BACKUP = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};

std::string squadron_file(int k) { return "squad" + std::to_string(k) + ".sqm"; }
std::string campaign_file(int k) { return "squad" + std::to_string(k) + ".cmm"; }

// The twelve files as this target last wrote or read them, with the identity
// of what is on disk, so that a file nothing wrote is neither written again
// nor read back (a rename or a write changes the identity).
struct KnownFile {
    Bytes bytes;
    ino_t inode = 0;
    struct timespec modified {};
    bool known = false;
};
KnownFile known_files[12];

bool same_identity(const KnownFile& file, const struct stat& status) {
    return file.known && file.inode == status.st_ino && file.modified.tv_sec == status.st_mtim.tv_sec &&
           file.modified.tv_nsec == status.st_mtim.tv_nsec && static_cast<size_t>(status.st_size) == file.bytes.size();
}

void remember(KnownFile& file, const std::string& name) {
    struct stat status;
    file.known = stat(name.c_str(), &status) == 0;
    file.inode = status.st_ino;
    file.modified = status.st_mtim;
}

void put_file(KnownFile& file, const std::string& name, const Bytes& bytes) {
    struct stat status;
    if (stat(name.c_str(), &status) == 0 && same_identity(file, status) && file.bytes == bytes) return;
    write_file(name, bytes);
    file.bytes = bytes;
    remember(file, name);
}

// The file on disk now; read only when something changed it.
const Bytes& current_file(KnownFile& file, const std::string& name) {
    struct stat status;
    if (stat(name.c_str(), &status) == 0 && same_identity(file, status)) return file.bytes;
    file.bytes = read_file(name);
    remember(file, name);
    return file.bytes;
}

// Compares the stretches between the regions a save writes whole.
template <size_t N>
void expect_only_owned_bytes_changed(const Bytes& after, const FileRegion (&saved)[N], const Bytes& before) {
    if (after.size() != before.size()) fuzz_failure("a file changed its length");
    size_t from = 0;
    for (size_t r = 0; r <= N; ++r) {
        size_t to = r < N ? static_cast<size_t>(saved[r].first) : before.size();
        if (std::memcmp(after.data() + from, before.data() + from, to - from) != 0)
            fuzz_failure("a byte the program does not own changed");
        if (r < N) from = static_cast<size_t>(saved[r].end);
    }
}

// What the step seam saw of the last storing of each file of squadron 0: the
// file before it, and the new file as it was flushed beside it.
struct StoreSeen {
    Bytes before;
    Bytes after;
    bool stored = false;
};
StoreSeen roster_store, inventory_store;
int steps_counted = 0;
int failing_step = 0;

StoreSeen* store_of(const std::string& path) {
    if (path.find(".vordalin-tmp.") == std::string::npos && path.find(".bak") == std::string::npos) {
        if (path.size() >= 10 && path.compare(path.size() - 10, 10, "squad0.sqm") == 0) return &roster_store;
        if (path.size() >= 10 && path.compare(path.size() - 10, 10, "squad0.cmm") == 0) return &inventory_store;
        return nullptr;
    }
    if (path.find(".squad0.sqm.vordalin-tmp.") != std::string::npos) return &roster_store;
    if (path.find(".squad0.cmm.vordalin-tmp.") != std::string::npos) return &inventory_store;
    return nullptr;
}

bool watch_step(FileStep step, const std::string& path) {
    StoreSeen* store = store_of(path);
    if (store != nullptr && step == FileStep::CREATE_TEMPORARY) {
        store->before = read_file(path);
        store->after.clear();
        store->stored = true;
    }
    // The new file as flushed beside the old one, or as written in place
    // (where no temporary file could be made).
    if (store != nullptr && (step == FileStep::FLUSH_TEMPORARY || step == FileStep::FLUSH_IN_PLACE))
        store->after = read_file(path);
    return ++steps_counted != failing_step;
}

bool screen_shows(int column, int row, const char* text) {
    for (int i = 0; text[i] != '\0'; ++i)
        if (screen_cell(column + i, row).character != static_cast<unsigned char>(text[i])) return false;
    return true;
}

// The keys, with the other program writing when key `change_at` is read
// (once squadron 0 is loaded), and what the program showed and knew after.
class StreamKeyboard : public KeySource {
public:
    std::vector<int> codes;
    std::vector<MouseEvent> mice;
    size_t position = 0, mouse_position = 0;
    size_t change_at = 0;
    bool change_roster = false, change_inventory = false;
    Squadron* squadron = nullptr;
    bool changed = false, asked = false, roster_reloaded = false, inventory_reloaded = false;
    uint8_t their_roster_value = 0, their_inventory_value = 0;

    int next_key_code() override {
        if (changed) watch_after_change();
        else if (position >= change_at && squadron->squadron_file.squadron == 0 && (change_roster || change_inventory))
            write_their_change();
        if (position >= codes.size()) throw KeyScriptExhausted{};
        return codes[position++];
    }
    MouseEvent take_mouse_event() override {
        if (mouse_position >= mice.size()) throw KeyScriptExhausted{};
        return mice[mouse_position++];
    }

private:
    // A store before the change is no measure of the file after it.
    void write_their_change() {
        changed = true;
        roster_store.stored = inventory_store.stored = false;
        if (change_roster) {
            Bytes file = read_file("squad0.sqm");
            their_roster_value = static_cast<uint8_t>(file[THEIR_ROSTER_BYTE] + 5);
            file[THEIR_ROSTER_BYTE] = their_roster_value;
            write_file("squad0.sqm", file);
        }
        if (change_inventory) {
            Bytes file = read_file("squad0.cmm");
            their_inventory_value = static_cast<uint8_t>(file[THEIR_INVENTORY_BYTE] ^ 0x40);
            file[THEIR_INVENTORY_BYTE] = their_inventory_value;
            write_file("squad0.cmm", file);
        }
    }
    // The question stands at row 20 after the file's name; a load of squadron
    // 0 since the change has the change in its baseline.
    void watch_after_change() {
        if (!asked && screen_shows(21, 20, "WAS CHANGED BY ANOTHER PROGRAM")) asked = true;
        const LoadedFile& roster = squadron->squadron_file;
        const LoadedFile& inventory = squadron->campaign_file;
        if (roster.squadron == 0 && roster.bytes.size() > THEIR_ROSTER_BYTE &&
            roster.bytes[THEIR_ROSTER_BYTE] == their_roster_value)
            roster_reloaded = true;
        if (inventory.squadron == 0 && inventory.bytes.size() > THEIR_INVENTORY_BYTE &&
            inventory.bytes[THEIR_INVENTORY_BYTE] == their_inventory_value)
            inventory_reloaded = true;
    }
};

void read_keys(InputReader& input, StreamKeyboard& keyboard) {
    size_t count = input.u16();
    if (count > MAX_KEYS) count = MAX_KEYS;
    for (size_t i = 0; i < count && input.left() > 0; ++i) {
        uint8_t code = input.byte();
        if (code != MOUSE_REPORT) {
            keyboard.codes.push_back(code);
            continue;
        }
        MouseAction action = static_cast<MouseAction>(input.byte() % 3);
        int column = input.byte() % 82, row = input.byte() % 27;  // one beyond the screen, too
        keyboard.mice.push_back({action, column, row});
        keyboard.codes.push_back(MOUSE_INPUT);
    }
}

void expect_wholly_old_or_new(const StoreSeen& store, const Bytes& now) {
    if (store.stored && now != store.before && now != store.after) fuzz_failure("a file is neither old nor new");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_directory();
    reset_program_state();
    InputReader input(data, size);
    uint8_t control = input.byte();
    failing_step = input.byte();
    StreamKeyboard keyboard;
    keyboard.change_at = input.byte();
    keyboard.change_roster = control & 1;
    keyboard.change_inventory = control & 2;
    bool earlier_backups = control & 4;
    read_keys(input, keyboard);

    Bytes squadrons[6], campaigns[6];
    for (int k = 0; k < 6; ++k) {
        squadrons[k] = template_squadron_file(k < 4 ? static_cast<uint8_t>(k) : 255);
        campaigns[k] = template_campaign_file();
    }
    while (input.left() >= 3) {
        size_t offset = input.u16();
        uint8_t value = input.byte();
        if (offset & 0x8000)
            campaigns[0][CAMPAIGN_BULLETS_OFFSET + (offset & 0x7FFF) % INVENTORY_PATCHES] = value;
        else
            squadrons[0][SQUADRON_ROSTER_OFFSET + offset % ROSTER_PATCHES] = value;
    }
    for (int k = 0; k < 6; ++k) {
        put_file(known_files[k], squadron_file(k), squadrons[k]);
        put_file(known_files[6 + k], campaign_file(k), campaigns[k]);
        remove_file(squadron_file(k) + ".bak");
        remove_file(campaign_file(k) + ".bak");
    }
    if (earlier_backups) {
        write_file("squad0.sqm.bak", EARLIER_BACKUP);
        write_file("squad0.cmm.bak", EARLIER_BACKUP);
    }
    static bool names_written = false;
    if (!names_written)
        write_file("sqdnames.stm", template_name_file({"RED WOLVES", "NIGHT OWLS", "IRON HAWKS", "SEA PLOVERS"}));
    names_written = true;

    roster_store = StoreSeen{};
    inventory_store = StoreSeen{};
    steps_counted = 0;
    set_file_step_check(watch_step);
    Squadron squadron;
    keyboard.squadron = &squadron;
    run_with_key_source(keyboard, [&squadron] { main_menu(squadron); });
    run_with_keys(std::vector<int>(8, 'n'), [&squadron] { squad_save(squadron); });
    set_file_step_check(nullptr);

    for (int k = 0; k < 6; ++k) {
        const Bytes& roster = current_file(known_files[k], squadron_file(k));
        const Bytes& inventory = current_file(known_files[6 + k], campaign_file(k));
        expect_only_owned_bytes_changed(roster, SQUADRON_SAVED_REGIONS, squadrons[k]);
        expect_only_owned_bytes_changed(inventory, CAMPAIGN_SAVED_REGIONS, campaigns[k]);
    }
    const Bytes& roster = known_files[0].bytes;
    const Bytes& inventory = known_files[6].bytes;
    expect_wholly_old_or_new(roster_store, roster);
    expect_wholly_old_or_new(inventory_store, inventory);

    // A backup is the file as a load of this run found it: before the other
    // program's change, or after it when the program loaded it since.
    Bytes roster_backup = read_file("squad0.sqm.bak"), inventory_backup = read_file("squad0.cmm.bak");
    bool earlier_left = roster_backup == EARLIER_BACKUP || inventory_backup == EARLIER_BACKUP;
    bool roster_backed_up = !roster_backup.empty() && roster_backup != EARLIER_BACKUP;
    bool inventory_backed_up = !inventory_backup.empty() && inventory_backup != EARLIER_BACKUP;
    if (earlier_left && (roster_backed_up || inventory_backed_up)) fuzz_failure("backups of two runs side by side");
    if (roster_backed_up && roster_backup != squadrons[0] && !keyboard.roster_reloaded)
        fuzz_failure("the squadron file's backup is not the file as the run found it");
    if (inventory_backed_up && inventory_backup != campaigns[0] && !keyboard.inventory_reloaded)
        fuzz_failure("the campaign file's backup is not the file as the run found it");

    if (keyboard.changed && !keyboard.asked) {
        if (keyboard.change_roster && !keyboard.roster_reloaded &&
            roster[THEIR_ROSTER_BYTE] != keyboard.their_roster_value)
            fuzz_failure("another program's roster change was lost without the question");
        if (keyboard.change_inventory && !keyboard.inventory_reloaded &&
            inventory[THEIR_INVENTORY_BYTE] != keyboard.their_inventory_value)
            fuzz_failure("another program's inventory change was lost without the question");
    }
    return 0;
}
