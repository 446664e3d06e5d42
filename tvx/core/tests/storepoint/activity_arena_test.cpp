/*
 * Checks that an arena lays activities side by side in blocks of rooms, reuses a room once it is
 * given back, and counts the activities it holds. The first tests drive an ActivityArena directly
 * and read the outcome from raw addresses and IDs; an ArenaActivityPtr owns its activity, and
 * resetting it gives the room back. The last test goes through a Storepoint instead, creating,
 * deleting, clearing and duplicating activities, and runs both with and without a reserve.
 */
#include "tvx/core/storepoint/activity_arena.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tvx {
namespace activity_arena_test {

// Activities A<from> to A<to - 1> held in the arena, appended to held.
void hold_numbered(ActivityArena& arena, std::vector<ArenaActivityPtr>& held, int from, int to) {
  for (int i = from; i < to; ++i) {
    held.push_back(arena.hold(Activity("A" + std::to_string(i), nullptr)));
  }
}

TEST(ActivityArena, ALoadLiesInBlocksInCreationOrder) {
  ActivityArena arena;
  arena.reserve(1000);
  std::vector<ArenaActivityPtr> held;
  hold_numbered(arena, held, 0, 1000);
  EXPECT_EQ(arena.size(), 1000u);
  std::size_t adjacent = 0;
  for (std::size_t i = 1; i < held.size(); ++i) {
    // Adds 1 for each pair that touches. 1000 activities make 999 pairs, so the bound of 900
    // tolerates up to 99 breaks, such as those where one block ends and another begins.
    adjacent += held[i].get() == held[i - 1].get() + 1;
  }
  EXPECT_GE(adjacent, 900u);
  EXPECT_EQ(held[42]->getId(), "A42");
}

TEST(ActivityArena, RoomGivenBackIsReusedAndCounted) {
  ActivityArena arena;
  ArenaActivityPtr first = arena.hold(Activity("A1", nullptr));
  ArenaActivityPtr second = arena.hold(Activity("A2", nullptr));
  // Kept only to compare addresses: after the reset the activity is gone and this pointer must not
  // be dereferenced.
  const Activity* room = first.get();
  first.reset();
  EXPECT_EQ(arena.size(), 1u);
  ArenaActivityPtr third = arena.hold(Activity("A3", nullptr));
  EXPECT_EQ(third.get(), room);
  EXPECT_EQ(third->getId(), "A3");
  EXPECT_EQ(second->getId(), "A2");
  EXPECT_EQ(arena.size(), 2u);
}

TEST(ActivityArena, GrowsPastItsBlocksAndKeepsEveryActivity) {
  ActivityArena arena;
  arena.reserve(3);
  std::vector<ArenaActivityPtr> held;
  hold_numbered(arena, held, 0, 1000);
  // A reserve in the middle of a block.
  arena.reserve(2000);
  hold_numbered(arena, held, 1000, 2000);
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(held[static_cast<std::size_t>(i)]->getId(), "A" + std::to_string(i));
  }
  // Gives back all 2000 rooms, so trim runs on an arena that holds nothing and the hold after it
  // has to work from there.
  held.clear();
  EXPECT_EQ(arena.size(), 0u);
  arena.trim();
  EXPECT_EQ(arena.hold(Activity("B1", nullptr))->getId(), "B1");
}

TEST(ActivityArena, ALargeReserveFillsTheCurrentBlockThenOneBlockOfItsOwn) {
  ActivityArena arena;
  std::vector<ArenaActivityPtr> held;
  hold_numbered(arena, held, 0, 10);
  // Megabytes of rooms, reserved in the middle of a block.
  const int many = static_cast<int>((std::size_t{8} << 20) / sizeof(Activity));
  arena.reserve(10 + static_cast<std::size_t>(many));
  hold_numbered(arena, held, 10, 10 + many);
  // The first block's rooms left are taken first...
  const std::size_t leftover = (std::size_t{64} << 10) / sizeof(Activity);
  // Addresses are compared as integers because A0 and A10 could lie in different blocks, where
  // subtracting pointers is undefined. The integers are unsigned, so the smaller is taken from the
  // larger to avoid wrapping round.
  const auto address = [&held](std::size_t i) { return reinterpret_cast<std::uintptr_t>(held[i].get()); };
  const std::uintptr_t distance = address(10) > address(0) ? address(10) - address(0) : address(0) - address(10);
  EXPECT_LT(distance, leftover * sizeof(Activity));
  // ...then the rooms lie one after another in one block.
  for (std::size_t i = leftover + 1; i < held.size(); ++i) {
    ASSERT_EQ(held[i].get(), held[i - 1].get() + 1) << i;
  }
  for (int i = 0; i < 10 + many; ++i) {
    ASSERT_EQ(held[static_cast<std::size_t>(i)]->getId(), "A" + std::to_string(i));
  }
  // A room given back is reused; past the reserve the arena grows as ever.
  const Activity* room = held[500].get();
  held[500].reset();
  // The returned pointer is a temporary, so B1 is gone at the end of the statement and its room is
  // free again for the activities that follow. held[500] itself stays null.
  EXPECT_EQ(arena.hold(Activity("B1", nullptr)).get(), room);
  hold_numbered(arena, held, 10 + many, 20 + many);
  EXPECT_EQ(held.back()->getId(), "A" + std::to_string(19 + many));
}

