#include "tvx/core/layout/network_lines.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace tvx {

namespace {

// A current period as tick counts; a missing date is later than every date.
struct Span {
  std::int64_t start = 0;
  std::int64_t next = 0;
  const Activity* activity = nullptr;

  friend bool operator<(const Span& a, const Span& b) {
    return a.start != b.start ? a.start < b.start : a.next < b.next;
  }
};

std::int64_t ticks_of(boost::posix_time::ptime t) {
  if (t.is_neg_infinity()) {
    return std::numeric_limits<std::int64_t>::min();
  }
  if (t.is_special()) {
    return std::numeric_limits<std::int64_t>::max();
  }
  static const boost::posix_time::ptime epoch(boost::gregorian::date(1400, 1, 1));
  return (t - epoch).ticks();
}

bool linked(const Activity& a, const Activity& b) {
  const auto leads_to = [](const Activity& from, const Activity& to) {
    return std::any_of(from.successorLinks().begin(), from.successorLinks().end(),
                       [&to](const Successor& link) { return link.activity == &to; });
  };
  return leads_to(a, b) || leads_to(b, a);
}

// The distance from a to b, saturated (a missing date is the largest value).
std::int64_t distance(std::int64_t a, std::int64_t b) {
  std::int64_t d = 0;
  if (__builtin_sub_overflow(b, a, &d)) {
    return b > a ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return d;
}

// One line of a group: periods that pairwise neither overlap nor touch
// unless related. Ordered by (start, next); with no overlaps the nexts are
// ordered too, so every question is a search at one or two places. The free
// stretches between neighbours are kept by length, for the row index.
class Row {
public:
  bool fits(const Span& span) const {
    // The last period starting before the end reaches furthest of those.
    const auto from = spans_.lower_bound(Span{span.next, std::numeric_limits<std::int64_t>::min(), nullptr});
    if (from != spans_.begin() && std::prev(from)->next > span.start) {
      return false;
    }
    // Periods starting where this one ends.
    for (auto it = from; it != spans_.end() && it->start == span.next; ++it) {
      if (!linked(*span.activity, *it->activity)) {
        return false;
      }
    }
    // Periods ending where this one starts.
    auto it = spans_.upper_bound(Span{span.start, span.start, nullptr});
    while (it != spans_.begin()) {
      --it;
      if (it->next != span.start) {
        break;
      }
      if (it->start != span.next && !linked(*span.activity, *it->activity)) {
        return false;
      }
    }
    return true;
  }
  void add(const Span& span) {
    const auto at = spans_.insert(span);
    const bool hasPrevious = at != spans_.begin();
    const auto following = std::next(at);
    const bool hasNext = following != spans_.end();
    if (hasPrevious && hasNext) {
      gaps_.erase(gaps_.find(distance(std::prev(at)->next, following->start)));
    }
    if (hasPrevious) {
      gaps_.insert(distance(std::prev(at)->next, at->start));
    }
    if (hasNext) {
      gaps_.insert(distance(at->next, following->start));
    }
  }
  const std::multiset<Span>& spans() const { return spans_; }
  // The end of the last period; the least value when empty.
  std::int64_t lastNext() const {
    return spans_.empty() ? std::numeric_limits<std::int64_t>::min() : spans_.rbegin()->next;
  }
  // The start of the first period; the largest value when empty.
  std::int64_t firstStart() const {
    return spans_.empty() ? std::numeric_limits<std::int64_t>::max() : spans_.begin()->start;
  }
  // The longest free stretch between two periods; -1 when there is none.
  std::int64_t longestGap() const { return gaps_.empty() ? -1 : *gaps_.rbegin(); }

private:
  std::multiset<Span> spans_;
  std::multiset<std::int64_t> gaps_;
};

// Finds the rows that may take a period, lowest first, without visiting the
// rows that cannot: a period fits a row only after its last period, before
// its first, or in a free stretch between two at least as long as itself.
// Three tournament trees over the rows answer "the first row from r on with
// such a place" in logarithmic time; the row itself then decides (touching
// periods need a relationship), so first-fit stays exact.
class RowIndex {
public:
  explicit RowIndex(std::size_t capacity) {
    while (size_ < capacity) {
      size_ *= 2;
    }
    lastNext_.assign(2 * size_, std::numeric_limits<std::int64_t>::max());
    firstStart_.assign(2 * size_, std::numeric_limits<std::int64_t>::min());
    longestGap_.assign(2 * size_, std::numeric_limits<std::int64_t>::min());
  }

  void update(std::size_t index, const Row& row) {
    std::size_t node = size_ + index;
    lastNext_[node] = row.lastNext();
    firstStart_[node] = row.firstStart();
    longestGap_[node] = row.longestGap();
    for (node /= 2; node >= 1; node /= 2) {
      lastNext_[node] = std::min(lastNext_[2 * node], lastNext_[2 * node + 1]);
      firstStart_[node] = std::max(firstStart_[2 * node], firstStart_[2 * node + 1]);
      longestGap_[node] = std::max(longestGap_[2 * node], longestGap_[2 * node + 1]);
    }
  }

  // The first of the rows [from, count) that may take the period.
  std::optional<std::size_t> candidate(std::size_t from, std::size_t count, const Span& span) const {
    const std::int64_t length = std::max<std::int64_t>(0, distance(span.start, span.next));
    std::optional<std::size_t> best =
        first(lastNext_, from, count, [&span](std::int64_t v) { return v <= span.start; });
    const auto better = [&best](std::optional<std::size_t> found) {
      if (found && (!best || *found < *best)) {
        best = found;
      }
    };
    better(first(firstStart_, from, best.value_or(count), [&span](std::int64_t v) { return v >= span.next; }));
    better(first(longestGap_, from, best.value_or(count), [length](std::int64_t v) { return v >= length; }));
    return best;
  }

private:
  template <class Accepts>
  std::optional<std::size_t> first(const std::vector<std::int64_t>& tree, std::size_t from, std::size_t to,
                                   const Accepts& accepts) const {
    return descend(tree, 1, 0, size_, from, to, accepts);
  }

  template <class Accepts>
  std::optional<std::size_t> descend(const std::vector<std::int64_t>& tree, std::size_t node, std::size_t lo,
                                     std::size_t hi, std::size_t from, std::size_t to, const Accepts& accepts) const {
    if (hi <= from || lo >= to || !accepts(tree[node])) {
      return std::nullopt;
    }
    if (hi - lo == 1) {
      return lo;
    }
    const std::size_t mid = lo + (hi - lo) / 2;
    if (auto left = descend(tree, 2 * node, lo, mid, from, to, accepts)) {
      return left;
    }
    return descend(tree, 2 * node + 1, mid, hi, from, to, accepts);
  }

  std::size_t size_ = 1;
  std::vector<std::int64_t> lastNext_;
  std::vector<std::int64_t> firstStart_;
  std::vector<std::int64_t> longestGap_;
};

} // namespace

NetworkLayout::LineMap assign_network_lines(NetworkLayout& layout, Storepoint& storepoint, Project* project,
                                            std::span<const Activity* const> activities) {
  std::vector<const Activity*> sorted(activities.begin(), activities.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const Activity* a, const Activity* b) {
    return id_fragments_less(a->getIdFragments(), b->getIdFragments());
  });
  const std::vector<GroupLevel> levels = group_levels(layout.codeOptions());
  const GroupNode root = build_group_tree(sorted, levels, project, &layout, &storepoint);
  NetworkLayout::LineMap lines;
  lines.reserve(sorted.size());
  assign_group_network_lines(root, 2, lines);
  return lines;
}

