#include "tvx/core/layout/grouping.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/code_assignment_store.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/filter/indirect_data.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace tvx {

namespace {

bool same_key(const std::optional<ActivityData>& a, const std::optional<ActivityData>& b) {
  if (!a || !b) {
    return !a && !b;
  }
  if (a->index() != b->index()) {
    return false;
  }
  if (a->index() == code_value_kind) {
    return std::get<ActivityCodeValue>(*a) == std::get<ActivityCodeValue>(*b);
  }
  return to_indirect(*a) == to_indirect(*b);
}

// The position of a sibling in a level split by one code: the value order
// of its key, the group without a key after every value.
std::uint64_t code_order(const ActivityCode& code, const std::optional<ActivityData>& key) {
  if (!key) {
    return std::numeric_limits<std::uint64_t>::max();
  }
  if (const auto* value = std::get_if<ActivityCodeValue>(&*key)) {
    return code.valueOrder(value->uuid());
  }
  return std::numeric_limits<std::uint64_t>::max() - 1;
}

// Where the group with the key is among the siblings (found or not) and
// where a new one would go. A level split by a code whose siblings all hold
// its values (or no value) is kept in value order, so both come from a
// binary search; any other level is scanned.
struct SiblingSearch {
  std::optional<std::size_t> found;
  std::size_t insertAt = 0;
};

SiblingSearch find_sibling(const std::vector<GroupNode>& siblings, const GroupNode& candidate,
                           const ActivityCode* code) {
  SiblingSearch result;
  const bool byCode = code != nullptr && (!candidate.key || candidate.key->index() == code_value_kind);
  if (byCode) {
    const std::uint64_t order = code_order(*code, candidate.key);
    const auto by_order = [code](const GroupNode& group, std::uint64_t o) { return code_order(*code, group.key) < o; };
    const auto first = std::lower_bound(siblings.begin(), siblings.end(), order, by_order);
    auto last = first;
    while (last != siblings.end() && code_order(*code, last->key) == order) {
      if (!result.found && same_key(last->key, candidate.key)) {
        result.found = static_cast<std::size_t>(last - siblings.begin());
      }
      ++last;
    }
    result.insertAt = static_cast<std::size_t>(last - siblings.begin());
    return result;
  }
  const auto match = std::find_if(siblings.begin(), siblings.end(),
                                  [&candidate](const GroupNode& group) { return same_key(group.key, candidate.key); });
  if (match != siblings.end()) {
    result.found = static_cast<std::size_t>(match - siblings.begin());
  }
  const auto place = std::upper_bound(siblings.begin(), siblings.end(), candidate,
                                      [](const GroupNode& fresh, const GroupNode& s) { return group_less(fresh, s); });
  result.insertAt = static_cast<std::size_t>(place - siblings.begin());
  return result;
}

} // namespace

std::vector<GroupLevel> group_levels(CodeOptions& options) {
  std::vector<GroupLevel> levels;
  for (const CodeOption& option : options.getShownOptions()) {
    levels.push_back(GroupLevel{ActivityDataTag{CodeAssignmentTag{option.code}}, option.font, option.font_color,
                                option.color, 1});
  }
  return levels;
}

