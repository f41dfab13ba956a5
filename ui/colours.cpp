#include "ui/colours.h"

#include <iterator>

#include "platform/console.h"

namespace {

// Indexed by ColourRole.
const Colours COLOUR_ROLES[] = {
    {14, 4},  // SCREEN_COLOURS
    {4, 15},  // HIGHLIGHT_COLOURS
    {15, 4},  // NAME_LINE_COLOURS
    {0, 4},   // PROMPT_BAR_COLOURS
    {11, 4},  // CHOOSER_ITEM_COLOURS
    {15, 1},  // KILLS_TITLE_COLOURS
    {142, 4}, // LOADING_COLOURS: 14 with the blink bit
    {7, 0},   // ENDING_COLOURS
};
static_assert(std::size(COLOUR_ROLES) == ENDING_COLOURS + 1, "one entry per colour role");

}  // namespace

Colours colours_of(ColourRole role) { return COLOUR_ROLES[role]; }

void use_colours(ColourRole role) {
    set_text_colour(COLOUR_ROLES[role].text);
    set_background(COLOUR_ROLES[role].background);
}

void use_field_colours(int field, int highlighted_field) {
    use_colours(field == highlighted_field ? HIGHLIGHT_COLOURS : SCREEN_COLOURS);
}
