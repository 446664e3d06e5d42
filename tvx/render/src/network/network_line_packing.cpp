#include "tvx/render/network/network_line_packing.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/render/network/network_model.hpp"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace tvx::render {
namespace {

// The end of every line opened so far in a segment tree of minima and
// maxima, so that the first line free at a time (end not after it) and the
// first busy line from a position are found in logarithmic time. Lines not
// yet opened are free at every time.
class NetworkLineEnds {
public:
  std::size_t count() const { return count_; }

  static constexpr std::size_t none = static_cast<std::size_t>(-1);

  // The first line at or after `from` whose end is not after `at`, an
  // unopened one when no open line is.
  std::size_t firstFree(std::size_t from, const DateTime& at) const {
    const std::size_t found = search(from, [&](std::size_t node) { return !(least_[node] > at); }, [&](std::size_t line) {
      return !(least_[leaves_ + line] > at);
    });
    return found != none ? found : std::max(from, count_);
  }
  // The first open line at or after `from` whose end is after `at`; none
  // when no line is.
  std::size_t firstBusy(std::size_t from, const DateTime& at) const {
    return search(from, [&](std::size_t node) { return most_[node] > at; },
                  [&](std::size_t line) { return most_[leaves_ + line] > at; });
  }
  // Holds the line (opening the lines up to it) until `end`.
  void hold(std::size_t line, const DateTime& end) {
    while (line >= count_) {
      open();
    }
    std::size_t node = leaves_ + line;
    least_[node] = most_[node] = end;
    for (node /= 2; node >= 1; node /= 2) {
      least_[node] = std::min(least_[2 * node], least_[2 * node + 1]);
      most_[node] = std::max(most_[2 * node], most_[2 * node + 1]);
    }
  }

private:
  static DateTime free_end() { return DateTime(boost::posix_time::neg_infin); }
  static DateTime no_line_least() { return DateTime(boost::posix_time::pos_infin); }

  void open() {
    if (count_ == leaves_) {
      grow();
    }
    hold(count_++, free_end());
  }
  void grow() {
    const std::size_t leaves = std::max<std::size_t>(16, leaves_ * 2);
    std::vector<DateTime> least(2 * leaves, no_line_least());
    std::vector<DateTime> most(2 * leaves, free_end());
    for (std::size_t line = 0; line < count_; ++line) {
      least[leaves + line] = least_[leaves_ + line];
      most[leaves + line] = most_[leaves_ + line];
    }
    for (std::size_t node = leaves - 1; node >= 1; --node) {
      least[node] = std::min(least[2 * node], least[2 * node + 1]);
      most[node] = std::max(most[2 * node], most[2 * node + 1]);
    }
    least_ = std::move(least);
    most_ = std::move(most);
    leaves_ = leaves;
  }
  // The first open line at or after `from` whose leaf passes; subtrees
  // whose summary fails are skipped whole.
  template <typename Subtree, typename Leaf>
  std::size_t search(std::size_t from, const Subtree& subtree, const Leaf& leaf) const {
    if (from >= count_) {
      return none;
    }
    return descend(1, 0, leaves_, from, subtree, leaf);
  }
  template <typename Subtree, typename Leaf>
  std::size_t descend(std::size_t node, std::size_t low, std::size_t high, std::size_t from, const Subtree& subtree,
                      const Leaf& leaf) const {
    if (high <= from || low >= count_ || !subtree(node)) {
      return none;
    }
    if (high - low == 1) {
      return leaf(low) ? low : none;
    }
    const std::size_t middle = (low + high) / 2;
    const std::size_t left = descend(2 * node, low, middle, from, subtree, leaf);
    return left != none ? left : descend(2 * node + 1, middle, high, from, subtree, leaf);
  }

  std::vector<DateTime> least_;
  std::vector<DateTime> most_;
  std::size_t leaves_ = 0;
  std::size_t count_ = 0;
};

// Indexes of the items in the stable order of their starts.
template <typename Items, typename Start> std::vector<std::size_t> by_start(const Items& items, const Start& start) {
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return start(items[a]) < start(items[b]); });
  return order;
}

void number_network_group(const NetworkGroup& group, std::int32_t base, NetworkLayout::LineMap& lines) {
  const std::int32_t first = base + group.firstLine;
  for (const NetworkNode& node : group.nodes) {
    if (node.activity != nullptr) {
      lines[node.activity->getUuid()] = first + node.line;
    }
  }
  for (const NetworkGroup& child : group.children) {
    number_network_group(child, first, lines);
  }
}

} // namespace

void pack_network_lines(NetworkGroup& group) {
  for (NetworkGroup& child : group.children) {
    pack_network_lines(child);
  }
  NetworkLineEnds ends;
  for (const std::size_t i : by_start(group.nodes, [](const NetworkNode& node) { return node.earliest; })) {
    NetworkNode& node = group.nodes[i];
    const std::size_t line = ends.firstFree(0, node.earliest);
    ends.hold(line, node.latest);
    node.line = static_cast<std::int32_t>(line);
  }
  for (const std::size_t i : by_start(group.children, [](const NetworkGroup& child) { return child.earliest; })) {
    NetworkGroup& child = group.children[i];
    const auto height = static_cast<std::size_t>(std::max(child.lastLine, 0));
    std::size_t line = ends.firstFree(0, child.earliest);
    // A run cut short by a busy line starts again after it.
    for (std::size_t busy = ends.firstBusy(line, child.earliest);
         busy != NetworkLineEnds::none && busy < line + height;
         busy = ends.firstBusy(line, child.earliest)) {
      line = ends.firstFree(busy + 1, child.earliest);
    }
    for (std::size_t held = line; held < line + height; ++held) {
      ends.hold(held, child.latest);
    }
    child.firstLine = static_cast<std::int32_t>(line);
  }
  group.firstLine = 0;
  group.lastLine = static_cast<std::int32_t>(ends.count());
}

NetworkLayout::LineMap number_network_lines(const NetworkGroup& packed) {
  NetworkLayout::LineMap lines;
  number_network_group(packed, 2, lines);
  return lines;
}

NetworkLayout::LineMap organize_network_lines(NetworkModel& model) {
  pack_network_lines(model.root);
  return number_network_lines(model.root);
}

} // namespace tvx::render
