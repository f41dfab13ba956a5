// The colour roles of the screens. A screen names the role it draws in; this
// table is the one place that says which DOS colours each role is.
#pragma once

enum ColourRole {
    SCREEN_COLOURS,        // screens, menu items, form labels and values: yellow on red
    HIGHLIGHT_COLOURS,     // the highlighted item or field: red on light grey
    NAME_LINE_COLOURS,     // the name line, the roster heading, the save question: white on red
    PROMPT_BAR_COLOURS,    // the bars on row 25: black on red
    CHOOSER_ITEM_COLOURS,  // the squadron chooser's heading and items: light cyan on red
    KILLS_TITLE_COLOURS,   // the kills and medals screen's pilot line and kills title: white on blue
    LOADING_COLOURS,       // the wait screen's loading notice: blinking yellow on red
    ENDING_COLOURS,        // the console as the program hands it back: light grey on black
};

struct Colours {
    int text;
    int background;  // only the low three bits show: the highlight's 15 shows as 7
};

Colours colours_of(ColourRole role);
// Sets the text colour and the background of the role.
void use_colours(ColourRole role);
// The colours of one field of a form or a roster row: HIGHLIGHT_COLOURS when
// it is the highlighted field, else SCREEN_COLOURS (the original's dc).
void use_field_colours(int field, int highlighted_field);
