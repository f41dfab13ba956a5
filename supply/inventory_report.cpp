#include "supply/inventory_report.h"

#include "files/squadron.h"
#include "platform/clock.h"
#include "platform/printed_text.h"
#include "platform/printer.h"

namespace {

// Heading (1 line) + inventory lines (18) + this feed make one 66-line page,
// so the next report starts at the top of the next page without a form feed.
constexpr int PAGE_FEED_LINES = 47;

}  // namespace

// The squadron name is read within its 80-byte buffer, and its control
// characters print as blanks, so the page stays 66 lines.
void print_supply(supplies s, const char* squadname) {
    CalendarDate date = today();
    printer_begin();
    printer_printf("     INVENTORY FOR %s SQUADRON %d/%d/%d\n", printed_text(squadname, SQUAD_NAME_SIZE).c_str(),
                   date.day, date.month, date.year);
    s.dirtyprint();
    for (int i = 0; i < PAGE_FEED_LINES; ++i) printer_printf("\n");
    printer_end();
}
