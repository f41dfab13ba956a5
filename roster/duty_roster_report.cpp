#include "roster/duty_roster_report.h"

#include "files/squadron.h"
#include "platform/clock.h"
#include "platform/printed_text.h"
#include "platform/printer.h"

namespace {

constexpr int PAGE_LINES = 66;
constexpr const char* SEPARATOR =
    "------------+----------------+------+----+----+----+----+----------+-----\n";

// One pilot row; the name, callsign, rank and status are cut to their columns,
// and control characters in the name and callsign print as blanks.
void print_pilot_row(const PILOT& p) {
    printer_printf("%-12.12s %-16.16s %-5.5s  %-3d  %-3d  %-3d  %-3d  %-9.9s %3d\n",
                   printed_text(p.name_text()).c_str(), printed_text(p.callsign_text()).c_str(),
                   short_rank_description(p.get_rank()),
                   p.get_dogfighting_skill(), p.get_bombing_skill(), p.get_flying_skill(), p.get_fatigue(),
                   status_description(p.get_status()), p.get_num_missions());
}

// Prints the rows of slots `first` to `last` - 1, with a separator after every
// fifth slot of the roster; returns the lines printed.
int print_pilot_rows(const PILOT* p, int first, int last) {
    int lines = 0;
    for (int i = first; i < last; ++i) {
        print_pilot_row(p[i]);
        ++lines;
        if (i % 5 == 4) {
            printer_printf("%s", SEPARATOR);
            ++lines;
        }
    }
    return lines;
}

}  // namespace

// One page of 66 lines: heading and date, the serving pilots, the lost pilots
// under "PERSONNEL S.O.L." when there are any, then empty lines. The roster's
// split is trusted; a damaged count is kept within 0-30 slots. Whatever the
// texts hold, the page is 66 lines and carries no control code but its line
// feeds.
void print_duty_roster(PILOT* p, int num_pilots, const char* name) {
    CalendarDate date = today();
    int serving = serving_slots(num_pilots);
    printer_begin();
    // The name is read within the 80 bytes of the squadron-name buffer at most.
    printer_printf("  Squadron Duty Roster for %s Squadron\n", printed_text(name, SQUAD_NAME_SIZE).c_str());
    printer_printf("     Accurate as of %d/%d/%d \n\n", date.day, date.month, date.year);
    printer_printf("NAME         CALLSIGN         RANK   A-A  A-G  FLY  FATG STATUS     #MSNS\n");
    printer_printf("%s", SEPARATOR);
    int num_lines = 5;
    num_lines += print_pilot_rows(p, 0, serving);
    if (serving < NUM_PILOT_SLOTS) {
        printer_printf("\n                   PERSONNEL S.O.L.\n");
        num_lines += 2;
        num_lines += print_pilot_rows(p, serving, NUM_PILOT_SLOTS);
    }
    for (; num_lines < PAGE_LINES; ++num_lines) printer_printf("\n");
    printer_end();
}
