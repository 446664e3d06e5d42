#pragma once

// The Gantt window's menus of a group heading and of relationship lines,
// window-free: their rows, and the group heading's own actions, which act on the layout's rolled-up groups, the selection and the
// layout's quick filters. Its entries are the Group commands of the
// command table.

#include "tvx/app/chart/chart_context_menus.hpp"
#include "tvx/core/layout/group_path.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tvx {
class Activity;
class ActivitySelection;
class Filter;
class GanttLayout;
class Relationship;
struct GroupNode;
} // namespace tvx

namespace tvx::app {

struct GroupHeadingMenuInputs {
  std::string name;
  // Keys in the group's path (1 for the outermost level).
  std::size_t depth = 1;
  bool rolledUp = false;
  // The group was found in the window's group tree.
  bool found = false;
  bool canCollapseSubgroups = false;
  bool canExpandSubgroups = false;
  // The text of the path's last key when it is an activity code value.
  std::optional<std::string> lastCodeValue;
};

// What the menu reads of the layout and the window's group tree.
GroupHeadingMenuInputs group_heading_menu_inputs(const GanttLayout& layout, const GroupNode& tree,
                                                 const GroupPath& path, const std::string& name);

ChartMenu group_heading_menu(const GroupHeadingMenuInputs& inputs);

// "Edit Relationships..." and "Delete Relationships" for several; for one
// the three entries naming its predecessor and successor IDs; nothing for
// none.
ChartMenu relationship_menu(std::span<const Relationship> relationships);

// The "All" quick filter's name: the group's name, or "..." and its last
// 60 characters when it is longer.
std::string group_key_filter_name(const std::string& name);

// The activities of the group and of its subgroups, depth first, each
// group's own before its subgroups'; nothing when the path names no group.
std::optional<std::vector<Activity*>> group_activities(const GroupNode& tree, const GroupPath& path);

// The group's activities become the selection in one batch; the focus stays
// on the focused activity when it is among them (otherwise the selection's
// own rule moves it to the first). False, with nothing changed, when the
// path names no group.
bool select_group_activities(ActivitySelection& selection, const GroupNode& tree, const GroupPath& path);

// Runs one of 101 to 107 on the layout (and, for 105, the selection); the
// batch flags it raises: 0x14 for 101 to 104, 106 and 107, 0x10 for 105
// (none when the group is gone).
std::int32_t run_group_heading_command(int id, GanttLayout& layout, const GroupNode& tree, const GroupPath& path,
                                       const std::string& name, ActivitySelection& selection);

} // namespace tvx::app
