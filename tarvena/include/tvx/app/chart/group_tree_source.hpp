#pragma once

// What a chart window's group tree was built from: the shown activities in
// their order, the grouping levels, the project, layout and storepoint, and
// the change points of the project and of every storepoint. While all of it
// is as it was, a build gives the same tree, so the window keeps the one it
// has: rolling groups up or expanding them (View > Collapse To, Expand All)
// changes only the layout's rolled-up groups, which the tree does not read.
// An edit moves a change point, a filter changes the shown activities, a
// grouping change the levels.

#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace tvx {
class Activity;
class Layout;
class Project;
} // namespace tvx

namespace tvx::app {

struct GroupTreeSource {
  std::vector<const Activity*> activities;
  std::vector<GroupLevel> levels;
  const Project* project = nullptr;
  const Layout* layout = nullptr;
  const Storepoint* storepoint = nullptr;
  std::uint32_t projectChanges = 0;
  Storepoint::ChangeMark mark;
  // Every storepoint of the project with its change count, in list order.
  std::vector<std::pair<const Storepoint*, std::uint32_t>> storepoints;

  friend bool operator==(const GroupTreeSource&, const GroupTreeSource&) = default;
};

// The source as the project stands now.
GroupTreeSource group_tree_source(std::vector<const Activity*> activities, std::vector<GroupLevel> levels,
                                  const Project* project, const Layout* layout, const Storepoint* storepoint);

} // namespace tvx::app
