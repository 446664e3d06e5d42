/*
 * Builds the menus of group headings and relationships, and runs the heading commands. For a
 * heading, the state of the group at a path is read from the layout and the group tree into plain
 * inputs, from which the menu rows are built. A chosen id goes to run_group_heading_command, which
 * changes the layout or the selection and returns flags telling the chart what to refresh. Groups
 * are addressed by path and looked up in the tree on use, so a path without a group is an expected
 * case.
 */
#include "tvx/app/chart/chart_group_menus.hpp"

#include "tvx/app/chart/deferred_ui_actions.hpp"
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
// A group of depth d (1 the outermost) acts on level d - 1.
constexpr int collapse_level_base_id = cmd::ViewCollapseToFirst - 1;
// Depth 2, for example, gives ViewExpandLevelFirst + 1, the id for level 1.
constexpr int expand_level_base_id = cmd::ViewExpandLevelFirst - 1;

// A missing end gives an empty id, so a label still forms, as in "( to A20)".
std::string relationship_end_id(const Activity* activity) { return activity != nullptr ? activity->getId() : ""; }

// Depth first: a node's own activities precede those of its subgroups. The tree is read through
// const pointers while the selection takes mutable ones, hence the cast.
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
  // An empty optional means the path is not in the tree; found keeps that apart from a plain no.
  const std::optional<bool> collapsible = can_collapse_subgroups(tree, layout.rolledUpGroups(), path);
  inputs.found = collapsible.has_value();
  inputs.canCollapseSubgroups = collapsible.value_or(false);
  inputs.canExpandSubgroups = can_expand_subgroups(layout.rolledUpGroups(), path);
  // lastCodeValue is set only when the innermost key holds an ActivityCodeValue. An empty path or
  // another kind of key leaves it unset, and the menu falls back to the group's name.
  if (!path.empty() && path.back().key) {
    if (const auto* value = std::get_if<ActivityCodeValue>(&*path.back().key)) {
      inputs.lastCodeValue = value->name();
    }
  }
  return inputs;
}

ChartMenu group_heading_menu(const GroupHeadingMenuInputs& inputs) {
  // Escaped once here for all the labels below; lastCodeValue is still raw and gets escaped where
  // it is used.
  const std::string name = menu_literal_text(inputs.name);
  const int depth = static_cast<int>(inputs.depth);
  ChartMenu menu;
  menu.item(cmd::GroupToggle, fmt::format("{} '{}' Group", inputs.rolledUp ? "Expand" : "Collapse", name));
  menu.item(cmd::GroupCollapseSubgroups);
  menu.item(cmd::GroupExpandSubgroups);
  menu.item(cmd::GroupCollapseSiblings);
  menu.separator();
  menu.item(cmd::GroupSelectActivities);
  menu.separator();
  menu.item(collapse_level_base_id + depth, "Collapse Level Groups");
  menu.item(expand_level_base_id + depth, "Expand Level Groups");
  menu.separator();
  ChartMenu collapseTo;
  collapseTo.fill = ChartSubmenuFill::CollapseTo;
  menu.submenu(cmd::ViewCollapseTo, std::move(collapseTo));
  menu.item(cmd::ViewExpandAll);
  menu.separator();
  ChartMenu quick;
  quick.item(cmd::GroupQuickFilter, fmt::format("This '{}' Group", name));
  // A key that is no code value has no text of its own: the group's name
  // stands for it.
  quick.item(cmd::GroupKeyQuickFilter,
             fmt::format("All '{}' Groups", inputs.lastCodeValue ? menu_literal_text(*inputs.lastCodeValue) : name));
  menu.submenu(cmd::ViewQuickFilter, std::move(quick));
  menu.disableUnless(inputs.found && inputs.canCollapseSubgroups, cmd::GroupCollapseSubgroups);
  menu.disableUnless(inputs.canExpandSubgroups, cmd::GroupExpandSubgroups);
  return menu;
}

// Several relationships get the general commands with their default labels; a single one gets
// labels naming both ends, and the lag command as well. An empty span gives an empty menu.
ChartMenu relationship_menu(std::span<const Relationship> relationships) {
  ChartMenu menu;
  if (relationships.size() > 1) {
    menu.item(cmd::EditRelationships);
    menu.item(cmd::DeleteRelationship);
  } else if (relationships.size() == 1) {
    const std::string p = menu_literal_text(relationship_end_id(relationships.front().predecessor()));
    const std::string s = menu_literal_text(relationship_end_id(relationships.front().successor()));
    menu.item(cmd::EditRelationships, fmt::format("Edit Relationship ({} to {})...", p, s));
    menu.item(cmd::DeleteRelationship, fmt::format("Delete Relationship ({} to {})", p, s));
    menu.item(cmd::LagTo, fmt::format("Lag ({} to {}) to date...", p, s));
  }
  return menu;
}

// Keeps the end of a long name: 70 characters become "..." plus the last 60, 63 in all, while 60
// or fewer stay unchanged.
std::string group_key_filter_name(const std::string& name) {
  if (name.size() <= group_filter_name_tail) {
    return name;
  }
  return "..." + name.substr(name.size() - group_filter_name_tail);
}

// nullopt means there is no group at the path, whereas a group without activities gives an empty
// vector.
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
  // The focus is read before the selection is replaced, and restored only if that activity belongs
  // to the group.
  Activity* focused = selection.focused();
  selection.replaceAll(*activities);
  if (focused != nullptr && selection.contains(focused)) {
    selection.setFocused(focused);
  }
  return true;
}

// Returns chart refresh flags, or 0 when nothing was done. Commands that change the layout ask for
// regrouping; selecting activities asks only for updated menus.
std::int32_t run_group_heading_command(int id, GanttLayout& layout, const GroupNode& tree, const GroupPath& path,
                                       const std::string& name, ActivitySelection& selection) {
  // The layout's grouping changed: the rows are rebuilt and the menus follow.
  constexpr std::int32_t regrouped = chart_rebuild_grouping | chart_update_menus;
  switch (id) {
  case cmd::GroupToggle:
    if (layout.isGroupRolledUp(path)) {
      layout.unrollGroup(path);
    } else {
      layout.rollUpGroup(path);
    }
    return regrouped;
  case cmd::GroupCollapseSubgroups:
    collapse_subgroups(&layout, tree, path);
    return regrouped;
  case cmd::GroupExpandSubgroups:
    expand_subgroups(&layout, path);
    return regrouped;
  case cmd::GroupCollapseSiblings:
    collapse_sibling_groups(&layout, tree, path);
    return regrouped;
  case cmd::GroupSelectActivities:
    return select_group_activities(selection, tree, path) ? chart_update_menus : 0;
  case cmd::GroupQuickFilter: {
    const std::optional<const GroupNode*> group = find_group_by_path(tree, path);
    // The criteria come from the path alone, so the filter is added even when the group is not
    // found; the root's context then serves for the description.
    const DataContext& context = group ? (*group)->context : tree.context;
    add_group_quick_filter(layout, group_path_description(path, context), group_path_criteria(path));
    return regrouped;
  }
  case cmd::GroupKeyQuickFilter:
    // path.back() below needs at least one key.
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
