#include "../../src/storepoint/activity_index.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace tvx {
namespace {

// The closure graph's search from a nearby slot finds what its table by
// address finds, for members and strangers, from every starting slot
// (before the first, inside, at and past the end), over graphs of a few
// sizes, with links that leave the storepoint among them.
TEST(ClosureGraphSlots, SearchFromANearSlotFindsTheTablesSlot) {
  for (const int count : {0, 1, 2, 3, 5, 17, 130}) {
    SCOPED_TRACE(count);
    Storepoint storepoint{"S", BaseUnit::Days, nullptr};
    Storepoint other{"O", BaseUnit::Days, nullptr};
    std::vector<const Activity*> strangers;
    for (int i = 0; i < count; ++i) {
      storepoint.createActivity(Activity("A" + std::to_string(i), &storepoint));
      strangers.push_back(other.createActivity(Activity("B" + std::to_string(i), &other)));
    }
    strangers.push_back(nullptr);
    // Every third activity links to a stranger: the graph numbers it too.
    std::vector<Activity*> owners;
    for (const auto& activity : storepoint.activities()) {
      owners.push_back(activity.get());
    }
    for (std::size_t k = 0; k < owners.size(); k += 3) {
      storepoint.createRelationship(Relationship(owners[k], const_cast<Activity*>(strangers[(k * 7) % owners.size()])),
                                    false);
    }
    // Links among the owners, several into the first.
    for (std::size_t k = 0; k + 1 < owners.size(); k += 2) {
      storepoint.createRelationship(Relationship(owners[k + 1], owners[k]), false);
      if (k % 4 == 2) {
        storepoint.createRelationship(Relationship(owners[k], owners[0]), false);
      }
    }
    ClosureGraph graph;
    graph.build(storepoint.activities());
    std::vector<const Activity*> asked(graph.activities.begin(), graph.activities.end());
    asked.insert(asked.end(), strangers.begin(), strangers.end());
    const std::uint32_t n = static_cast<std::uint32_t>(graph.activities.size());
    EXPECT_EQ(n, static_cast<std::uint32_t>(count + (count + 2) / 3));
    for (const Activity* activity : asked) {
      const std::uint32_t expected = graph.slotOf(activity);
      for (std::uint32_t near = 0; near <= n + 2; ++near) {
        ASSERT_EQ(graph.slotNear(activity, near), expected) << "from slot " << near;
      }
      EXPECT_EQ(graph.slotNear(activity, ClosureGraph::no_slot), expected);
    }
    // The links backwards, built on the first walk that needs them: for
    // each slot its owners in storage order, each once per link.
    std::vector<std::vector<std::uint32_t>> expected_predecessors(n);
    for (const auto& owner : storepoint.activities()) {
      for (const Successor& link : owner->successorLinks()) {
        expected_predecessors[graph.slotOf(link.activity)].push_back(graph.slotOf(owner.get()));
      }
    }
    EXPECT_TRUE(graph.predecessors.empty());
    if (n > 0) {
      graph.reach(0, false);
    }
    for (std::uint32_t slot = 0; slot < n; ++slot) {
      const std::vector<std::uint32_t> predecessors(graph.predecessors.begin() + graph.predecessorOffsets[slot],
                                                    graph.predecessors.begin() + graph.predecessorOffsets[slot + 1]);
      EXPECT_EQ(predecessors, expected_predecessors[slot]) << "slot " << slot;
    }
    // The owners' slots, kept in storage order, are theirs.
    ASSERT_EQ(graph.ownerSlots.size(), storepoint.activities().size());
    for (std::size_t k = 0; k < graph.ownerSlots.size(); ++k) {
      EXPECT_EQ(graph.activities[graph.ownerSlots[k]], storepoint.activities()[k].get());
    }
  }
}


// Sorting by address gives what a plain sort gives: for lists already in
// order, rising runs in any order of runs, runs that interleave or touch,
// repeated activities, falling lists and many short runs.
TEST(ClosureGraphSlots, SortByAddressSortsAsAPlainSort) {
  // Stand-ins at known addresses: only the addresses are compared.
  std::vector<std::byte> room(4096);
  const auto at = [&room](std::size_t k) { return reinterpret_cast<const Activity*>(room.data() + k * 8); };
  const auto run = [](std::size_t from, std::size_t count) {
    std::vector<std::size_t> places;
    for (std::size_t k = 0; k < count; ++k) {
      places.push_back(from + k);
    }
    return places;
  };
  const auto join = [](std::initializer_list<std::vector<std::size_t>> parts) {
    std::vector<std::size_t> places;
    for (const auto& part : parts) {
      places.insert(places.end(), part.begin(), part.end());
    }
    return places;
  };
  std::vector<std::size_t> falling = run(0, 100);
  std::reverse(falling.begin(), falling.end());
  std::vector<std::size_t> scattered;
  for (std::size_t k = 0; k < 200; ++k) {
    scattered.push_back((k * 37) % 200);
  }
  const std::vector<std::vector<std::size_t>> cases = {
      {},
      {5},
      run(0, 50),
      join({run(300, 40), run(100, 40), run(200, 40)}),
      join({run(100, 40), run(140, 40), run(0, 40)}),
      join({run(100, 40), run(120, 40)}),
      join({run(100, 40), run(90, 5), run(0, 40)}),
      join({run(100, 40), run(139, 40), run(0, 40)}),
      join({run(0, 40), run(0, 40)}),
      join({run(200, 40), {5, 5, 5}, run(0, 40)}),
      falling,
      scattered,
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(c);
    std::vector<const Activity*> activities;
    for (const std::size_t place : cases[c]) {
      activities.push_back(at(place));
    }
    std::vector<const Activity*> expected = activities;
    std::sort(expected.begin(), expected.end(), std::less<const Activity*>{});
    sort_by_address(activities);
    EXPECT_EQ(activities, expected);
  }
}

} // namespace
} // namespace tvx
