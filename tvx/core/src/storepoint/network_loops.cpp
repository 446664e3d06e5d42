/*
 * Finds loops in a directed graph of numbered nodes, where the targets of node v lie in targets_
 * from offsets_[v] up to offsets_[v + 1]. One search marks every node that lies on a loop; the
 * other stops at the first loop it meets, which is enough to tell whether there is one. Both are
 * depth-first with their own stack of frames, so a long chain of links does not deepen the call
 * stack.
 */
#include "tvx/core/storepoint/network_loops.hpp"

#include <algorithm>
#include <limits>
#include <numeric>

namespace tvx {

std::vector<bool> NetworkLoops::nodesOnLoops() const {
  // Tarjan's strongly connected components, iteratively.
  const std::size_t n = nodeCount();
  std::vector<bool> onLoop(n, false);
  constexpr std::uint32_t unvisited = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> order(n, unvisited);
  std::vector<std::uint32_t> low(n, 0);
  std::vector<bool> onStack(n, false);
  std::vector<std::uint32_t> stack;
  struct Frame {
    std::uint32_t node;
    std::uint32_t next;
  };
  std::vector<Frame> frames;
  std::uint32_t counter = 0;
  for (std::uint32_t root = 0; root < n; ++root) {
    if (order[root] != unvisited) {
      continue;
    }
    frames.push_back(Frame{root, offsets_[root]});
    order[root] = low[root] = counter++;
    stack.push_back(root);
    onStack[root] = true;
    while (!frames.empty()) {
      // A push to frames may move this frame, so the node is copied and next advanced before one
      // happens.
      Frame& frame = frames.back();
      const std::uint32_t v = frame.node;
      if (frame.next < offsets_[v + 1]) {
        const std::uint32_t w = targets_[frame.next++];
        // A self-link is a loop although its component may have one member, which the size test
        // below would pass over.
        if (w == v) {
          onLoop[v] = true;
        }
        if (order[w] == unvisited) {
          order[w] = low[w] = counter++;
          stack.push_back(w);
          onStack[w] = true;
          frames.push_back(Frame{w, offsets_[w]});
        } else if (onStack[w]) {
          // Nodes off the stack belong to finished components and must not lower low. With links 0
          // to 1, 1 to 2 and 2 to 1, node 2 gets low 1, so node 1 closes the component of 2 and 1,
          // and node 0 stays unmarked.
          low[v] = std::min(low[v], order[w]);
        }
        continue;
      }
      frames.pop_back();
      if (!frames.empty()) {
        const std::uint32_t parent = frames.back().node;
        low[parent] = std::min(low[parent], low[v]);
      }
      if (low[v] == order[v]) {
        // The component is the stack down to v; two or more members make a
        // loop.
        const bool loop = stack.back() != v;
        std::uint32_t w = 0;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[w] = false;
          if (loop) {
            onLoop[w] = true;
          }
        } while (w != v);
      }
    }
  }
  return onLoop;
}

// Returns the loop's nodes in link order, the last linking back to the first, or nothing when the
// roots lead to no loop. With 0, 1, 2 on the path and a link from 2 to 1, the result is 1, 2.
std::vector<std::uint32_t> NetworkLoops::oneLoop(std::span<const std::uint32_t> roots) const {
  // A node met again while it is still on the path closes a loop.
  enum class Mark : std::uint8_t { Unseen, OnPath, Done };
  std::vector<Mark> marks(nodeCount(), Mark::Unseen);
  struct Frame {
    std::uint32_t node;
    std::uint32_t next;
  };
  std::vector<Frame> path;
  for (const std::uint32_t root : roots) {
    if (marks[root] != Mark::Unseen) {
      continue;
    }
    marks[root] = Mark::OnPath;
    path.push_back(Frame{root, offsets_[root]});
    while (!path.empty()) {
      Frame& frame = path.back();
      if (frame.next == offsets_[frame.node + 1]) {
        marks[frame.node] = Mark::Done;
        path.pop_back();
        continue;
      }
      const std::uint32_t successor = targets_[frame.next++];
      if (marks[successor] == Mark::OnPath) {
        auto it = std::find_if(path.begin(), path.end(), [successor](const Frame& f) { return f.node == successor; });
        std::vector<std::uint32_t> loop;
        loop.reserve(static_cast<std::size_t>(path.end() - it));
        for (; it != path.end(); ++it) {
          loop.push_back(it->node);
        }
        return loop;
      }
      // A Done node is skipped: all it leads to was followed without meeting a loop.
      if (marks[successor] == Mark::Unseen) {
        marks[successor] = Mark::OnPath;
        path.push_back(Frame{successor, offsets_[successor]});
      }
    }
  }
  return {};
}

// Every node serves as a root, so a loop that no other node leads to is found too.
bool NetworkLoops::hasLoop() const {
  std::vector<std::uint32_t> every(nodeCount());
  std::iota(every.begin(), every.end(), 0u);
  return !oneLoop(every).empty();
}

} // namespace tvx
