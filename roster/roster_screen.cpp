/*
 * Draws the heading and the pilot rows of the roster from one table of columns, and turns a screen
 * column back into a field. The start columns are worked out from the table's widths at compile
 * time; the heading rows and the mouse lookup read them. A pilot row does not: its fields are
 * printed one after another, so each must fill exactly its width for the next to begin in its
 * place.
 */
#include "roster/roster_screen.h"

#include <string>

#include "platform/console.h"
#include "roster/pilot_totals.h"
#include "ui/colours.h"
#include "ui/prompt_bar.h"

// Indexed by RosterField, so the entries must stay in the order of that enum. The widths add up to
// 79; widening one field means narrowing another, or the assertion on the row width stops the
// build.
constexpr RosterColumn ROSTER_COLUMNS[ROSTER_FIELDS] = {
    {14, "LAST NAME", "", RosterFormat::TEXT},
    {19, "CALLSIGN", "", RosterFormat::TEXT},
    {6, "RANK", "", RosterFormat::TEXT},
    {4, " #", "MSN", RosterFormat::ZERO_FILLED},
    {4, "--SKILLS--", "A-A", RosterFormat::PERCENTAGE},
    {4, "", "BMB", RosterFormat::PERCENTAGE},
    {4, "", "FLY", RosterFormat::PERCENTAGE},
    {4, "FAT", "", RosterFormat::PERCENTAGE},
    {2, "M", "?", RosterFormat::TEXT},
    {4, "-KILLS-", "A-A", RosterFormat::ZERO_FILLED},
    {4, "", "A-G", RosterFormat::ZERO_FILLED},
    {7, "STATUS", "", RosterFormat::TEXT},
    {3, "PIC", "", RosterFormat::RIGHT_ALIGNED},
};

namespace {

constexpr int row_width() {
    int width = 0;
    for (const RosterColumn& column : ROSTER_COLUMNS) width += column.width;
    return width;
}
// Column 80 of a pilot row is never written.
static_assert(row_width() == LAST_ROW_COLUMN, "the fields of a roster row fill columns 1 to 79");

// Screen columns count from 1 and each field starts where the one before it ends: widths 14, 19
// and 6 put the first four fields at columns 1, 15, 34 and 40.
constexpr std::array<unsigned char, ROSTER_FIELDS> start_columns() {
    std::array<unsigned char, ROSTER_FIELDS> starts{};
    int column = 1;
    for (int field = 0; field < ROSTER_FIELDS; ++field) {
        starts[field] = static_cast<unsigned char>(column);
        column += ROSTER_COLUMNS[field].width;
    }
    return starts;
}

}  // namespace

constexpr std::array<unsigned char, ROSTER_FIELDS> column_start_locs = start_columns();

namespace {

const char ROSTER_BAR[] =
    "TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU      ";

// A heading row: `filler` up to column 79, each field's text from its column.
std::string heading_row(char filler, const char* RosterColumn::*text) {
    std::string row(LAST_ROW_COLUMN, filler);
    for (int field = 0; field < ROSTER_FIELDS; ++field) {
        std::string label = ROSTER_COLUMNS[field].*text;
        // The start is a screen column counted from 1, the string index counts from 0. A label
        // overwrites only as many characters as it has, so the empty labels after "--SKILLS--"
        // leave it whole where it runs from column 44 to 53, across three fields.
        row.replace(column_start_locs[field] - 1, label.size(), label);
    }
    return row;
}

void print_text(const RosterColumn& column, const std::string& text) {
    int shown = column.width - 1;
    print_within_row("%-*.*s ", shown, shown, text.c_str());
}

// A number in the field's format; a skill or the fatigue value takes a
// percent sign below 100 and none from 100 up, so that the column stays as
// wide for every value the record allows.
void print_number(const RosterColumn& column, int value) {
    switch (column.format) {
        // The precision brings the leading zeros: in a column of width 4, the value 7 prints as
        // "007 ".
        case RosterFormat::ZERO_FILLED: print_within_row("%-*.*d ", column.width - 1, column.width - 1, value); break;
        case RosterFormat::PERCENTAGE:
            // In a column of width 4, 45 prints as "45% ". 100 outgrows the minimum of two digits
            // and its third digit takes the place of the percent sign, giving "100 ", again four
            // characters.
            if (value < 100)
                print_within_row("%-*d%% ", column.width - 2, value);
            else
                print_within_row("%-*d ", column.width - 2, value);
            break;
        case RosterFormat::RIGHT_ALIGNED: print_within_row("%*d ", column.width - 1, value); break;
        case RosterFormat::TEXT: print_text(column, std::to_string(value)); break;
    }
}

void print_field(const PILOT& p, int field) {
    const RosterColumn& column = ROSTER_COLUMNS[field];
    switch (field) {
        case LAST_NAME_FIELD: print_text(column, p.name_text()); break;
        case CALLSIGN_FIELD: print_text(column, p.callsign_text()); break;
        case RANK_FIELD: print_text(column, short_rank_description(p.get_rank())); break;
        case MISSIONS_FIELD: print_number(column, p.get_num_missions()); break;
        case DOGFIGHTING_FIELD: print_number(column, p.get_dogfighting_skill()); break;
        case BOMBING_FIELD: print_number(column, p.get_bombing_skill()); break;
        case FLYING_FIELD: print_number(column, p.get_flying_skill()); break;
        case FATIGUE_FIELD: print_number(column, p.get_fatigue()); break;
        // The column has room for one character beside its blank, so it shows only whether there
        // is a medal, not how many.
        case MEDALS_FIELD: print_text(column, medal_total(p) != 0 ? "Y" : "N"); break;
        case AIR_KILLS_FIELD: print_number(column, aircraft_kill_total(p)); break;
        case GROUND_KILLS_FIELD: print_number(column, ground_kill_total(p)); break;
        case STATUS_FIELD: print_text(column, status_description(p.get_status())); break;
        case PICTURE_FIELD: print_number(column, p.get_picture_num()); break;
        default: break;
    }
}

}  // namespace

// Leaves the cursor on the second heading row, with no line break after it. Called with row 1 the
// heading takes rows 1 and 2, which is why the browser's pilot rows begin at row 3.
void display_pilot_heading(int where) {
    use_colours(NAME_LINE_COLOURS);
    move_cursor(1, where);
    console_write(heading_row(' ', &RosterColumn::heading) + "\n\r");
    console_write(heading_row('_', &RosterColumn::underlined));
}

// The caller places the cursor first. Colours are chosen anew before each field, so that a
// highlight on field h ends with that field.
void display_pilot_brief(PILOT p, int h) {
    for (int i = 0; i < ROSTER_FIELDS; ++i) {
        use_field_colours(i, h);
        print_field(p, i);
    }
}

void draw_roster_bar() { draw_prompt_bar(ROSTER_BAR); }

int roster_field_at(int column) {
    if (column < 1 || column > LAST_ROW_COLUMN) return -1;
    // Searches from the right for the first field that does not start beyond the column: column 39
    // gives the rank, which starts at 34, and column 40 the missions. The first field starts at 1
    // and smaller columns were turned away above, so the loop stops at field 0 at the latest.
    int field = ROSTER_FIELDS - 1;
    while (column_start_locs[field] > column) --field;
    return field;
}
