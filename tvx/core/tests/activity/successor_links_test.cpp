/*
 * Drives Activity::addSuccessor and the removal calls on three activities of one storepoint, and
 * checks the result code together with the warning that reaches the log capture. The second
 * argument of addSuccessor switches validation: with 1 the successor is looked up in the
 * storepoint and loops through other activities are refused, with 0 both checks are skipped.
 * Duplicates, self links, null successors and hammocks are refused with 0 as well. The fixture is
 * built anew for each test, so no links carry over.
 */
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

namespace tvx {
namespace {

using tvx::testing::SS;
using tvx::testing::FS;
using tvx::testing::FF;

using tvx::testing::days;

class SuccessorLinksTest : public ::testing::Test {
protected:
  SuccessorLinksTest() : storepoint("Planned", BaseUnit::Days, nullptr) {
    a = storepoint.createActivity(Activity("A", &storepoint));
    b = storepoint.createActivity(Activity("B", &storepoint));
    c = storepoint.createActivity(Activity("C", &storepoint));
  }

  Storepoint storepoint;
  // These point at the storepoint's own instances, which validation compares by address. All three
  // are taken before a test body runs, so a has to stay valid while b and c are created.
  Activity* a;
  Activity* b;
  Activity* c;
};

TEST_F(SuccessorLinksTest, DuplicatesAreRefusedWhateverTheLag) {
  testing::LogCapture log;
  EXPECT_EQ(a->addSuccessor(Successor{b, FS, days(1)}, 1), AddSuccessorResult::Added);
  // A duplicate is the same successor with the same link type; the lag takes no part. This second
  // FS link is refused although its lag is 3 days instead of 1, while the SS link to the same
  // activity counts as another link.
  EXPECT_EQ(a->addSuccessor(Successor{b, FS, days(3)}, 0), AddSuccessorResult::Duplicate);
  EXPECT_EQ(a->addSuccessor(Successor{b, SS, days(0)}, 1), AddSuccessorResult::Added);
  ASSERT_EQ(a->successorLinks().size(), 2u);
  // The refused link must not overwrite the stored one, so the lag is still 1 day and not 3.
  EXPECT_EQ(a->successorLinks()[0].lag, days(1));
  const std::string expected = "Successor 'B' Finish to Start already exists for Activity '" +
                               boost::uuids::to_string(a->getUuid()) + "' (A)";
  EXPECT_TRUE(log.contains(LogLevel::warning, expected));
}

TEST_F(SuccessorLinksTest, SelfLinksAreLoopsEvenWithoutValidation) {
  testing::LogCapture log;
  EXPECT_EQ(a->addSuccessor(Successor{a}, 0), AddSuccessorResult::Loop);
  EXPECT_TRUE(log.contains(LogLevel::warning, "Cannot create relationship from '" +
                                                    boost::uuids::to_string(a->getUuid()) + "' to itself (causes loop)"));
  EXPECT_TRUE(a->successorLinks().empty());
}

TEST_F(SuccessorLinksTest, LoopsThroughOtherActivitiesOnlyWhenValidating) {
  testing::LogCapture log;
  ASSERT_EQ(b->addSuccessor(Successor{c}, 1), AddSuccessorResult::Added);
  ASSERT_EQ(c->addSuccessor(Successor{a}, 1), AddSuccessorResult::Added);
  // B to C and C to A exist, so A to B would close the ring A, B, C, A. With 0 the ring isn't
  // searched for and the same link is stored.
  EXPECT_EQ(a->addSuccessor(Successor{b}, 1), AddSuccessorResult::Loop);
  EXPECT_TRUE(log.contains(LogLevel::warning, "Adding successor 'B' to 'A' would cause a loop."));
  EXPECT_EQ(a->addSuccessor(Successor{b}, 0), AddSuccessorResult::Added);
}

TEST_F(SuccessorLinksTest, ValidationNeedsTheStorepointsOwnActivity) {
  testing::LogCapture log;
  // The copy still passes for B but lives at another address. The lookup finds B, sees a different
  // pointer and refuses, with a warning that says so.
  Activity copy = *b;
  EXPECT_EQ(a->addSuccessor(Successor{&copy}, 1), AddSuccessorResult::SuccessorNotFound);
  EXPECT_TRUE(log.contains(LogLevel::warning, "Could not find successor 'B' with same pointer while adding relationship"));
  // Built directly and not through createActivity, so the storepoint doesn't hold it, even though
  // it was given the storepoint's address.
  Activity stranger("Z", &storepoint);
  EXPECT_EQ(a->addSuccessor(Successor{&stranger}, 1), AddSuccessorResult::SuccessorNotFound);
  EXPECT_TRUE(log.contains(LogLevel::warning, "Could not find successor 'Z' while adding relationship"));
  EXPECT_EQ(a->addSuccessor(Successor{nullptr}, 0), AddSuccessorResult::SuccessorNotFound);
  EXPECT_TRUE(a->successorLinks().empty());
}

TEST_F(SuccessorLinksTest, HammocksAndInvalidTypesAreNotAllowed) {
  testing::LogCapture log;
  a->setType(ActivityType::Hammock);
  EXPECT_EQ(a->addSuccessor(Successor{b}, 1), AddSuccessorResult::NotAllowed);
  EXPECT_TRUE(log.contains(LogLevel::warning, "Cannot add successors to hammock 'A'"));
  // Unvalidated links (file readers, importers) are refused as well.
  log.clear();
  EXPECT_EQ(a->addSuccessor(Successor{b}, 0), AddSuccessorResult::NotAllowed);
  EXPECT_TRUE(log.contains(LogLevel::warning, "Cannot add successors to hammock 'A'"));
  EXPECT_TRUE(a->successorLinks().empty());

  b->setType(ActivityType::StartMilestone);
  // The allowed link types depend on the types of the two activities: a start milestone can't be
  // left by Finish to Start, but Start to Start is accepted.
  EXPECT_EQ(b->addSuccessor(Successor{c, FS}, 1), AddSuccessorResult::NotAllowed);
  EXPECT_TRUE(log.contains(LogLevel::warning,
                           "Relationship type Finish to Start isn't valid for 'B' (Start Milestone) to 'C' (Task)."));
  EXPECT_EQ(b->addSuccessor(Successor{c, SS}, 1), AddSuccessorResult::Added);
}

TEST_F(SuccessorLinksTest, ChecksRunInOrder) {
  // A duplicate from a hammock is reported as a duplicate.
  ASSERT_EQ(a->addSuccessor(Successor{b}, 1), AddSuccessorResult::Added);
  // Changing the type keeps the existing link, so both refusals now apply. Duplicate comes back
  // because that check runs before the one for hammocks; the other order would give NotAllowed.
  a->setType(ActivityType::Hammock);
  EXPECT_EQ(a->addSuccessor(Successor{b}, 1), AddSuccessorResult::Duplicate);
}

TEST_F(SuccessorLinksTest, RemovalsKeepTheOrderOfTheRest) {
  ASSERT_EQ(a->addSuccessor(Successor{c, SS}, 0), AddSuccessorResult::Added);
  ASSERT_EQ(a->addSuccessor(Successor{b, FS, days(1)}, 0), AddSuccessorResult::Added);
  ASSERT_EQ(a->addSuccessor(Successor{b, FF}, 0), AddSuccessorResult::Added);
  // Copied while A still holds all three links. The copy has its own list, so the removal from a
  // doesn't shorten it.
  Activity twin = *a;
  // Successor and type must both match: of C SS, B FS and B FF only the middle one goes, and the
  // other two keep their order.
  EXPECT_TRUE(a->removeSuccessor(b, FS));
  ASSERT_EQ(a->successorLinks().size(), 2u);
  EXPECT_EQ(a->successorLinks()[0].activity, c);
  EXPECT_EQ(a->successorLinks()[1].type, FF);
  EXPECT_FALSE(a->removeSuccessor(b, FS));
  // The type doesn't matter here, so B FS and B FF go in one call; a second call finds nothing and
  // returns false.
  EXPECT_TRUE(twin.removeSuccessorsTo(b));
  ASSERT_EQ(twin.successorLinks().size(), 1u);
  EXPECT_EQ(twin.successorLinks()[0].activity, c);
  EXPECT_FALSE(twin.removeSuccessorsTo(b));
}

} // namespace
} // namespace tvx
