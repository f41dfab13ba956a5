/*
 * Answers date and time from the system or, after use_fixed_clock, from stored values; one flag
 * switches both together.
 */
#include "platform/clock.h"

#include <ctime>

namespace {
bool clock_fixed = false;
CalendarDate fixed_date{1, 1, 1970};
long fixed_seconds = 0;
}  // namespace

CalendarDate today() {
    if (clock_fixed) return fixed_date;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts months from 0 and years from 1900.
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

long clock_seconds() {
    if (clock_fixed) return fixed_seconds;
    return static_cast<long>(std::time(nullptr));
}

void use_fixed_clock(CalendarDate date, long seconds) {
    clock_fixed = true;
    fixed_date = date;
    fixed_seconds = seconds;
}

void use_system_clock() { clock_fixed = false; }
