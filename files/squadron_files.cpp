#include "files/squadron_files.h"

#include <cstring>

#include "files/squadron_file_names.h"
#include "files/squadron_state.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"

namespace {

// What a save may change: the roster to the count, and the inventory block
// to the aircraft byte. The bytes between the regions are written back as
// they are on disk, so that a write in place can be one write.
constexpr FileSpan SQUADRON_FILE_CHANGES = {SQUADRON_ROSTER_OFFSET, SQUADRON_MINIMUM_SIZE};
constexpr FileSpan CAMPAIGN_FILE_CHANGES = {CAMPAIGN_BULLETS_OFFSET, CAMPAIGN_MINIMUM_SIZE};

void form_file_name(const char* pattern, int n, char* name) {
    std::strcpy(name, pattern);
    name[5] = static_cast<char>('0' + n);
}

// A message at the cursor in the current colours, then one key, discarded.
void report_and_wait(const char* message) {
    console_write(message);
    wait_for_keystroke();
}

// Whether the file reaches at least `size` bytes: a shorter one cannot hold
// the region this system reads and writes, and is left alone.
bool file_holds(std::FILE* fp, long size) {
    if (std::fseek(fp, 0, SEEK_END) != 0) return false;
    long length = std::ftell(fp);
    return length >= size;
}

bool read_pilot_count(std::FILE* fp) {
    unsigned char bytes[2];
    if (std::fseek(fp, SQUADRON_COUNT_OFFSET, SEEK_SET) != 0) return false;
    if (std::fread(bytes, 1, 2, fp) != 2) return false;
    num_pilots = static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
    return true;
}

// The count as the 16-bit value it was read as, whatever it holds.
void put_pilot_count(FileBytes& image) {
    uint16_t count = static_cast<uint16_t>(num_pilots);
    image[SQUADRON_COUNT_OFFSET] = static_cast<unsigned char>(count & 0xFF);
    image[SQUADRON_COUNT_OFFSET + 1] = static_cast<unsigned char>(count >> 8);
}

void put_roster(FileBytes& image) {
    for (int k = 0; k < NUM_PILOT_SLOTS; ++k) {
        pilot[k].compile();
        std::memcpy(&image[SQUADRON_ROSTER_OFFSET + PILOT_ENTRY_SIZE * k], pilot[k].file_entry, PILOT_ENTRY_SIZE);
    }
    put_pilot_count(image);
}

void put_inventory(FileBytes& image) { supply.encode(image.data()); }

// Closes the stream and forgets it; returns whether the close succeeded.
bool close_stream(std::FILE*& stream) {
    bool closed = std::fclose(stream) == 0;
    stream = nullptr;
    return closed;
}

// Opens one file of the squadron into `stream`, reads its regions and closes
// it. A file that cannot be opened, is too short for its regions or cannot be
// read is reported with `error` and a wait for one key.
bool load_regions(std::FILE*& stream, const std::string& name, long minimum_size, bool (*read_regions)(std::FILE*),
                  const char* error) {
    stream = open_regular_file(name);
    bool complete = stream != nullptr && file_holds(stream, minimum_size) && read_regions(stream);
    if (stream != nullptr) close_stream(stream);
    if (!complete) report_and_wait(error);
    return complete;
}

bool read_roster(std::FILE* fp) { return load_pilots(fp, pilot) && read_pilot_count(fp); }
bool read_inventory(std::FILE* fp) { return supply.read(fp); }

bool load_squadron_file(const std::string& sqfilename) {
    return load_regions(squadfile, sqfilename, SQUADRON_MINIMUM_SIZE, read_roster, LOAD_SQUAD_ERROR);
}

bool load_campaign_file(const std::string& sqsuppname) {
    return load_regions(campfile, sqsuppname, CAMPAIGN_MINIMUM_SIZE, read_inventory, LOAD_CAMPAIGN_ERROR);
}

// A file of the loaded squadron as a save finds it on disk and as the save
// will make it: the file as it is plus the program's regions.
struct FileSave {
    const LoadedFile* loaded;
    bool writable = false;  // loaded for this squadron, still there, writable and long enough
    FileBytes on_disk;
    FileBytes image;