void build_groups(const Activity* activity, GroupNode& node, std::span<const GroupLevel> levels, Project* project,
                  const Layout* layout, Storepoint* storepoint, bool stop) {
  GroupNode* current = &node;
  // One level per round: the recursion of the tree walk, unrolled.
  for (;;) {
    const DataContext context{activity, project, storepoint, layout, nullptr};
    if (levels.empty() || stop) {
      current->activities.push_back(GroupedActivity{activity, context});
      return;
    }
    const GroupLevel &level = levels.front();
    GroupNode candidate;
    candidate.key = activity_data_get(level.tag, context);
    candidate.assigned = 1;
    const ActivityCode *code = nullptr;
    if (const auto *codeTag = std::get_if<CodeAssignmentTag>(&level.tag); codeTag && storepoint) {
      code = storepoint->findActivityCode(codeTag->code);
    }
    if (candidate.key && code) {
      if (const auto *value = std::get_if<ActivityCodeValue>(&*candidate.key);
          value && value->uuid() == code->noneUuid()) {
        candidate.assigned = 0;
        stop = true;
      }
    }
    if (!candidate.key) {
      candidate.assigned = 0;
    }
    const SiblingSearch search = find_sibling(current->subgroups, candidate, code);
    std::size_t index = 0;
    if (search.found) {
      index = *search.found;
    } else {
      candidate.context = context;
      candidate.level = level;
      current->subgroups.insert(current->subgroups.begin() + static_cast<std::ptrdiff_t>(search.insertAt),
                                std::move(candidate));
      index = search.insertAt;
    }
    current = &current->subgroups[index];
    levels = levels.subspan(1);
  }
}

namespace {

// The tree build_groups makes when every level is a code of the storepoint
// and every activity is the storepoint's, made in time linear in the
// activities. A code value's order (ActivityCode::valueOrder) names its
// group among its siblings and is its place: 0 the "<none>" group, the
// listed values after it, and one order past them for the group without a
// key (no value, or one the code does not list). The activities are sorted
// stably by their orders level by level (counting sorts, the last level
// first), so each group is a run, and the activities of a group without
// subgroups are in arrival order; the run's earliest activity is the one
// that would have made the group. Siblings come in order, as build_groups
// inserts a new group after the siblings before it in order.
class CodeGroupTreeBuilder {
public:
  CodeGroupTreeBuilder(std::span<const Activity* const> activities, std::span<const GroupLevel> levels,
                       std::vector<const ActivityCode*> codes, Project* project, const Layout* layout,
                       Storepoint& storepoint)
      : activities_(activities), levels_(levels), codes_(std::move(codes)), project_(project), layout_(layout),
        storepoint_(storepoint), orders_(activities.size() * levels.size()) {}

  GroupNode build() {
    readOrders();
    sortByOrders();
    GroupNode root;
    addGroups(root, 0, activities_.size(), 0);
    return root;
  }

private:
  std::uint32_t order(std::size_t place, std::size_t level) const {
    return orders_[sorted_[place] * levels_.size() + level];
  }

  DataContext context(const Activity* activity) const {
    return DataContext{activity, project_, &storepoint_, layout_, nullptr};
  }

  // Each activity's order at every level; below a "<none>" group, where the
  // activity goes no deeper, 0 keeps it in arrival order. The store's value
  // numbers of each level's code are turned into orders once, so an
  // activity costs one look-up of its row for all the levels.
  void readOrders() {
    const std::size_t count = levels_.size();
    const CodeAssignmentStore& store = storepoint_.codeAssignments();
    std::vector<CodeAssignmentStore::Column> columns(count);
    std::vector<std::vector<std::uint32_t>> ordersByNumber(count);
    for (std::size_t level = 0; level < count; ++level) {
      const ActivityCode& code = *codes_[level];
      columns[level] = store.columnOf(code.uuid());
      if (columns[level] == CodeAssignmentStore::none) {
        ordersByNumber[level].push_back(code.valueOrder(boost::uuids::uuid{}));
        continue;
      }
      for (const boost::uuids::uuid& value : store.columnValues(columns[level])) {
        ordersByNumber[level].push_back(code.valueOrder(value));
      }
    }
    for (std::size_t i = 0; i < activities_.size(); ++i) {
      const CodeAssignmentStore::Row row = store.rowOf(activities_[i]->getUuid());
      for (std::size_t level = 0; level < count; ++level) {
        const CodeAssignmentStore::Column column = columns[level];
        const std::uint32_t order =
            ordersByNumber[level][column == CodeAssignmentStore::none ? 0 : store.numberAt(column, row)];
        orders_[i * count + level] = order;
        if (order == 0) {
          break;
        }
      }
    }
  }

