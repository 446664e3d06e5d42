// The natural ID order a storepoint keeps: the same order a stable sort by
// id_fragments_less gives, over IDs whose keys tie in many ways (long texts,
// many fragments, equivalent numbers), kept between sorts and worked out
// again after a change of the activities or their IDs.

#include "tvx/core/storepoint/activity_id_ranks.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/activity/id_order_key.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace tvx {
namespace {

// IDs like those of a schedule copied many times ("C23-P1EWCC-FWP03-5710"),
// with long texts, equivalent numbers ("A01" beside "A1") and short IDs
// that are a prefix of longer ones, in a scrambled order.
std::vector<std::string> tied_ids() {
  std::vector<std::string> ids;
  std::uint32_t state = 77;
  const auto next = [&state](std::uint32_t range) {
    state = state * 1664525u + 1013904223u;
    return (state >> 16) % range;
  };
  const char* stems[] = {"P1EWCC-FWP", "P1EWCC-PWP", "KM-FTM-", "X", "LONGERTEXTSTEM"};
  for (int i = 0; i < 600; ++i) {
    std::string id = "C" + std::to_string(next(4)) + "-" + stems[next(5)] + std::to_string(next(12));
    if (next(3) != 0) {
      id += "-" + std::to_string(next(40));
    }
    ids.push_back(id);
  }
  ids.insert(ids.end(), {"A1", "A01", "A001", "A", "C1", "C01-X", "C1-X"});
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::shuffle(ids.begin(), ids.end(), std::mt19937(5));
  return ids;
}

struct RankedStorepoint {
  RankedStorepoint() {
    for (const std::string& id : tied_ids()) {
      storepoint.createActivity(Activity(id, &storepoint));
    }
  }
  std::vector<const Activity*> held() const {
    std::vector<const Activity*> activities;
    storepoint.getActivities(activities);
    return activities;
  }
  testing::ScopedFixedClock clock{testing::monday};
  Storepoint storepoint{"S", BaseUnit::Days, nullptr};
};

std::vector<const Activity*> stable_sorted_by_fragments(std::vector<const Activity*> activities) {
  std::stable_sort(activities.begin(), activities.end(), [](const Activity* a, const Activity* b) {
    return id_fragments_less(a->getIdFragments(), b->getIdFragments());
  });
  return activities;
}

TEST(ActivityIdRanks, SortingByIdGivesTheStableOrderOfTheFragments) {
  RankedStorepoint model;
  const std::vector<const Activity*> held = model.held();
  const std::vector<const Activity*> expected = stable_sorted_by_fragments(held);
  EXPECT_EQ(sorted_by_id(held), expected);
  std::vector<const Activity*> sorted = held;
  stable_sort_by_id(sorted);
  EXPECT_EQ(sorted, expected);
  // A part of them, in another order, with one named twice.
  std::vector<const Activity*> part(held.rbegin(), held.rbegin() + 200);
  part.push_back(part.front());
  std::vector<const Activity*> sortedPart = part;
  stable_sort_by_id(sortedPart);
  EXPECT_EQ(sortedPart, stable_sorted_by_fragments(part));
  // Equivalent IDs share a place.
  const std::vector<std::uint32_t> places =
      id_order_places(std::vector<const Activity*>{model.storepoint.findActivityById("A1"),
                                                   model.storepoint.findActivityById("A01"),
                                                   model.storepoint.findActivityById("A")});
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[0], places[1]);
  EXPECT_LT(places[2], places[0]);
}

