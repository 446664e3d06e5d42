/*
 * Deletes a set of activities in one go and can rebuild them with everything that hung on them.
 * The constructor keeps only IDs; Do resolves them, records relationships, list places, code
 * values and resource assignments, and then deletes. Undo works from those records in dependency
 * order: activities first, then the selection, assignments, codes and relationships. The records
 * belong to the latest Do, which empties them before filling them again.
 */
#include "tvx/app/commands/activity_delete_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <unordered_set>

namespace tvx::app {

namespace {

// This runs while the base class is being built, before the constructor body filters out nulls, so
// it has to handle an empty list and a null first entry itself. The first activity decides the
// storepoint for the whole command.
const Storepoint* first_deleted_storepoint(const std::vector<const Activity*>& activities) {
  return activities.empty() || !activities.front() ? nullptr : activities.front()->getStorepoint();
}

} // namespace

ActivityDeleteCommand::ActivityDeleteCommand(const std::vector<const Activity*>& activities, CommandHost* host)
    : TarvenaCommand(host, first_deleted_storepoint(activities), nullptr, "Delete Activities") {
  ids_.reserve(activities.size());
  // Null entries and repeated IDs are dropped while the first order is kept: A, null, B, A gives
  // A, B. A repeated ID would otherwise be recorded and restored twice.
  std::unordered_set<std::string> seen;
  for (const Activity* activity : activities) {
    if (activity && seen.insert(activity->getId()).second) {
      ids_.push_back(activity->getId());
    }
  }
}

bool ActivityDeleteCommand::Do() {
  const CommandBanner banner("Activity Delete Command");
  std::string ids;
  for (const std::string& id : ids_) {
    ids += ids.empty() ? "" : ", ";
    ids += id;
  }
  TVX_LOG_INFO("- Activities: {}", ids);
  banner.dots();
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ActivityDeleteCommand");
  if (!storepoint) {
    return false;
  }
  // A redo runs Do again on the same object, so leftovers from the former run would be restored a
  // second time.
  deletedActivities_.clear();
  deletedRelationships_.clear();
  deletedCodeAssignments_.clear();
  deletedAssignments_.clear();

  std::vector<const Activity*> targets;
  targets.reserve(ids_.size());
  // Pointers are looked up afresh because a redo meets new objects after Undo. An ID that is no
  // longer found is skipped, and the command fails only when none is left.
  for (const std::string& id : ids_) {
    if (const Activity* activity = storepoint->getActivityById(id)) {
      targets.push_back(activity);
    }
  }
  if (targets.empty()) {
    TVX_LOG_INFO("Nothing to delete in {}", nameText());
    banner.dashes();
    return false;
  }

  deletedRelationships_ = placed_relationship_refs(storepoint->placedRelationshipsOf(targets));
  // places runs parallel to targets and holds the indexes before anything is deleted. In a list A,
  // B, C, D, deleting D and B records the places 3 and 1.
  const std::vector<std::size_t> places = storepoint->activityIndexes(targets);
  deletedActivities_.reserve(targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Activity& target = *targets[i];
    CodeAssignmentMap codes = storepoint->getAssignedCodes(target.getUuid());
    if (!codes.empty()) {
      deletedCodeAssignments_.emplace_back(target.getUuid(), std::move(codes));
    }
    const auto assignments = storepoint->resources().assignmentsOfActivity(target.getUuid());
    deletedAssignments_.insert(deletedAssignments_.end(), assignments.begin(), assignments.end());
    deletedActivities_.emplace_back(places[i], FrozenActivity(target));
  }
  // One pass however many go; their code values go with them.
  storepoint->deleteActivities(targets);
  documentChanged(view_update::reschedule_all, "activity delete command do");
  banner.dashes();
  return true;
}

bool ActivityDeleteCommand::Undo() {
  const CommandBanner banner("Activity Delete Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ActivityDeleteCommand");
  if (!storepoint) {
    return false;
  }
  if (!host() || !project()) {
    log_command_error("Null view in delete command");
    banner.dashes();
    return false;
  }
  // Back at their places: ascending places restore the list exactly.
  std::vector<std::size_t> order(deletedActivities_.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i] = i;
  }
  // The records stay in deletion order, and only the indexes are sorted. With D at 3 and B at 1,
  // order becomes 1, 0, so B goes in before D and each place is right when it is used.
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return deletedActivities_[a].first < deletedActivities_[b].first;
  });
  std::vector<Storepoint::PlacedActivity> entries;
  std::vector<std::size_t> entry_of;
  entries.reserve(order.size());
  for (std::size_t i : order) {
    std::optional<Activity> thawed = deletedActivities_[i].second.thaw(*project());
    if (!thawed) {
      // Its calendar went: it comes back with the storepoint's default.
      TVX_LOG_ERROR("Deleted activity {} restored without its calendar", deletedActivities_[i].second.id());
      // Leaving this activity out would make the recorded places of those after it too high, so
      // the unthawed copy is used and tied to the storepoint.
      thawed = deletedActivities_[i].second.activity();
      thawed->setStorepoint(storepoint);
    }
    entries.push_back(Storepoint::PlacedActivity{deletedActivities_[i].first, std::move(*thawed)});
    entry_of.push_back(i);
  }
  const std::vector<Activity*> restored = storepoint->insertActivitiesAt(std::move(entries));
  // Selected in deletion order, joining whatever is selected.
  if (ActivitySelection* selection = host()->activeSelection()) {
    std::vector<Activity*> by_deletion(deletedActivities_.size(), nullptr);
    for (std::size_t e = 0; e < restored.size(); ++e) {
      // entry_of leads from the sorted entry back to its record: with D and B, entry 0 is B and
      // lands in slot 1.
      by_deletion[entry_of[e]] = restored[e];
    }
    for (Activity* activity : by_deletion) {
      if (activity) {
        selection->add(activity);
      }
    }
  }

  std::vector<ResourceAssignment> assignments;
  assignments.reserve(deletedAssignments_.size());
  for (const ResourceAssignment& assignment : deletedAssignments_) {
    // An assignment is put back only when its activity is in the storepoint again.
    if (storepoint->getActivity(assignment.activity)) {
      assignments.push_back(assignment);
    }
  }
  storepoint->resources().addAssignments(std::move(assignments));

  for (const auto& [activity, codes] : deletedCodeAssignments_) {
    // Existing values are cleared first, so the activity ends up with just the recorded codes.
    storepoint->clearCodeAssignments(activity);
    for (const auto& [code, value] : codes) {
      storepoint->assignCode(activity, code, value);
    }
    storepoint->countRevision();
  }

  // This comes after the insertion because a relationship needs the activities at its ends.
  restore_placed_relationships(*storepoint, deletedRelationships_);

  documentChanged(view_update::reschedule_all, "activity delete command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app
