#include "shell/load_and_save.h"

#include "files/squadron_files.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

// A message at the cursor in the current colours, then one key, discarded.
void report_and_wait(const char* message) {
    console_write(message);
    wait_for_keystroke();
}

// The second step of a save, between the plan and the write: asks whatever
// the plan says must be asked before anything is written. A file answered
// no is declined and left as it is on disk.
void ask_about_save(SavePlan& plan) {
    for (FilePlan* file : {&plan.squadron_file, &plan.campaign_file}) {
        switch (file->question) {
            case SaveQuestion::NONE: break;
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

void squad_save(Squadron& squadron) {
    SavePlan plan = plan_squadron_save(squadron);
    ask_about_save(plan);
    SaveOutcome outcome = write_squadron_save(squadron, plan);
    if (failed(outcome.squadron_file.problem)) report_and_wait(SAVE_SQUAD_ERROR);
    if (failed(outcome.campaign_file.problem)) report_and_wait(SAVE_CAMPAIGN_ERROR);
}
