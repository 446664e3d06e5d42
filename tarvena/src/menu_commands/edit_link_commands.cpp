// Edit > Link Selection and Unlink Selection: chain the selected Gantt
// rows by one relationship type, or remove the relationships between the
// selected activities. Hammocks are never linked or unlinked here.

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"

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

std::string_view relationship_type_short_name(RelationshipType type) {
  switch (type) {
  case RelationshipType::StartToStart: return "SS";
  case RelationshipType::StartToFinish: return "SF";
  case RelationshipType::FinishToStart: return "FS";
  case RelationshipType::FinishToFinish: return "FF";
  }
  // The switch has no default, so a compiler can warn when a new enumerator is left out. A value
  // outside the enumeration is named FS.
  return "FS";
}

// Null counts as not a hammock, so callers need not test a relationship's ends first.
bool is_hammock_activity(const Activity* activity) {
  return activity != nullptr && activity->getType() == ActivityType::Hammock;
}

// Links each selected activity to the next selected one down the chart, so row order counts and
// the order of selecting does not. With rows A, B, C and D, where B is a selected hammock and C is
// not selected, selecting A and D as well gives the single relationship A to D.
void link_selection(CommandContext& context, RelationshipType type) {
  const std::string_view name = relationship_type_short_name(type);
  TVX_LOG_INFO("Entering Edit > Link {}", name);
  std::vector<Relationship> chain;
  // Only a Gantt chart has the rows to chain along; on another chart the chain stays empty and
  // nothing is submitted.
  if (auto* gantt = dynamic_cast<GanttWindow*>(context.activeChart())) {
    const ActivitySelection& selection = gantt->selection();
    Activity* previous = nullptr;
    for (Activity* activity : gantt_line_activities(gantt->currentModel())) {
      if (is_hammock_activity(activity) || !selection.contains(activity)) {
        continue;
      }
      // The first activity that qualifies has nothing before it, so n activities give n - 1
      // relationships, and a single one gives none.
      if (previous != nullptr) {
        chain.emplace_back(previous, activity, type, BaseSpan{0, BaseUnit::Days}, false);
      }
      // Reached only by activities that passed the filter, which is how a link spans the skipped
      // rows.
      previous = activity;
    }
  }
  if (!chain.empty()) {
    context.submit(std::make_unique<RelationshipCreateCommand>(chain, &context, false));
  }
  TVX_LOG_INFO("Leaving Edit > Link {}", name);
}

// An empty type means every type. Unlike linking, this needs no row order and so works on
// whichever chart is active.
void unlink_selection(CommandContext& context, std::optional<RelationshipType> type) {
  const std::string_view name = type ? relationship_type_short_name(*type) : std::string_view("All");
  TVX_LOG_INFO("Entering Edit > Unlink {}", name);
  if (LayoutViewWindow* window = context.activeChart()) {
    const std::vector<Activity*> ordered = window->selection().orderedMembers();
    // A vector of Activity pointers does not convert to a vector of const pointers, so the
    // elements are copied over.
    const std::vector<const Activity*> selected(ordered.begin(), ordered.end());
    std::vector<Relationship> between = relationships_between(selected);
    // What is erased from this list is kept in the project, since the list names the relationships
    // to delete. With FS asked for, an SS relationship drops out here and survives; with no type
    // given only the hammock test applies.
    std::erase_if(between, [&type](const Relationship& relationship) {
      return is_hammock_activity(relationship.predecessor()) || is_hammock_activity(relationship.successor()) ||
             (type && relationship.type() != *type);
    });
    // An empty list submits nothing, so no command without effect is run.
    if (!between.empty()) {
      context.submit(std::make_unique<RelationshipDeleteCommand>(between, &context));
    }
  }
  TVX_LOG_INFO("Leaving Edit > Unlink {}", name);
}

} // namespace

void edit_link_f_s(CommandContext& context, wxCommandEvent&) {
  link_selection(context, RelationshipType::FinishToStart);
}
void edit_link_s_f(CommandContext& context, wxCommandEvent&) {
  link_selection(context, RelationshipType::StartToFinish);
}
void edit_link_f_f(CommandContext& context, wxCommandEvent&) {
  link_selection(context, RelationshipType::FinishToFinish);
}
void edit_link_s_s(CommandContext& context, wxCommandEvent&) {
  link_selection(context, RelationshipType::StartToStart);
}
void edit_unlink_all(CommandContext& context, wxCommandEvent&) { unlink_selection(context, std::nullopt); }
void edit_unlink_f_s(CommandContext& context, wxCommandEvent&) {
  unlink_selection(context, RelationshipType::FinishToStart);
}
void edit_unlink_s_f(CommandContext& context, wxCommandEvent&) {
  unlink_selection(context, RelationshipType::StartToFinish);
}
void edit_unlink_f_f(CommandContext& context, wxCommandEvent&) {
  unlink_selection(context, RelationshipType::FinishToFinish);
}
void edit_unlink_s_s(CommandContext& context, wxCommandEvent&) {
  unlink_selection(context, RelationshipType::StartToStart);
}

void edit_collapse_network_lines(CommandContext& context, wxCommandEvent&) {
  pending_command(context, "Edit > Collapse Network Lines");
}

} // namespace tvx::app
