/*
 * Adds one new activity to a storepoint and takes it out again on undo. The command keeps its own
 * copy in newActivity_, and Do thaws that copy against the open project before passing it to
 * create_selected_activity. Undo looks up the stored activity by UUID, moves the selection off it
 * and deletes it. Each failed step returns false before documentChanged is reached, so views are
 * told only about a finished change.
 */
#include "tvx/app/commands/activity_create_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "activity_creation_steps.hpp"

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx::app {

// The target storepoint is taken from the activity itself, so it must already point to one. The
// layout is null because Do and Undo look none up.
ActivityCreateCommand::ActivityCreateCommand(const Activity& activity, CommandHost* host)
    : TarvenaCommand(host, activity.getStorepoint(), nullptr, "New Activity"), newActivity_(activity) {}

bool ActivityCreateCommand::Do() {
  const CommandBanner banner("Activity Create Command");
  TVX_LOG_INFO("- Activity: {}", newActivity_.id());
  banner.dots();
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ActivityCreateCommand");
  if (!storepoint) {
    return false;
  }
  if (!project() || newActivity_.id() == "-1") {
    log_command_error("Invalid data in activity create command do");
    banner.dashes();
    return false;
  }
  // Thawing gives a new object on each run, so a redo does not depend on the one Undo deleted.
  std::optional<Activity> thawed = newActivity_.thaw(*project());
  if (!thawed) {
    log_command_error("Could not thaw new activity in ActivityCreateCommand");
    banner.dashes();
    return false;
  }
  // A refused activity (its ID or UUID taken) changes nothing and must not
  // enter the history, or its Undo would remove the other activity.
  if (!create_selected_activity(*storepoint, std::move(*thawed), host()->activeSelection())) {
    log_command_error("Could not create activity in ActivityCreateCommand");
    banner.dashes();
    return false;
  }
  documentChanged(view_update::reorganize_all_scroll, "activity create command do");
  banner.dashes();
  return true;
}

bool ActivityCreateCommand::Undo() {
  const CommandBanner banner("Activity Create Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ActivityCreateCommand");
  if (!storepoint) {
    return false;
  }
  if (!project()) {
    log_command_error("Invalid data in activity create command Undo");
    banner.dashes();
    return false;
  }
  // The thawed value is dropped: this only tests that thawing works, while the deletion uses the
  // stored object.
  if (!newActivity_.thaw(*project())) {
    log_command_error("Could not thaw new activity in ActivityCreateCommand");
    banner.dashes();
    return false;
  }
  // Only the activity this command created, found by its UUID.
  const Activity* created = storepoint->findActivity(newActivity_.uuid());
  if (!created) {
    log_command_error("Could not delete activity in activity create command Undo");
    banner.dashes();
    return false;
  }
  // This must come before the deletion, because it finds the activity by address and created
  // dangles afterwards.
  move_selection_off(*storepoint, *created, host()->activeSelection());
  if (!storepoint->deleteActivity(*created)) {
    log_command_error("Could not delete activity in activity create command Undo");
    banner.dashes();
    return false;
  }
  documentChanged(view_update::reorganize_all, "activity create command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app
