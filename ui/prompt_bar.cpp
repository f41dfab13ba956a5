/*
 * Writes a prompt on the bottom screen row, setting its colours before the text.
 */
#include "ui/prompt_bar.h"

#include "platform/console.h"
#include "ui/colours.h"

namespace {
constexpr int PROMPT_ROW = SCREEN_ROWS;
}

void draw_prompt_bar(const char* bar) {
    move_cursor(1, PROMPT_ROW);
    use_colours(PROMPT_BAR_COLOURS);
    console_write(bar);
}
