#include "supply/inventory_report.h"

#include "platform/clock.h"
#include "platform/printer.h"

namespace {

// Heading (1 line) + inventory lines (18) + this feed make one 66-line page,
// so the next report starts at the top of the next page without a form feed.
constexpr int PAGE_FEED_LINES = 47;

}  // namespace

void print_supply(supplies s, const char* squadname) {
    CalendarDate date = today();
    printer_begin();
    printer_printf("     INVENTORY FOR %s SQUADRON %d/%d/%d\n", squadname, date.day, date.month, date.year);
    s.dirtyprint();
    for (int i = 0; i < PAGE_FEED_LINES; ++i) printer_printf("\n");
    printer_end();
}
