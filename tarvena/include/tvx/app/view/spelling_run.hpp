#pragma once

// Tools > Spell Checker: the descriptions of the chart's activities checked
// one after the other, each accepted correction one undoable edit.

#include <functional>
#include <span>

namespace tvx {
class Activity;
}
namespace tvx::spelling {
class SpellingEngine;
}

namespace tvx::app {

class SpellingRunInterface;

struct SpellingRunSteps {
  // The activity about to be checked.
  std::function<void(Activity&)> checking;
  // Submits the edit of the activity into its changed copy.
  std::function<void(const Activity& stored, const Activity& changed)> submit;
};

// Checks the activities in order; a changed description (UTF-8, the
// engine's result) is submitted as a changed copy. Stops when the user
// closes the dialog, dropping that activity's result. True when the run was
// not cancelled.
bool run_spelling_check(std::span<Activity* const> activities, spelling::SpellingEngine& engine,
                        SpellingRunInterface& dialog, const SpellingRunSteps& steps);

} // namespace tvx::app
