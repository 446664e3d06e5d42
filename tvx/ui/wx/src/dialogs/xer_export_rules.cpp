/*
 * Works out the starting state of the link-durations choice and turns the export dialog's choices
 * into numeric options.
 */
#include "tvx/ui/wx/dialogs/xer_export_rules.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>

namespace tvx::ui::wx {

// True for no activities too. One activity not yet started whose remaining duration differs from
// its original turns it off; started ones do not count.
bool xer_link_durations_preset(const Storepoint& storepoint) {
  const auto& activities = storepoint.activities();
  return std::none_of(activities.begin(), activities.end(), [](const auto& activity) {
    return activity->isNotStarted() && activity->getRemainingDuration() != activity->getOriginalDuration();
  });
}

XerExportOptions xer_export_options(const XerExportChoices& choices) {
  XerExportOptions options;
  options.projectName = choices.projectName;
  options.shortName = choices.shortName;
  options.wbsGeneration = std::clamp(choices.wbsChoice, 0, 2);
  // Cost accounts and duration link are inverted: a ticked box gives 0.
  options.costAccounts = choices.lumpSumCostAccounts ? 0 : 1;
  options.percentCompleteType = choices.physicalPercentComplete ? 1 : 0;
  options.durationLink = choices.linkDurations ? 0 : 1;
  return options;
}

} // namespace tvx::ui::wx
