#include "supply/supply_form.h"

#include <cstdint>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "ui/line_editor.h"

namespace {

constexpr int AIRCRAFT_FIELD = 0;
constexpr int FIRST_ORDNANCE_FIELD = 1;
constexpr int LAST_ORDNANCE_FIELD = 12;
constexpr int CHAFF_FIELD = 13;
constexpr int FLARES_FIELD = 14;
constexpr int BULLETS_FIELD = 15;
constexpr int FUEL_FIELD = 16;
constexpr int LAST_FIELD = SUPPLY_FIELDS - 1;

constexpr uint16_t MIN_TYPED_AIRCRAFT = 1;
constexpr uint16_t ORDNANCE_LIMIT = 256;  // a slot count is one byte

// Where each field is typed: the line editor's place and widths.
struct InputPlace {
    int column;
    int row;
    int maxlen;
    int linelength;
};

InputPlace input_place(int field) {
    if (field >= FIRST_ORDNANCE_FIELD && field <= LAST_ORDNANCE_FIELD) return {15, field + 4, 3, 4};
    switch (field) {
        case AIRCRAFT_FIELD: return {23, 3, 2, 2};
        case CHAFF_FIELD: return {8, 17, 5, 5};
        case FLARES_FIELD: return {24, 17, 5, 5};
        case BULLETS_FIELD: return {18, 18, 7, 8};
        default: return {17, 19, 7, 8};  // fuel
    }
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads a number from the start of the text in the manner of "%d" / "%ld":
// leading blanks skipped, an optional sign, then digits up to the first other
// character. The value is kept as its low 32 bits (unsigned arithmetic wraps,
// so a number too long for 32 bits keeps the low bits of its true value and
// nothing overflows). Returns false when the text holds no number.
bool read_number(const char* text, uint32_t& value) {
    while (is_blank(*text)) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    if (*text < '0' || *text > '9') return false;
    uint32_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) magnitude = magnitude * 10u + static_cast<uint32_t>(*text - '0');
    value = negative ? 0u - magnitude : magnitude;
    return true;
}

// The 32-bit patterns of shells and fuel are shown as signed numbers.
long shown_signed(uint32_t pattern) { return static_cast<long>(static_cast<int32_t>(pattern)); }

void normal_colours() { dc(0, 1); }

void draw_label(int column, int row, const char* label) {
    normal_colours();
    move_cursor(column, row);
    console_write(label);
}

void draw_ordnance_row(const supplies& s, int hite, int field) {
    int slot = field - FIRST_ORDNANCE_FIELD;
    normal_colours();
    move_cursor(2, field + 4);
    console_printf("%-11.11s: ", ordnance_name[slot]);
    dc(hite, field);
    console_printf("%d  ", s.get_ordnance(static_cast<uint8_t>(slot)));
}

int previous_field(int field) { return field - 1 < 0 ? LAST_FIELD : field - 1; }
int next_field(int field) { return field + 1 > LAST_FIELD ? 0 : field + 1; }

}  // namespace

void list_supplies(supplies s, int hite) {
    normal_colours();
    clear_screen();
    draw_label(35, 1, "SUPPLY STATUS");

    draw_label(1, 3, "# of MiG-29 Fulcrums: ");
    dc(hite, AIRCRAFT_FIELD);
    console_printf("%-2.2d ", s.get_planes());

    for (int field = FIRST_ORDNANCE_FIELD; field <= LAST_ORDNANCE_FIELD; ++field) draw_ordnance_row(s, hite, field);

    draw_label(1, 17, "CHAFF: ");
    dc(hite, CHAFF_FIELD);
    console_printf("%-5.5u ", static_cast<unsigned>(s.get_chaff()));
    normal_colours();
    console_write("  FLARES: ");
    dc(hite, FLARES_FIELD);
    console_printf("%-5.5u ", static_cast<unsigned>(s.get_flares()));

    draw_label(1, 18, "20mm Ammunition: ");
    dc(hite, BULLETS_FIELD);
    console_printf("%ld ", shown_signed(s.get_bullets()));

    draw_label(1, 19, "FUEL REMAINING: ");
    dc(hite, FUEL_FIELD);
    console_printf("%ld  ", shown_signed(s.get_fuel()));

    normal_colours();
    move_cursor(30, 19);
    console_printf("(EQUIV. %d MiG-29s)", fuel_aircraft_equivalent(s.get_fuel()));
}

void edit_supplies(supplies& s) {
    int field = 0;
    int done = 0;
    normal_colours();
    clear_screen();
    while (!done) {
        list_supplies(s, field);
        int in1 = read_key();
        if (in1 == EXTENDED_KEY) {
            int in2 = read_key();
            if (in2 == SCAN_UP || in2 == SCAN_LEFT) field = previous_field(field);
            if (in2 == SCAN_DOWN || in2 == SCAN_RIGHT) field = next_field(field);
        } else if (in1 == KEY_BACKSPACE_CODE) {
            field = previous_field(field);
        } else if (in1 == KEY_TAB_CODE) {
            field = next_field(field);
        } else if (in1 == KEY_ENTER_CODE) {
            edit_supply_field(s, field);
        } else if (in1 == KEY_ESC_CODE) {
            done = 1;
        }
    }
}

void edit_supply_field(supplies& s, int field) {
    if (field < 0 || field > LAST_FIELD) return;
    char string[80];
    InputPlace place = input_place(field);

    dc(0, 0);  // the input field shows as a highlighted bar
    get_a_string(string, place.maxlen, place.column, place.row, place.linelength);

    uint32_t longtemp = 0;
    if (read_number(string, longtemp)) {
        // "%d" fields take the number as a 16-bit value, "%ld" fields as 32 bits.
        uint16_t temp = static_cast<uint16_t>(longtemp);
        if (field == AIRCRAFT_FIELD) {
            if (temp < MIN_TYPED_AIRCRAFT || temp > MAX_AIRCRAFT) temp = s.get_planes();
            s.set_planes(static_cast<uint8_t>(temp));
        } else if (field <= LAST_ORDNANCE_FIELD) {
            if (temp < ORDNANCE_LIMIT)
                s.set_ordnance(static_cast<uint8_t>(field - FIRST_ORDNANCE_FIELD), static_cast<uint8_t>(temp));
        } else if (field == CHAFF_FIELD) {
            s.set_chaff(temp);
        } else if (field == FLARES_FIELD) {
            s.set_flares(temp);
        } else if (field == BULLETS_FIELD) {
            s.set_bullets(longtemp);
        } else {
            s.set_fuel(longtemp);
        }
    }
    dc(1, 0);
}
