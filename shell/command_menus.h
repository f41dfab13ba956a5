// The roster, sort and supply command menus that lead to the editors; each
// works on the loaded squadron in place.
#pragma once

#include "files/squadron.h"

void squad_edit_menu(Squadron& squadron);
void squad_sort_menu(Squadron& squadron);
void supply_menu(Squadron& squadron);
