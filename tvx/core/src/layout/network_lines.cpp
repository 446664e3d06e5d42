#include "tvx/core/layout/network_lines.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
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

// One line of a group: periods that pairwise neither overlap nor touch
// unless related. Ordered by (start, next); with no overlaps the nexts are
// ordered too, so every question is a search at one or two places.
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
  void add(const Span& span) { spans_.insert(span); }
  const std::multiset<Span>& spans() const { return spans_; }

private:
  std::multiset<Span> spans_;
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
  for (const GroupedActivity& entry : node.activities) {
    const Span span{ticks_of(entry.activity->currentStart()), ticks_of(entry.activity->currentNext()),
                    entry.activity};
    const auto row = std::find_if(rows.begin(), rows.end(), [&span](const Row& r) { return r.fits(span); });
    if (row == rows.end()) {
      rows.emplace_back().add(span);
    } else {
      row->add(span);
    }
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
