#include "shell/load_and_save.h"

#include "files/squadron_files.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "shell/yes_no_question.h"

namespace {

// A message at the cursor in the current colours, then one key, discarded.
void report_and_wait(const char* message) {
    console_write(message);
    wait_for_keystroke();
}

std::string changed_by_another_program(const std::string& name) {
    return name + " WAS CHANGED BY ANOTHER PROGRAM. OVERWRITE ITS CHANGES (Y/N)?";
}

// The second step of a save, between the plan and the write: asks whatever
// the plan says must be asked, before any file is opened for writing. A file
// answered no is declined and left as it is on disk. The cursor and colours
// are put back afterwards, so that the save's messages stand where they would.
void ask_about_save(SavePlan& plan) {
    for (FilePlan* file : {&plan.squadron_file, &plan.campaign_file}) {
        switch (file->question) {
            case SaveQuestion::NONE: break;
            case SaveQuestion::CHANGED_BY_ANOTHER_PROGRAM: {
                int column = cursor_column(), row = cursor_row();
                int text = current_text_colour(), background = current_background();
                file->declined = !ask_yes_or_no(changed_by_another_program(file->name));
                move_cursor(column, row);
                set_text_colour(text);
                set_background(background);
                break;
            }
        }
    }
}

bool failed(SaveProblem problem) { return problem != SaveProblem::NONE; }

}  // namespace

void squad_load(Squadron& squadron) {
    LoadOutcome outcome = load_squadron_files(squadron);
    if (outcome.squadron_file != LoadProblem::NONE) report_and_wait(LOAD_SQUAD_ERROR);
    if (outcome.campaign_file != LoadProblem::NONE) report_and_wait(LOAD_CAMPAIGN_ERROR);
}

bool squad_save(Squadron& squadron) {
    SavePlan plan = plan_squadron_save(squadron);
    ask_about_save(plan);
    SaveOutcome outcome = write_squadron_save(squadron, plan);
    if (failed(outcome.squadron_file.problem)) report_and_wait(SAVE_SQUAD_ERROR);
    if (failed(outcome.campaign_file.problem)) report_and_wait(SAVE_CAMPAIGN_ERROR);
    return outcome.complete();
}
