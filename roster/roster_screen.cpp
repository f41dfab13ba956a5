#include "roster/roster_screen.h"

#include "platform/console.h"
#include "roster/pilot_totals.h"
#include "ui/colours.h"
#include "ui/line_editor.h"
#include "ui/prompt_bar.h"

const unsigned char column_start_locs[ROSTER_FIELDS] = {1, 15, 34, 40, 44, 48, 52, 56, 60, 62, 66, 70, 77};

namespace {

const char HEADING_ROW_1[] =
    "LAST NAME     CALLSIGN           RANK   #  --SKILLS--  FAT M -KILLS- STATUS PIC\n\r";
const char HEADING_ROW_2[] =
    "_______________________________________MSN_A-A_BMB_FLY_____?_A-A_A-G___________";
const char ROSTER_BAR[] =
    "TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU      ";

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
        case LAST_NAME_FIELD: print_within_row("%-13.13s ", p.name_text().c_str()); break;
        case CALLSIGN_FIELD: print_within_row("%-18.18s ", p.callsign_text().c_str()); break;
        case RANK_FIELD: print_within_row("%-5.5s ", short_rank_description(p.get_rank())); break;
        case MISSIONS_FIELD: print_within_row("%-3.3d ", p.get_num_missions()); break;
        case DOGFIGHTING_FIELD: print_percentage(p.get_dogfighting_skill()); break;
        case BOMBING_FIELD: print_percentage(p.get_bombing_skill()); break;
        case FLYING_FIELD: print_percentage(p.get_flying_skill()); break;
        case FATIGUE_FIELD: print_percentage(p.get_fatigue()); break;
        case MEDALS_FIELD: print_within_row(medal_total(p) != 0 ? "Y " : "N "); break;
        case AIR_KILLS_FIELD: print_within_row("%-3.3d ", aircraft_kill_total(p)); break;
        case GROUND_KILLS_FIELD: print_within_row("%-3.3d ", ground_kill_total(p)); break;
        case STATUS_FIELD: print_within_row("%-6.6s ", status_description(p.get_status())); break;
        case PICTURE_FIELD: print_within_row("%2d ", p.get_picture_num()); break;
        default: break;
    }
}

}  // namespace

void display_pilot_heading(int where) {
    use_colours(NAME_LINE_COLOURS);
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

void normal_edit_menu() { draw_prompt_bar(ROSTER_BAR); }

int roster_field_at(int column) {
    if (column < 1 || column > LAST_ROW_COLUMN) return -1;
    int field = ROSTER_FIELDS - 1;
    while (column_start_locs[field] > column) --field;
    return field;
}
