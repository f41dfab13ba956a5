#include "files/squadron_files.h"

#include <algorithm>
#include <cstring>
#include <iterator>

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

// What the program owns of each file, and how it encodes it: one table entry per kind of file.
struct FileKind {
    long minimum_size;
    const FileRegion* regions;
    size_t region_count;
    void (*put_regions)(const Squadron&, FileBytes&);
    FileSpan changes;
};
const FileKind SQUADRON_FILE = {SQUADRON_MINIMUM_SIZE, SQUADRON_SAVED_REGIONS, std::size(SQUADRON_SAVED_REGIONS),
                                put_roster, SQUADRON_FILE_CHANGES};
const FileKind CAMPAIGN_FILE = {CAMPAIGN_MINIMUM_SIZE, CAMPAIGN_SAVED_REGIONS, std::size(CAMPAIGN_SAVED_REGIONS),
                                put_inventory, CAMPAIGN_FILE_CHANGES};

// The file with the squadron's regions put in as the program encodes them.
FileBytes encoded_image(const Squadron& squadron, const FileKind& kind, const FileBytes& file) {
    FileBytes image = file;
    kind.put_regions(squadron, image);
    return image;
}

// The second baseline, right after the load.
void take_encoded_baseline(const Squadron& squadron, const FileKind& kind, LoadedFile& loaded) {
    loaded.encoded = loaded.squadron == NOT_LOADED ? FileBytes{} : encoded_image(squadron, kind, loaded.bytes);
}

// Whether two images of a file (both at least its minimum size) hold the same
// bytes in the program's regions.
bool same_regions(const FileKind& kind, const FileBytes& a, const FileBytes& b) {
    for (size_t r = 0; r < kind.region_count; ++r) {
        const FileRegion& region = kind.regions[r];
        if (!std::equal(a.begin() + region.first, a.begin() + region.end, b.begin() + region.first)) return false;
    }
    return true;
}

// A file that may not be written (a read-only, locked, removed or short
// file, or one that did not load for this squadron) is left alone by the
// save. A file whose regions the user did not change is left alone too,
// whatever another program wrote since; one that both changed is asked about.
FilePlan plan_file(const Squadron& squadron, const LoadedFile& loaded, const FileKind& kind) {
    FilePlan plan;
    plan.name = loaded.name;
    if (loaded.squadron != squadron.squadnumber)
        plan.problem = SaveProblem::NOT_LOADED;
    else if (!read_file_for_update(loaded.name, plan.on_disk))
        plan.problem = SaveProblem::NOT_WRITABLE;
    else if (plan.on_disk.size() < static_cast<size_t>(kind.minimum_size))
        plan.problem = SaveProblem::TOO_SHORT;
    if (!plan.writable()) return plan;
    plan.image = encoded_image(squadron, kind, plan.on_disk);
    if (same_regions(kind, plan.image, loaded.encoded)) {
        plan.image = plan.on_disk;
        return plan;
    }
    // Nothing to ask when the other program wrote just what the save would.
    if (plan.image != plan.on_disk && !same_regions(kind, plan.on_disk, loaded.bytes))
        plan.question = SaveQuestion::CHANGED_BY_ANOTHER_PROGRAM;
    return plan;
}

// The run's first save that writes removes the backups an earlier run left of
// both files (of those that loaded: a backup of a file that did not load may
// be the only good copy of it). Until every one of them is gone no backup of
// this run is made, so the backups beside the files are never of two runs.
bool remove_earlier_backups(Squadron& squadron) {
    for (const LoadedFile* file : {&squadron.squadron_file, &squadron.campaign_file}) {
        const LoadedFile& loaded = *file;
        if (loaded.squadron != squadron.squadnumber) continue;
        RunFileRecord& record = squadron.run_files[loaded.name];
        if (record.earlier_backup_removed || record.backed_up || record.written) continue;
        if (!erase_file(backup_file_name(loaded.name))) return false;
        record.earlier_backup_removed = true;
    }
    return true;
}

// A backup holds the file as this run found it: the bytes of the load, made
// only while this run has not written the file, whether or not the file can
// be read now (another program may hold it open).
bool back_up(Squadron& squadron, const LoadedFile& loaded) {
    if (loaded.squadron != squadron.squadnumber) return false;
    RunFileRecord& record = squadron.run_files[loaded.name];
    if (record.backed_up || record.written) return false;
    record.backed_up = store_new_file(backup_file_name(loaded.name), loaded.bytes, loaded.name);
    return record.backed_up;
}

// The new file written beside the old one and flushed; one that does not
// change is not written at all.
void stage_file(const FilePlan& plan, const FileKind& kind, StagedFile& staged, FileSaveOutcome& outcome) {
    outcome.problem = plan.problem;
    outcome.declined = plan.declined;
    if (plan.changes() && !stage_replacement(plan.name, plan.image, kind.changes, staged))
        outcome.problem = SaveProblem::STORE_FAILED;
}

// The staged file put in place; its bytes are then both baselines.
void commit_file(Squadron& squadron, const FilePlan& plan, StagedFile& staged, LoadedFile& loaded,
                 FileSaveOutcome& outcome) {
    if (!staged.staged) return;
    if (!commit_replacement(staged)) {
        outcome.problem = SaveProblem::STORE_FAILED;
        return;
    }
    outcome.changed = true;
    squadron.run_files[plan.name].written = true;
    loaded.bytes = plan.image;
    loaded.encoded = plan.image;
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
    take_encoded_baseline(squadron, SQUADRON_FILE, squadron.squadron_file);
    take_encoded_baseline(squadron, CAMPAIGN_FILE, squadron.campaign_file);
    return outcome;
}

SavePlan plan_squadron_save(const Squadron& squadron) {
    SavePlan plan;
    plan.squadron_file = plan_file(squadron, squadron.squadron_file, SQUADRON_FILE);
    plan.campaign_file = plan_file(squadron, squadron.campaign_file, CAMPAIGN_FILE);
    return plan;
}

bool save_would_change(const Squadron& squadron) {
    SavePlan plan = plan_squadron_save(squadron);
    return plan.squadron_file.changes() || plan.campaign_file.changes();
}

// Removing the earlier backups, backing up, writing both new files beside the
// old ones, then the renames: a crash at any moment leaves either both
// backups of this run or the files as the run found them, and a new roster
// beside an old inventory only between the two renames.
SaveOutcome write_squadron_save(Squadron& squadron, const SavePlan& plan) {
    SaveOutcome outcome;
    if (plan.squadron_file.changes() || plan.campaign_file.changes()) {
        if (remove_earlier_backups(squadron)) {
            outcome.squadron_file.backed_up = back_up(squadron, squadron.squadron_file);
            outcome.campaign_file.backed_up = back_up(squadron, squadron.campaign_file);
        }
    }
    StagedFile roster, inventory;
    stage_file(plan.squadron_file, SQUADRON_FILE, roster, outcome.squadron_file);
    stage_file(plan.campaign_file, CAMPAIGN_FILE, inventory, outcome.campaign_file);
    commit_file(squadron, plan.squadron_file, roster, squadron.squadron_file, outcome.squadron_file);
    commit_file(squadron, plan.campaign_file, inventory, squadron.campaign_file, outcome.campaign_file);
    return outcome;
}