TEST(ActivityArena, AnActivityMadeInARoomIsCountedAndItsRoomReused) {
  ActivityArena arena;
  ArenaActivityPtr held = arena.hold(Activity("A1", nullptr));
  const boost::uuids::uuid uuid = generate_uuid();
  const boost::posix_time::ptime created(boost::gregorian::date(2024, 1, 2));
  ArenaActivityPtr made = arena.make("A2", uuid, nullptr, created);
  EXPECT_EQ(made.get(), held.get() + 1);
  EXPECT_EQ(made->getId(), "A2");
  EXPECT_EQ(made->getUuid(), uuid);
  EXPECT_EQ(made->getCreationTime(), created);
  EXPECT_EQ(arena.size(), 2u);
  const Activity* room = made.get();
  made.reset();
  EXPECT_EQ(arena.size(), 1u);
  EXPECT_EQ(arena.make("A3", generate_uuid(), nullptr, created).get(), room);
}

TEST(ActivityArena, TrimKeepsTheBlocksWhileAnActivityIsHeld) {
  ActivityArena arena;
  ArenaActivityPtr kept = arena.hold(Activity("A1", nullptr));
  arena.trim();
  ArenaActivityPtr other = arena.hold(Activity("A2", nullptr));
  EXPECT_EQ(kept->getId(), "A1");
  // A2 lands right behind A1, so the block was not only kept but is still filled from where it
  // left off.
  EXPECT_EQ(other.get(), kept.get() + 1);
}

// The same activities created with and without a reserve, with deletions
// and re-creation between, give the same store and the same answers.
class ActivityArenaStorepoint : public ::testing::TestWithParam<bool> {};

TEST_P(ActivityArenaStorepoint, BulkAndOneByOneCreationAnswerAlike) {
  const bool reserved = GetParam();
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  if (reserved) {
    storepoint.reserveActivities(300);
  }
  std::vector<boost::uuids::uuid> uuids;
  for (int i = 0; i < 300; ++i) {
    Activity activity("A" + std::to_string(i), &storepoint);
    activity.setCurrentDates(make_date_period(testing::day(i % 17), testing::day(i % 17 + 2)));
    uuids.push_back(activity.getUuid());
    ASSERT_NE(storepoint.createActivity(std::move(activity)), nullptr);
  }
  std::vector<const Activity*> doomed;
  for (int i = 0; i < 300; i += 3) {
    doomed.push_back(storepoint.findActivityById("A" + std::to_string(i)));
  }
  EXPECT_EQ(storepoint.deleteActivities(doomed), 100u);
  for (int i = 300; i < 350; ++i) {
    ASSERT_NE(storepoint.createActivity(Activity("A" + std::to_string(i), &storepoint)), nullptr);
  }
  // 300 created, less the 100 deleted (A0, A3 and so on to A297), plus 50 new ones.
  ASSERT_EQ(storepoint.activityCount(), 250u);
  for (int i = 0; i < 300; ++i) {
    const Activity* by_id = storepoint.findActivityById("A" + std::to_string(i));
    const Activity* by_uuid = storepoint.findActivity(uuids[static_cast<std::size_t>(i)]);
    // For a deleted activity both lookups must give null, so an entry left behind under either the
    // ID or the UUID shows up here.
    EXPECT_EQ(by_id, by_uuid) << i;
    EXPECT_EQ(by_id == nullptr, i % 3 == 0) << i;
  }
  // Storage order is creation order, the deleted ones left out.
  EXPECT_EQ(storepoint.activities().front()->getId(), "A1");
  EXPECT_EQ(storepoint.activities()[199]->getId(), "A299");
  EXPECT_EQ(storepoint.activities().back()->getId(), "A349");
  // A0 started on day 0 but is deleted; A17 and A34 start there too, as 17 % 17 and 34 % 17 are 0,
  // and they survive.
  EXPECT_EQ(storepoint.projectStart(), testing::day(0));

  storepoint.clearActivities();
  EXPECT_EQ(storepoint.activityCount(), 0u);
  EXPECT_EQ(storepoint.findActivityById("A1"), nullptr);
  Activity* again = storepoint.createActivity(Activity("A1", &storepoint));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(storepoint.findActivityById("A1"), again);

  const auto copy = storepoint.duplicate("Copy");
  ASSERT_EQ(copy->activityCount(), 1u);
  // The copy holds an activity object of its own under the same UUID, so a UUID tells activities
  // apart only within one storepoint.
  EXPECT_NE(copy->findActivityById("A1"), again);
  EXPECT_EQ(copy->findActivityById("A1")->getUuid(), again->getUuid());
}

INSTANTIATE_TEST_SUITE_P(ReservedOrNot, ActivityArenaStorepoint, ::testing::Bool());

} // namespace activity_arena_test
} // namespace tvx
