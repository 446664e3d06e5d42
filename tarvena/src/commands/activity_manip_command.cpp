/*
 * Replaces a stored activity by an edited version and reverses that on undo. The command holds
 * both versions, old_ and new_, and thaws them against the open project when needed. Do writes the
 * new version, adjusts the relationships to its type and may reveal the activity in the layout. It
 * records what it really did in changed_, removed_ and revealed_, and Undo reads these, so they
 * must match the latest Do.
 */
#include "tvx/app/commands/activity_manip_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "relationship_type_coercion.hpp"

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx::app {

namespace {

constexpr ViewUpdateFlags activity_manip_flags = view_update::reorganize_all;

// Tells setActivity which stored activity to overwrite. If the edit renames A10 to A20, Do passes
// A10 and A20 and gets the key A10, since nothing is stored under A20 yet; Undo passes them the
// other way round and gets A20. With equal IDs the written activity's own ID finds it.
Storepoint::ActivityKey manip_key(const std::string& storedId, const std::string& writtenId) {
  if (storedId == writtenId) {
    return Storepoint::ById;
  }
  return storedId;
}

} // namespace

ActivityManipCommand::ActivityManipCommand(const Activity& oldActivity, const Activity& newActivity, CommandHost* host)
    : TarvenaCommand(host, oldActivity.getStorepoint(), host ? host->activeLayout() : nullptr, "Activity Change"),
      old_(oldActivity), new_(newActivity) {}

const std::vector<std::pair<RelationshipRef, RelationshipRef>>& ActivityManipCommand::changedRelationships() const {
  return changed_;
}

const std::vector<PlacedRelationshipRef>& ActivityManipCommand::removedRelationships() const { return removed_; }

// Both versions are thawed and compared, so the answer is the same for Do and Undo. Without a
// project, or when either version cannot be thawed, it is false.
bool ActivityManipCommand::needsReschedule() const {
  const Project* open = project();
  if (!open) {
    return false;
  }
  const std::optional<Activity> before = old_.thaw(*open);
  const std::optional<Activity> after = new_.thaw(*open);
  return before && after && scheduled_values_differ(*before, *after);
}

bool ActivityManipCommand::Do() {
  const CommandBanner banner("Activity Manip Command");
  TVX_LOG_INFO("- Activity: {}", old_.id());
  banner.dots();
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ActivityManipCommand");
  if (!storepoint) {
    return false;
  }
  // The results of an earlier run are dropped before the first check that can fail, so a failed
  // redo leaves no stale records.
  changed_.clear();
  removed_.clear();
  revealed_ = false;
  const std::optional<Activity> fresh = new_.thaw(*project());
  if (!fresh) {
    logFailure("New data could not be thawed in {}", "New data could not be thawed in ActivityManipCommand");
    banner.dashes();
    return false;
  }
  // Undo needs the old version, so a change that could not be taken back is refused before
  // anything is written.
  if (!old_.thaw(*project())) {
    logFailure("Old data could not be thawed in {}", "Old data could not be thawed in ActivityManipCommand");
    banner.dashes();
    return false;
  }
  const Activity* stored = storepoint->getActivityById(old_.id());
  if (!stored) {
    log_command_error("Could not find the stored activity in ActivityManipCommand");
    banner.dashes();
    return false;
  }
  // The decision must come before setActivity, while stored still has its old type to compare with
  // the new one.
  const RelationshipTypeChanges decided = decide_relationship_types(*storepoint, *stored, fresh->getType());
  const bool sameId = old_.id() == new_.id();
  if (!storepoint->setActivity(*fresh, manip_key(old_.id(), new_.id()))) {
    if (sameId) {
      TVX_LOG_INFO("Could not set activity in manip command Do: {}", new_.id());
    } else {
      TVX_LOG_INFO("Could not set activity in manip command Do, old: {}, new: {}", old_.id(), new_.id());
    }
    log_command_error("Could not set activity in manip command Do");
    banner.dashes();
    return false;
  }
  // Undo gets the changes that were applied, not those that were decided.
  RelationshipTypeChanges applied;
  apply_relationship_types(*storepoint, decided, applied);
  removed_ = std::move(applied.removed);
  changed_ = std::move(applied.changed);
  // Remembers whether this run revealed the activity, so that Undo does not hide one that was
  // visible before.
  revealed_ = reveal_activity_once(findLayout(), new_.uuid());
  const ViewUpdateFlags flags = activity_manip_flags | view_update::reschedule_when(needsReschedule());
  documentChanged(flags, sameId ? "activity manipulation command" : "activity manipulation command do");
  banner.dashes();
  return true;
}

bool ActivityManipCommand::Undo() {
  const CommandBanner banner("Activity Manip Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ActivityManipCommand");
  if (!storepoint) {
    return false;
  }
  if (!new_.thaw(*project())) {
    log_command_error("New data could not be thawed in ActivityManipCommand");
    banner.dashes();
    return false;
  }
  const std::optional<Activity> former = old_.thaw(*project());
  if (!former) {
    log_command_error("Old data could not be thawed in ActivityManipCommand");
    banner.dashes();
    return false;
  }
  const bool sameId = old_.id() == new_.id();
  // The arguments are swapped against Do, because the activity is now stored under its new ID.
  if (!storepoint->setActivity(*former, manip_key(new_.id(), old_.id()))) {
    TVX_LOG_INFO("Could not set activity in manip command Undo: {}", new_.id());
    log_command_error("Could not set activity in manip command Undo");
    return false;
  }
  if (revealed_) {
    unreveal_activity(findLayout(), new_.uuid());
  }
  // The relationships follow once the former activity, and with it the former type, is back.
  restore_relationship_types(*storepoint, RelationshipTypeChanges{removed_, changed_});
  const ViewUpdateFlags flags = (sameId ? activity_manip_flags : view_update::reorganize_all_scroll) | view_update::reschedule_when(needsReschedule());
  documentChanged(flags, "activity manipulation command undo");
  return true;
}

} // namespace tvx::app