// The stable sort by the places, counted or compared, against the
// comparison sort by fragments in both directions: descending is the
// ascending order read backwards with equivalent IDs in their order.
TEST(ActivityIdRanks, SortingByIdInEitherDirectionAgreesWithTheComparisonSort) {
  RankedStorepoint model;
  ASSERT_NE(model.storepoint.createActivity(Activity("", &model.storepoint)), nullptr);
  Storepoint other{"T", BaseUnit::Days, nullptr};
  const Activity* elsewhere = other.createActivity(Activity("A1", &other));
  const std::vector<const Activity*> held = model.held();
  const std::vector<const Activity*> inOrder = stable_sorted_by_fragments(held);
  const auto named = [&model](std::initializer_list<const char*> ids) {
    std::vector<const Activity*> activities;
    for (const char* id : ids) {
      activities.push_back(model.storepoint.findActivityById(id));
      EXPECT_NE(activities.back(), nullptr) << id;
    }
    return activities;
  };
  std::vector<const Activity*> repeated(held.rbegin(), held.rbegin() + 150);
  repeated.insert(repeated.end(), held.begin(), held.begin() + 20);
  std::vector<const Activity*> twoStorepoints = named({"A01", "C1", "A1", "A"});
  twoStorepoints.insert(twoStorepoints.begin() + 1, elsewhere);
  const std::vector<std::pair<const char*, std::vector<const Activity*>>> cases{
      {"every activity", held},
      {"in order", inOrder},
      {"reversed, some named twice", repeated},
      {"a few far apart", {inOrder.back(), inOrder.front(), inOrder[inOrder.size() / 2]}},
      {"equivalent IDs", named({"A001", "A1", "A", "A01", "A1"})},
      {"an empty ID", named({"A1", "", "A", "", "C01-X"})},
      {"two storepoints", twoStorepoints},
  };
  for (const auto& [name, activities] : cases) {
    SCOPED_TRACE(name);
    std::vector<const Activity*> ascending = activities;
    stable_sort_by_id(ascending);
    EXPECT_EQ(ascending, stable_sorted_by_fragments(activities));
    std::vector<const Activity*> descending = activities;
    stable_sort_by_places(descending, id_order_places(descending), true);
    std::vector<const Activity*> expected = activities;
    std::stable_sort(expected.begin(), expected.end(), [](const Activity* a, const Activity* b) {
      return id_fragments_less(b->getIdFragments(), a->getIdFragments());
    });
    EXPECT_EQ(descending, expected);
  }
}

TEST(ActivityIdRanks, KeptUntilAnActivityComesGoesOrTakesAnotherId) {
  RankedStorepoint model;
  Storepoint& storepoint = model.storepoint;
  const std::shared_ptr<const ActivityIdRanks> first = storepoint.idRanks();
  storepoint.findActivityById("A1")->setDescription("Edited");
  EXPECT_EQ(storepoint.idRanks(), first) << "a field other than the ID";

  Activity renamed = *storepoint.findActivityById("A1");
  ASSERT_TRUE(renamed.setId("ZZ9"));
  ASSERT_TRUE(storepoint.setActivity(renamed, Storepoint::ByUuid));
  const std::shared_ptr<const ActivityIdRanks> second = storepoint.idRanks();
  EXPECT_NE(second, first);
  std::vector<const Activity*> sorted = model.held();
  stable_sort_by_id(sorted);
  EXPECT_EQ(sorted.back()->getId(), "ZZ9");

  storepoint.createActivity(Activity("ZZZ", &storepoint));
  EXPECT_NE(storepoint.idRanks(), second);
  sorted = model.held();
  stable_sort_by_id(sorted);
  EXPECT_EQ(sorted.back()->getId(), "ZZZ");
  EXPECT_EQ(sorted, stable_sorted_by_fragments(model.held()));

  storepoint.findActivityById("ZZ9")->setId("AAA");
  sorted = model.held();
  stable_sort_by_id(sorted);
  EXPECT_EQ(sorted, stable_sorted_by_fragments(model.held())) << "an ID set on the activity itself";
}

