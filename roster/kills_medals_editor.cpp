#include "roster/kills_medals_editor.h"

void edit_vanity(PILOT&) {}
void list_vanity(PILOT, int) {}
void edit_vanity_field(PILOT&, int) {}
