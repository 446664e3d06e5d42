/*
 * Implements two undoable commands on activity codes: one assigns code values to a set of
 * activities and creates values for newly typed names, the other replaces the whole set of codes.
 * Do and Undo each ask for the storepoint again through requireStorepoint and return false,
 * changing nothing, when there is none. Undo works from state recorded earlier, by Do in the first
 * command and by the constructor in the second. A successful run ends by telling the views to
 * reorganize through documentChanged.
 */
#include "tvx/app/commands/activity_code_commands.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/app/commands/command_host.hpp"
#include "tvx/app/commands/command_texts.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <string>

namespace tvx::app {

namespace {

// Only the first activity is asked, so the whole list is expected to come from one storepoint. An
// empty list or a null first entry gives null.
const Storepoint* coded_activities_storepoint(const std::vector<const Activity*>& activities) {
  return activities.empty() || !activities.front() ? nullptr : activities.front()->getStorepoint();
}

void code_command_rule(std::size_t length, char c) { TVX_LOG_INFO("{}", std::string(length, c)); }

} // namespace

MultiActivityCodeAssignCommand::MultiActivityCodeAssignCommand(const std::vector<const Activity*>& activities,
                                                               CodeAssignmentMap assignments,
                                                               NewCodeValueNames newValues, CommandHost* host)
    : TarvenaCommand(host, coded_activities_storepoint(activities), nullptr, "Activity code assignment"),
      assignments_(std::move(assignments)), newValues_(std::move(newValues)) {
  activities_.reserve(activities.size());
  for (const Activity* activity : activities) {
    if (activity) {
      // Ids are kept instead of pointers, so Do and Undo don't depend on the same activity objects
      // still being there. Null entries are dropped.
      activities_.push_back(activity->getUuid());
    }
  }
}

bool MultiActivityCodeAssignCommand::Do() {
  const CommandBanner banner("Multi Activity Code Assign Command");
  std::string activities;
  for (const boost::uuids::uuid& activity : activities_) {
    if (!activities.empty()) {
      activities += ", ";
    }
    activities += cached_uuid_to_string(activity);
  }
  std::string names;
  for (const auto& [code, name] : newValues_) {
    if (!names.empty()) {
      names += ", ";
    }
    names += name;
  }
  TVX_LOG_INFO("- Activities: {}", activities);
  TVX_LOG_INFO("- Assignments: {}", uuid_map_text(assignments_));
  TVX_LOG_INFO("- New Code Values: {}", names);
  banner.dots();
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in MultiActivityCodeAssignCommand");
  if (!storepoint) {
    return false;
  }
  // Do runs again on redo, so what an earlier run recorded has to go first.
  previousAssignments_.clear();
  createdValues_.clear();
  previousAssignments_.reserve(activities_.size());
  for (const boost::uuids::uuid& activity : activities_) {
    // Records all codes of the activity, not just those about to change, because Undo clears every
    // assignment before it restores them. This has to happen before the first change.
    previousAssignments_.emplace_back(activity, storepoint->getAssignedCodes(activity));
  }
  // Works on a copy so that assignments_ stays as given for a redo. A new name replaces any
  // assignment given for the same code.
  CodeAssignmentMap working = assignments_;
  for (const auto& [code, name] : newValues_) {
    const ActivityCode* library = storepoint->getActivityCode(code);
    if (!library) {
      // A code the storepoint doesn't have gets no new value; an entry for it in assignments_
      // would still be applied below.
      continue;
    }
    boost::uuids::uuid value{};
    if (const ActivityCodeValue* existing = library->findValue(name)) {
      // A value that already has this name is reused and is not noted in createdValues_, so Undo
      // won't remove it.
      value = existing->uuid();
    } else {
      // The id made for a typed name is kept across runs. After an undo, a redo creates the value
      // under the same id, so later commands that refer to it still find it.
      auto kept = typedValueUuids_.find(code);
      if (kept == typedValueUuids_.end()) {
        kept = typedValueUuids_.emplace(code, generate_uuid()).first;
      }
      value = kept->second;
      storepoint->addNewValue(code, ActivityCodeValue(name, value));
      createdValues_[code] = value;
    }
    working[code] = value;
  }
  for (const boost::uuids::uuid& activity : activities_) {
    for (const auto& [code, value] : working) {
      // A nil id stands for no value: with code A mapped to nil and code B to a value, each
      // activity loses A and gets B.
      if (value.is_nil()) {
        storepoint->unassignCode(activity, code);
      } else {
        storepoint->assignCode(activity, code, value);
      }
    }
    // Counted once per activity, however many codes changed on it.
    storepoint->countRevision();
  }
  documentChanged(view_update::reorganize_all_scroll, "multiple activity code assignment command do");
  code_command_rule(37, '-');
  return true;
}

bool MultiActivityCodeAssignCommand::Undo() {
  const CommandBanner banner("Multi Activity Code Assign Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in MultiActivityCodeAssignCommand");
  if (!storepoint) {
    return false;
  }
  for (const auto& [activity, codes] : previousAssignments_) {
    // Assigning the old codes alone would leave behind those that Do added where there were none,
    // so everything is cleared first.
    storepoint->clearCodeAssignments(activity);
    for (const auto& [code, value] : codes) {
      storepoint->assignCode(activity, code, value);
    }
    storepoint->countRevision();
  }
  // Values are removed only after the old assignments are back, so these activities no longer
  // refer to them. Only values that Do created itself are in the map.
  for (const auto& [code, value] : createdValues_) {
    storepoint->removeCodeValue(code, value);
  }
  documentChanged(view_update::reorganize_all_scroll, "multiple activity code assignment command undo");
  banner.dashes();
  return true;
}

// The old codes and assignments are recorded here, not in Do, so Undo returns to the state at
// construction. Changes to the codes between construction and the first Do would be lost on undo.
ActivityCodesManipCommand::ActivityCodesManipCommand(CommandHost* host, const Storepoint& storepoint,
                                                     std::vector<ActivityCode> newCodes)
    : TarvenaCommand(host, &storepoint, nullptr, "Activity Codes modification"), newCodes_(std::move(newCodes)),
      previousCodes_(storepoint.activityCodes()) {
  std::vector<boost::uuids::uuid> activities;
  activities.reserve(storepoint.activities().size());
  for (const auto& activity : storepoint.activities()) {
    activities.push_back(activity->getUuid());
  }
  // Covers every activity of the storepoint, since replacing the codes can affect any of them.
  previousAssignments_ = storepoint.codeAssignmentsOf(std::span<const boost::uuids::uuid>(activities));
}

bool ActivityCodesManipCommand::Do() {
  const CommandBanner banner("Activity Codes Manip Command");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ActivityCodesManipCommand");
  if (!storepoint) {
    return false;
  }
  // newCodes_ stays in the command, ready for a redo.
  storepoint->replaceActivityCodes(newCodes_);
  // The host is optional. Its codes are synced and its panes refitted before documentChanged
  // announces the change.
  if (host()) {
    host()->syncActivityCodes(true);
    host()->refitPanes();
  }
  documentChanged(view_update::reorganize_all, "activity codes manipulation command do");
  banner.dashes();
  return true;
}

bool ActivityCodesManipCommand::Undo() {
  const CommandBanner banner("Activity Codes Manip Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ActivityCodesManipCommand");
  if (!storepoint) {
    return false;
  }
  // The codes have to be back before the assignments that refer to them.
  storepoint->replaceActivityCodes(previousCodes_);
  // Every assignment as it was, the ones Do dropped included.
  storepoint->setCodeAssignments(previousAssignments_);
  if (host()) {
    host()->syncActivityCodes(true);
    host()->refitPanes();
  }
  documentChanged(view_update::reorganize_all, "activity codes manipulation command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app
