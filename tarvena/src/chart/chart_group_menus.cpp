#include "tvx/app/chart/chart_group_menus.hpp"

#include "tvx/app/chart/deferred_ui_actions.hpp"
#include "tvx/app/view/layout_submenus.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code_value.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/filter/quick_filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/group_collapse.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <memory>
#include <utility>

namespace tvx::app {
namespace {

constexpr std::size_t group_filter_name_tail = 60;
constexpr int collapse_level_base_id = collapse_to_first_id - 1;
constexpr int expand_level_base_id = 1207;

std::string relationship_end_id(const Activity* activity) { return activity != nullptr ? activity->getId() : ""; }

void collect_group_activities(const GroupNode& node, std::vector<Activity*>& out) {
  for (const GroupedActivity& entry : node.activities) {
    out.push_back(const_cast<Activity*>(entry.activity));
  }
  for (const GroupNode& subgroup : node.subgroups) {
    collect_group_activities(subgroup, out);
  }
}

void add_group_quick_filter(GanttLayout& layout, std::string name, ContainerCriteria criteria) {
  Filter quick(std::move(name));
  quick.setCriteria(std::make_unique<ContainerCriteria>(std::move(criteria)));
  layout.addQuickFilter(std::move(quick), FilterVisibility{FilterSetOperator::Intersection});
}

} // namespace

GroupHeadingMenuInputs group_heading_menu_inputs(const GanttLayout& layout, const GroupNode& tree,
                                                 const GroupPath& path, const std::string& name) {
  GroupHeadingMenuInputs inputs;
  inputs.name = name;
  inputs.depth = path.size();
  inputs.rolledUp = layout.isGroupRolledUp(path);
  const std::optional<bool> collapsible = can_collapse_subgroups(tree, layout.rolledUpGroups(), path);
  inputs.found = collapsible.has_value();
  inputs.canCollapseSubgroups = collapsible.value_or(false);
  inputs.canExpandSubgroups = can_expand_subgroups(layout.rolledUpGroups(), path);
  if (!path.empty() && path.back().key) {
    if (const auto* value = std::get_if<ActivityCodeValue>(&*path.back().key)) {
      inputs.lastCodeValue = value->name();
    }
  }
  return inputs;
}

ChartMenu group_heading_menu(const GroupHeadingMenuInputs& inputs) {
  const std::string name = menu_literal_text(inputs.name);
  const int depth = static_cast<int>(inputs.depth);
  ChartMenu menu;
  menu.item(group_toggle_command, fmt::format("{} '{}' Group", inputs.rolledUp ? "Expand" : "Collapse", name));
  menu.item(group_collapse_subgroups_command, "Collapse Subgroups");
  menu.item(group_expand_subgroups_command, "Expand Subgroups");
  menu.item(group_collapse_siblings_command, "Collapse Sibling Groups");
  menu.separator();
  menu.item(group_select_activities_command, "Select Group Activities");
  menu.separator();
  menu.item(collapse_level_base_id + depth, "Collapse Level Groups");
  menu.item(expand_level_base_id + depth, "Expand Level Groups");
  menu.separator();
  ChartMenu collapseTo;
  collapseTo.fill = ChartSubmenuFill::CollapseTo;
  menu.submenu(collapse_level_base_id, "Collapse To", std::move(collapseTo));
  menu.item(1309, "Expand All");
  menu.separator();
  ChartMenu quick;
  quick.item(group_quick_filter_command, fmt::format("This '{}' Group", name));
  // A key that is no code value has no text of its own: the group's name
  // stands for it.
  quick.item(group_key_quick_filter_command,
             fmt::format("All '{}' Groups", inputs.lastCodeValue ? menu_literal_text(*inputs.lastCodeValue) : name));
  menu.submenu(1096, "Quick Filter", std::move(quick));
  menu.disableUnless(inputs.found && inputs.canCollapseSubgroups, group_collapse_subgroups_command);
  menu.disableUnless(inputs.canExpandSubgroups, group_expand_subgroups_command);
  return menu;
}

ChartMenu relationship_menu(std::span<const Relationship> relationships) {
  ChartMenu menu;
  if (relationships.size() > 1) {
    menu.item(31, "Edit Relationships...");
    menu.item(32, "Delete Relationships");
  } else if (relationships.size() == 1) {
    const std::string p = menu_literal_text(relationship_end_id(relationships.front().predecessor()));
    const std::string s = menu_literal_text(relationship_end_id(relationships.front().successor()));
    menu.item(31, fmt::format("Edit Relationship ({} to {})...", p, s));
    menu.item(32, fmt::format("Delete Relationship ({} to {})", p, s));
    menu.item(33, fmt::format("Lag ({} to {}) to date...", p, s));
  }
  return menu;
}

std::string group_key_filter_name(const std::string& name) {
  if (name.size() <= group_filter_name_tail) {
    return name;
  }
  return "..." + name.substr(name.size() - group_filter_name_tail);
}

std::optional<std::vector<Activity*>> group_activities(const GroupNode& tree, const GroupPath& path) {
  const std::optional<const GroupNode*> group = find_group_by_path(tree, path);
  if (!group) {
    return std::nullopt;
  }
  std::vector<Activity*> activities;
  collect_group_activities(**group, activities);
  return activities;
}

bool select_group_activities(ActivitySelection& selection, const GroupNode& tree, const GroupPath& path) {
  const std::optional<std::vector<Activity*>> activities = group_activities(tree, path);
  if (!activities) {
    return false;
  }
  Activity* focused = selection.focused();
  selection.replaceAll(*activities);
  if (focused != nullptr && selection.contains(focused)) {
    selection.setFocused(focused);
  }
  return true;
}

std::int32_t run_group_heading_command(int id, GanttLayout& layout, const GroupNode& tree, const GroupPath& path,
                                       const std::string& name, ActivitySelection& selection) {
  // The layout's grouping changed: the rows are rebuilt and the menus follow.
  constexpr std::int32_t regrouped = chart_rebuild_grouping | chart_update_menus;
  switch (id) {
  case group_toggle_command:
    if (layout.isGroupRolledUp(path)) {
      layout.unrollGroup(path);
    } else {
      layout.rollUpGroup(path);
    }
    return regrouped;
  case group_collapse_subgroups_command:
    collapse_subgroups(&layout, tree, path);
    return regrouped;
  case group_expand_subgroups_command:
    expand_subgroups(&layout, path);
    return regrouped;
  case group_collapse_siblings_command:
    collapse_sibling_groups(&layout, tree, path);
    return regrouped;
  case group_select_activities_command:
    return select_group_activities(selection, tree, path) ? chart_update_menus : 0;
  case group_quick_filter_command: {
    const std::optional<const GroupNode*> group = find_group_by_path(tree, path);
    const DataContext& context = group ? (*group)->context : tree.context;
    add_group_quick_filter(layout, group_path_description(path, context), group_path_criteria(path));
    return regrouped;
  }
  case group_key_quick_filter_command:
    if (path.empty()) {
      return 0;
    }
    add_group_quick_filter(layout, group_key_filter_name(name), group_key_criteria(path.back()));
    return regrouped;
  default:
    TVX_LOG_WARN("No group heading command {}", id);
    return 0;
  }
}

} // namespace tvx::app
