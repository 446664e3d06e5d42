#pragma once

#include "tvx/core/layout/group_path.hpp"
#include "tvx/core/layout/grouping.hpp"

#include <optional>
#include <span>
#include <vector>

namespace tvx {

class GanttLayout;

// Collapsing (rolling up) and expanding the groups of a Gantt layout: the
// operations compute group paths from a tree the caller built and change the
// layout's list of rolled-up paths. Levels count from 0 for the top level.

// Appends to `out` the paths of the groups `levels` levels below the node
// that have a value assigned; `path` is the node's own path, used as a stack
// and restored on return. A group without a level while levels remain is
// logged and its subtree skipped.
void collapse_groups_to_level(GanttLayout* layout, const GroupNode& node, int levels, GroupPath& path,
                              std::vector<GroupPath>& out);

// The rolled-up list becomes the groups of the level (others expand).
// Nothing for a null layout or a negative level.
void collapse_to_level(GanttLayout* layout, const GroupNode& root, int level);

// Removes the rolled-up paths of the level.
void expand_level(GanttLayout* layout, int level);

// Rolls up each subgroup with a value assigned of the group at the path.
void collapse_subgroups(GanttLayout* layout, const GroupNode& root, std::span<const GroupPathEntry> path);

// Removes the rolled-up paths below the path (the path itself stays).
void expand_subgroups(GanttLayout* layout, std::span<const GroupPathEntry> path);

// Rolls up the siblings with a value assigned of the group at the path.
// `remaining` is the part of the path still to descend (empty on the outer
// call). An empty path changes nothing.
void collapse_sibling_groups(GanttLayout* layout, const GroupNode& root, std::span<const GroupPathEntry> path,
                             std::span<const GroupPathEntry> remaining = {});

// Whether some rolled-up path lies below the path ("Expand Subgroups").
bool can_expand_subgroups(std::span<const GroupPath> rolled, std::span<const GroupPathEntry> path);

// Whether the rolled-up paths below the group at the path differ in number
// from its subgroups ("Collapse Subgroups"); none when no group is there.
std::optional<bool> can_collapse_subgroups(const GroupNode& root, std::span<const GroupPath> rolled,
                                           std::span<const GroupPathEntry> path);

} // namespace tvx
