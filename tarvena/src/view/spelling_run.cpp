/*
 * Runs the spelling engine over each activity's description and hands a corrected copy to the
 * caller's submit step, so the stored activity is not written here.
 */
#include "tvx/app/view/spelling_run.hpp"

#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/core/activity/activity.hpp"

namespace tvx::app {

bool run_spelling_check(std::span<Activity* const> activities, spelling::SpellingEngine& engine,
                        SpellingRunInterface& dialog, const SpellingRunSteps& steps) {
  engine.clearRunChoices();
  for (Activity* activity : activities) {
    if (activity == nullptr) {
      continue;
    }
    if (steps.checking) {
      steps.checking(*activity);
    }
    bool closed = false;
    const std::string checked = engine.checkText(activity->getDescription(), dialog, &closed);
    // Closing the dialog drops the text being checked; corrections submitted earlier stay.
    if (closed || dialog.closedByUser()) {
      return false;
    }
    // Unchanged text submits nothing, so it leaves no empty step behind.
    if (checked == activity->getDescription()) {
      continue;
    }
    Activity changed(*activity);
    changed.setDescription(checked);
    if (steps.submit) {
      steps.submit(*activity, changed);
    }
  }
  return true;
}

} // namespace tvx::app
