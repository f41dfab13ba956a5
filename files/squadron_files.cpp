#include "files/squadron_files.h"

#include <cstring>

#include "files/squadron_state.h"
#include "platform/disk_flush.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

constexpr int NOT_LOADED = -1;

// The squadron whose squadron file and whose campaign file loaded completely
// in the last load, or NOT_LOADED. A save writes a file only when its number
// is the squadron being saved, so a roster or inventory that was left over
// from another squadron is never written into this squadron's file.
int squadron_file_loaded_for = NOT_LOADED;
int campaign_file_loaded_for = NOT_LOADED;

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

// Writes the count as the 16-bit value it was read as, whatever it holds.
bool write_pilot_count(std::FILE* fp) {
    uint16_t count = static_cast<uint16_t>(num_pilots);
    unsigned char bytes[2] = {static_cast<unsigned char>(count & 0xFF), static_cast<unsigned char>(count >> 8)};
    if (std::fseek(fp, SQUADRON_COUNT_OFFSET, SEEK_SET) != 0) return false;
    return std::fwrite(bytes, 1, 2, fp) == 2;
}

// Closes the stream and forgets it; returns whether the close succeeded.
bool close_stream(std::FILE*& stream) {
    bool closed = std::fclose(stream) == 0;
    stream = nullptr;
    return closed;
}

bool load_squadron_file(const char* sqfilename) {
    squadfile = std::fopen(sqfilename, "rb");
    if (squadfile == nullptr) {
        report_and_wait(LOAD_SQUAD_ERROR);
        return false;
    }
    bool complete = file_holds(squadfile, SQUADRON_MINIMUM_SIZE) && load_pilots(squadfile, pilot) &&
                    read_pilot_count(squadfile);
    close_stream(squadfile);
    if (!complete) report_and_wait(LOAD_SQUAD_ERROR);
    return complete;
}

bool load_campaign_file(const char* sqsuppname) {
    campfile = std::fopen(sqsuppname, "rb");
    if (campfile == nullptr) {
        report_and_wait(LOAD_CAMPAIGN_ERROR);
        return false;
    }
    bool complete = file_holds(campfile, CAMPAIGN_MINIMUM_SIZE) && supply.read(campfile);
    close_stream(campfile);
    if (!complete) report_and_wait(LOAD_CAMPAIGN_ERROR);
    return complete;
}

// Writes the roster block and the count; every step is checked and the data
// reach the disk before the file is closed.
bool write_squadron_file(const char* sqfilename) {
    squadfile = std::fopen(sqfilename, "r+b");
    if (squadfile == nullptr) return false;
    bool written = file_holds(squadfile, SQUADRON_MINIMUM_SIZE) && save_pilots(squadfile, pilot) &&
                   write_pilot_count(squadfile) && flush_to_disk(squadfile);
    return close_stream(squadfile) && written;
}

bool write_campaign_file(const char* sqsuppname) {
    campfile = std::fopen(sqsuppname, "r+b");
    if (campfile == nullptr) return false;
    bool written = file_holds(campfile, CAMPAIGN_MINIMUM_SIZE) && supply.write(campfile) && flush_to_disk(campfile);
    return close_stream(campfile) && written;
}

void save_squadron_file(const char* sqfilename) {
    bool saved = squadron_file_loaded_for == squadnumber && write_squadron_file(sqfilename);
    if (!saved) report_and_wait(SAVE_SQUAD_ERROR);
}

void save_campaign_file(const char* sqsuppname) {
    bool saved = campaign_file_loaded_for == squadnumber && write_campaign_file(sqsuppname);
    if (!saved) report_and_wait(SAVE_CAMPAIGN_ERROR);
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
    squadron_file_loaded_for = load_squadron_file(sqfilename) ? squadnumber : NOT_LOADED;
    campaign_file_loaded_for = load_campaign_file(sqsuppname) ? squadnumber : NOT_LOADED;
}

void squad_save() {
    char sqfilename[SQUAD_FILE_NAME_SIZE];
    char sqsuppname[SQUAD_FILE_NAME_SIZE];
    squadron_file_name(squadnumber, sqfilename);
    campaign_file_name(squadnumber, sqsuppname);
    save_squadron_file(sqfilename);
    save_campaign_file(sqsuppname);
}
