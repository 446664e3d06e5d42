/*
 * An undoable command that adds relationships to a storepoint. Do resolves its records to live
 * relationships, sorts out those that break the end rules, creates the rest in one batch and then
 * narrows its own list to the records that were really created. Undo deletes what that list holds,
 * so it depends on a preceding Do, and a redo starts from the narrowed list. Between calls the
 * command holds records alone and resolves them afresh each time.
 */
#include "tvx/app/commands/relationship_create_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/app/commands/command_host.hpp"
#include "tvx/app/commands/relationship_records.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/defs.h>

#include <optional>
#include <string>

namespace tvx::app {

namespace {

// The first relationship speaks for the whole list. An empty list or a missing predecessor gives
// null, which goes on to the base class.
const Storepoint* created_links_storepoint(const std::vector<Relationship>& relationships) {
  return relationships.empty() || !relationships.front().predecessor()
             ? nullptr
             : relationships.front().predecessor()->getStorepoint();
}

std::vector<RelationshipRef> created_links_records(const std::vector<Relationship>& relationships) {
  std::vector<RelationshipRef> refs;
  refs.reserve(relationships.size());
  for (const Relationship& relationship : relationships) {
    refs.emplace_back(relationship);
  }
  return refs;
}

// The message for a storepoint result, when the user is told of it.
const char* created_link_refusal_text(int result) {
  switch (result) {
  case 1:
    return "One of the activities specified in this new relationship is not a valid activity";
  case 2:
    return "The specified relationship already exists";
  case 3:
    return "The specified relationship would create a loop in the schedule which makes scheduling impossible";
  // Code 4, which Do counts as created, ends here along with unknown codes; null means there is
  // nothing to tell.
  default:
    return nullptr;
  }
}

} // namespace

RelationshipCreateCommand::RelationshipCreateCommand(const std::vector<Relationship>& relationships,
                                                     CommandHost* host, bool reportRefusals)
    : TarvenaCommand(host, created_links_storepoint(relationships), nullptr,
                     relationships.size() == 1 ? "New Relationship" : "New Relationships"),
      reportRefusals_(reportRefusals), relationships_(created_links_records(relationships)) {}

bool RelationshipCreateCommand::Do() {
  const CommandBanner banner("Relationship Create Command");
  TVX_LOG_INFO("- Relationships: {}", relationship_refs_log_text(relationships_));
  banner.dots();
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in RelationshipCreateCommand");
  if (!storepoint) {
    return false;
  }

  // The end rules and the hammock turn first; then one batch creation (no
  // network search per link), with the same results as one by one.
  enum class Fate { Unresolved, EndRule, Created };
  // The fate of one record, at the same index as in relationships_. batchIndex is needed because
  // refused records leave the batch shorter: if the second of three is refused, the first and
  // third have batch indexes 0 and 1. It has meaning for Created alone.
  struct Pending {
    Fate fate = Fate::Created;
    std::optional<RelationshipEndRefusal> refusal;
    std::size_t batchIndex = 0;
  };
  std::vector<Pending> pending(relationships_.size());
  std::vector<Relationship> batch;
  batch.reserve(relationships_.size());
  for (std::size_t i = 0; i < relationships_.size(); ++i) {
    const std::optional<Relationship> resolved =
        resolve_relationship_record(relationships_[i], *storepoint, "New",
                                    "New data could not be thawed in RelationshipCreateCommand");
    if (!resolved) {
      pending[i].fate = Fate::Unresolved;
      continue;
    }
    auto refusal = check_relationship_ends(*resolved->predecessor(), *resolved->successor(), resolved->type());
    Relationship relationship = *resolved;
    // Turning happens only after the original form has passed the rules, so a refusal of the
    // original is reported as it stands.
    if (!refusal && resolved->predecessor()->getType() == ActivityType::Hammock) {
      // The turned relationship must pass the rules as well.
      relationship = reverse_hammock_relationship(*resolved, *storepoint);
      refusal =
          check_relationship_ends(*relationship.predecessor(), *relationship.successor(), relationship.type());
    }
    if (refusal) {
      pending[i].fate = Fate::EndRule;
      pending[i].refusal = refusal;
      continue;
    }
    // The record takes the form that goes into the batch. Without this, Undo would look for the
    // unturned hammock link and miss the one that was created.
    relationships_[i] = RelationshipRef(relationship);
    pending[i].batchIndex = batch.size();
    batch.push_back(relationship);
  }
  // The results stand in batch order, one for each entry, and are read below through batchIndex.
  const std::vector<int> results = storepoint->createRelationships(batch);

  std::vector<RelationshipRef> kept;
  kept.reserve(batch.size());
  // Messages wait until after the batch, so that the user gets them in the order of the records,
  // whichever stage refused them.
  for (std::size_t i = 0; i < relationships_.size(); ++i) {
    switch (pending[i].fate) {
    case Fate::Unresolved:
      break;
    case Fate::EndRule:
      // Broken end rules are told regardless of reportRefusals_, which governs the storepoint's
      // refusals alone.
      tell("Cannot Create Relationship", relationship_end_message(*pending[i].refusal, true), true);
      break;
    case Fate::Created: {
      const int result = results[pending[i].batchIndex];
      if (result == 4) {
        kept.push_back(std::move(relationships_[i]));
      } else if (const char* text = created_link_refusal_text(result); text && reportRefusals_) {
        tell("Could not create relationship", text, true);
      }
      break;
    }
    }
  }
  // Dropping the refused records keeps Undo from deleting a link that was there before, such as
  // one refused as already existing. With none left, Do fails and sends no change notice.
  relationships_ = std::move(kept);
  if (relationships_.empty()) {
    banner.dashes();
    return false;
  }
  documentChanged(view_update::reschedule_all, "relationship create command do");
  banner.dashes();
  return true;
}

bool RelationshipCreateCommand::Undo() {
  const CommandBanner banner("Relationship Create Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in RelationshipCreateCommand undo");
  if (!storepoint) {
    return false;
  }
  std::vector<Relationship> created;
  created.reserve(relationships_.size());
  for (const RelationshipRef& ref : relationships_) {
    // A record that does not resolve is passed over, and the others are still deleted.
    if (auto relationship = resolve_relationship_record(
            ref, *storepoint, "New", "New data could not be thawed in RelationshipCreateCommand undo")) {
      created.push_back(std::move(*relationship));
    }
  }
  storepoint->deleteRelationships(created);
  documentChanged(view_update::reschedule_all, "relationship create command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app
