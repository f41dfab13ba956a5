#include "roster/roster_browser.h"

#include <cstdarg>
#include <cstdio>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "roster/pilot_field_editor.h"
#include "ui/line_editor.h"

const unsigned char column_start_locs[ROSTER_FIELDS] = {1, 15, 34, 40, 44, 48, 52, 56, 60, 62, 66, 70, 77};
int global_refresh_flag = 0;

namespace {

constexpr int WINDOW_ROWS = 20;
constexpr int FIRST_PILOT_ROW = 3;
constexpr int LAST_SLOT = NUM_PILOT_SLOTS - 1;
constexpr int LAST_FIELD = ROSTER_FIELDS - 1;
constexpr int LAST_TOP_PILOT = NUM_PILOT_SLOTS - WINDOW_ROWS;
constexpr int PROMPT_ROW = 25;

const char HEADING_ROW_1[] =
    "LAST NAME     CALLSIGN           RANK   #  --SKILLS--  FAT M -KILLS- STATUS PIC\n\r";
const char HEADING_ROW_2[] =
    "_______________________________________MSN_A-A_BMB_FLY_____?_A-A_A-G___________";
const char ROSTER_BAR[] =
    "TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU      ";

// Where the cursor is; local to one run of the browser.
struct RosterCursor {
    int top_pilot;
    int current_pilot;
    int current_field;
};

int medal_total(const PILOT& p) {
    int total = 0;
    for (int i = 0; i < NUM_MEDALS; ++i) total += p.get_medal(static_cast<signed char>(i));
    return total;
}

int aircraft_kill_total(const PILOT& p) {
    int total = 0;
    for (int i = 0; i < NUM_AIRCRAFT_CATEGORIES; ++i) total += p.get_aircraft_killed(static_cast<signed char>(i));
    return total;
}

int ground_kill_total(const PILOT& p) {
    int total = 0;
    for (int i = 0; i < NUM_GROUND_CATEGORIES; ++i) total += p.get_ground_killed(static_cast<signed char>(i));
    return total;
}

// A skill or the fatigue value: a percent sign below 100, none from 100 up,
// so that the column stays four wide for every value the record allows.
void print_percentage(int value) {
    if (value < 100)
        print_within_row("%-2d%% ", value);
    else
        print_within_row("%-2d ", value);
}

void print_field(const PILOT& p, int field) {
    switch (field) {
        case 0: print_within_row("%-13.13s ", p.name_text().c_str()); break;
        case 1: print_within_row("%-18.18s ", p.callsign_text().c_str()); break;
        case 2: print_within_row("%-5.5s ", short_rank_description(p.get_rank())); break;
        case 3: print_within_row("%-3.3d ", p.get_num_missions()); break;
        case 4: print_percentage(p.get_dogfighting_skill()); break;
        case 5: print_percentage(p.get_bombing_skill()); break;
        case 6: print_percentage(p.get_flying_skill()); break;
        case 7: print_percentage(p.get_fatigue()); break;
        case 8: print_within_row(medal_total(p) != 0 ? "Y " : "N "); break;
        case 9: print_within_row("%-3.3d ", aircraft_kill_total(p)); break;
        case 10: print_within_row("%-3.3d ", ground_kill_total(p)); break;
        case 11: print_within_row("%-6.6s ", status_description(p.get_status())); break;
        case 12: print_within_row("%2d ", p.get_picture_num()); break;
        default: break;
    }
}

// Tab and the Right arrow: the next field, continuing on the next slot.
// Returns true when the cursor left its row (or wrapped on slot 29).
bool next_field(RosterCursor& c) {
    if (++c.current_field <= LAST_FIELD) return false;
    c.current_field = 0;
    if (c.current_pilot < LAST_SLOT) ++c.current_pilot;
    if (c.current_pilot > c.top_pilot + WINDOW_ROWS - 1) ++c.top_pilot;
    return true;
}

// Backspace and the Left arrow: the previous field, continuing on the previous slot.
bool previous_field(RosterCursor& c) {
    if (--c.current_field >= 0) return false;
    c.current_field = LAST_FIELD;
    if (c.current_pilot > 0) --c.current_pilot;
    if (c.current_pilot < c.top_pilot) c.top_pilot = c.current_pilot;
    return true;
}

void previous_pilot(RosterCursor& c) {
    if (c.current_pilot > 0) --c.current_pilot;
    if (c.current_pilot < c.top_pilot) c.top_pilot = c.current_pilot;
}

void next_pilot(RosterCursor& c) {
    if (c.current_pilot < LAST_SLOT) ++c.current_pilot;
    if (c.current_pilot > c.top_pilot + WINDOW_ROWS - 1) ++c.top_pilot;
}

void first_window(RosterCursor& c) {
    c.top_pilot = 0;
    if (c.current_pilot > WINDOW_ROWS - 1) c.current_pilot = WINDOW_ROWS - 1;
}

void last_window(RosterCursor& c) {
    c.top_pilot = LAST_TOP_PILOT;
    if (c.current_pilot < LAST_TOP_PILOT) c.current_pilot = LAST_TOP_PILOT;
}

// Acts on the scan code of an extended key. The vertical moves happen here and
// ask for all rows; Right, Left and F1 hand back the key they stand for (Tab,
// Backspace, Esc) for the browser to act on next.
int act_on_scan_code(RosterCursor& c, int scan_code, bool& new_line) {
    switch (scan_code) {
        case SCAN_RIGHT: return KEY_TAB_CODE;
        case SCAN_LEFT: return KEY_BACKSPACE_CODE;
        case SCAN_F1: return KEY_ESC_CODE;
        case SCAN_UP: previous_pilot(c); break;
        case SCAN_DOWN: next_pilot(c); break;
        case SCAN_PAGE_UP: first_window(c); break;
        case SCAN_PAGE_DOWN: last_window(c); break;
        default: return EXTENDED_KEY;
    }
    new_line = true;
    return EXTENDED_KEY;
}

int screen_row_of(const RosterCursor& c) { return c.current_pilot - c.top_pilot + FIRST_PILOT_ROW; }

void draw_roster_frame() {
    set_background(4);
    set_text_colour(14);
    clear_screen();
    display_pilot_heading(1);
    normal_edit_menu();
}

// All twenty rows, or only the cursor row: only its highlight or contents can
// have changed when the cursor stayed on its row.
void draw_pilot_rows(PILOT* parray, const RosterCursor& c, bool all_rows) {
    if (!all_rows) {
        move_cursor(1, screen_row_of(c));
        display_pilot_brief(parray[c.current_pilot], c.current_field);
        return;
    }
    move_cursor(1, FIRST_PILOT_ROW);
    int end_slot = c.top_pilot + WINDOW_ROWS;
    if (end_slot > NUM_PILOT_SLOTS) end_slot = NUM_PILOT_SLOTS;
    for (int i = c.top_pilot; i < end_slot; ++i) {
        display_pilot_brief(parray[i], i == c.current_pilot ? c.current_field : -1);
        console_write("\n\r");
    }
}

}  // namespace

