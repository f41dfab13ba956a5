#include "files/squadron_survey.h"

#include <cstdio>

#include "files/squadron_file_names.h"
#include "files/squadron_files.h"
#include "platform/file_system.h"

namespace {

// Slot 0 may hold a name number up to this; the other slots count as in use below it.
constexpr unsigned char LAST_SLOT_0_NAME_NUMBER = 30;
// What an empty squadron file counts as: a slot not in use.
constexpr unsigned char UNUSED_SLOT_NAME_NUMBER = 255;

// Reads byte 0 of a squadron file into `name_number`; an empty file gives
// UNUSED_SLOT_NAME_NUMBER. Returns false when the file cannot be opened or is
// not a regular file (a FIFO would make the wait screen wait for ever).
bool read_name_number(const char* file_name, unsigned char& name_number) {
    std::FILE* fp = open_regular_file(find_squadron_directory_file(file_name));
    if (fp == nullptr) return false;
    int byte = std::fgetc(fp);
    std::fclose(fp);
    name_number = byte == EOF ? UNUSED_SLOT_NAME_NUMBER : static_cast<unsigned char>(byte);
    return true;
}

// Reads one name into an 80-character row: it stops at the first NUL, at the
// end of the row and at the end of the file, and always ends the row with a
// NUL. A slot or an offset beyond the end of the file gives an empty name. A
// control character in a damaged name is taken as a blank, so that the name
// can neither move the cursor about the chooser nor break the line of a
// printed heading.
void read_squadron_name(std::FILE* names, unsigned char name_number, char* row) {
    row[0] = '\0';
    if (std::fseek(names, 2L * name_number, SEEK_SET) != 0) return;
    int offset = std::fgetc(names);
    if (offset == EOF || std::fseek(names, offset, SEEK_SET) != 0) return;
    int length = 0;
    for (int c = std::fgetc(names); c != EOF && c != '\0' && length < SQUADRON_NAME_ROW_SIZE - 1;
         c = std::fgetc(names))
        row[length++] = c < ' ' ? ' ' : static_cast<char>(c);
    row[length] = '\0';
}

}  // namespace

SquadronSurvey survey_squadrons() {
    SquadronSurvey survey;
    unsigned char squad_name_nums[NUM_SQUADRON_SLOTS] = {};
    bool error = false;

    for (int k = 0; k < NUM_SQUADRON_SLOTS; ++k) {
        char file_name[SQUAD_FILE_NAME_SIZE];
        squadron_file_name(k, file_name);
        if (!read_name_number(file_name, squad_name_nums[k])) {
            error = true;
            continue;
        }
        if (k == 0 && squad_name_nums[k] > LAST_SLOT_0_NAME_NUMBER) error = true;
        if (k > 0 && squad_name_nums[k] < LAST_SLOT_0_NAME_NUMBER) survey.num_squads = static_cast<int16_t>(k + 1);
    }

    std::FILE* names = open_regular_file(find_squadron_directory_file(SQUADRON_NAMES_FILE));
    if (names == nullptr) error = true;
    if (!error)
        for (int i = 0; i < survey.num_squads; ++i)
            read_squadron_name(names, squad_name_nums[i], survey.squadron_names[i]);
    if (names != nullptr) std::fclose(names);

    survey.complete = !error;
    return survey;
}
