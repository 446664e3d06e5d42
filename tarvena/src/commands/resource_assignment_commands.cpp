/*
 * Changes which resources are assigned to activities, as undoable commands: one for a whole batch
 * of additions, deletions and edits, one for removing a single assignment, and one for exchanging
 * an assignment for another. The batch command turns its lists into a sequence of steps, tries
 * that sequence against the library without changing it, and applies it only if no step is
 * refused. The two single commands act on the library directly and check the result of each call.
 * The document is reported as changed only after success.
 */
#include "tvx/app/commands/resource_assignment_commands.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/uuid/uuid_io.hpp>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>
#include <string>

namespace tvx::app {

namespace {

std::string assignment_resource_name(const ResourceAssignment& assignment) {
  // An assignment without a resource gives an empty name instead of failing, so a list may read
  // "Crane, , Welder".
  return assignment.resource ? assignment.resource->name() : std::string();
}

std::string assignment_names(const std::vector<ResourceAssignment>& assignments) {
  std::vector<std::string> names;
  names.reserve(assignments.size());
  for (const ResourceAssignment& assignment : assignments) {
    names.push_back(assignment_resource_name(assignment));
  }
  return fmt::format("{}", fmt::join(names, ", "));
}

// One removal, addition or in-place replacement of an assignment.
struct AssignmentStep {
  enum class Kind { Remove, Add, Replace };
  Kind kind = Kind::Remove;
  // Not owned: it points into the command's own lists, so the steps are good only while those
  // lists exist and are not altered.
  const ResourceAssignment* assignment = nullptr;
};

// The steps of an edit from one assignment to another: in place when both
// are of the same activity and resource, so that a changed allocation keeps
// the assignment where it was in the library's lists (and moves no other
// entry); otherwise the old one removed and the new one added.
void push_edit_steps(std::vector<AssignmentStep>& steps, const ResourceAssignment& from,
                     const ResourceAssignment& to) {
  // Resources are compared by UUID, so two different objects for the same resource still count as
  // one. An edit lacking a resource on either side goes the other way and is then refused by the
  // check of the steps.
  if (from.resource && to.resource && from.activity == to.activity &&
      from.resource->uuid() == to.resource->uuid()) {
    steps.push_back({AssignmentStep::Kind::Replace, &to});
    return;
  }
  // The removal comes first. The order matters, since the steps are checked and applied one after
  // the other.
  steps.push_back({AssignmentStep::Kind::Remove, &from});
  steps.push_back({AssignmentStep::Kind::Add, &to});
}

// Whether every step would be taken, in order, by the library: a removal or
// a replacement needs the assignment of its resource on its activity, an
// addition none.
bool assignment_steps_valid(const ResourceLibrary& library, const std::vector<AssignmentStep>& steps) {
  using Key = std::pair<boost::uuids::uuid, boost::uuids::uuid>;
  // Holds, for each activity and resource met so far, whether the assignment would exist after the
  // steps already looked at. The library is asked only the first time a pair turns up; from then
  // on the map knows better.
  std::map<Key, bool> present;
  for (const AssignmentStep& step : steps) {
    // Has to come before the key is built, which reads the resource's UUID.
    if (!step.assignment->resource) {
      return false;
    }
    const Key key{step.assignment->activity, step.assignment->resource->uuid()};
    auto [it, inserted] = present.try_emplace(key, false);
    if (inserted) {
      it->second = library.getAssignment(key.first, key.second).has_value();
    }
    const bool adds = step.kind == AssignmentStep::Kind::Add;
    // Both refusals in one test: an addition where the assignment is present, or a removal or
    // change where it is absent. For an assigned resource, removal then addition passes, as the
    // map goes from true to false to true; addition first is refused at once.
    if (it->second == adds) {
      TVX_LOG_INFO("Resource assignment step refused: {} of {} on activity {}",
                   adds ? "addition" : (step.kind == AssignmentStep::Kind::Replace ? "change" : "removal"),
                   step.assignment->resource->name(), boost::uuids::to_string(key.first));
      return false;
    }
    it->second = step.kind != AssignmentStep::Kind::Remove;
  }
  return true;
}

// Ignores what the library returns, so it must only be given steps that assignment_steps_valid has
// accepted for the library's present state.
void assignment_steps_apply(ResourceLibrary& library, const std::vector<AssignmentStep>& steps) {
  for (const AssignmentStep& step : steps) {
    switch (step.kind) {
    case AssignmentStep::Kind::Add:
      library.addAssignment(*step.assignment);
      break;
    case AssignmentStep::Kind::Remove:
      library.removeAssignment(*step.assignment);
      break;
    case AssignmentStep::Kind::Replace:
      library.replaceAssignment(*step.assignment);
      break;
    }
  }
}

// The batch command asks for a full reorganisation, while the single commands below get by with a
// sync.
constexpr ViewUpdateFlags assignments_manip_flags = view_update::reorganize_all;
constexpr ViewUpdateFlags assignment_single_flags = view_update::sync;

} // namespace

ResourceAssignmentsManipCommand::ResourceAssignmentsManipCommand(CommandHost* host, const Storepoint* storepoint,
                                                                 std::vector<ResourceAssignment> newAssignments,
                                                                 std::vector<ResourceAssignment> deletedAssignments,
                                                                 std::vector<AssignmentEdit> modifiedAssignments)
    : TarvenaCommand(host, storepoint, nullptr, "Modify resource assignments"),
      newAssignments_(std::move(newAssignments)), deletedAssignments_(std::move(deletedAssignments)),
      modifiedAssignments_(std::move(modifiedAssignments)) {}

bool ResourceAssignmentsManipCommand::Do() {
  const CommandBanner banner("Resource Assignments Manip Command");
  std::vector<ResourceAssignment> modifiedOld;
  // Collected for the log line only; the edits themselves are read again when the steps are made.
  for (const AssignmentEdit& edit : modifiedAssignments_) {
    modifiedOld.push_back(edit.first);
  }
  TVX_LOG_INFO("- New Assignments: {}", assignment_names(newAssignments_));
  TVX_LOG_INFO("- Deleted Assignments: {}", assignment_names(deletedAssignments_));
  TVX_LOG_INFO("- Modified Assignments: {}", assignment_names(modifiedOld));
  banner.dots();
  Storepoint* storepoint =
      requireStorepoint("Could not thaw necessary storepoint in ResourceAssignmentsManipCommand do");
  if (!storepoint) {
    return false;
  }
  // A batch with nothing in it counts as not done, so it returns false without reporting a change.
  if (newAssignments_.empty() && deletedAssignments_.empty() && modifiedAssignments_.empty()) {
    TVX_LOG_INFO("No resource assignment was changed");
    banner.dashes();
    return false;
  }
  // Deletions go before additions, so a batch may delete an assignment and add one of the same
  // resource to the same activity.
  std::vector<AssignmentStep> steps;
  for (const ResourceAssignment& assignment : deletedAssignments_) {
    steps.push_back({AssignmentStep::Kind::Remove, &assignment});
  }
  for (const ResourceAssignment& assignment : newAssignments_) {
    steps.push_back({AssignmentStep::Kind::Add, &assignment});
  }
  for (const AssignmentEdit& edit : modifiedAssignments_) {
    push_edit_steps(steps, edit.first, edit.second);
  }
  // Judges the sequence as a whole, so a refusal at the last step still leaves the library
  // untouched.
  if (!assignment_steps_valid(storepoint->resources(), steps)) {
    log_command_error("Resource assignments could not be changed");
    banner.dashes();
    return false;
  }
  assignment_steps_apply(storepoint->resources(), steps);
  documentChanged(assignments_manip_flags, "resource assignments manipulation command do");
  banner.dashes();
  return true;
}

bool ResourceAssignmentsManipCommand::Undo() {
  const CommandBanner banner("Resource Assignments Manip Command undo");
  Storepoint* storepoint =
      requireStorepoint("Could not thaw necessary storepoint in ResourceAssignmentsManipCommand undo");
  if (!storepoint) {
    return false;
  }
  // The groups run in the opposite order to Do. Suppose Do deleted R2 and edited R1 into R2 on one
  // activity: Undo first turns R2 back into R1, and only then is there room to add the deleted R2.
  // Adding it first would be refused.
  std::vector<AssignmentStep> steps;
  for (const AssignmentEdit& edit : modifiedAssignments_) {
    // The pair is passed the other way round, so the old assignment becomes the one to be set.
    push_edit_steps(steps, edit.second, edit.first);
  }
  for (const ResourceAssignment& assignment : newAssignments_) {
    steps.push_back({AssignmentStep::Kind::Remove, &assignment});
  }
  for (const ResourceAssignment& assignment : deletedAssignments_) {
    steps.push_back({AssignmentStep::Kind::Add, &assignment});
  }
  if (!assignment_steps_valid(storepoint->resources(), steps)) {
    log_command_error("Resource assignments could not be changed back");
    banner.dashes();
    return false;
  }
  assignment_steps_apply(storepoint->resources(), steps);
  // The same reorganisation as Do: rows grouped or filtered by resources
  // must follow the undo too.
  documentChanged(assignments_manip_flags, "resource assignments manipulation command undo");
  banner.dashes();
  return true;
}

ResourceUnassignCommand::ResourceUnassignCommand(CommandHost* host, const Storepoint* storepoint,
                                                 ResourceAssignment assignment)
    : TarvenaCommand(host, storepoint, nullptr, "Resource unassignment"), assignment_(std::move(assignment)) {}

bool ResourceUnassignCommand::Do() {
  const CommandBanner banner("Resource Unassign Command");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ResourceUnassignCommand do");
  if (!storepoint) {
    return false;
  }
  ResourceLibrary& library = storepoint->resources();
  // The test for a resource comes first because the lookup needs its UUID. This check also gives
  // an absent assignment its own message, apart from a failed removal.
  if (!assignment_.resource || !library.getAssignment(assignment_.activity, assignment_.resource->uuid())) {
    log_command_error("Activity does not have assignment for this resource");
    banner.dashes();
    return false;
  }
  if (!library.removeAssignment(assignment_)) {
    log_command_error("Could not remove resource assignment");
    banner.dashes();
    return false;
  }
  documentChanged(assignment_single_flags, "resource unassignment command do");
  banner.dashes();
  return true;
}

bool ResourceUnassignCommand::Undo() {
  const CommandBanner banner("Resource Unassign Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ResourceUnassignCommand undo");
  if (!storepoint) {
    return false;
  }
  // Adds the saved assignment again. If the library refuses, for instance because one was assigned
  // in the meantime, nothing is reported as changed.
  if (!storepoint->resources().addAssignment(assignment_)) {
    log_command_error("Could not add resource assignment");
    banner.dashes();
    return false;
  }
  documentChanged(assignment_single_flags, "resource unassignment command undo");
  banner.dashes();
  return true;
}

ResourceAssignmentManipCommand::ResourceAssignmentManipCommand(CommandHost* host, const Storepoint* storepoint,
                                                               ResourceAssignment oldAssignment,
                                                               ResourceAssignment newAssignment)
    : TarvenaCommand(host, storepoint, nullptr, "Resource Manipulation"), oldAssignment_(std::move(oldAssignment)),
      newAssignment_(std::move(newAssignment)) {}

// Does the work for both Do and Undo, which differ in the order of the two assignments and in
// their texts. It always removes and then adds, even when the resource is the same, and does not
// use the library's in-place replacement.
bool ResourceAssignmentManipCommand::replace(const char* title, const ResourceAssignment& from,
                                             const ResourceAssignment& to, const char* storepointError,
                                             const char* description) {
  const CommandBanner banner(title);
  TVX_LOG_INFO("- Old Assignment: {}", assignment_resource_name(from));
  TVX_LOG_INFO("- New Assignment: {}", assignment_resource_name(to));
  banner.dots();
  Storepoint* storepoint = requireStorepoint(storepointError);
  if (!storepoint) {
    return false;
  }
  ResourceLibrary& library = storepoint->resources();
  // If the old assignment is not there to be removed, the new one is not added either.
  if (!library.removeAssignment(from)) {
    log_command_error("Could not remove resource assignment");
    banner.dashes();
    return false;
  }
  if (!library.addAssignment(to)) {
    // A refused replacement must not cost the assignment it replaces.
    library.addAssignment(from);
    log_command_error("Could not add resource assignment");
    banner.dashes();
    return false;
  }
  documentChanged(assignment_single_flags, description);
  banner.dashes();
  return true;
}

bool ResourceAssignmentManipCommand::Do() {
  return replace("Resource Assignment Manip Command", oldAssignment_, newAssignment_,
                 "Could not thaw necessary storepoint in ResourceAssignmentManipCommand do",
                 "resource assignment manipulation command do");
}

bool ResourceAssignmentManipCommand::Undo() {
  // The arguments are swapped, so the assignment that Do put in is the one that must be present
  // now.
  return replace("Resource Assignment Manip Command undo", newAssignment_, oldAssignment_,
                 "Could not thaw necessary storepoint in ResourceAssignmentManipCommand undo",
                 "resource assignment manipulation command undo");
}

} // namespace tvx::app
