#include "files/squadron_files.h"

#include <cstring>

#include "files/squadron_file_names.h"
#include "platform/file_system.h"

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

// The length of the file, or -1 when it cannot be told.
long file_length(std::FILE* fp) {
    if (std::fseek(fp, 0, SEEK_END) != 0) return -1;
    return std::ftell(fp);
}

// The whole file, as the load found it.
bool read_whole_file(std::FILE* fp, long length, FileBytes& bytes) {
    bytes.assign(static_cast<size_t>(length), 0);
    if (std::fseek(fp, 0, SEEK_SET) != 0) return false;
    return std::fread(bytes.data(), 1, bytes.size(), fp) == bytes.size();
}

bool read_pilot_count(std::FILE* fp, int& num_pilots) {
    unsigned char bytes[2];
    if (std::fseek(fp, SQUADRON_COUNT_OFFSET, SEEK_SET) != 0) return false;
    if (std::fread(bytes, 1, 2, fp) != 2) return false;
    num_pilots = static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
    return true;
}

// The count as the 16-bit value it was read as, whatever it holds.
void put_pilot_count(int num_pilots, FileBytes& image) {
    uint16_t count = static_cast<uint16_t>(num_pilots);
    image[SQUADRON_COUNT_OFFSET] = static_cast<unsigned char>(count & 0xFF);
    image[SQUADRON_COUNT_OFFSET + 1] = static_cast<unsigned char>(count >> 8);
}

// The entries as the roster would write them; compile runs on a copy, so
// planning a save leaves the squadron as it is.
void put_roster(const Squadron& squadron, FileBytes& image) {
    for (int k = 0; k < NUM_PILOT_SLOTS; ++k) {
        PILOT entry = squadron.pilot[k];
        entry.compile();
        std::memcpy(&image[SQUADRON_ROSTER_OFFSET + PILOT_ENTRY_SIZE * k], entry.file_entry, PILOT_ENTRY_SIZE);
    }
    put_pilot_count(squadron.num_pilots, image);
}

void put_inventory(const Squadron& squadron, FileBytes& image) { squadron.supply.encode(image.data()); }

bool read_roster(std::FILE* fp, Squadron& squadron) {
    return load_pilots(fp, squadron.pilot) && read_pilot_count(fp, squadron.num_pilots);
}
bool read_inventory(std::FILE* fp, Squadron& squadron) { return squadron.supply.read(fp); }

// Opens one file of the squadron by its name on disk, reads its regions and
// its bytes, and closes it. A file that does not load leaves `loaded` not
// loaded, under its name.
LoadProblem load_file(Squadron& squadron, const char* lower_case_name, long minimum_size,
                      bool (*read_regions)(std::FILE*, Squadron&), LoadedFile& loaded) {
    loaded = LoadedFile{};
    loaded.name = find_squadron_directory_file(lower_case_name);
    std::FILE* stream = open_regular_file(loaded.name);
    if (stream == nullptr) return LoadProblem::CANNOT_OPEN;
    LoadProblem problem = LoadProblem::NONE;
    long length = file_length(stream);
    if (length < minimum_size)
        problem = LoadProblem::TOO_SHORT;
    else if (!read_regions(stream, squadron) || !read_whole_file(stream, length, loaded.bytes))
        problem = LoadProblem::READ_FAILED;
    std::fclose(stream);
    if (problem == LoadProblem::NONE)
        loaded.squadron = squadron.squadnumber;
    else
        loaded.bytes.clear();
    return problem;
}

// A file that may not be written (a read-only, removed or short file, or one
// that did not load for this squadron) is left alone by the save.
FilePlan plan_file(const Squadron& squadron, const LoadedFile& loaded, long minimum_size,
                   void (*put_regions)(const Squadron&, FileBytes&)) {
    FilePlan plan;
    plan.name = loaded.name;
    if (loaded.squadron != squadron.squadnumber)
        plan.problem = SaveProblem::NOT_LOADED;
    else if (!read_file_for_update(loaded.name, plan.on_disk))
        plan.problem = SaveProblem::NOT_WRITABLE;
    else if (plan.on_disk.size() < static_cast<size_t>(minimum_size))
        plan.problem = SaveProblem::TOO_SHORT;
    if (!plan.writable()) return plan;
    plan.image = plan.on_disk;
    put_regions(squadron, plan.image);
    return plan;
}

// The first save of a run that changes the squadron keeps both its files as
// they are on disk in their backups, before either is written, so that the
// two backups always hold the squadron as it was before this run. A backup
// that cannot be made does not stop the save.
bool back_up_before_first_write(Squadron& squadron, const FilePlan& plan) {
    if (!plan.writable() || !squadron.backed_up_files.insert(plan.name).second) return false;
    return store_new_file(backup_file_name(plan.name), plan.on_disk, plan.name);
}

// Stores the new file whole; one that already holds the new bytes is not rewritten.
void store_file(const FilePlan& plan, FileSpan changes, LoadedFile& loaded, FileSaveOutcome& outcome) {
    outcome.problem = plan.problem;
    if (!plan.changes()) return;
    if (!replace_file(plan.name, plan.image, changes)) {
        outcome.problem = SaveProblem::STORE_FAILED;
        return;
    }
    outcome.changed = true;
    loaded.bytes = plan.image;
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

LoadOutcome load_squadron_files(Squadron& squadron) {
    char sqfilename[SQUAD_FILE_NAME_SIZE];
    char sqsuppname[SQUAD_FILE_NAME_SIZE];
    squadron_file_name(squadron.squadnumber, sqfilename);
    campaign_file_name(squadron.squadnumber, sqsuppname);
    LoadOutcome outcome;
    outcome.squadron_file =
        load_file(squadron, sqfilename, SQUADRON_MINIMUM_SIZE, read_roster, squadron.squadron_file);
    outcome.campaign_file =
        load_file(squadron, sqsuppname, CAMPAIGN_MINIMUM_SIZE, read_inventory, squadron.campaign_file);
    return outcome;
}

SavePlan plan_squadron_save(const Squadron& squadron) {
    SavePlan plan;
    plan.squadron_file = plan_file(squadron, squadron.squadron_file, SQUADRON_MINIMUM_SIZE, put_roster);
    plan.campaign_file = plan_file(squadron, squadron.campaign_file, CAMPAIGN_MINIMUM_SIZE, put_inventory);
    return plan;
}

bool save_would_change(const Squadron& squadron) {
    SavePlan plan = plan_squadron_save(squadron);
    return plan.squadron_file.changes() || plan.campaign_file.changes();
}

// The squadron file first, then the campaign file: each is stored whole, so a
// crash between the two leaves a new roster beside the old inventory.
SaveOutcome write_squadron_save(Squadron& squadron, const SavePlan& plan) {
    SaveOutcome outcome;
    if (plan.squadron_file.changes() || plan.campaign_file.changes()) {
        outcome.squadron_file.backed_up = back_up_before_first_write(squadron, plan.squadron_file);
        outcome.campaign_file.backed_up = back_up_before_first_write(squadron, plan.campaign_file);
    }
    store_file(plan.squadron_file, SQUADRON_FILE_CHANGES, squadron.squadron_file, outcome.squadron_file);
    store_file(plan.campaign_file, CAMPAIGN_FILE_CHANGES, squadron.campaign_file, outcome.campaign_file);
    return outcome;
}
