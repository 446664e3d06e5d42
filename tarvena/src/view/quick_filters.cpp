/*
 * Builds a named filter from the current selection. make_quick_filter() takes the title from
 * quick_filter_name() and joins the criteria for the chosen kind so that matching any one of them
 * is enough.
 */
#include "tvx/app/view/quick_filters.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/quick_filter.hpp"

#include <fmt/core.h>

namespace tvx::app {
namespace {

struct QuickFilterNames {
  QuickFilterKind kind;
  const char* one;
  const char* several;
};

// The first text takes the focused activity's id, the second the number selected: one activity
// A100 gives "A100 Path", three give "3 Activity Path".
constexpr QuickFilterNames quick_filter_names[] = {
    {QuickFilterKind::SelectedActivity, "Activity {}", "{} Activities"},
    {QuickFilterKind::PredecessorsPath, "{} Predecessors Path", "{} Activity Predecessors Path"},
    {QuickFilterKind::SuccessorsPath, "{} Successors Path", "{} Activity Successors Path"},
    {QuickFilterKind::Path, "{} Path", "{} Activity Path"},
};

} // namespace

std::string quick_filter_name(QuickFilterKind kind, std::size_t selected, const std::string& focused_id) {
  for (const QuickFilterNames& names : quick_filter_names) {
    if (names.kind == kind) {
      // A count of zero also takes the plural text, as in "0 Activities".
      return selected == 1 ? fmt::format(fmt::runtime(names.one), focused_id)
                           : fmt::format(fmt::runtime(names.several), selected);
    }
  }
  return std::string();
}

Filter make_quick_filter(QuickFilterKind kind, const ActivitySelection& selection) {
  // The first member stands in for a missing focus; with neither, the id is empty.
  const Activity* focused = selection.focused() != nullptr ? selection.focused() : selection.firstMember();
  Filter filter(quick_filter_name(kind, selection.size(), focused != nullptr ? focused->getId() : std::string()));
  auto criteria = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AnyOf);
  if (kind == QuickFilterKind::PredecessorsPath || kind == QuickFilterKind::Path) {
    criteria->addChild(std::make_unique<ContainerCriteria>(deep_predecessors_criteria(selection)));
  }
  if (kind == QuickFilterKind::SuccessorsPath || kind == QuickFilterKind::Path) {
    criteria->addChild(std::make_unique<ContainerCriteria>(deep_successors_criteria(selection)));
  }
  // Added for every kind, so a path filter also keeps the activities it starts from.
  criteria->addChild(std::make_unique<ContainerCriteria>(selected_activities_criteria(selection)));
  filter.setCriteria(std::move(criteria));
  return filter;
}

} // namespace tvx::app
