/*
 * Places a question on its row and loops until Y or N decides.
 */
#include "shell/yes_no_question.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "ui/colours.h"

bool ask_yes_or_no(const std::string& question) {
    // The last column where the question still fits: with 80 columns, 75 characters start at 6.
    int room = SCREEN_COLUMNS + 1 - static_cast<int>(question.size());
    move_cursor(room < QUESTION_COLUMN ? (room < 1 ? 1 : room) : QUESTION_COLUMN, QUESTION_ROW);
    use_colours(NAME_LINE_COLOURS);
    console_write(question);
    for (;;) {
        int key = read_key();
        if (key == 'Y' || key == 'y') return true;
        if (key == 'N' || key == 'n') return false;
    }
}