void print_within_row(const char* format, ...) {
    char text[SCREEN_COLUMNS + 1];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    for (const char* ch = text; *ch != '\0' && cursor_column() <= LAST_ROW_COLUMN; ++ch)
        console_write(std::string(1, (*ch == '\n' || *ch == '\r') ? ' ' : *ch));
}

void display_pilot_heading(int where) {
    set_text_colour(15);
    set_background(4);
    move_cursor(1, where);
    console_write(HEADING_ROW_1);
    console_write(HEADING_ROW_2);
}

void display_pilot_brief(PILOT p, int h) {
    for (int i = 0; i < ROSTER_FIELDS; ++i) {
        dc(i, h);
        print_field(p, i);
    }
}

void normal_edit_menu() {
    move_cursor(1, PROMPT_ROW);
    set_background(4);
    set_text_colour(0);
    console_write(ROSTER_BAR);
}

void edit_pilot_roster(PILOT* parray) {
    bool new_line = true;
    RosterCursor cursor{0, 0, 0};
    bool done = false;
    draw_roster_frame();
    while (!done) {
        if (global_refresh_flag) {
            draw_roster_frame();
            new_line = true;
            global_refresh_flag = 0;
        }
        draw_pilot_rows(parray, cursor, new_line);
        new_line = false;
        int input = read_key();
        int input2 = input == EXTENDED_KEY ? read_key() : 0;
        if (input == EXTENDED_KEY) input = act_on_scan_code(cursor, input2, new_line);
        switch (input) {
            case KEY_TAB_CODE: new_line = next_field(cursor); break;
            case KEY_BACKSPACE_CODE: new_line = previous_field(cursor); break;
            case KEY_ENTER_CODE:
                edit_a_pilot(parray[cursor.current_pilot], cursor.current_field, screen_row_of(cursor));
                break;
            case KEY_ESC_CODE: done = true; break;
            default: break;
        }
    }
}