  void sortByOrders() {
    const std::size_t count = levels_.size();
    sorted_.resize(activities_.size());
    std::iota(sorted_.begin(), sorted_.end(), std::size_t{0});
    std::vector<std::size_t> moved(sorted_.size());
    std::vector<std::size_t> starts;
    for (std::size_t level = count; level-- > 0;) {
      starts.assign(codes_[level]->values().size() + 3, 0);
      for (const std::size_t i : sorted_) {
        ++starts[orders_[i * count + level] + 1];
      }
      std::partial_sum(starts.begin(), starts.end(), starts.begin());
      for (const std::size_t i : sorted_) {
        moved[starts[orders_[i * count + level]]++] = i;
      }
      sorted_.swap(moved);
    }
  }

  // The groups of the sorted activities first .. end - 1 at the level under
  // the parent.
  void addGroups(GroupNode& parent, std::size_t first, std::size_t end, std::size_t level) {
    const ActivityCode& code = *codes_[level];
    const std::size_t listed = code.values().size();
    std::size_t runs = 0;
    for (std::size_t place = first; place < end; ++place) {
      runs += place == first || order(place, level) != order(place - 1, level) ? 1 : 0;
    }
    parent.subgroups.reserve(runs);
    for (std::size_t place = first; place < end;) {
      const std::uint32_t order = this->order(place, level);
      std::size_t last = place + 1;
      while (last < end && this->order(last, level) == order) {
        ++last;
      }
      GroupNode& group = parent.subgroups.emplace_back();
      if (order == 0) {
        group.key = make_activity_data<ActivityDataKind::CodeValue>(code.noneValue());
      } else if (order <= listed) {
        group.key = make_activity_data<ActivityDataKind::CodeValue>(code.values()[order - 1]);
        group.assigned = 1;
      }
      // Made by the run's earliest activity (sorting by deeper levels put
      // others before it).
      group.context = context(activities_[*std::min_element(sorted_.begin() + static_cast<std::ptrdiff_t>(place),
                                                            sorted_.begin() + static_cast<std::ptrdiff_t>(last))]);
      group.level = levels_[level];
      if (order == 0 || level + 1 == levels_.size()) {
        group.activities.reserve(last - place);
        for (std::size_t member = place; member < last; ++member) {
          const Activity* activity = activities_[sorted_[member]];
          group.activities.push_back(GroupedActivity{activity, context(activity)});
        }
      } else {
        addGroups(group, place, last, level + 1);
      }
      place = last;
    }
  }

  std::span<const Activity* const> activities_;
  std::span<const GroupLevel> levels_;
  std::vector<const ActivityCode*> codes_;
  Project* project_;
  const Layout* layout_;
  Storepoint& storepoint_;
  std::vector<std::uint32_t> orders_; // per activity, per level
  std::vector<std::size_t> sorted_;   // activity places in tree order
};

// The codes of the levels when the fast build applies: every level a code
// the storepoint holds and every activity the storepoint's; empty otherwise.
std::vector<const ActivityCode*> group_tree_codes(std::span<const Activity* const> activities,
                                                  std::span<const GroupLevel> levels, const Storepoint* storepoint) {
  std::vector<const ActivityCode*> codes;
  if (storepoint == nullptr || levels.empty()) {
    return codes;
  }
  for (const GroupLevel& level : levels) {
    const auto* tag = std::get_if<CodeAssignmentTag>(&level.tag);
    const ActivityCode* code = tag != nullptr ? storepoint->findActivityCode(tag->code) : nullptr;
    if (code == nullptr) {
      return {};
    }
    codes.push_back(code);
  }
  const bool allHeld = std::all_of(activities.begin(), activities.end(),
                                   [storepoint](const Activity* activity) { return activity->getStorepoint() == storepoint; });
  return allHeld ? codes : std::vector<const ActivityCode*>{};
}

} // namespace

