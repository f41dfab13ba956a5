// The roster, sort and supply command menus that lead to the editors.
#pragma once

void squad_edit_menu();
void squad_sort_menu();
void supply_menu();
