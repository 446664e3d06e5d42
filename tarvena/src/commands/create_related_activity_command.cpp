/*
 * Creates one activity along with its relationships, its code values and, on request, its line in
 * a network layout. The activity is kept frozen and thawed against the open project when the
 * command runs. Do puts it into the storepoint first, because the links, the codes and the line
 * all refer to it there. Undo takes the selection off it, removes the links and the line, and
 * deletes the activity last. Do also trims the list of links and notes whether a line was set, and
 * Undo depends on both.
 */
#include "tvx/app/commands/create_related_activity_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "activity_creation_steps.hpp"

#include "tvx/app/commands/command_host.hpp"
#include "tvx/app/commands/command_texts.hpp"
#include "tvx/app/commands/relationship_records.hpp"

#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/defs.h>

namespace tvx::app {

namespace {

wxString related_activity_command_name(const std::vector<RelationshipRef>& relationships) {
  return relationships.empty() ? "Create Related Activity" : "Create Activity";
}

} // namespace

// An empty result means that the two activities accept a relationship of this type; otherwise the
// refusal comes back as text for the user.
std::optional<std::string> related_activity_type_message(const Activity& predecessor, const Activity& successor,
                                                         RelationshipType type) {
  if (const auto refusal = check_relationship_ends(predecessor, successor, type)) {
    return relationship_end_message(*refusal, false);
  }
  return std::nullopt;
}

// The name is made while the relationships parameter is still filled, since the base class is
// built before the member initializer moves it away. Bad data is only logged here; Do tests for it
// again and returns false.
CreateRelatedActivityCommand::CreateRelatedActivityCommand(const Activity& activity,
                                                           std::vector<RelationshipRef> relationships,
                                                           CodeAssignmentMap codeAssignments, CommandHost* host,
                                                           std::optional<NetworkLinePlacement> line)
    : TarvenaCommand(host, activity.getStorepoint(), nullptr, related_activity_command_name(relationships)),
      newActivity_(activity), relationships_(std::move(relationships)), codeAssignments_(std::move(codeAssignments)),
      line_(line) {
  if (!host || activity.getId() == "-1") {
    log_command_error("Invalid data in create related activity command constructor");
  }
}

bool CreateRelatedActivityCommand::Do() {
  const CommandBanner banner("Create Related Activity Command");
  TVX_LOG_INFO("- Activity: {}", newActivity_.id());
  TVX_LOG_INFO("- Assignments: {}", uuid_map_text(codeAssignments_));
  std::string links;
  // Builds one log entry per link in the shape "A =T+L> B": predecessor id, type code, lag and
  // successor id.
  for (const RelationshipRef& r : relationships_) {
    links += links.empty() ? "" : ", ";
    links += r.predecessorId + " =" + std::string(relationship_type_code(r.type)) + "+" + span_to_string(r.lag) +
             "> " + r.successorId;
  }
  TVX_LOG_INFO("- Relationships: {}", links);
  banner.dots();
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in CreateRelatedActivityCommand");
  if (!storepoint) {
    return false;
  }
  if (!host() || !project() || newActivity_.id() == "-1") {
    log_command_error("Invalid data in create related activity command do");
    banner.dashes();
    return false;
  }
  std::optional<Activity> thawed = newActivity_.thaw(*project());
  if (!thawed) {
    log_command_error("Could not thaw new activity in CreateRelatedActivityCommand");
    banner.dashes();
    return false;
  }
  Activity* created = create_selected_activity(*storepoint, std::move(*thawed), host()->activeSelection());
  if (!created) {
    log_command_error("Could not create activity in CreateRelatedActivityCommand");
    banner.dashes();
    return false;
  }
  // Announced once before linking, for the new activity itself; the second announcement at the end
  // asks for rescheduling, when the links, codes and line are in place.
  documentChanged(view_update::reorganize_all_scroll, "create related activity command do");

  // The iterator advances only when a link is kept, because erase already returns the next one.
  // Links with a missing end or a refused type stay in the list and are tried again on redo.
  for (auto it = relationships_.begin(); it != relationships_.end();) {
    Relationship relationship = it->toDirect(*storepoint);
    const Activity* predecessor = relationship.predecessor();
    const Activity* successor = relationship.successor();
    if (!predecessor || !successor) {
      ++it;
      continue;
    }
    if (const auto message = related_activity_type_message(*predecessor, *successor, relationship.type())) {
      // The flag is set after the loop, so the first run reports each refused link and a redo
      // repeats none of these messages.
      if (!typeMessagesShown_) {
        tell("Cannot create relationship", *message, false);
      }
      ++it;
      continue;
    }
    relationship = reverse_hammock_relationship(relationship, *storepoint);
    // Only result 4 counts as created. Any other result drops the link from the list, so that Undo
    // does not delete a relationship this command did not make: if the second of three is dropped,
    // the first and third remain.
    if (storepoint->createRelationship(relationship, true) != 4) {
      it = relationships_.erase(it);
      continue;
    }
    ++it;
  }
  typeMessagesShown_ = true;
  storepoint->assignCodes(created->getUuid(), codeAssignments_);

  // Reset on each run, so that Undo touches the network only if this run really set a line. A
  // layout that is not found, or is not a network, leaves it false.
  lineGiven_ = false;
  if (line_) {
    if (auto* network = dynamic_cast<NetworkLayout*>(project()->findLayout(line_->layout))) {
      // Read before the line is set, because setting it may raise the highest line, and Undo needs
      // the former value.
      highestLineBefore_ = network->getHighestLine();
      network->setActivityLine(created->getUuid(), line_->line);
      lineGiven_ = true;
    }
  }
  documentChanged(view_update::reschedule_all_scroll, "create related activity command do");
  banner.dashes();
  return true;
}

bool CreateRelatedActivityCommand::Undo() {
  const CommandBanner banner("Create Related Activity Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in CreateRelatedActivityCommand");
  if (!storepoint) {
    return false;
  }
  if (!host() || !project()) {
    log_command_error("Invalid data in create related activity command Undo");
    banner.dashes();
    return false;
  }
  if (!newActivity_.thaw(*project())) {
    log_command_error("Could not thaw new activity in CreateRelatedActivityCommand Undo");
    banner.dashes();
    return false;
  }
  // Looked up by uuid in the storepoint, since the pointer from Do is not kept and a redo creates
  // the activity anew.
  const Activity* created = storepoint->findActivity(newActivity_.uuid());
  if (!created) {
    log_command_error("Could not delete activity in create related activity command Undo");
    banner.dashes();
    return false;
  }
  // The selection has to leave the activity while it still exists; after the deletion below the
  // reference would dangle.
  move_selection_off(*storepoint, *created, host()->activeSelection());
  for (const RelationshipRef& r : relationships_) {
    storepoint->deleteRelationship(r.toDirect(*storepoint));
  }
  if (lineGiven_) {
    if (auto* network = dynamic_cast<NetworkLayout*>(project()->findLayout(line_->layout))) {
      const std::pair<boost::uuids::uuid, std::int32_t> removed[] = {{newActivity_.uuid(), 0}};
      network->restoreActivityLines(removed, highestLineBefore_);
    }
    lineGiven_ = false;
  }
  // Its remaining relationships and its code values go with it.
  if (!storepoint->deleteActivity(*created)) {
    log_command_error("Could not delete activity in create related activity command Undo");
    banner.dashes();
    return false;
  }
  documentChanged(view_update::reorganize_all, "create related activity command undo");
  documentChanged(view_update::reschedule_all, "create related activity command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app
