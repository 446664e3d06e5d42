/*
 * Runs NetworkLoops over networks given as link lists and checks its three answers: which nodes
 * lie on a loop, one loop by name, and whether there is one. Network turns the links into offsets
 * and targets, and loops() hands these to the detector. A table covers small shapes; two further
 * tests cover the order of the roots and a network of 200,000 nodes.
 */
#include "tvx/core/storepoint/network_loops.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace tvx {
namespace {

// A network of n nodes from its links (in link order per node) in the dense
// form the detector reads.
struct Network {
  std::vector<std::uint32_t> offsets;
  std::vector<std::uint32_t> targets;

  // A counting sort by source node that keeps link order. Counts go one slot up, so the running
  // sum leaves the start of node i's targets in offsets[i] and their end in offsets[i + 1]. The
  // diamond's links 0-1, 0-2, 1-3, 2-3 count as {0, 2, 1, 1, 0} and sum to {0, 2, 3, 4, 4}. Node
  // numbers must be below n.
  Network(std::uint32_t n, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& links) : offsets(n + 1, 0) {
    for (const auto& [from, to] : links) {
      ++offsets[from + 1];
    }
    std::partial_sum(offsets.begin(), offsets.end(), offsets.begin());
    targets.resize(links.size());
    std::vector<std::uint32_t> cursor(offsets.begin(), offsets.end() - 1);
    for (const auto& [from, to] : links) {
      targets[cursor[from]++] = to;
    }
  }

  NetworkLoops loops() const { return NetworkLoops(offsets, targets); }
};

std::vector<std::uint32_t> in_order(std::uint32_t n) {
  std::vector<std::uint32_t> roots(n);
  std::iota(roots.begin(), roots.end(), 0u);
  return roots;
}

struct LoopCase {
  std::string name;
  std::uint32_t nodes;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> links;
  std::vector<bool> onLoop;
  // Empty when the network has no loop; the expected hasLoop() is taken from this.
  std::vector<std::uint32_t> firstLoop;
};

TEST(NetworkLoops, AnswersEveryQuestionFromTheSameNetwork) {
  const std::vector<LoopCase> cases{
      {"empty", 0, {}, {}, {}},
      {"chain", 4, {{0, 1}, {1, 2}, {2, 3}}, {false, false, false, false}, {}},
      {"diamond", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {false, false, false, false}, {}},
      {"self link", 3, {{0, 1}, {1, 1}, {1, 2}}, {false, true, false}, {1}},
      {"loop behind a branch", 5, {{0, 1}, {1, 2}, {0, 3}, {3, 4}, {4, 3}}, {false, false, false, true, true}, {3, 4}},
      {"loop in link order", 4, {{0, 1}, {1, 2}, {0, 2}, {2, 3}, {3, 1}}, {false, true, true, true}, {1, 2, 3}},
      {"two loops, the first walked is named", 4, {{0, 1}, {1, 0}, {2, 3}, {3, 2}}, {true, true, true, true}, {0, 1}},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Network network(c.nodes, c.links);
    const NetworkLoops loops = network.loops();
    EXPECT_EQ(loops.nodesOnLoops(), c.onLoop);
    EXPECT_EQ(loops.oneLoop(in_order(c.nodes)), c.firstLoop);
    EXPECT_EQ(loops.hasLoop(), !c.firstLoop.empty());
  }
}

TEST(NetworkLoops, WalksFromTheRootsInTheOrderGiven) {
  const Network network(4, {{0, 1}, {1, 0}, {2, 3}, {3, 2}});
  const std::vector<std::uint32_t> roots{3, 0};
  // Root 3 comes first, so its loop is named, starting at 3; roots in node order would give {0,
  // 1}.
  EXPECT_EQ(network.loops().oneLoop(roots), (std::vector<std::uint32_t>{3, 2}));
}

TEST(NetworkLoops, LongChainsAndLongLoops) {
  constexpr std::uint32_t length = 200'000;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> links;
  for (std::uint32_t i = 0; i + 1 < length; ++i) {
    links.emplace_back(i, i + 1);
  }
  EXPECT_FALSE(Network(length, links).loops().hasLoop());
  links.emplace_back(length - 1, 0);
  const Network closed(length, links);
  EXPECT_EQ(closed.loops().oneLoop(in_order(length)).size(), length);
  const std::vector<bool> onLoop = closed.loops().nodesOnLoops();
  EXPECT_EQ(static_cast<std::size_t>(std::count(onLoop.begin(), onLoop.end(), true)), length);
}

} // namespace
} // namespace tvx
