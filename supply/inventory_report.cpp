#include "supply/inventory_report.h"

#include <cstdint>

#include "files/squadron.h"
#include "platform/clock.h"
#include "platform/printed_text.h"
#include "platform/printer.h"

namespace {

// Heading (1 line) + inventory lines (18) + this feed make one 66-line page,
// so the next report starts at the top of the next page without a form feed.
constexpr int PAGE_FEED_LINES = 47;

// The 18 inventory lines (what the original printed with supplies::dirtyprint):
// an empty line, the aircraft, ordnance slots 0 to 11, an empty line, chaff
// and flares, shells, and the fuel with its aircraft equivalent.
void print_inventory_lines(const supplies& s) {
    printer_printf("\n# of MiG-29 Fulcrums: %d\n", s.get_planes());
    for (int t = 0; t < NUM_SHOWN_ORDNANCE_SLOTS; ++t)
        printer_printf("   %-11.11s: %d\n", ordnance_name[t], s.get_ordnance(static_cast<uint8_t>(t)));
    printer_printf("\nCHAFF: %d     FLARES: %d \n", s.get_chaff(), s.get_flares());
    // Shells and fuel are 32-bit patterns printed signed, as on the form.
    printer_printf("30mm GSh-301 AMMUNITION: %ld", static_cast<long>(static_cast<int32_t>(s.get_bullets())));
    printer_printf("\nFUEL REMAINING: %ld  (ABOUT %d Mig-29s)\n", static_cast<long>(static_cast<int32_t>(s.get_fuel())),
                   fuel_aircraft_equivalent(s.get_fuel()));
}

}  // namespace

// The squadron name is read within its 80-byte buffer, and its control
// characters print as blanks, so the page stays 66 lines.
void print_supply(supplies s, const char* squadname) {
    CalendarDate date = today();
    printer_begin();
    printer_printf("     INVENTORY FOR %s SQUADRON %d/%d/%d\n", printed_text(squadname, SQUAD_NAME_SIZE).c_str(),
                   date.day, date.month, date.year);
    print_inventory_lines(s);
    for (int i = 0; i < PAGE_FEED_LINES; ++i) printer_printf("\n");
    printer_end();
}
