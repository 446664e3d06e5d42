/*
 * Decides which links of a fixed candidate set can be taken one after another without closing a
 * loop, by keeping a position for each node. The constructor indexes the links by both ends and
 * picks starting positions that put links between different components forward. fits tests one
 * candidate against the accepted links and moves nodes if needed; accept then records it. The rule
 * behind it all is that accepted links run from a lower position to a higher one.
 */
#include "tvx/convert/mpxml_import/link_order.hpp"

#include <algorithm>

namespace tvx {
namespace {

// Compressed rows: for each node the indexes of its links, by the end
// `key` picks.
template <class Key>
void link_order_rows(std::uint32_t nodeCount, std::span<const LinkOrder::Link> links, Key key,
                     std::vector<std::uint32_t>& offsets, std::vector<std::uint32_t>& entries) {
  // A counting sort in which node n owns the entries from offsets[n] up to offsets[n + 1]. For 3
  // nodes and links keyed 0, 2, 0 the counts {0, 2, 0, 1} add up to {0, 2, 2, 3} and the entries
  // are {0, 2, 1}. Keys must be below nodeCount.
  offsets.assign(std::size_t{nodeCount} + 1, 0);
  for (const auto& link : links) {
    ++offsets[key(link) + 1];
  }
  for (std::uint32_t node = 0; node < nodeCount; ++node) {
    offsets[node + 1] += offsets[node];
  }
  entries.resize(links.size());
  // A copy of the row starts serves as write cursors, so that `offsets` stays intact.
  std::vector<std::uint32_t> fill(offsets.begin(), offsets.end() - 1);
  for (std::uint32_t index = 0; index < links.size(); ++index) {
    entries[fill[key(links[index])]++] = index;
  }
}

} // namespace

LinkOrder::LinkOrder(std::uint32_t nodeCount, std::span<const Link> candidates)
    : links_(candidates.begin(), candidates.end()), accepted_(candidates.size(), false), order_(nodeCount, 0),
      visited_(nodeCount, false) {
  link_order_rows(nodeCount, links_, [](const Link& link) { return link.first; }, outOffsets_, outLinks_);
  link_order_rows(nodeCount, links_, [](const Link& link) { return link.second; }, inOffsets_, inLinks_);

  // Strongly connected components of the candidates (iteratively), which
  // come out sinks first; positions are handed out from the end so that
  // every link between components runs forward.
  constexpr std::uint32_t unvisited = UINT32_MAX;
  // Tarjan's algorithm: `index` is the order of discovery and `low` the smallest index known to be
  // reachable within the open component.
  std::vector<std::uint32_t> index(nodeCount, unvisited);
  std::vector<std::uint32_t> low(nodeCount, 0);
  std::vector<bool> onStack(nodeCount, false);
  std::vector<std::uint32_t> componentStack;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> callStack; // node, next out entry
  std::uint32_t counter = 0;
  std::uint32_t nextPosition = nodeCount;
  for (std::uint32_t root = 0; root < nodeCount; ++root) {
    if (index[root] != unvisited) {
      continue;
    }
    callStack.emplace_back(root, outOffsets_[root]);
    index[root] = low[root] = counter++;
    componentStack.push_back(root);
    onStack[root] = true;
    while (!callStack.empty()) {
      // These references point into callStack, and emplace_back may move its storage. That is why
      // the entry is advanced before the push and neither is used after it.
      auto& [node, entry] = callStack.back();
      if (entry < outOffsets_[node + 1]) {
        const std::uint32_t next = links_[outLinks_[entry++]].second;
        if (index[next] == unvisited) {
          index[next] = low[next] = counter++;
          componentStack.push_back(next);
          onStack[next] = true;
          callStack.emplace_back(next, outOffsets_[next]);
        } else if (onStack[next]) {
          // A node off the stack belongs to a finished component and must not lower this value, or
          // separate components would merge.
          low[node] = std::min(low[node], index[next]);
        }
        continue;
      }
      const std::uint32_t done = node;
      callStack.pop_back();
      if (!callStack.empty()) {
        const std::uint32_t parent = callStack.back().first;
        low[parent] = std::min(low[parent], low[done]);
      }
      if (low[done] == index[done]) {
        // The component's nodes keep their stack order among themselves.
        const auto first = std::find(componentStack.rbegin(), componentStack.rend(), done).base() - 1;
        const auto size = static_cast<std::uint32_t>(componentStack.end() - first);
        // With 5 nodes, a first finished component of 2 takes positions 3 and 4, and the next one
        // ends at 2.
        nextPosition -= size;
        std::uint32_t position = nextPosition;
        for (auto member = first; member != componentStack.end(); ++member) {
          onStack[*member] = false;
          order_[*member] = position++;
        }
        componentStack.erase(first, componentStack.end());
      }
    }
  }
}

// Follows accepted links from the successor and returns true if they lead to `target`. Nodes at or
// beyond `bound` are passed over, since accepted links only run forward and could not come back
// from there. The target sits at the bound itself, so it is tested first.
bool LinkOrder::searchForward(std::uint32_t from, std::uint32_t bound, std::uint32_t target) {
  stack_.assign(1, from);
  visited_[from] = true;
  forward_.push_back(from);
  while (!stack_.empty()) {
    const std::uint32_t node = stack_.back();
    stack_.pop_back();
    for (std::uint32_t entry = outOffsets_[node]; entry < outOffsets_[node + 1]; ++entry) {
      if (!accepted_[outLinks_[entry]]) {
        continue;
      }
      const std::uint32_t next = links_[outLinks_[entry]].second;
      if (next == target) {
        return true;
      }
      if (!visited_[next] && order_[next] < bound) {
        visited_[next] = true;
        forward_.push_back(next);
        stack_.push_back(next);
      }
    }
  }
  return false;
}

// The mirror search, gathering the nodes that reach the predecessor from positions above the
// successor's. It runs only once a loop is ruled out, so the two sets share no node.
void LinkOrder::searchBackward(std::uint32_t from, std::uint32_t bound) {
  stack_.assign(1, from);
  visited_[from] = true;
  backward_.push_back(from);
  while (!stack_.empty()) {
    const std::uint32_t node = stack_.back();
    stack_.pop_back();
    for (std::uint32_t entry = inOffsets_[node]; entry < inOffsets_[node + 1]; ++entry) {
      if (!accepted_[inLinks_[entry]]) {
        continue;
      }
      const std::uint32_t previous = links_[inLinks_[entry]].first;
      if (!visited_[previous] && order_[previous] > bound) {
        visited_[previous] = true;
        backward_.push_back(previous);
        stack_.push_back(previous);
      }
    }
  }
}

// The nodes that reach the predecessor go before those the successor
// reaches, in the positions both sets held.
void LinkOrder::reorder() {
  // Both sets are sorted by their old positions before any is overwritten, which keeps accepted
  // links within a set forward. With the predecessor at 5, the successor at 2 and a node behind it
  // at 4, the pool 2, 4, 5 gives 2 to the predecessor, 4 to the successor and 5 to the other.
  const auto byPosition = [this](std::uint32_t a, std::uint32_t b) { return order_[a] < order_[b]; };
  std::sort(backward_.begin(), backward_.end(), byPosition);
  std::sort(forward_.begin(), forward_.end(), byPosition);
  std::vector<std::uint32_t> positions;
  positions.reserve(backward_.size() + forward_.size());
  for (const std::uint32_t node : backward_) {
    positions.push_back(order_[node]);
  }
  for (const std::uint32_t node : forward_) {
    positions.push_back(order_[node]);
  }
  std::sort(positions.begin(), positions.end());
  std::size_t at = 0;
  for (const std::uint32_t node : backward_) {
    order_[node] = positions[at++];
  }
  for (const std::uint32_t node : forward_) {
    order_[node] = positions[at++];
  }
}

// Links already running forward cost one comparison. A refused link leaves the positions
// unchanged.
bool LinkOrder::fits(std::size_t index) {
  const auto [predecessor, successor] = links_[index];
  if (predecessor == successor) {
    return false;
  }
  if (order_[predecessor] < order_[successor]) {
    return true;
  }
  forward_.clear();
  backward_.clear();
  const bool loop = searchForward(successor, order_[predecessor], predecessor);
  if (!loop) {
    searchBackward(predecessor, order_[successor]);
  }
  // The marks are cleared after a loop too, as the next search expects them unset; clearing by
  // list avoids touching the other nodes.
  for (const std::uint32_t node : forward_) {
    visited_[node] = false;
  }
  for (const std::uint32_t node : backward_) {
    visited_[node] = false;
  }
  if (loop) {
    return false;
  }
  reorder();
  return true;
}

// Call it only after fits returned true for the same index, with no other fits call between:
// reordering protects accepted links alone and could turn this one backward.
void LinkOrder::accept(std::size_t index) { accepted_[index] = true; }

} // namespace tvx