// A storepoint whose IDs are all distinct hands its own order to a sort of
// exactly its activities as it holds them; any other list, a descending
// sort, and the storepoint once two IDs are equivalent, are sorted by the
// places. Each way gives the stable order of the fragments, also after the
// IDs change.
TEST(ActivityIdRanks, SortingAllHeldActivitiesOfDistinctIdsTakesTheStorepointsOrder) {
  testing::ScopedFixedClock clock{testing::monday};
  Storepoint storepoint{"S", BaseUnit::Days, nullptr};
  const char* stems[] = {"P1EWCC-FWP", "KM-", "X"};
  for (int i = 0; i < 300; ++i) {
    storepoint.createActivity(
        Activity("C" + std::to_string(i * 37 % 300) + "-" + stems[i % 3] + std::to_string(i % 7), &storepoint));
  }
  const auto held = [&storepoint] {
    std::vector<const Activity*> activities;
    storepoint.getActivities(activities);
    return activities;
  };
  const auto expect_sorted = [](std::vector<const Activity*> activities, bool descending) {
    std::vector<const Activity*> expected = activities;
    std::stable_sort(expected.begin(), expected.end(), [descending](const Activity* a, const Activity* b) {
      return descending ? id_fragments_less(b->getIdFragments(), a->getIdFragments())
                        : id_fragments_less(a->getIdFragments(), b->getIdFragments());
    });
    stable_sort_by_id(activities, descending);
    EXPECT_EQ(activities, expected);
  };
  EXPECT_FALSE(storepoint.idRanks()->hasTies());
  std::vector<const Activity*> swapped = held();
  std::swap(swapped[3], swapped[200]);
  std::vector<const Activity*> shorter = held();
  shorter.pop_back();
  const std::vector<std::pair<const char*, std::vector<const Activity*>>> cases{
      {"every activity as held", held()}, {"two swapped", swapped}, {"one left out", shorter}};
  for (const auto& [name, activities] : cases) {
    SCOPED_TRACE(name);
    expect_sorted(activities, false);
    expect_sorted(activities, true);
  }

  storepoint.activities().front()->setId("ZZ");
  {
    SCOPED_TRACE("an ID changed");
    expect_sorted(held(), false);
  }
  storepoint.createActivity(Activity("C01-X1", &storepoint));
  storepoint.createActivity(Activity("C1-X1", &storepoint));
  EXPECT_TRUE(storepoint.idRanks()->hasTies());
  {
    SCOPED_TRACE("equivalent IDs");
    expect_sorted(held(), false);
  }
}

// Activities of two storepoints, and copies held by none, are ranked among
// themselves: the first one's storepoint ranks only its own.
TEST(ActivityIdRanks, ActivitiesHeldApartAreRankedAmongThemselves) {
  RankedStorepoint first;
  RankedStorepoint second;
  const std::vector<const Activity*> ours = first.held();
  const std::vector<const Activity*> theirs = second.held();
  const Activity copy = *ours[3];
  struct Case {
    const char* name;
    std::vector<const Activity*> activities;
  };
  const Case cases[] = {
      {"two storepoints", {ours[0], theirs[0], ours[1], theirs[1], ours[2], theirs[2]}},
      {"one held, one copy", {ours[4], &copy, ours[3], ours[5]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const Activity*> sorted = c.activities;
    stable_sort_by_id(sorted);
    EXPECT_EQ(sorted, stable_sorted_by_fragments(c.activities));
  }
}

// Both ways of placing (slots counted by place, or a sort where places are
// far apart), ascending and descending, with ties kept in their order: as a
// stable sort on the places gives.
TEST(ActivityIdRanks, SortingByPlacesIsStableBothWays) {
  RankedStorepoint model;
  const std::vector<const Activity*> held = model.held();
  struct Case {
    const char* name;
    std::vector<std::uint32_t> places;
  };
  const Case cases[] = {
      {"in order", {0, 1, 1, 2, 3, 5}},
      {"reversed", {5, 3, 2, 1, 1, 0}},
      {"ties apart", {2, 0, 2, 1, 0, 2}},
      {"one place", {4, 4, 4, 4, 4, 4}},
      {"far apart", {90000, 7, 400000, 7, 12, 90000}},
  };
  for (const Case& c : cases) {
    for (const bool descending : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (descending ? " descending" : " ascending"));
      const std::vector<const Activity*> activities(held.begin(), held.begin() + c.places.size());
      std::vector<std::size_t> order(c.places.size());
      std::iota(order.begin(), order.end(), std::size_t{0});
      std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return descending ? c.places[b] < c.places[a] : c.places[a] < c.places[b];
      });
      std::vector<const Activity*> expected;
      for (const std::size_t i : order) {
        expected.push_back(activities[i]);
      }
      std::vector<const Activity*> sorted = activities;
      stable_sort_by_places(sorted, c.places, descending);
      EXPECT_EQ(sorted, expected);
    }
  }
}

} // namespace
} // namespace tvx