NetworkLayout::LineMap assign_network_lines(NetworkLayout& layout, Storepoint& storepoint, Project* project) {
  std::vector<Activity*> all;
  storepoint.getActivities(all);
  const std::vector<const Activity*> activities(all.begin(), all.end());
  return assign_network_lines(layout, storepoint, project, activities);
}

void assign_group_network_lines(const GroupNode& node, std::int32_t firstLine, NetworkLayout::LineMap& lines) {
  std::vector<Row> rows(1);
  RowIndex index(node.activities.size() + 1);
  index.update(0, rows[0]);
  for (const GroupedActivity& entry : node.activities) {
    const Span span{ticks_of(entry.activity->currentStart()), ticks_of(entry.activity->currentNext()),
                    entry.activity};
    std::size_t from = 0;
    std::optional<std::size_t> row;
    while ((row = index.candidate(from, rows.size(), span)) && !rows[*row].fits(span)) {
      from = *row + 1;
    }
    if (!row) {
      row = rows.size();
      rows.emplace_back();
    }
    rows[*row].add(span);
    index.update(*row, rows[*row]);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto line = static_cast<std::int32_t>(firstLine + static_cast<std::int64_t>(i));
    for (const Span& span : rows[i].spans()) {
      lines[span.activity->getUuid()] = line;
    }
  }
  const auto below = static_cast<std::int32_t>(firstLine + static_cast<std::int64_t>(rows.size()));
  for (const GroupNode& subgroup : node.subgroups) {
    assign_group_network_lines(subgroup, below, lines);
  }
}

} // namespace tvx
