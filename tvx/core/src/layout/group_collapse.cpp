/*
 * Edits the list of rolled-up group paths kept by a Gantt layout, working from the group tree that
 * the grouping code builds. A group is named by the entries from the top level down to itself, so
 * a path's length gives its depth. The level functions replace or filter the whole list, the
 * subgroup and sibling functions add to it, and the two queries at the end only read it. Only the
 * collapsing side skips groups by their assigned flag.
 */
#include "tvx/core/layout/group_collapse.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>

namespace tvx {

namespace {

GroupPath path_with(std::span<const GroupPathEntry> path, const GroupNode& group) {
  GroupPath result(path.begin(), path.end());
  result.push_back(group_path_entry(group));
  return result;
}

void set_without(GanttLayout& layout, const auto& drop) {
  std::vector<GroupPath> kept = layout.rolledUpGroups();
  std::erase_if(kept, drop);
  layout.setRolledUpGroups(std::move(kept));
}

} // namespace

// The path is one buffer shared by the whole recursion: it holds the ancestors of the node and
// must be unchanged on return. With levels 1, a top group pushes itself and its subgroups are
// reached with 0, giving paths of two entries.
void collapse_groups_to_level(GanttLayout* layout, const GroupNode& node, int levels, GroupPath& path,
                              std::vector<GroupPath>& out) {
  if (levels != 0) {
    // Leaves before the push, so the shared path stays balanced; this subtree adds nothing while
    // its siblings are still walked.
    if (!node.level) {
      TVX_LOG_ERROR("missing level details while trying to collapse groups");
      return;
    }
    path.push_back(group_path_entry(node));
    for (const GroupNode& subgroup : node.subgroups) {
      collapse_groups_to_level(layout, subgroup, levels - 1, path, out);
    }
    path.pop_back();
    return;
  }
  if (node.assigned == 1) {
    out.push_back(path_with(path, node));
  }
}

void collapse_to_level(GanttLayout* layout, const GroupNode& root, int level) {
  if (layout == nullptr || level < 0) {
    return;
  }
  GroupPath path;
  std::vector<GroupPath> out;
  for (const GroupNode& group : root.subgroups) {
    collapse_groups_to_level(layout, group, level, path, out);
  }
  layout->setRolledUpGroups(std::move(out));
}

void expand_level(GanttLayout* layout, int level) {
  if (layout == nullptr || level < 0) {
    return;
  }
  // Level 0 means paths of one entry, level 1 paths of two. The cast comes before the addition, so
  // the largest int cannot overflow.
  const auto entries = static_cast<std::size_t>(level) + 1;
  set_without(*layout, [entries](const GroupPath& p) { return p.size() == entries; });
}

void collapse_subgroups(GanttLayout* layout, const GroupNode& root, std::span<const GroupPathEntry> path) {
  const auto group = find_group_by_path(root, path);
  if (layout == nullptr || !group) {
    return;
  }
  for (const GroupNode& subgroup : (*group)->subgroups) {
    if (subgroup.assigned == 1) {
      layout->rollUpGroup(path_with(path, subgroup));
    }
  }
}

void expand_subgroups(GanttLayout* layout, std::span<const GroupPathEntry> path) {
  if (layout == nullptr) {
    return;
  }
  // Only strictly longer paths count as below, so the group's own entry stays. An empty path has
  // every non-empty path below it and expands them all.
  set_without(*layout, [path](const GroupPath& p) { return path_lies_below(p, path); });
}

void collapse_sibling_groups(GanttLayout* layout, const GroupNode& root, std::span<const GroupPathEntry> path,
                             std::span<const GroupPathEntry> remaining) {
  if (layout == nullptr || path.empty()) {
    return;
  }
  if (remaining.empty()) {
    remaining = path;
  }
  const GroupNode* current = &root;
  // Stops with one entry left, which leaves current at the parent: a path of three entries takes
  // two steps down, and a path of one entry stays at the root.
  while (remaining.size() >= 2) {
    const auto match = std::find_if(current->subgroups.begin(), current->subgroups.end(),
                                    [&](const GroupNode& g) { return group_matches_key(g, remaining.front()); });
    if (match == current->subgroups.end()) {
      return;
    }
    current = &*match;
    remaining = remaining.subspan(1);
  }
  const GroupPathEntry& self = remaining.front();
  const std::span<const GroupPathEntry> parent = path.first(path.size() - 1);
  for (const GroupNode& sibling : current->subgroups) {
    if (group_matches_key(sibling, self) || sibling.assigned == 0) {
      continue;
    }
    layout->rollUpGroup(path_with(parent, sibling));
  }
}

bool can_expand_subgroups(std::span<const GroupPath> rolled, std::span<const GroupPathEntry> path) {
  return std::any_of(rolled.begin(), rolled.end(), [path](const GroupPath& p) { return path_lies_below(p, path); });
}

std::optional<bool> can_collapse_subgroups(const GroupNode& root, std::span<const GroupPath> rolled,
                                           std::span<const GroupPathEntry> path) {
  // An empty path finds no group, so it gives no answer, as does a path that is no longer in the
  // tree.
  const auto group = find_group_by_path(root, path);
  if (!group) {
    return std::nullopt;
  }
  const auto below = std::count_if(rolled.begin(), rolled.end(),
                                   [path](const GroupPath& p) { return path_lies_below(p, path); });
  return static_cast<std::size_t>(below) != (*group)->subgroups.size();
}

} // namespace tvx
