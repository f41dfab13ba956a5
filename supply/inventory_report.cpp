#include "supply/inventory_report.h"

void print_supply(supplies, const char*) {}
