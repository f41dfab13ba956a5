#include "roster/kills_medals_editor.h"

#include "platform/console.h"
#include "ui/colours.h"
#include "ui/form_keys.h"
#include "ui/typed_number.h"

namespace {

constexpr int LAST_VANITY_FIELD = VANITY_FIELDS - 1;
constexpr int FIRST_AIRCRAFT_FIELD = NUM_MEDALS;                                     // 7
constexpr int FIRST_GROUND_FIELD = FIRST_AIRCRAFT_FIELD + NUM_AIRCRAFT_CATEGORIES;  // 13
constexpr int LABEL_COLUMN = 1;
constexpr int MEDAL_VALUE_COLUMN = 16;
constexpr int AIRCRAFT_VALUE_COLUMN = 19;
constexpr int GROUND_LABEL_COLUMN = 40;
constexpr int GROUND_VALUE_COLUMN = 59;
constexpr int FIRST_MEDAL_ROW = 3;
constexpr int FIRST_KILL_ROW = 12;
constexpr int KILLS_TITLE_COLUMN = 32;
constexpr int KILLS_TITLE_ROW = 11;
// A count is typed in three columns, and the line editor keeps the one after
// them blank; a count shows in at most three digits and a blank.
constexpr int COUNT_DIGITS = 3;
constexpr int COUNT_CELLS = COUNT_DIGITS + 1;
// Each count is one byte; 255 is never entered, so 254 is the largest count typed.
constexpr unsigned LARGEST_COUNT = 254;

struct FieldPlace {
    int label_column;
    int value_column;
    int row;
};

FieldPlace field_place(int field) {
    if (field < FIRST_AIRCRAFT_FIELD) return {LABEL_COLUMN, MEDAL_VALUE_COLUMN, field + FIRST_MEDAL_ROW};
    if (field < FIRST_GROUND_FIELD)
        return {LABEL_COLUMN, AIRCRAFT_VALUE_COLUMN, field - FIRST_AIRCRAFT_FIELD + FIRST_KILL_ROW};
    return {GROUND_LABEL_COLUMN, GROUND_VALUE_COLUMN, field - FIRST_GROUND_FIELD + FIRST_KILL_ROW};
}

// The count, then blanks in the screen's colours up to the end of the cells
// that typing used: after a refused entry nothing typed stays beside the count.
void print_count(int field, int highlighted_field, int count) {
    FieldPlace place = field_place(field);
    move_cursor(place.value_column, place.row);
    use_field_colours(field, highlighted_field);
    console_printf("%d ", count);
    use_colours(SCREEN_COLOURS);
    while (cursor_column() < place.value_column + COUNT_CELLS) console_write(" ");
}

void print_label(int column, int row, const char* format, const char* label) {
    move_cursor(column, row);
    use_colours(SCREEN_COLOURS);
    console_printf(format, label);
}

// The callsign and name are read only within their 16 bytes: a damaged
// entry may hold no NUL in them.
void print_pilot_line(const PILOT& p) {
    use_colours(KILLS_TITLE_COLOURS);
    move_cursor(1, 1);
    print_within_row("PILOT: %s `%s' %s", rank_description(p.get_rank()), p.callsign_text().c_str(),
                     p.name_text().c_str());
}

void store_count(PILOT& p, int field, uint8_t count) {
    if (field < FIRST_AIRCRAFT_FIELD)
        p.set_medal(static_cast<signed char>(field), count);
    else if (field < FIRST_GROUND_FIELD)
        p.set_aircraft_killed(static_cast<signed char>(field - FIRST_AIRCRAFT_FIELD), count);
    else
        p.set_ground_killed(static_cast<signed char>(field - FIRST_GROUND_FIELD), count);
}

// The field whose label or count covers the cell, or -1.
int vanity_field_at(int column, int row) {
    for (int field = 0; field < VANITY_FIELDS; ++field) {
        FieldPlace place = field_place(field);
        if (row == place.row && column >= place.label_column && column < place.value_column + COUNT_DIGITS)
            return field;
    }
    return -1;
}

}  // namespace

void list_vanity(PILOT p, int field) {
    print_pilot_line(p);
    for (int i = 0; i < NUM_MEDALS; ++i) {
        print_label(LABEL_COLUMN, i + FIRST_MEDAL_ROW, "%-14.14s:", MEDAL_D[i]);
        print_count(i, field, p.get_medal(static_cast<signed char>(i)));
    }
    use_colours(KILLS_TITLE_COLOURS);
    move_cursor(KILLS_TITLE_COLUMN, KILLS_TITLE_ROW);
    console_write("CONFIRMED KILLS:");
    for (int i = 0; i < NUM_AIRCRAFT_CATEGORIES; ++i) {
        print_label(LABEL_COLUMN, i + FIRST_KILL_ROW, "%-16.16s: ", AC_D[i]);
        print_count(i + FIRST_AIRCRAFT_FIELD, field, p.get_aircraft_killed(static_cast<signed char>(i)));
    }
    for (int i = 0; i < NUM_GROUND_CATEGORIES; ++i) {
        print_label(GROUND_LABEL_COLUMN, i + FIRST_KILL_ROW, "%16.16s: ", GROUND_D[i]);
        print_count(i + FIRST_GROUND_FIELD, field, p.get_ground_killed(static_cast<signed char>(i)));
    }
}

void edit_vanity_field(PILOT& p, int field) {
    if (field < 0 || field > LAST_VANITY_FIELD) return;
    use_colours(HIGHLIGHT_COLOURS);
    FieldPlace place = field_place(field);
    // Read in the manner of "%u": a negative number wraps to a huge one and is dropped with 255 and up.
    uint32_t temp = 0;
    if (!type_number(COUNT_DIGITS, place.value_column, place.row, COUNT_DIGITS, temp) || temp > LARGEST_COUNT)
        return;
    store_count(p, field, static_cast<uint8_t>(temp));
}

void edit_vanity(PILOT& s) {
    use_colours(SCREEN_COLOURS);
    clear_screen();
    run_form(
        VANITY_FIELDS, vanity_field_at, [&](int field) { list_vanity(s, field); },
        [&](int field) { edit_vanity_field(s, field); });
    // The browser redraws its own screen over this one.
    use_colours(SCREEN_COLOURS);
    clear_screen();
}
