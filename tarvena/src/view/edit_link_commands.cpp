// Edit > Link Selection and Unlink Selection: chain the selected Gantt
// rows by one relationship type, or remove the relationships between the
// selected activities. Hammocks are never linked or unlinked here.

#include "tvx/app/project_view.hpp"

#include "tvx/app/project_frame.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/commands/relationship_create_command.hpp"
#include "tvx/app/commands/relationship_delete_command.hpp"
#include "tvx/app/view/gantt_row_steps.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/utilities/log.hpp"

#include <string_view>

namespace tvx::app {
namespace {

// Feeds the log lines only. The return after the switch covers a value outside the enumerators;
// with no default case, compilers can warn when a new enumerator is not handled.
std::string_view relationship_type_short_name(RelationshipType type) {
  switch (type) {
  case RelationshipType::StartToStart:
    return "SS";
  case RelationshipType::StartToFinish:
    return "SF";
  case RelationshipType::FinishToStart:
    return "FS";
  case RelationshipType::FinishToFinish:
    return "FF";
  }
  return "FS";
}

// Null counts as not a hammock, so callers can pass a relationship's end without testing it first.
bool is_hammock_activity(const Activity* activity) {
  return activity != nullptr && activity->getType() == ActivityType::Hammock;
}

} // namespace

// Walks the Gantt lines from first to last and ties each selected activity to the selected one
// before it, so the order on screen decides the direction, not the order of selection. Selected
// rows A, B, C give A to B and B to C. In a view that is not a Gantt chart the chain stays empty
// and nothing is submitted.
void ProjectView::linkSelection(RelationshipType type) {
  const std::string_view name = relationship_type_short_name(type);
  TVX_LOG_INFO("Entering Edit > Link {}", name);
  std::vector<Relationship> chain;
  if (auto* gantt = dynamic_cast<GanttWindow*>(quietActiveLayoutViewWindow())) {
    const ActivitySelection& selection = gantt->selection();
    Activity* previous = nullptr;
    for (Activity* activity : gantt_line_activities(gantt->currentModel())) {
      // A skipped row leaves previous as it was, so the chain bridges it: selected A, a hammock,
      // then selected C gives one link from A to C.
      if (is_hammock_activity(activity) || !selection.contains(activity)) {
        continue;
      }
      if (previous != nullptr) {
        chain.emplace_back(previous, activity, type, BaseSpan{0, BaseUnit::Days}, false);
      }
      previous = activity;
    }
  }
  // Fewer than two usable rows produce no link, and then no command is submitted.
  if (!chain.empty()) {
    submit(std::make_unique<RelationshipCreateCommand>(chain, this, false));
  }
  TVX_LOG_INFO("Leaving Edit > Link {}", name);
}

// An empty type stands for all types. Unlike linking, this works in whichever layout view is
// active, because removing relationships does not depend on row order.
void ProjectView::unlinkSelection(std::optional<RelationshipType> type) {
  const std::string_view name = type ? relationship_type_short_name(*type) : std::string_view("All");
  TVX_LOG_INFO("Entering Edit > Unlink {}", name);
  if (LayoutViewWindow* window = quietActiveLayoutViewWindow()) {
    const std::vector<Activity*> ordered = window->selection().orderedMembers();
    const std::vector<const Activity*> selected(ordered.begin(), ordered.end());
    std::vector<Relationship> between = relationships_between(selected);
    // Erasing from this list spares a relationship, since what remains is what gets deleted. With
    // type SS, an FS link between two selected activities is dropped here and so stays in the
    // project, as does any link with a hammock at either end.
    std::erase_if(between, [&type](const Relationship& relationship) {
      return is_hammock_activity(relationship.predecessor()) || is_hammock_activity(relationship.successor()) ||
             (type && relationship.type() != *type);
    });
    // With nothing left to delete, no command is submitted.
    if (!between.empty()) {
      submit(std::make_unique<RelationshipDeleteCommand>(between, this));
    }
  }
  TVX_LOG_INFO("Leaving Edit > Unlink {}", name);
}

void ProjectView::onEditLinkFS(wxCommandEvent&) { linkSelection(RelationshipType::FinishToStart); }
void ProjectView::onEditLinkSF(wxCommandEvent&) { linkSelection(RelationshipType::StartToFinish); }
void ProjectView::onEditLinkFF(wxCommandEvent&) { linkSelection(RelationshipType::FinishToFinish); }
void ProjectView::onEditLinkSS(wxCommandEvent&) { linkSelection(RelationshipType::StartToStart); }
void ProjectView::onEditUnlinkAll(wxCommandEvent&) { unlinkSelection(std::nullopt); }
void ProjectView::onEditUnlinkFS(wxCommandEvent&) { unlinkSelection(RelationshipType::FinishToStart); }
void ProjectView::onEditUnlinkSF(wxCommandEvent&) { unlinkSelection(RelationshipType::StartToFinish); }
void ProjectView::onEditUnlinkFF(wxCommandEvent&) { unlinkSelection(RelationshipType::FinishToFinish); }
void ProjectView::onEditUnlinkSS(wxCommandEvent&) { unlinkSelection(RelationshipType::StartToStart); }

} // namespace tvx::app
