/*
 * Feeds `LinkOrder` a fixed list of directed links and checks which ones it lets in. Each test
 * builds the order over the whole list, then asks `fits` by link index and calls `accept` only for
 * links it keeps, so later answers depend on earlier acceptances. `position` must then put the
 * source of an accepted link before its target.
 */
#include "tvx/convert/mpxml_import/link_order.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tvx {
namespace {

// Whether `to` can be reached from `from` over the accepted links.
bool link_order_reaches(const std::vector<std::vector<std::uint32_t>>& out, std::uint32_t from, std::uint32_t to) {
  std::vector<bool> seen(out.size(), false);
  std::vector<std::uint32_t> stack{from};
  while (!stack.empty()) {
    const std::uint32_t node = stack.back();
    stack.pop_back();
    if (node == to) {
      return true;
    }
    // Paths can meet again at a node; expanding it once keeps the search linear in nodes and
    // links.
    if (seen[node]) {
      continue;
    }
    seen[node] = true;
    for (const std::uint32_t next : out[node]) {
      stack.push_back(next);
    }
  }
  return false;
}

TEST(LinkOrder, RefusesExactlyTheLinksThatCloseALoop) {
  const std::vector<LinkOrder::Link> links = {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 1}, {0, 3}, {3, 3}, {4, 0}};
  LinkOrder order(5, links);
  std::vector<bool> accepted;
  for (std::size_t i = 0; i < links.size(); ++i) {
    const bool fits = order.fits(i);
    if (fits) {
      order.accept(i);
    }
    accepted.push_back(fits);
  }
  // Link 2, 2 to 0, is refused because 0 already leads to 2 through 1; link 6 joins 3 to itself.
  EXPECT_EQ(accepted, (std::vector<bool>{true, true, false, true, false, true, false, true}));
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (accepted[i]) {
      EXPECT_LT(order.position(links[i].first), order.position(links[i].second));
    }
  }
}

TEST(LinkOrder, LinkNotAcceptedLeavesNoTrace) {
  const std::vector<LinkOrder::Link> links = {{1, 0}, {0, 1}};
  LinkOrder order(2, links);
  EXPECT_TRUE(order.fits(0)); // refused elsewhere: never accepted
  EXPECT_TRUE(order.fits(1));
  order.accept(1);
  EXPECT_FALSE(order.fits(0));
}

// Random networks with many loops give the answers of a search per link.
TEST(LinkOrder, SameAnswersAsASearchPerLink) {
  // The fixed seed repeats the same networks on every run with a given standard library.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    const std::uint32_t nodes = 30;
    std::uniform_int_distribution<std::uint32_t> pick(0, nodes - 1);
    std::vector<LinkOrder::Link> links;
    for (int i = 0; i < 120; ++i) {
      links.emplace_back(pick(random), pick(random));
    }
    LinkOrder order(nodes, links);
    std::vector<std::vector<std::uint32_t>> out(nodes);
    for (std::size_t i = 0; i < links.size(); ++i) {
      const auto [from, to] = links[i];
      // A link closes a loop exactly when its target already leads back to its source.
      const bool expected = from != to && !link_order_reaches(out, to, from);
      ASSERT_EQ(order.fits(i), expected) << "round " << round << " link " << i;
      if (expected) {
        order.accept(i);
        out[from].push_back(to);
      }
    }
  }
}

// Searching from each link's target would walk the chain built so far, about 20 billion visits in
// all.
TEST(LinkOrder, LongReversedChainIsLinear) {
  const std::uint32_t nodes = 200000;
  std::vector<LinkOrder::Link> links;
  for (std::uint32_t node = 0; node + 1 < nodes; ++node) {
    links.emplace_back(node + 1, node);
  }
  LinkOrder order(nodes, links);
  for (std::size_t i = 0; i < links.size(); ++i) {
    ASSERT_TRUE(order.fits(i));
    order.accept(i);
  }
  EXPECT_LT(order.position(nodes - 1), order.position(0));
}

} // namespace
} // namespace tvx