GroupNode build_group_tree(std::span<const Activity* const> activities, std::span<const GroupLevel> levels,
                           Project* project, const Layout* layout, Storepoint* storepoint) {
  if (std::vector<const ActivityCode*> codes = group_tree_codes(activities, levels, storepoint); !codes.empty()) {
    return CodeGroupTreeBuilder(activities, levels, std::move(codes), project, layout, *storepoint).build();
  }
  GroupNode root;
  if (levels.empty()) {
    // Every activity an entry of the root: grown step by step, a hundred
    // thousand entries were copied many times over into fresh memory.
    root.activities.reserve(activities.size());
  }
  for (const Activity* activity : activities) {
    build_groups(activity, root, levels, project, layout, storepoint);
  }
  return root;
}

bool is_none_code_group(const GroupNode& group) {
  if (!group.key || !group.level || group.context.storepoint == nullptr) {
    return false;
  }
  const auto* tag = std::get_if<CodeAssignmentTag>(&group.level->tag);
  const auto* value = std::get_if<ActivityCodeValue>(&*group.key);
  if (tag == nullptr || value == nullptr) {
    return false;
  }
  const ActivityCode* code = group.context.storepoint->findActivityCode(tag->code);
  return code != nullptr && value->uuid() == code->noneUuid();
}

bool group_less(const GroupNode& a, const GroupNode& b) {
  if (!a.key) {
    return false;
  }
  if (!b.key) {
    return true;
  }
  if (!a.level) {
    return false;
  }
  if (!b.level) {
    return true;
  }
  if (!(a.level->tag == b.level->tag)) {
    return false;
  }
  return group_key_less(*a.key, *b.key, a.level->tag, b.level->tag, a.context.storepoint);
}

bool group_key_less(const ActivityData& a, const ActivityData& b, const ActivityDataTag& aTag,
                    const ActivityDataTag& bTag, const Storepoint* storepoint) {
  const auto* aValue = std::get_if<ActivityCodeValue>(&a);
  const auto* bValue = std::get_if<ActivityCodeValue>(&b);
  if (!aValue || !bValue) {
    return false;
  }
  const auto* aCode = std::get_if<CodeAssignmentTag>(&aTag);
  const auto* bCode = std::get_if<CodeAssignmentTag>(&bTag);
  if (!aCode || !bCode || aCode->code != bCode->code || storepoint == nullptr) {
    return false;
  }
  // A missing code is logged by the lookup and orders nothing: grouping
  // runs while painting, where nothing may throw.
  const ActivityCode* code = storepoint->getActivityCode(aCode->code);
  if (code == nullptr) {
    return false;
  }
  return code->valueOrder(aValue->uuid()) < code->valueOrder(bValue->uuid());
}

GroupPathEntry group_path_entry(const GroupNode& group) {
  GroupPathEntry entry;
  entry.key = to_indirect(group.key);
  if (group.level) {
    entry.tag = group.level->tag;
  }
  return entry;
}

bool group_matches_key(const GroupNode& group, const GroupPathEntry& entry) {
  if (!group.key || !entry.key) {
    return !group.key && !entry.key;
  }
  return to_indirect(*group.key) == *entry.key;
}

bool path_lies_below(std::span<const GroupPathEntry> path, std::span<const GroupPathEntry> above) {
  return path.size() > above.size() && std::equal(above.begin(), above.end(), path.begin());
}

std::optional<const GroupNode*> find_group_by_path(const GroupNode& root, std::span<const GroupPathEntry> path) {
  if (path.empty()) {
    return std::nullopt;
  }
  const GroupNode* current = &root;
  for (const GroupPathEntry& entry : path) {
    const auto match = std::find_if(current->subgroups.begin(), current->subgroups.end(),
                                    [&entry](const GroupNode& group) { return group_matches_key(group, entry); });
    if (match == current->subgroups.end()) {
      return std::nullopt;
    }
    current = &*match;
  }
  return current;
}

} // namespace tvx
