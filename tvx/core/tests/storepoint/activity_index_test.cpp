#include "../../src/storepoint/activity_index.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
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

// The date index against a plain map of the dates each activity was last
// indexed under: through inserts, refreshes and erases while the dates wait
// to be sorted in and after, with activities whose place in the pending
// lists is stale (settled since, erased, copied or assigned over), the
// sets hold what the map holds and a refresh finds what the map finds.
TEST(ActivityDateIndex, KeepsTheDatesAPlainMapKeeps) {
  using testing::day;
  std::vector<std::unique_ptr<Activity>> activities;
  for (int i = 0; i < 24; ++i) {
    activities.push_back(std::make_unique<Activity>("A" + std::to_string(i), nullptr));
  }
  ActivityIndex index;
  // The start and finish each activity is indexed under.
  std::map<const Activity*, std::pair<boost::posix_time::ptime, boost::posix_time::ptime>> reference;
  const auto expect_sets = [&](const char* step) {
    SCOPED_TRACE(step);
    std::vector<ActivityIndex::DateKey> starts;
    std::vector<ActivityIndex::DateKey> finishes;
    for (const auto& [activity, dates] : reference) {
      starts.push_back({date_time_order_key(dates.first), dates.first, activity});
      finishes.push_back({date_time_order_key(dates.second), dates.second, activity});
    }
    std::sort(starts.begin(), starts.end());
    std::sort(finishes.begin(), finishes.end());
    const auto same = [](const ActivityIndex::DateSet& set, const std::vector<ActivityIndex::DateKey>& keys) {
      return std::equal(set.begin(), set.end(), keys.begin(), keys.end(),
                        [](const ActivityIndex::DateKey& a, const ActivityIndex::DateKey& b) {
                          return a.activity == b.activity && a.time == b.time && a.order == b.order;
                        });
    };
    EXPECT_TRUE(same(index.datedStarts(), starts));
    EXPECT_TRUE(same(index.datedFinishes(), finishes));
  };
  // The first start and last finish, asked while dates wait (nothing is
  // sorted in), are those of the map.
  const auto expect_bounds = [&](const char* step) {
    SCOPED_TRACE(step);
    const ActivityIndex::DateKey* first = index.earliestStart();
    const ActivityIndex::DateKey* last = index.latestFinish();
    if (reference.empty()) {
      EXPECT_EQ(first, nullptr);
      EXPECT_EQ(last, nullptr);
      return;
    }
    std::optional<ActivityIndex::DateKey> lowest;
    std::optional<ActivityIndex::DateKey> highest;
    for (const auto& [activity, dates] : reference) {
      const ActivityIndex::DateKey start{date_time_order_key(dates.first), dates.first, activity};
      const ActivityIndex::DateKey finish{date_time_order_key(dates.second), dates.second, activity};
      if (!lowest || start < *lowest) lowest = start;
      if (!highest || *highest < finish) highest = finish;
    }
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(first->activity, lowest->activity);
    EXPECT_EQ(first->time, lowest->time);
    EXPECT_EQ(last->activity, highest->activity);
    EXPECT_EQ(last->time, highest->time);
  };
  const auto indexed_dates = [](const Activity& activity) {
    return std::make_pair(activity.currentStart(), activity.currentFinish());
  };
  const auto set_dates = [](Activity& activity, int start, int length) {
    activity.setCurrentDates(make_date_period(day(start), day(start + length)));
  };
  const auto insert = [&](Activity& activity) {
    index.insertDates(&activity);
    reference[&activity] = indexed_dates(activity);
  };
  const auto refresh = [&](Activity& activity) {
    EXPECT_EQ(index.refreshDates(&activity), reference.count(&activity) == 1) << activity.getId();
    if (reference.count(&activity) == 1) {
      reference[&activity] = indexed_dates(activity);
    }
  };
  const auto erase = [&](Activity& activity) {
    index.eraseDates(&activity);
    reference.erase(&activity);
  };
  // A load: every activity waits, some refreshed while waiting.
  expect_bounds("before any date");
  for (int i = 0; i < 16; ++i) {
    set_dates(*activities[i], (i * 7) % 11, 1 + i % 4);
    insert(*activities[i]);
    if (i == 5) expect_bounds("while loading");
  }
  expect_bounds("after the inserts");
  // The bounds move inward, outward and back while they are known.
  for (int i = 0; i < 16; i += 3) {
    set_dates(*activities[i], 20 - i, 2);
    refresh(*activities[i]);
    expect_bounds("after a refresh while waiting");
  }
  set_dates(*activities[4], 0, 40);
  refresh(*activities[4]);
  expect_bounds("after widening one activity");
  set_dates(*activities[4], 6, 1);
  refresh(*activities[4]);
  expect_bounds("after narrowing it again");
  // Not indexed: their hints may name a place that another activity holds.
  for (int i = 16; i < 24; ++i) {
    activities[i]->setIndexedDatesWaitingPlace(static_cast<std::uint32_t>(i - 16));
    refresh(*activities[i]);
  }
  expect_sets("after the load");
  // Settled activities keep hints into the new pending lists.
  for (int i = 16; i < 24; ++i) {
    set_dates(*activities[i], i % 5, 3);
    insert(*activities[i]);
  }
  expect_bounds("with settled and waiting dates");
  for (int i = 0; i < 24; i += 2) {
    set_dates(*activities[i], 30 - i, 1 + i % 3);
    refresh(*activities[i]);
  }
  // A copy is in no index, even with the hint of the waiting activity it
  // copies.
  Activity copy(*activities[17]);
  copy.setIndexedDatesWaitingPlace(activities[17]->indexedDatesWaitingPlace());
  refresh(copy);
  // Assigned over: the dates change behind the index, the hint stays.
  *activities[19] = *activities[3];
  refresh(*activities[19]);
  erase(*activities[18]);
  refresh(*activities[18]);
  expect_bounds("before the second load settles");
  expect_sets("after a second load");
  expect_bounds("after the second load settled");
  // Erased, then indexed again while others wait.
  erase(*activities[5]);
  set_dates(*activities[0], 1, 1);
  index.moveDates(activities[0].get());
  reference[activities[0].get()] = indexed_dates(*activities[0]);
  insert(*activities[5]);
  set_dates(*activities[5], 40, 2);
  refresh(*activities[5]);
  expect_bounds("after a move");
  expect_sets("after a move");
  index.clearDates();
  reference.clear();
  refresh(*activities[5]);
  insert(*activities[7]);
  expect_bounds("after a clear");
  expect_sets("after a clear");
}

} // namespace
} // namespace tvx
