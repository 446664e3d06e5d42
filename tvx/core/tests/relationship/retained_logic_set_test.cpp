#include "tvx/core/relationship/retained_logic_set.hpp"

#include "tvx/core/activity/activity.hpp"

#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tvx {
namespace {

using tvx::testing::days;
using tvx::testing::FS;
using tvx::testing::SS;

class RetainedLogicSetTest : public ::testing::Test {
protected:
  Relationship r(const Activity& from, const Activity& to, BaseSpan lag = days(0), RelationshipType type = FS) {
    return Relationship(&from, &to, type, lag, false);
  }
  Activity a{"A", nullptr};
  Activity b{"B", nullptr};
  Activity c{"C", nullptr};
  Activity d{"D", nullptr};
  RetainedLogicSet set;
};

// Inserted as a marking derives them, one predecessor after another: an
// equal relationship is refused (the driving flag takes no part), one that
// differs in lag or type is kept; the look-ups answer in insertion order.
TEST_F(RetainedLogicSetTest, GroupedInsertionsLookUpsAndOrder) {
  EXPECT_TRUE(set.insert(r(a, c)));
  EXPECT_TRUE(set.insert(r(a, d)));
  EXPECT_FALSE(set.insert(Relationship(&a, &c, FS, days(0), true)));
  EXPECT_TRUE(set.insert(r(a, c, days(2))));
  EXPECT_TRUE(set.insert(r(a, c, days(0), SS)));
  EXPECT_TRUE(set.insert(r(b, d)));
  EXPECT_FALSE(set.insert(r(b, d)));
  EXPECT_TRUE(set.insert(r(c, d)));
  EXPECT_EQ(set.size(), 6u);
  EXPECT_EQ(set.from(&a), (std::vector{r(a, c), r(a, d), r(a, c, days(2)), r(a, c, days(0), SS)}));
  EXPECT_EQ(set.to(&d), (std::vector{r(a, d), r(b, d), r(c, d)}));
  EXPECT_TRUE(set.hasFrom(&b));
  EXPECT_FALSE(set.hasTo(&a));
  EXPECT_TRUE(set.from(&d).empty());
  EXPECT_TRUE(set.contains(r(a, c, days(2))));
  EXPECT_FALSE(set.contains(r(a, c, days(3))));
  EXPECT_EQ(set.all().front(), r(a, c));

  // A copy answers on its own; an insertion after a look-up is seen.
  const RetainedLogicSet copy = set;
  EXPECT_TRUE(set.insert(r(c, a)));
  EXPECT_EQ(set.to(&a), std::vector{r(c, a)});
  EXPECT_TRUE(copy.to(&a).empty());
  EXPECT_EQ(copy.from(&a).size(), 4u);

  set.clear();
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(set.hasFrom(&a));
  EXPECT_TRUE(set.insert(r(a, c)));
}

// Erasing keeps the order and the last group: an equal relationship of the
// last predecessor is still refused afterwards.
TEST_F(RetainedLogicSetTest, EraseIfKeepsOrderAndTheLastGroup) {
  for (const Relationship& each : {r(a, b), r(a, c), r(b, c), r(c, a), r(c, b), r(c, d)}) {
    ASSERT_TRUE(set.insert(each));
  }
  EXPECT_TRUE(set.hasTo(&b));
  set.eraseIf([&](const Relationship& each) { return each.successor() == &b; });
  EXPECT_EQ(set.all(), (std::vector{r(a, c), r(b, c), r(c, a), r(c, d)}));
  EXPECT_FALSE(set.hasTo(&b));
  EXPECT_FALSE(set.insert(r(c, d)));
  EXPECT_TRUE(set.insert(r(c, b)));
  EXPECT_EQ(set.from(&c), (std::vector{r(c, a), r(c, d), r(c, b)}));
}

// Readers on several threads at once, the first of them building the index
// the others then read without waiting, all get the set's answers.
TEST_F(RetainedLogicSetTest, ReadersOnManyThreadsShareOneIndex) {
  for (const Relationship& each : {r(a, b), r(a, c), r(b, c), r(c, d)}) {
    ASSERT_TRUE(set.insert(each));
  }
  constexpr int readers = 4;
  std::vector<int> right(readers, 0);
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < readers; ++i) {
      threads.emplace_back([this, &right, i] {
        for (int round = 0; round < 100; ++round) {
          right[static_cast<std::size_t>(i)] +=
              set.hasFrom(&a) && !set.hasFrom(&d) && set.to(&c) == std::vector{r(a, c), r(b, c)} ? 1 : 0;
        }
      });
    }
  }
  EXPECT_EQ(right, std::vector<int>(readers, 100));
}

} // namespace
} // namespace tvx
