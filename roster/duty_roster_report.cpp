#include "roster/duty_roster_report.h"

void print_duty_roster(PILOT*, int, const char*) {}
