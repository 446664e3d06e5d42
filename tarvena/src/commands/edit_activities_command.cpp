/*
 * Replaces a batch of activities with edited versions as a single undoable step. Each edit holds
 * the new and the old state in frozen form, and an edit that cannot be applied is skipped while
 * the rest go on. For each edit that succeeds, Do records its index, the relationships removed or
 * changed by a new activity type, and whether the activity had to be revealed. Undo works from
 * these records alone, first writing back the activities and then the relationships.
 */
#include "tvx/app/commands/edit_activities_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "relationship_type_coercion.hpp"

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

namespace tvx::app {

namespace {

// The pairs are ordered new, then old, so second is the old state. An empty batch gives null.
const Storepoint* first_edit_storepoint(const std::vector<std::pair<const Activity*, const Activity*>>& edits) {
  return edits.empty() || !edits.front().second ? nullptr : edits.front().second->getStorepoint();
}

// Chooses the key under which the storepoint finds the activity to overwrite. If an edit renames
// A10 to A20, the entry is still stored as A10, so that id is the key; with an unchanged id the
// lookup uses the id of the written activity.
Storepoint::ActivityKey edit_activities_key(const std::string& storedId, const std::string& writtenId) {
  if (storedId == writtenId) {
    return Storepoint::ById;
  }
  return storedId;
}

} // namespace

EditActivitiesCommand::EditActivitiesCommand(const std::vector<std::pair<const Activity*, const Activity*>>& edits,
                                             CommandHost* host)
    : TarvenaCommand(host, first_edit_storepoint(edits), host ? host->activeLayout() : nullptr,
                     wxString::FromUTF8(fmt::format("{} Changed Activities", edits.size()))) {
  edits_.reserve(edits.size());
  for (const auto& [fresh, old] : edits) {
    edits_.push_back(Edit{FrozenActivity(*fresh), FrozenActivity(*old)});
  }
}

// True as soon as one edit differs in a scheduled value. An edit with a half that does not thaw
// does not count, and without an open project the answer is false.
bool EditActivitiesCommand::needsReschedule() const {
  const Project* open = project();
  if (!open) {
    return false;
  }
  for (const Edit& edit : edits_) {
    const std::optional<Activity> before = edit.old.thaw(*open);
    const std::optional<Activity> after = edit.fresh.thaw(*open);
    if (before && after && scheduled_values_differ(*before, *after)) {
      return true;
    }
  }
  return false;
}

bool EditActivitiesCommand::Do() {
  const CommandBanner banner("Edit Activities Command");
  std::string ids;
  for (const Edit& edit : edits_) {
    ids += ids.empty() ? "" : ", ";
    ids += edit.old.id();
  }
  TVX_LOG_INFO("- Activities: {}", ids);
  banner.dots();
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in EditActivitiesCommand");
  if (!storepoint) {
    return false;
  }
  applied_.clear();
  Layout* layout = findLayout();
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    const Edit& edit = edits_[i];
    const std::optional<Activity> fresh = edit.fresh.thaw(*project());
    if (!fresh) {
      TVX_LOG_INFO("New data could not be thawed. Skipping {}.", edit.fresh.id());
      log_command_error("New data could not be thawed in EditActivitiesCommand");
      continue;
    }
    // Undo will need the old state, so an edit whose old state cannot be thawed now is not applied
    // at all.
    if (!edit.old.thaw(*project())) {
      TVX_LOG_INFO("Old data could not be thawed. Skipping {}.", edit.old.id());
      log_command_error("Old data could not be thawed in EditActivitiesCommand");
      continue;
    }
    const Activity* stored = storepoint->getActivity(edit.old.uuid());
    if (!stored) {
      TVX_LOG_INFO("Stored activity not found. Skipping {}.", edit.old.id());
      continue;
    }
    // Decided before the write, while the stored activity still has its old type, but applied only
    // after the write has succeeded, so a refused write leaves the relationships as they were.
    const RelationshipTypeChanges decided = decide_relationship_types(*storepoint, *stored, fresh->getType());
    if (!storepoint->setActivity(*fresh, edit_activities_key(edit.old.id(), edit.fresh.id()))) {
      TVX_LOG_INFO("Could not set activity in edit activities command Do: {}. Continuing.", edit.fresh.id());
      log_command_error("Could not set activity in edit activities command Do");
      continue;
    }
    RelationshipTypeChanges applied;
    apply_relationship_types(*storepoint, decided, applied);
    // The result is kept so that Undo hides again only what this command revealed.
    const bool revealed = reveal_activity_once(layout, edit.fresh.uuid());
    // The index is stored because skipped edits leave gaps: if the second of three is skipped, the
    // records hold 0 and 2.
    applied_.push_back(Applied{i, std::move(applied.removed), std::move(applied.changed), revealed});
  }
  // With nothing applied there is nothing to undo, so the command reports failure and announces no
  // change.
  if (applied_.empty()) {
    TVX_LOG_INFO("No activity was changed in {}", nameText());
    banner.dashes();
    return false;
  }
  documentChanged(view_update::reorganize_all_scroll | view_update::reschedule_when(needsReschedule()), "edit activities command");
  banner.dashes();
  return true;
}

bool EditActivitiesCommand::Undo() {
  const CommandBanner banner("Edit Activities Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in EditActivitiesCommand");
  if (!storepoint) {
    return false;
  }
  Layout* layout = findLayout();
  // Points into applied_, which must therefore not change before the relationships are restored.
  // Activities that could not be written back are left out, and so are their relationships.
  std::vector<const Applied*> restored;
  for (const Applied& applied : applied_) {
    const Edit& edit = edits_[applied.edit];
    if (!edit.fresh.thaw(*project())) {
      TVX_LOG_INFO("New data could not be thawed. Skipping {}.", edit.fresh.id());
      log_command_error("New data could not be thawed in EditActivitiesCommand");
      continue;
    }
    const std::optional<Activity> former = edit.old.thaw(*project());
    if (!former) {
      TVX_LOG_INFO("Old data could not be thawed. Skipping {}.", edit.old.id());
      log_command_error("Old data could not be thawed in EditActivitiesCommand");
      continue;
    }
    // The ids swap roles compared with Do: the storepoint now holds the new id, so A20 is the key
    // under which A10 is written back.
    if (!storepoint->setActivity(*former, edit_activities_key(edit.fresh.id(), edit.old.id()))) {
      TVX_LOG_INFO("Could not set activity in edit activities command Do: {}. Continuing.", edit.fresh.id());
      log_command_error("Could not set activity in edit activities command Do");
      continue;
    }
    if (applied.revealed) {
      unreveal_activity(layout, edit.fresh.uuid());
    }
    restored.push_back(&applied);
  }
  // Every activity has its old type again before a relationship comes back;
  // the last edit's relationships first, so that each link returns to the
  // place it had when its edit removed it.
  for (auto applied = restored.rbegin(); applied != restored.rend(); ++applied) {
    restore_relationship_types(*storepoint, RelationshipTypeChanges{(*applied)->removed, (*applied)->changed});
  }
  documentChanged(view_update::reorganize_all_scroll | view_update::reschedule_when(needsReschedule()), "activity manipulation command undo");
  return true;
}

} // namespace tvx::app
