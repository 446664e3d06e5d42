/*
 * Two undoable commands that exchange relationships for others, one at a time or in bulk, the bulk
 * one also deleting some outright. For each exchange Do removes the old link, notes its place,
 * creates the new one and notes whether that succeeded; Undo reads both notes to reverse the step.
 * The single command fails if a record does not resolve or the end rules refuse the new link,
 * whereas the bulk command passes over a pair that does not resolve and goes on.
 */
#include "tvx/app/commands/relationship_manip_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/app/commands/command_host.hpp"
#include "tvx/app/commands/relationship_records.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/defs.h>

#include <optional>
#include <span>
#include <string>

namespace tvx::app {

namespace {

const Storepoint* manipulated_link_storepoint(const Relationship& relationship) {
  return relationship.predecessor() ? relationship.predecessor()->getStorepoint() : nullptr;
}

// Puts back what Do removed at its place; a relationship that Do found no
// link of is created again as before (validated, at the end).
void restore_relationship_at(Storepoint& storepoint, const std::optional<std::size_t>& place,
                             const Relationship& relationship) {
  if (place) {
    const Storepoint::PlacedRelationship entry{*place, relationship};
    // The span covers the one local entry, which outlives the call; this reuses the batch
    // insertion for a single link.
    storepoint.insertRelationshipsAt(std::span(&entry, 1));
  } else {
    storepoint.createRelationship(relationship, true);
  }
}

} // namespace

RelationshipManipCommand::RelationshipManipCommand(const Relationship& oldRelationship,
                                                   const Relationship& newRelationship, CommandHost* host)
    : TarvenaCommand(host, manipulated_link_storepoint(oldRelationship), nullptr, "Change Relationship"),
      newRelationship_(newRelationship), oldRelationship_(oldRelationship) {}

bool RelationshipManipCommand::Do() {
  const CommandBanner banner("Relationship Manip Command");
  TVX_LOG_INFO("- Old Relationship: {}", relationship_ref_text(oldRelationship_));
  TVX_LOG_INFO("- New Relationship: {}", relationship_ref_text(newRelationship_));
  banner.dots();
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in RelationshipManipCommand");
  if (!storepoint) {
    return false;
  }
  if (!host()) {
    log_command_error("Invalid view in relationship manip command do");
    banner.dashes();
    return false;
  }
  // Cleared before the first early return below, so that a failed redo does not leave the flag of
  // an earlier run behind.
  createdNew_ = false;
  const auto created = resolve_relationship_record(newRelationship_, *storepoint, "New",
                                                   "New data could not be thawed in RelationshipManipCommand");
  const auto removed = resolve_relationship_record(oldRelationship_, *storepoint, "Old",
                                                   "Old data could not be thawed in RelationshipManipCommand");
  // Both records must resolve before the storepoint is touched; otherwise the old link could go
  // without a new one to take its place.
  if (!created || !removed) {
    banner.dashes();
    return false;
  }
  // Tested ahead of the deletion, so that a change refused by the end rules leaves the old link
  // standing.
  if (const auto refusal = check_relationship_ends(*created->predecessor(), *created->successor(), created->type())) {
    tell("Cannot create relationship", relationship_end_message(*refusal, false), false);
    banner.dashes();
    return false;
  }
  // The old link goes first, so the new one is checked against a network that no longer holds it.
  removedAt_ = delete_relationship_keeping_place(*storepoint, *removed);
  // Only code 4 means created. With any other code the flag stays false and Undo leaves the new
  // relationship alone, which protects an equal link that was there before Do.
  createdNew_ = storepoint->createRelationship(*created, true) == 4;
  documentChanged(view_update::reschedule_all, "relationship manipulation command do");
  banner.dashes();
  return true;
}

bool RelationshipManipCommand::Undo() {
  const CommandBanner banner("Relationship Manip Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in RelationshipManipCommand undo");
  if (!storepoint) {
    return false;
  }
  if (!host()) {
    log_command_error("Invalid view in relationship manip command Undo");
    banner.dashes();
    return false;
  }
  // The new link goes before the old one returns, because the old place was noted when the new
  // link was not yet in the storepoint.
  if (createdNew_) {
    if (const auto created = resolve_relationship_record(
            newRelationship_, *storepoint, "New", "New data could not be thawed in RelationshipManipCommand undo")) {
      storepoint->deleteRelationship(*created);
    }
  }
  if (const auto removed = resolve_relationship_record(
          oldRelationship_, *storepoint, "Old", "Old data could not be thawed in RelationshipManipCommand undo")) {
    restore_relationship_at(*storepoint, removedAt_, *removed);
  }
  documentChanged(view_update::reschedule_all, "relationship manipulation command undo");
  banner.dashes();
  return true;
}

// The three note vectors get their full size here, because Do and Undo index them in step with the
// two lists and never grow them. Replacements and deletions must therefore keep their length and
// order for the life of the command.
BulkRelationshipManipCommand::BulkRelationshipManipCommand(
    CommandHost* host, const Storepoint* storepoint,
    const std::vector<std::pair<Relationship, Relationship>>& replacements, const std::vector<Relationship>& deletions)
    : TarvenaCommand(host, storepoint, nullptr, "Change Relationships"), createdNew_(replacements.size(), false),
      replacedAt_(replacements.size()), deletedAt_(deletions.size()) {
  replacements_.reserve(replacements.size());
  for (const auto& [from, to] : replacements) {
    replacements_.emplace_back(RelationshipRef(from), RelationshipRef(to));
  }
  deletions_.reserve(deletions.size());
  for (const Relationship& relationship : deletions) {
    deletions_.emplace_back(relationship);
  }
}

bool BulkRelationshipManipCommand::Do() {
  const CommandBanner banner("Bulk Relationship Manip Command");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in BulkRelationshipManipCommand do");
  if (!storepoint) {
    return false;
  }
  if (!host()) {
    log_command_error("Invalid view in bulk relationship manip command do");
    banner.dashes();
    return false;
  }
  for (std::size_t i = 0; i < replacements_.size(); ++i) {
    // Notes of an earlier run are cleared first, so a pair passed over below does not keep them.
    createdNew_[i] = false;
    replacedAt_[i] = std::nullopt;
    const auto removed = resolve_relationship_record(
        replacements_[i].first, *storepoint, "Old", "Old data could not be thawed in BulkRelationshipManipCommand do");
    const auto created = resolve_relationship_record(
        replacements_[i].second, *storepoint, "New", "New data could not be thawed in BulkRelationshipManipCommand do");
    // Half a pair is never carried out: if either side fails to resolve, the old link stays and
    // the loop goes on with the next pair.
    if (!removed || !created) {
      continue;
    }
    // Pairs are carried out one after another, so each noted place counts the list as the earlier
    // pairs left it. Undo has to go backwards for these places to fit.
    replacedAt_[i] = delete_relationship_keeping_place(*storepoint, *removed);
    createdNew_[i] = storepoint->createRelationship(*created, true) == 4;
  }
  for (std::size_t i = 0; i < deletions_.size(); ++i) {
    deletedAt_[i] = std::nullopt;
    if (const auto removed = resolve_relationship_record(
            deletions_[i], *storepoint, "Old", "Old data could not be thawed in BulkRelationshipManipCommand do")) {
      // Deletions come after all replacements, so their places refer to the list with the new
      // links already in it.
      deletedAt_[i] = delete_relationship_keeping_place(*storepoint, *removed);
    }
  }
  // One notice after both loops asks for a single reschedule instead of one for each link.
  documentChanged(view_update::reschedule_all, "bulk relationship manipulation command do");
  banner.dashes();
  return true;
}

bool BulkRelationshipManipCommand::Undo() {
  const CommandBanner banner("Bulk Relationship Manip Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in BulkRelationshipManip undo");
  if (!storepoint) {
    return false;
  }
  if (!host()) {
    log_command_error("Invalid view in bulk relationship manip command Undo");
    banner.dashes();
    return false;
  }
  const std::string_view oldError = "Old data could not be thawed in BulkRelationshipManipCommand undo";
  const std::string_view newError = "New data could not be thawed in BulkRelationshipManipCommand undo";
  // Both lists backwards, so that chained replacements unwind and each
  // link returns to the place it had when Do removed it.
  for (std::size_t i = deletions_.size(); i-- > 0;) {
    if (const auto removed = resolve_relationship_record(deletions_[i], *storepoint, "Old", oldError)) {
      restore_relationship_at(*storepoint, deletedAt_[i], *removed);
    }
  }
  // If Do changed A to B and then B to C, the second pair is undone first: C is deleted and B
  // restored, then B is deleted and A restored. Going forwards, the first step would look for a B
  // that is not there.
  for (std::size_t i = replacements_.size(); i-- > 0;) {
    const auto removed = resolve_relationship_record(replacements_[i].first, *storepoint, "Old", oldError);
    const auto created = resolve_relationship_record(replacements_[i].second, *storepoint, "New", newError);
    if (!removed || !created) {
      continue;
    }
    // Deletes the new link only if Do created it; the old one is restored either way.
    if (createdNew_[i]) {
      storepoint->deleteRelationship(*created);
    }
    restore_relationship_at(*storepoint, replacedAt_[i], *removed);
  }
  documentChanged(view_update::reschedule_all, "bulk relationship manipulation command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app
