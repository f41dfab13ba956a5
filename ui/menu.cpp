#include "ui/menu.h"

#include <cstring>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "ui/titles.h"

namespace {

constexpr int ITEM_COLUMN = 20;
constexpr int LAST_ITEM_ROW = 14;

void print_centred(int row, const char* text) {
    move_cursor(centred_column(static_cast<int>(std::strlen(text))), row);
    console_write(text);
}

void draw_items(int back, int fore, int hiback, int hifore, const char* const* menu, int num_items,
                int selection) {
    for (int i = 0; i < num_items; ++i) {
        move_cursor(ITEM_COLUMN, LAST_ITEM_ROW + 1 - num_items + i);
        bool highlighted = i == selection;
        set_text_colour(highlighted ? hifore : fore);
        set_background(highlighted ? hiback : back);
        console_write(menu[i]);
    }
}

}  // namespace

int centred_column(int length) { return 40 - length / 2; }

int do_menu(int back, int fore, int hiback, int hifore, const char* const* menu, int num_items,
            const char* heading) {
    int selection = 0;
    bool locked = false;

    set_text_colour(15);
    set_background(back);
    clear_screen();
    print_centred(1, TITLE2);
    set_text_colour(fore);
    print_centred(3, heading);

    while (!locked) {
        draw_items(back, fore, hiback, hifore, menu, num_items, selection);
        int in1 = read_key();
        int in2 = in1 == EXTENDED_KEY ? read_key() : 0;
        if (in1 == KEY_TAB_CODE) {
            ++selection;
        } else if (in1 == KEY_BACKSPACE_CODE) {
            --selection;
        } else if (in1 == KEY_ENTER_CODE) {
            locked = true;
        } else if (in1 == KEY_ESC_CODE) {
            selection = num_items - 1;
            locked = true;
        } else if (in1 == EXTENDED_KEY) {
            if (in2 == SCAN_UP || in2 == SCAN_RIGHT || in2 == SCAN_PAGE_UP) --selection;
            if (in2 == SCAN_DOWN || in2 == SCAN_PAGE_DOWN) ++selection;
        }
        if (selection < 0) selection = num_items - 1;
        if (selection >= num_items) selection = 0;
    }
    return selection;
}
