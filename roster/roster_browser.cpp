#include "roster/roster_browser.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "roster/pilot_field_editor.h"
#include "ui/colours.h"

namespace {

constexpr int WINDOW_ROWS = 20;
constexpr int FIRST_PILOT_ROW = 3;
constexpr int LAST_SLOT = NUM_PILOT_SLOTS - 1;
constexpr int LAST_FIELD = ROSTER_FIELDS - 1;
constexpr int LAST_TOP_PILOT = NUM_PILOT_SLOTS - WINDOW_ROWS;

// Where the cursor is; local to one run of the browser.
struct RosterCursor {
    int top_pilot;
    int current_pilot;
    int current_field;
};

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

// The wheel stands for Up and Down. A left click on a field of a pilot row
// puts the cursor there (all rows are drawn again when it changes rows), and
// on the field under the cursor it stands for Enter; anywhere else it does
// nothing. Returns the key the report stands for, EXTENDED_KEY when none.
int act_on_mouse(RosterCursor& c, const MouseEvent& event, bool& new_line) {
    switch (event.action) {
        case MouseAction::WHEEL_UP: return act_on_scan_code(c, SCAN_UP, new_line);
        case MouseAction::WHEEL_DOWN: return act_on_scan_code(c, SCAN_DOWN, new_line);
        case MouseAction::LEFT_CLICK: break;
    }
    int field = roster_field_at(event.column);
    int window_row = event.row - FIRST_PILOT_ROW;
    if (field < 0 || window_row < 0 || window_row >= WINDOW_ROWS) return EXTENDED_KEY;
    int slot = c.top_pilot + window_row;
    if (slot == c.current_pilot && field == c.current_field) return KEY_ENTER_CODE;
    new_line = slot != c.current_pilot;
    c.current_pilot = slot;
    c.current_field = field;
    return EXTENDED_KEY;
}

int screen_row_of(const RosterCursor& c) { return c.current_pilot - c.top_pilot + FIRST_PILOT_ROW; }

void draw_roster_frame() {
    use_colours(SCREEN_COLOURS);
    clear_screen();
    display_pilot_heading(1);
    draw_roster_bar();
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

void edit_pilot_roster(PILOT* parray) {
    bool new_line = true;
    RosterCursor cursor{0, 0, 0};
    bool done = false;
    // Set when the kills and medals editor has used the whole screen (the
    // original kept this in global_refresh_flag).
    bool whole_screen_used = false;
    draw_roster_frame();
    while (!done) {
        if (whole_screen_used) {
            draw_roster_frame();
            new_line = true;
            whole_screen_used = false;
        }
        draw_pilot_rows(parray, cursor, new_line);
        new_line = false;
        int input = read_key_or_mouse();
        int input2 = input == EXTENDED_KEY ? read_key() : 0;
        if (input == EXTENDED_KEY) input = act_on_scan_code(cursor, input2, new_line);
        if (input == MOUSE_INPUT) input = act_on_mouse(cursor, last_mouse_event(), new_line);
        switch (input) {
            case KEY_TAB_CODE: new_line = next_field(cursor); break;
            case KEY_BACKSPACE_CODE: new_line = previous_field(cursor); break;
            case KEY_ENTER_CODE:
                whole_screen_used =
                    edit_a_pilot(parray[cursor.current_pilot], cursor.current_field, screen_row_of(cursor));
                break;
            case KEY_ESC_CODE: done = true; break;
            default: break;
        }
    }
}
