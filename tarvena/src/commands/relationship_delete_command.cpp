/*
 * An undoable command that deletes relationships and later puts each back at the place it had. Do
 * resolves the stored records, notes where the links stand and then deletes them; Undo works from
 * those notes and not from the original list, so it needs a Do before it. Both send one change
 * notice for the whole set, which asks for a reschedule.
 */
#include "tvx/app/commands/relationship_delete_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/app/commands/relationship_records.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx::app {

namespace {

// Takes the storepoint from the first relationship alone; an empty list or a missing predecessor
// gives null.
const Storepoint* deleted_links_storepoint(const std::vector<Relationship>& relationships) {
  return relationships.empty() || !relationships.front().predecessor()
             ? nullptr
             : relationships.front().predecessor()->getStorepoint();
}

} // namespace

RelationshipDeleteCommand::RelationshipDeleteCommand(const std::vector<Relationship>& relationships,
                                                     CommandHost* host)
    : TarvenaCommand(host, deleted_links_storepoint(relationships), nullptr,
                     relationships.size() == 1 ? "Delete Relationship" : "Delete Relationships") {
  relationships_.reserve(relationships.size());
  for (const Relationship& relationship : relationships) {
    relationships_.emplace_back(relationship);
  }
}

bool RelationshipDeleteCommand::Do() {
  const CommandBanner banner("Relationship Delete Command");
  TVX_LOG_INFO("- Relationships: {}", relationship_refs_log_text(relationships_));
  banner.dots();
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in RelationshipDeleteCommand do");
  if (!storepoint) {
    return false;
  }
  // Checked before anything is changed, so that a call without a host fails with the links
  // untouched.
  if (!host()) {
    log_command_error("Invalid data in relationship delete command do");
    banner.dashes();
    return false;
  }
  std::vector<Relationship> doomed;
  doomed.reserve(relationships_.size());
  for (const RelationshipRef& ref : relationships_) {
    // A record that no longer resolves has nothing left to delete.
    if (auto relationship = resolve_relationship_record(
            ref, *storepoint, "Old", "Old data could not be thawed in RelationshipDeleteCommand do")) {
      doomed.push_back(std::move(*relationship));
    }
  }
  // The places must be read before the deletion, since a deleted link has none. Each Do replaces
  // the earlier notes, so an Undo after a redo uses the places found by that redo.
  deleted_ = placed_relationship_refs(*storepoint, doomed);
  storepoint->deleteRelationships(doomed);
  // Reached even if no record resolved: the command then deletes nothing but still reports
  // success.
  documentChanged(view_update::reschedule_all, "relationship delete command do");
  banner.dashes();
  return true;
}

bool RelationshipDeleteCommand::Undo() {
  const CommandBanner banner("Relationship Delete Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in RelationshipDeleteCommand undo");
  if (!storepoint) {
    return false;
  }
  if (!host()) {
    log_command_error("Invalid data in relationship delete command Undo");
    banner.dashes();
    return false;
  }
  std::vector<Storepoint::PlacedRelationship> relationships;
  relationships.reserve(deleted_.size());
  for (const PlacedRelationshipRef& deleted : deleted_) {
    // The activities are looked up again in the present storepoint. A record that fails to resolve
    // is left out, while the others keep the index noted for them.
    if (auto relationship = resolve_relationship_record(deleted.relationship, *storepoint, "Old",
                                                        "Old data could not be thawed in RelationshipDeleteCommand undo")) {
      // The index travels with its relationship, so the storepoint gets the whole set in one call
      // and can place the links with knowledge of each other.
      relationships.push_back(Storepoint::PlacedRelationship{deleted.index, std::move(*relationship)});
    }
  }
  // Each back at its place; the storepoint's refusals (a record listed
  // twice) are logged by it.
  storepoint->insertRelationshipsAt(relationships);
  documentChanged(view_update::reschedule_all, "relationship delete command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app
