/*
 * Applies a batch of relationship changes, where each change has an old half, a new half or both,
 * and so deletes, creates or replaces a link. Do resolves the records, deletes the old links in
 * one batch and then creates the new ones in another. What really happened is noted in createdNew_
 * and removedOldAt_, both indexed like changes_. Undo reads these notes and reverses only the
 * halves that took effect.
 */
#include "tvx/app/commands/edit_relationships_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>

namespace tvx::app {

namespace {

Layout* edited_links_layout(CommandHost* host) { return host ? host->activeLayout() : nullptr; }

const Storepoint* edited_links_storepoint(CommandHost* host) {
  const Layout* layout = edited_links_layout(host);
  return layout ? layout->getStorepoint() : nullptr;
}

// Both halves resolved, or nothing when one that exists does not resolve.
struct ResolvedLinkChange {
  std::optional<Relationship> oldRelationship;
  std::optional<Relationship> newRelationship;
};

// An empty half in the result means the change never had that half, while an empty result means
// that a half exists but did not resolve. Callers skip the whole change then, so a replacement is
// not carried out with one half missing.
std::optional<ResolvedLinkChange> resolve_link_change(const RelationshipChange& change,
                                                      RelationshipRecordResolver& resolver, std::string_view oldError,
                                                      std::string_view newError) {
  ResolvedLinkChange resolved;
  if (change.oldRelationship) {
    resolved.oldRelationship = resolver.resolve(*change.oldRelationship, "Old", oldError);
    if (!resolved.oldRelationship) {
      return std::nullopt;
    }
  }
  if (change.newRelationship) {
    resolved.newRelationship = resolver.resolve(*change.newRelationship, "New", newError);
    if (!resolved.newRelationship) {
      return std::nullopt;
    }
  }
  return resolved;
}

} // namespace

// By the time the two vectors are sized the parameter has been moved from, so the count comes from
// changes_, which must be declared ahead of them in the class.
EditRelationshipsCommand::EditRelationshipsCommand(std::vector<RelationshipChange> changes, CommandHost* host)
    : TarvenaCommand(host, edited_links_storepoint(host), edited_links_layout(host),
                     wxString::FromUTF8(fmt::format("{} Changed Relationships", changes.size()))),
      changes_(std::move(changes)), createdNew_(changes_.size(), false), removedOldAt_(changes_.size()) {}

bool EditRelationshipsCommand::Do() {
  const CommandBanner banner("Edit Relationships Command");
  TVX_LOG_INFO("- Relationships: {}", relationship_changes_log_text(changes_));
  TVX_LOG_INFO("{}", std::string(23, '.'));
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in EditRelationshipsCommand do");
  if (!storepoint) {
    return false;
  }
  // Every deletion, then one batch creation: the same end state as change by
  // change (a replacement's halves share their ends and type), without a
  // network search per link.
  std::fill(createdNew_.begin(), createdNew_.end(), false);
  // No value means that this run did not remove the old link, which keeps that case apart from a
  // link removed from place 0.
  std::fill(removedOldAt_.begin(), removedOldAt_.end(), std::nullopt);
  std::vector<Relationship> deletions;
  // Maps a position in deletions back to its change, as creationChange does for creations. With a
  // creation, a replacement and a deletion as changes 0, 1 and 2, deletionChange is {1, 2} and
  // creationChange is {0, 1}.
  std::vector<std::size_t> deletionChange;
  std::vector<Relationship> creations;
  std::vector<std::size_t> creationChange;
  deletions.reserve(changes_.size());
  deletionChange.reserve(changes_.size());
  creations.reserve(changes_.size());
  creationChange.reserve(changes_.size());
  RelationshipRecordResolver resolver(*storepoint);
  for (std::size_t i = 0; i < changes_.size(); ++i) {
    const auto resolved =
        resolve_link_change(changes_[i], resolver, "Old data could not be thawed in EditRelationshipsCommand",
                            "New data could not be thawed in RelationshipsEditCommand");
    // A skipped change keeps the cleared notes from above, so Undo will not act on it either.
    if (!resolved) {
      continue;
    }
    if (resolved->oldRelationship) {
      deletions.push_back(*resolved->oldRelationship);
      deletionChange.push_back(i);
    }
    if (resolved->newRelationship) {
      creations.push_back(*resolved->newRelationship);
      creationChange.push_back(i);
    }
  }
  // The places must be read before the deletion, as the links have none afterwards. Undo uses them
  // to put each link back where it was.
  const std::vector<std::size_t> places = storepoint->linkIndexes(deletions);
  const std::vector<bool> removed = storepoint->deleteRelationships(deletions);
  for (std::size_t k = 0; k < removed.size(); ++k) {
    if (removed[k]) {
      removedOldAt_[deletionChange[k]] = places[k];
    }
  }
  const std::vector<int> results = storepoint->createRelationships(creations);
  for (std::size_t k = 0; k < results.size(); ++k) {
    // Only result 4 counts as created. After any other result the note stays false, so Undo does
    // not delete a link that this command did not add.
    createdNew_[creationChange[k]] = results[k] == 4;
  }
  documentChanged(view_update::reschedule_all_scroll, "edit relationships command");
  TVX_LOG_INFO("{}", std::string(28, '-'));
  return true;
}

bool EditRelationshipsCommand::Undo() {
  const CommandBanner banner("Edit Relationships Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in EditRelationshipsCommand undo");
  if (!storepoint) {
    return false;
  }
  std::vector<Relationship> deletions;
  std::vector<Storepoint::PlacedRelationship> creations;
  RelationshipRecordResolver resolver(*storepoint);
  for (std::size_t i = 0; i < changes_.size(); ++i) {
    const auto resolved =
        resolve_link_change(changes_[i], resolver, "Old data could not be thawed in EditRelationshipsCommand undo",
                            "New data could not be thawed in EditRelationshipsCommand undo");
    if (!resolved) {
      continue;
    }
    // Having a new half is not enough; the link must also have been created by the last Do.
    if (resolved->newRelationship && createdNew_[i]) {
      deletions.push_back(*resolved->newRelationship);
    }
    if (resolved->oldRelationship && removedOldAt_[i]) {
      creations.push_back(Storepoint::PlacedRelationship{*removedOldAt_[i], *resolved->oldRelationship});
    }
  }
  // As in Do, deletions come first, so a replacement's new link is gone before its old one returns
  // to the recorded place.
  storepoint->deleteRelationships(deletions);
  storepoint->insertRelationshipsAt(creations);
  documentChanged(view_update::reschedule_all_scroll, "edit relationships command undo");
  return true;
}

} // namespace tvx::app