    bool changes() const { return writable && image != on_disk; }
};

// A file that may not be written (a read-only, removed or short file, or one
// that did not load for this squadron) is left alone by the save.
FileSave prepare_save(const LoadedFile& loaded, long minimum_size, void (*put_regions)(FileBytes&)) {
    FileSave save;
    save.loaded = &loaded;
    save.writable = loaded.squadron == squadnumber && read_file_for_update(loaded.name, save.on_disk) &&
                    save.on_disk.size() >= static_cast<size_t>(minimum_size);
    if (!save.writable) return save;
    save.image = save.on_disk;
    put_regions(save.image);
    return save;
}

// The first save of a run that changes the squadron keeps both its files as
// they are on disk in their backups, before either is written, so that the
// two backups always hold the squadron as it was before this run. A backup
// that cannot be made does not stop the save.
void back_up_before_first_write(const FileSave& save) {
    if (!save.writable || !backed_up_files.insert(save.loaded->name).second) return;
    store_new_file(backup_file_name(save.loaded->name), save.on_disk, save.loaded->name);
}

// Stores the new file whole; one that already holds the new bytes is not rewritten.
bool store_save(const FileSave& save, FileSpan changes) {
    if (!save.writable) return false;
    return !save.changes() || replace_file(save.loaded->name, save.image, changes);
}

// The loaded squadron's file of this kind, by its name on disk.
LoadedFile load_file(const char* lower_case_name, bool (*load)(const std::string&)) {
    LoadedFile loaded;
    loaded.name = find_squadron_directory_file(lower_case_name);
    if (load(loaded.name)) loaded.squadron = squadnumber;
    return loaded;
}

}  // namespace

void squadron_file_name(int n, char* name) { form_file_name("squad0.sqm", n, name); }
void campaign_file_name(int n, char* name) { form_file_name("squad0.cmm", n, name); }

bool load_pilots(std::FILE* fp, PILOT* plist) {
    if (std::fseek(fp, SQUADRON_ROSTER_OFFSET, SEEK_SET) != 0) return false;
    bool complete = true;
    for (int k = 0; k < NUM_PILOT_SLOTS; ++k) complete = plist[k].read(fp) && complete;
    return complete;
}

bool save_pilots(std::FILE* fp, PILOT* plist) {
    if (std::fseek(fp, SQUADRON_ROSTER_OFFSET, SEEK_SET) != 0) return false;
    for (int k = 0; k < NUM_PILOT_SLOTS; ++k)
        if (!plist[k].write(fp)) return false;
    return true;
}

void squad_load() {
    char sqfilename[SQUAD_FILE_NAME_SIZE];
    char sqsuppname[SQUAD_FILE_NAME_SIZE];
    squadron_file_name(squadnumber, sqfilename);
    campaign_file_name(squadnumber, sqsuppname);
    loaded_squadron_file = load_file(sqfilename, load_squadron_file);
    loaded_campaign_file = load_file(sqsuppname, load_campaign_file);
}

bool squad_save_would_change() {
    return prepare_save(loaded_squadron_file, SQUADRON_MINIMUM_SIZE, put_roster).changes() ||
           prepare_save(loaded_campaign_file, CAMPAIGN_MINIMUM_SIZE, put_inventory).changes();
}

// The squadron file first, then the campaign file: each is stored whole, so a
// crash between the two leaves a new roster beside the old inventory.
void squad_save() {
    FileSave roster = prepare_save(loaded_squadron_file, SQUADRON_MINIMUM_SIZE, put_roster);
    FileSave inventory = prepare_save(loaded_campaign_file, CAMPAIGN_MINIMUM_SIZE, put_inventory);
    if (roster.changes() || inventory.changes()) {
        back_up_before_first_write(roster);
        back_up_before_first_write(inventory);
    }
    if (!store_save(roster, SQUADRON_FILE_CHANGES)) report_and_wait(SAVE_SQUAD_ERROR);
    if (!store_save(inventory, CAMPAIGN_FILE_CHANGES)) report_and_wait(SAVE_CAMPAIGN_ERROR);
}
