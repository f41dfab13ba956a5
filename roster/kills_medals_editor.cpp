#include "roster/kills_medals_editor.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "roster/roster_browser.h"
#include "ui/line_editor.h"

namespace {

constexpr int LAST_VANITY_FIELD = VANITY_FIELDS - 1;
constexpr int FIRST_AIRCRAFT_FIELD = NUM_MEDALS;                                     // 7
constexpr int FIRST_GROUND_FIELD = FIRST_AIRCRAFT_FIELD + NUM_AIRCRAFT_CATEGORIES;  // 13
constexpr int MEDAL_VALUE_COLUMN = 16;
constexpr int AIRCRAFT_VALUE_COLUMN = 19;
constexpr int GROUND_LABEL_COLUMN = 40;
constexpr int GROUND_VALUE_COLUMN = 59;
constexpr int FIRST_MEDAL_ROW = 3;
constexpr int FIRST_KILL_ROW = 12;
// Each count is one byte; 255 is never entered, so 254 is the largest count typed.
constexpr unsigned LARGEST_COUNT = 254;

struct FieldPlace {
    int column;
    int row;
};

FieldPlace value_place(int field) {
    if (field < FIRST_AIRCRAFT_FIELD) return {MEDAL_VALUE_COLUMN, field + FIRST_MEDAL_ROW};
    if (field < FIRST_GROUND_FIELD) return {AIRCRAFT_VALUE_COLUMN, field - FIRST_AIRCRAFT_FIELD + FIRST_KILL_ROW};
    return {GROUND_VALUE_COLUMN, field - FIRST_GROUND_FIELD + FIRST_KILL_ROW};
}

void print_count(int field, int highlighted_field, int count) {
    FieldPlace place = value_place(field);
    move_cursor(place.column, place.row);
    dc(field, highlighted_field);
    console_printf("%d ", count);
}

// The callsign and name are read only within their 16 bytes: a damaged
// entry may hold no NUL in them.
void print_pilot_line(const PILOT& p) {
    set_background(1);
    set_text_colour(15);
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

}  // namespace

void list_vanity(PILOT p, int field) {
    print_pilot_line(p);
    for (int i = 0; i < NUM_MEDALS; ++i) {
        move_cursor(1, i + FIRST_MEDAL_ROW);
        dc(0, 1);
        console_printf("%-14.14s:", MEDAL_D[i]);
        print_count(i, field, p.get_medal(static_cast<signed char>(i)));
    }
    set_text_colour(15);
    set_background(1);
    move_cursor(32, 11);
    console_write("CONFIRMED KILLS:");
    for (int i = 0; i < NUM_AIRCRAFT_CATEGORIES; ++i) {
        move_cursor(1, i + FIRST_KILL_ROW);
        dc(0, 1);
        console_printf("%-16.16s: ", AC_D[i]);
        print_count(i + FIRST_AIRCRAFT_FIELD, field, p.get_aircraft_killed(static_cast<signed char>(i)));
    }
    for (int i = 0; i < NUM_GROUND_CATEGORIES; ++i) {
        move_cursor(GROUND_LABEL_COLUMN, i + FIRST_KILL_ROW);
        dc(0, 1);
        console_printf("%16.16s: ", GROUND_D[i]);
        print_count(i + FIRST_GROUND_FIELD, field, p.get_ground_killed(static_cast<signed char>(i)));
    }
}

void edit_vanity_field(PILOT& p, int field) {
    if (field < 0 || field > LAST_VANITY_FIELD) return;
    char string[80];
    dc(0, 0);
    FieldPlace place = value_place(field);
    get_a_string(string, 3, place.column, place.row, 3);
    // Read in the manner of "%u": a negative number wraps to a huge one and is dropped with 255 and up.
    unsigned temp = 0;
    if (std::sscanf(string, "%u", &temp) != 1 || temp > LARGEST_COUNT) return;
    store_count(p, field, static_cast<uint8_t>(temp));
}

void edit_vanity(PILOT& s) {
    int field = 0;
    bool done = false;
    dc(0, 1);
    clear_screen();
    while (!done) {
        list_vanity(s, field);
        int in1 = read_key();
        if (in1 == EXTENDED_KEY) {
            int in2 = read_key();
            if (in2 == SCAN_UP || in2 == SCAN_LEFT) --field;
            if (in2 == SCAN_DOWN || in2 == SCAN_RIGHT) ++field;
        }
        switch (in1) {
            case KEY_BACKSPACE_CODE: --field; break;
            case KEY_TAB_CODE: ++field; break;
            case KEY_ENTER_CODE: edit_vanity_field(s, field); break;
            case KEY_ESC_CODE: done = true; break;
            default: break;
        }
        if (field > LAST_VANITY_FIELD) field = 0;
        if (field < 0) field = LAST_VANITY_FIELD;
    }
    // The browser redraws its own screen over this one.
    dc(0, 1);
    clear_screen();
}
