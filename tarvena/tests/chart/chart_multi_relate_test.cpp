/*
 * Checks how one activity is related to several checked ones at once: which type is preselected,
 * which records are created and which are held back because they would close a loop. The fixture
 * builds a short chain plus a free activity, and each test passes a choice of type and activity
 * ids to multi_relate_records. The result separates created records from loops, and the loops then
 * feed the message text.
 */
#include "tvx/app/chart/chart_multi_relate.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/link.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

namespace {

using tvx::RelationshipType;

TEST(MultiRelate, TheModePreselectsTheType) {
  // Mode 1 selects Start-to-Start; 0 and 2 both end at Finish-to-Start.
  EXPECT_EQ(tvx::app::multi_relate_preselection(1), RelationshipType::StartToStart);
  EXPECT_EQ(tvx::app::multi_relate_preselection(0), RelationshipType::FinishToStart);
  EXPECT_EQ(tvx::app::multi_relate_preselection(2), RelationshipType::FinishToStart);
}

// A -> B -> C, and D on its own.
class MultiRelateRecords : public ::testing::Test {
protected:
  MultiRelateRecords() : storepoint("S", tvx::BaseUnit::Days, nullptr) {
    a = add("A");
    b = add("B");
    c = add("C");
    d = add("D");
    a->addSuccessor(tvx::Successor{b}, 0);
    b->addSuccessor(tvx::Successor{c}, 0);
  }
  tvx::Activity* add(const std::string& id) { return storepoint.createActivity(tvx::Activity(id, &storepoint)); }
  tvx::Storepoint storepoint;
  tvx::Activity* a = nullptr;
  tvx::Activity* b = nullptr;
  tvx::Activity* c = nullptr;
  tvx::Activity* d = nullptr;
};

TEST_F(MultiRelateRecords, ThreeCheckedActivitiesGiveThreeStartToFinishRecordsWithoutLag) {
  // The ids are given in reverse order of creation, so the check against order shows that records
  // follow the choice. B already succeeds A, and still gets a record of the new type.
  const tvx::ui::wx::MultiRelateChoice choice{RelationshipType::StartToFinish, {d->getUuid(), c->getUuid(), b->getUuid()}};
  const tvx::app::MultiRelateRecords records = tvx::app::multi_relate_records(*a, storepoint, choice);
  ASSERT_EQ(records.created.size(), 3u);
  EXPECT_TRUE(records.loops.empty());
  const tvx::Activity* order[] = {d, c, b};
  for (std::size_t i = 0; i < 3; ++i) {
    const tvx::Relationship& r = records.created[i];
    EXPECT_EQ(r.predecessor(), a);
    EXPECT_EQ(r.successor(), order[i]);
    EXPECT_EQ(r.type(), RelationshipType::StartToFinish);
    EXPECT_EQ(r.lag(), (tvx::BaseSpan{0, tvx::BaseUnit::Days}));
    EXPECT_FALSE(r.drivingFlag());
  }
}

TEST_F(MultiRelateRecords, RecordsThatWouldCloseALoopAreLeftOutAndNamed) {
  // From C: A and B lie before it, C is itself; D is free.
  const tvx::ui::wx::MultiRelateChoice choice{RelationshipType::FinishToStart,
                                               {a->getUuid(), d->getUuid(), b->getUuid(), c->getUuid()}};
  const tvx::app::MultiRelateRecords records = tvx::app::multi_relate_records(*c, storepoint, choice);
  ASSERT_EQ(records.created.size(), 1u);
  EXPECT_EQ(records.created.front().successor(), d);
  // The loops keep the order of the choice with D taken out: A, B, C. An activity related to
  // itself counts as a loop as well.
  ASSERT_EQ(records.loops.size(), 3u);
  EXPECT_EQ(tvx::app::multi_relate_loop_message(records.loops),
            "These relationships would cause a loop which would make scheduling impossible and were not created:\n"
            "C to A\nC to B\nC to C");
  // One loop switches the message to the singular; the span passes just the first record.
  EXPECT_EQ(tvx::app::multi_relate_loop_message(std::span(records.loops).first(1)),
            "This relationship would cause a loop which would make scheduling impossible and was not created:\n"
            "C to A");
  EXPECT_EQ(tvx::app::multi_relate_loop_caption(), "Could not create relationship due to loop");
}

TEST_F(MultiRelateRecords, ACheckedActivityDeletedMeanwhileIsLoggedAndLeftOut) {
  // The capture has to exist before the call in order to see the warning.
  tvx::testing::LogCapture log;
  // A freshly generated id belongs to no activity in the storepoint, just like one deleted after
  // it was checked.
  const boost::uuids::uuid gone = tvx::generate_uuid();
  const tvx::ui::wx::MultiRelateChoice choice{RelationshipType::FinishToStart, {gone, d->getUuid()}};
  const tvx::app::MultiRelateRecords records = tvx::app::multi_relate_records(*a, storepoint, choice);
  ASSERT_EQ(records.created.size(), 1u);
  EXPECT_TRUE(log.contains(tvx::LogLevel::warning,
                           "Invalid Activity requested \"" + tvx::cached_uuid_to_string(gone) + "\""));
}

} // namespace
