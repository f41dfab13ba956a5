#include "roster/pilot_field_editor.h"

#include <cstdint>

#include "roster/kills_medals_editor.h"
#include "roster/roster_screen.h"
#include "ui/line_editor.h"
#include "ui/prompt_bar.h"
#include "ui/typed_number.h"

namespace {

constexpr int STRING_SIZE = 80;

const char FIELD_ENTRY_BAR[] =
    "TYPE NEW VALUE, HIT <ENTER> WHEN COMPLETE                                  ";
const char RANK_BAR[] =
    "0) LIEUTENANT  1) CAPTAIN  2) MAJOR  3) LT COLONEL  4) COLONEL             ";
const char STATUS_BAR[] =
    "0)ACTIVE  1)FATIGUED  2)INJURED  3)KIA  4)MIA  5)POW  6)COURT-MARSHALLED   ";

// Types a number at the field's place, read in the manner of "%d"; true with
// `value` set when the text holds a number from `low` to `high`.
bool type_number_in_range(int maxlen, int x, int y, int linelength, int low, int high, int& value) {
    uint32_t pattern = 0;
    if (!type_number(maxlen, x, y, linelength, pattern)) return false;
    int temp = static_cast<int32_t>(pattern);
    if (temp < low || temp > high) return false;
    value = temp;
    return true;
}

// Skills and fatigue: only a number from 0 to 100 reaches the setter, so
// anything else leaves the value untouched (even one above 100 from a damaged file).
bool type_percentage(int x, int y, uint8_t& value) {
    int temp = 0;
    if (!type_number_in_range(3, x, y, 3, 0, 100, temp)) return false;
    value = static_cast<uint8_t>(temp);
    return true;
}

void edit_missions(PILOT& p, int x, int y) {
    uint32_t pattern = 0;
    // Text with no number keeps the count; a negative number is no count at all.
    if (!type_number(3, x, y, 3, pattern)) return;
    int temp = static_cast<int32_t>(pattern);
    p.set_num_missions(temp < 0 ? 0 : temp);
}

}  // namespace

void draw_field_entry_bar() { draw_prompt_bar(FIELD_ENTRY_BAR); }
void draw_rank_bar() { draw_prompt_bar(RANK_BAR); }
void draw_status_bar() { draw_prompt_bar(STATUS_BAR); }

bool edit_a_pilot(PILOT& p, int field, int linenum) {
    bool known_field = field >= 0 && field < ROSTER_FIELDS;
    int newx = known_field ? column_start_locs[field] : 1;
    if (field != RANK_FIELD) draw_field_entry_bar();
    bool whole_screen_used = false;
    char string[STRING_SIZE];
    int temp = 0;
    uint8_t percentage = 0;
    switch (field) {
        // Esc keeps the name or callsign; the browser draws the row again.
        case LAST_NAME_FIELD:
            if (const char* typed = get_a_string(string, 12, newx, linenum, 13)) p.set_name(typed);
            break;
        case CALLSIGN_FIELD:
            if (const char* typed = get_a_string(string, 20, newx, linenum, 18)) p.set_callsign(typed);
            break;
        case RANK_FIELD:
            draw_rank_bar();
            if (type_number_in_range(5, newx, linenum, 5, LT, COL, temp)) p.set_rank(static_cast<RANK_TYPE>(temp));
            break;
        case MISSIONS_FIELD: edit_missions(p, newx, linenum); break;
        case DOGFIGHTING_FIELD:
            if (type_percentage(newx, linenum, percentage)) p.set_dogfighting_skill(percentage);
            break;
        case BOMBING_FIELD:
            if (type_percentage(newx, linenum, percentage)) p.set_bombing_skill(percentage);
            break;
        case FLYING_FIELD:
            if (type_percentage(newx, linenum, percentage)) p.set_flying_skill(percentage);
            break;
        case FATIGUE_FIELD:
            if (type_percentage(newx, linenum, percentage)) p.set_fatigue(percentage);
            break;
        case MEDALS_FIELD:
        case AIR_KILLS_FIELD:
        case GROUND_KILLS_FIELD:
            edit_vanity(p);
            whole_screen_used = true;
            break;
        case STATUS_FIELD:
            draw_status_bar();
            if (type_number_in_range(5, newx, linenum, 5, ACTIVE, COURT, temp))
                p.set_status(static_cast<STATUS_TYPE>(temp));
            break;
        case PICTURE_FIELD:
            if (type_number_in_range(2, newx, linenum, 2, 0, LARGEST_PICTURE_NUM, temp))
                p.set_picture_num(static_cast<uint8_t>(temp));
            break;
        default: break;
    }
    draw_roster_bar();
    return whole_screen_used;
}
