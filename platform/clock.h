// The system clock: today's date for the printed reports and the time in whole
// seconds that seeds the random portraits. Tests fix both.
#pragma once

struct CalendarDate {
    int day;    // 1-31
    int month;  // 1-12
    int year;   // full year, e.g. 1994
};

CalendarDate today();
long clock_seconds();

// Makes today() and clock_seconds() answer with fixed values until use_system_clock().
void use_fixed_clock(CalendarDate date, long seconds);
void use_system_clock();
