#include "roster/pilot_field_editor.h"

void edit_a_pilot(PILOT&, int, int) {}
void normal_field_menu() {}
void rank_menu() {}
void status_menu() {}
