#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/format/font.hpp"
#include "tvx/core/layout/group_path.hpp"
#include "tvx/core/values/color.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tvx {

class Activity;
class CodeOptions;
class Layout;
class Project;
class Storepoint;

// One grouping level: the data that splits the activities (always a code
// assignment from the builders) and the look of the group headings.
struct GroupLevel {
  ActivityDataTag tag;
  Font font;
  Color font_color;
  Color color;
  // The scene gives a group without a key a heading row only when 1.
  std::int32_t heading_mode = 1;

  friend bool operator==(const GroupLevel&, const GroupLevel&) = default;
};

// The levels of the shown code options, in their order.
std::vector<GroupLevel> group_levels(CodeOptions& options);

// One activity in a group, with the context grouping read it in.
struct GroupedActivity {
  const Activity* activity = nullptr;
  DataContext context;
};

// One group of a grouped layout. The root is a default group. A group owns
// its subgroups (in group order) and its entries, not the activities; it
// keeps the key, context and level of the activity that made it.
struct GroupNode {
  // The value the group's activities hold for the level; empty for the root
  // and for the group of activities without a value.
  std::optional<ActivityData> key;
  DataContext context;
  std::optional<GroupLevel> level;
  // 1 when the key is present and is not its code's "<none>" value: only
  // those groups are rolled up.
  std::int32_t assigned = 0;
  // Filled in last-level groups, "<none>" groups, and the root without
  // levels; in the order activities were added.
  std::vector<GroupedActivity> activities;
  std::vector<GroupNode> subgroups;
};

// Adds one activity to the tree under the node, applying the levels still
// left. An activity holding its code's "<none>" value stops in that group
// (no deeper levels); one without a value goes to the group without a key
// and is split further. Siblings with code values are found by the code's
// value order (a binary search), so building stays near linear in the
// number of activities however many values a code has.
void build_groups(const Activity* activity, GroupNode& node, std::span<const GroupLevel> levels, Project* project,
                  const Layout* layout, Storepoint* storepoint, bool stop = false);

// The tree of the activities, added in the given order.
GroupNode build_group_tree(std::span<const Activity* const> activities, std::span<const GroupLevel> levels,
                           Project* project, const Layout* layout, Storepoint* storepoint);

// Whether the group's key is the "<none>" value of its level's code (looked
// up in the storepoint of the group's context): such a group shows no
// heading and is not split further.
bool is_none_code_group(const GroupNode& group);

// Whether group a goes before its sibling b: keyed groups first, ordered by
// group_key_less when their levels' tags are equal; the group without a key
// last.
bool group_less(const GroupNode& a, const GroupNode& b);

// Whether the group keyed a goes before the group keyed b. Only code values
// of one code are ordered ("<none>" first, then the code's list order, then
// values it does not list); every other pair of keys is not less either
// way, so such groups keep their arrival order. A code the storepoint lacks
// compares as not less.
bool group_key_less(const ActivityData& a, const ActivityData& b, const ActivityDataTag& aTag,
                    const ActivityDataTag& bTag, const Storepoint* storepoint);

// The storable key of the group: its converted key and its level's tag.
GroupPathEntry group_path_entry(const GroupNode& group);

// Whether the group's converted key equals the entry's key (tags are not
// compared).
bool group_matches_key(const GroupNode& group, const GroupPathEntry& entry);

// Whether the path lies below the other: longer, and starting with all of
// the other's entries.
bool path_lies_below(std::span<const GroupPathEntry> path, std::span<const GroupPathEntry> above);

// The group the path names under the root, matched by keys level by level;
// none for an empty path or when some entry matches no group.
std::optional<const GroupNode*> find_group_by_path(const GroupNode& root, std::span<const GroupPathEntry> path);

} // namespace tvx
