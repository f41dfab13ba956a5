#include "supply/supply_form.h"

#include <cstdint>

#include "platform/console.h"
#include "ui/colours.h"
#include "ui/form_keys.h"
#include "ui/typed_number.h"

namespace {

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

// Where a field's label starts and how many characters its value can show
// (three digits of a byte, five of a 16-bit count, a signed 32-bit number):
// the label and the value are the cells a click takes for the field.
struct FieldExtent {
    int label_column;
    int widest_value;
};

FieldExtent field_extent(int field) {
    if (field >= FIRST_ORDNANCE_FIELD && field <= LAST_ORDNANCE_FIELD) return {2, 3};
    switch (field) {
        case AIRCRAFT_FIELD: return {1, 3};
        case CHAFF_FIELD: return {1, 5};
        case FLARES_FIELD: return {14, 5};
        default: return {1, 11};  // shells and fuel
    }
}

// The 32-bit patterns of shells and fuel are shown as signed numbers.
long shown_signed(uint32_t pattern) { return static_cast<long>(static_cast<int32_t>(pattern)); }

void draw_label(int column, int row, const char* label) {
    use_colours(SCREEN_COLOURS);
    move_cursor(column, row);
    console_write(label);
}

void draw_ordnance_row(const supplies& s, int highlighted_field, int field) {
    int slot = field - FIRST_ORDNANCE_FIELD;
    use_colours(SCREEN_COLOURS);
    move_cursor(2, field + 4);
    console_printf("%-11.11s: ", ordnance_name[slot]);
    use_field_colours(field, highlighted_field);
    console_printf("%d  ", s.get_ordnance(static_cast<uint8_t>(slot)));
}

// The field whose label or value covers the cell, or -1.
int supply_field_at(int column, int row) {
    for (int field = 0; field < SUPPLY_FIELDS; ++field) {
        InputPlace place = input_place(field);
        FieldExtent extent = field_extent(field);
        if (row == place.row && column >= extent.label_column && column < place.column + extent.widest_value)
            return field;
    }
    return -1;
}

}  // namespace

void list_supplies(supplies s, int highlighted_field) {
    use_colours(SCREEN_COLOURS);
    clear_screen();
    draw_label(35, 1, "SUPPLY STATUS");

    draw_label(1, 3, "# of MiG-29 Fulcrums: ");
    use_field_colours(AIRCRAFT_FIELD, highlighted_field);
    console_printf("%-2.2d ", s.get_planes());

    for (int field = FIRST_ORDNANCE_FIELD; field <= LAST_ORDNANCE_FIELD; ++field) draw_ordnance_row(s, highlighted_field, field);

    draw_label(1, 17, "CHAFF: ");
    use_field_colours(CHAFF_FIELD, highlighted_field);
    console_printf("%-5.5u ", static_cast<unsigned>(s.get_chaff()));
    use_colours(SCREEN_COLOURS);
    console_write("  FLARES: ");
    use_field_colours(FLARES_FIELD, highlighted_field);
    console_printf("%-5.5u ", static_cast<unsigned>(s.get_flares()));

    draw_label(1, 18, "20mm Ammunition: ");
    use_field_colours(BULLETS_FIELD, highlighted_field);
    console_printf("%ld ", shown_signed(s.get_bullets()));

    draw_label(1, 19, "FUEL REMAINING: ");
    use_field_colours(FUEL_FIELD, highlighted_field);
    console_printf("%ld  ", shown_signed(s.get_fuel()));

    use_colours(SCREEN_COLOURS);
    move_cursor(30, 19);
    console_printf("(EQUIV. %d MiG-29s)", fuel_aircraft_equivalent(s.get_fuel()));
}

void edit_supplies(supplies& s) {
    use_colours(SCREEN_COLOURS);
    clear_screen();
    run_form(
        SUPPLY_FIELDS, supply_field_at, [&](int field) { list_supplies(s, field); },
        [&](int field) { edit_supply_field(s, field); });
}

void edit_supply_field(supplies& s, int field) {
    if (field < 0 || field > LAST_FIELD) return;
    InputPlace place = input_place(field);

    use_colours(HIGHLIGHT_COLOURS);  // the input field shows as a highlighted bar
    uint32_t longtemp = 0;
    if (type_number(place.maxlen, place.column, place.row, place.linelength, longtemp)) {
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
    use_colours(SCREEN_COLOURS);
}
