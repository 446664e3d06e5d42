/*
 * Covers links between activities: their identity and hash, whether each side still counts under
 * the out-of-sequence options, and whether a link drives its successor's dates. Further tests walk
 * successor links to find out if one activity reaches another, and list an activity's incoming
 * links. Links refer to activities by pointer, so a change made to an activity after its link was
 * built shows in the link's answers. Dates are written as day(n), counted from a Monday, with
 * exclusive ends.
 */
#include "tvx/core/relationship/relationship.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

using tvx::testing::SS;
using tvx::testing::SF;
using tvx::testing::FS;
using tvx::testing::FF;

using tvx::testing::monday;
using tvx::testing::day;
using tvx::testing::days;

TEST(RelationshipRecord, DefaultsEqualityAndHash) {
  Activity a("A1000", nullptr);
  Activity b("A1010", nullptr);
  const Relationship plain(&a, &b);
  EXPECT_EQ(plain.type(), FS);
  EXPECT_EQ(plain.lag(), days(0));
  EXPECT_FALSE(plain.drivingFlag());
  EXPECT_EQ(plain.typeName(), "Finish to Start");
  EXPECT_EQ(plain.description(), "A1000 to A1010 (Finish to Start)");

  // The driving flag takes no part in equality, so it must stay out of the hash as well; equal
  // links with different hashes would break the set below.
  const Relationship driving(&a, &b, FS, days(0), true);
  EXPECT_EQ(plain, driving);
  EXPECT_EQ(hash_relationship(plain), hash_relationship(driving));

  const Relationship days5(&a, &b, SS, days(5), false);
  const Relationship weeks5(&a, &b, SS, BaseSpan{5, BaseUnit::Weeks}, false);
  EXPECT_NE(days5, weeks5);
  // Five days and five weeks are unequal yet hash alike. That is a permitted collision, which the
  // set resolves through equality.
  EXPECT_EQ(hash_relationship(days5), hash_relationship(weeks5));
  EXPECT_NE(hash_relationship(days5), hash_relationship(plain));
  EXPECT_NE(hash_relationship(Relationship(&a, &b)), hash_relationship(Relationship(&b, &a)));

  // plain and driving are equal and merge into one entry, so four links leave three.
  RelationshipSet set{plain, driving, days5, weeks5};
  EXPECT_EQ(set.size(), 3u);
}

TEST(RelationshipRecord, NullEndsAreLogged) {
  testing::LogCapture log;
  Activity a("A", nullptr);
  Relationship r(&a, &a);
  // A null end is reported as an error but still stored, as the predecessor check below shows.
  r.setPredecessor(nullptr);
  r.setSuccessor(nullptr);
  EXPECT_EQ(r.predecessor(), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::error, "null predecessor"));
  EXPECT_TRUE(log.contains(LogLevel::error, "null successor"));
}

// Actual progress of one end: not started, started, finished.
enum class Progress { None, Started, Finished };

// Progress::None leaves the activity without actual dates. A started one gets a start and a
// not-a-date-time finish, so only the start counts as having happened.
void set_progress(Activity& activity, Progress progress) {
  if (progress == Progress::Started) {
    activity.setActualDates(make_date_period(day(0), ptime()));
  } else if (progress == Progress::Finished) {
    activity.setActualDates(make_date_period(day(0), day(2)));
  }
}

TEST(RelationshipOutOfSequence, PredecessorAndSuccessorSides) {
  constexpr auto retained = OutOfSequenceLogic::RetainedLogic;
  // This name stands for the logic option; the progress field of Case is the state of the
  // activities.
  constexpr auto progress = OutOfSequenceLogic::ProgressOverride;
  struct Case {
    RelationshipType type;
    OutOfSequenceLogic logic;
    Progress progress;
    bool predecessor_active;
    bool successor_active;
  };
  // In the retained rows both sides stay active after a start, and the finished row turns both
  // off. In the override rows a side goes inactive once the end it links has happened: for a
  // started pair, FS keeps the predecessor, whose finish is still open, but drops the successor,
  // whose start is past. SF is the reverse, SS drops both and FF keeps both.
  const Case cases[] = {
      {FS, retained, Progress::Started, true, true},
      {FS, retained, Progress::Finished, false, false},
      {FS, progress, Progress::Started, true, false},
      {SS, progress, Progress::Started, false, false},
      {SF, progress, Progress::Started, false, true},
      {FF, progress, Progress::Started, true, true},
      {FF, progress, Progress::Finished, false, false},
      {SS, retained, Progress::Started, true, true},
      {SS, progress, Progress::None, true, true},
  };
  for (const Case& c : cases) {
    Activity predecessor("P", nullptr);
    Activity successor("S", nullptr);
    // Both activities get the same progress, so a difference between the two sides can come only
    // from the link type and the logic.
    set_progress(predecessor, c.progress);
    set_progress(successor, c.progress);
    const Relationship r(&predecessor, &successor, c.type, days(0), false);
    EXPECT_EQ(r.isPredecessorActive(c.logic), c.predecessor_active)
        << relationship_type_code(c.type) << " " << static_cast<int>(c.logic) << " " << static_cast<int>(c.progress);
    EXPECT_EQ(r.isSuccessorActive(c.logic), c.successor_active)
        << relationship_type_code(c.type) << " " << static_cast<int>(c.logic) << " " << static_cast<int>(c.progress);
  }
}

TEST(RelationshipOutOfSequence, InvalidOptionsAndTypesAreLogged) {
  testing::LogCapture log;
  Activity p("P", nullptr);
  Activity s("S", nullptr);
  const Relationship r(&p, &s);
  // The cast makes a value that is neither of the two options used above; the answer is false,
  // along with an error that names the method.
  EXPECT_FALSE(r.isSuccessorActive(static_cast<OutOfSequenceLogic>(2)));
  EXPECT_TRUE(log.contains(LogLevel::error, "Invalid OutOfSequenceLogic in isSuccessorActive()"));
  EXPECT_FALSE(r.isPredecessorActive(static_cast<OutOfSequenceLogic>(2)));
  EXPECT_TRUE(log.contains(LogLevel::error, "Invalid OutOfSequenceLogic in isPredecessorActive()"));
  const Relationship bad(&p, &s, static_cast<RelationshipType>(4), days(0), false);
  // Empties the capture so that the count below covers only the call with the invalid type, which
  // must log exactly one error.
  log.clear();
  EXPECT_FALSE(bad.isSuccessorActive(OutOfSequenceLogic::RetainedLogic));
  EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
}

// Gives the predecessor early dates from Monday to the end of Wednesday, and the successor none.
// Each test adds the successor dates it needs, so leaving them out is itself a case.
class DrivingTest : public ::testing::Test {
protected:
  DrivingTest() : storepoint("Planned", BaseUnit::Days, nullptr) {
    p = storepoint.createActivity(Activity("P", &storepoint));
    s = storepoint.createActivity(Activity("S", &storepoint));
    p->setEarlyDates(make_date_period(day(0), day(3)));
  }
  Storepoint storepoint;
  Activity* p;
  Activity* s;
};

// isDriving() reports the stored flag but does not trust it until both ends have early dates,
// whereas computeDriving() works the answer out from the dates.
TEST_F(DrivingTest, StoredFlagOnlyWithEarlyDatesAtBothEnds) {
  const Relationship r(p, s, FS, days(0), true);
  EXPECT_FALSE(r.isDriving());
  s->setEarlyDates(make_date_period(day(3), day(5)));
  EXPECT_TRUE(r.isDriving());
  EXPECT_FALSE(Relationship(p, s, FS, days(0), false).isDriving());
}

TEST_F(DrivingTest, ComputedFromTheEarlyDates) {
  s->setEarlyDates(make_date_period(day(3), day(5)));
  // A link drives when the predecessor's linked end plus the lag lands on the successor's linked
  // end. The predecessor spans 0 to 3 and the successor 3 to 5, so FS needs 3 + 0 = 3, SS 0 + 3 =
  // 3, FF 3 + 2 = 5 and SF 0 + 5 = 5. FS with one day gives 4 and misses; an unknown type yields
  // false.
  EXPECT_TRUE(Relationship(p, s, FS, days(0), false).computeDriving());
  EXPECT_FALSE(Relationship(p, s, FS, days(1), false).computeDriving());
  EXPECT_FALSE(Relationship(p, s, SS, days(0), false).computeDriving());
  EXPECT_TRUE(Relationship(p, s, SS, days(3), false).computeDriving());
  EXPECT_TRUE(Relationship(p, s, FF, days(2), false).computeDriving());
  EXPECT_TRUE(Relationship(p, s, SF, days(5), false).computeDriving());
  EXPECT_FALSE(Relationship(p, s, static_cast<RelationshipType>(5), days(0), false).computeDriving());
}

TEST_F(DrivingTest, AStartedSuccessorIsMeasuredFromItsRemainingWork) {
  // The successor started early; its remaining 2 days end with its early
  // finish, so its remaining work resumes where the predecessor ends.
  s->setActualDates(make_date_period(day(1), ptime()));
  s->setRemainingDuration(days(2), 1);
  // The early start, day 1, would not match the predecessor's end at day 3. Finish day 5 less the
  // remaining 2 days gives day 3, which does.
  s->setEarlyDates(make_date_period(day(1), day(5)));
  EXPECT_TRUE(Relationship(p, s, FS, days(0), false).computeDriving());
}

TEST_F(DrivingTest, EitherCalendarMayCarryTheDateOverNonWorkingDays) {
  std::vector<std::unique_ptr<Calendar>> calendars = default_calendars();
  Calendar* five = calendars[0].get();
  Calendar* seven = calendars[2].get();
  for (auto& calendar : calendars) {
    storepoint.addCalendar(std::move(calendar));
  }
  // The predecessor ends with Friday; the successor starts on Monday.
  p->setEarlyDates(make_date_period(day(0), day(5)));
  s->setEarlyDates(make_date_period(day(7), day(9)));
  p->setCalendar(seven);
  s->setCalendar(seven);
  // With weekends worked on both sides, the gap is two real working days and the link does not
  // drive.
  EXPECT_FALSE(Relationship(p, s, FS, days(0), false).computeDriving());
  // On the five-day calendar the weekend holds no work, so day 5 and day 7 are the same point in
  // working time. One such calendar, at either end, is enough.
  s->setCalendar(five);
  EXPECT_TRUE(Relationship(p, s, FS, days(0), false).computeDriving());
  p->setCalendar(five);
  s->setCalendar(seven);
  EXPECT_TRUE(Relationship(p, s, FS, days(0), false).computeDriving());
}

TEST_F(DrivingTest, NoEarlyDatesNeverDrives) {
  // The fixture dates the predecessor, so a successor without early dates is enough to give false.
  EXPECT_FALSE(Relationship(p, s, FS, days(0), false).computeDriving());
}

class LoopTest : public ::testing::Test {
protected:
  Activity* make(const char* id) {
    activities.push_back(std::make_unique<Activity>(id, nullptr));
    return activities.back().get();
  }
  // Owns the activities. Growth of the vector moves the unique_ptrs and not the activities, so
  // pointers returned by make() stay valid until the fixture is destroyed.
  std::vector<std::unique_ptr<Activity>> activities;
};

TEST_F(LoopTest, ReachesThroughSuccessors) {
  Activity* a = make("A");
  Activity* b = make("B");
  Activity* c = make("C");
  // The first argument is the target and the second the starting point. An activity reaches itself
  // even without links.
  EXPECT_TRUE(reaches_through_successors(*a, *a));
  a->addSuccessor(Successor{b}, 0);
  b->addSuccessor(Successor{c}, 0);
  // The chain is A to B to C, so A reaches C but not the other way round; a link from C back to A
  // would therefore close a loop.
  EXPECT_TRUE(reaches_through_successors(*c, *a));
  EXPECT_FALSE(reaches_through_successors(*a, *c));
  EXPECT_TRUE(reaches_through_successors(*b, *a));
}

TEST_F(LoopTest, EndsOnCyclesThatMissTheTarget) {
  Activity* target = make("T");
  Activity* a = make("A");
  Activity* b = make("B");
  Activity* c = make("C");
  a->addSuccessor(Successor{b}, 0);
  b->addSuccessor(Successor{c}, 0);
  // This closes the cycle B, C, B. A search that did not remember visited activities would circle
  // there forever, as the target is never met.
  c->addSuccessor(Successor{b}, 0);
  EXPECT_FALSE(reaches_through_successors(*target, *a));
}

TEST_F(LoopTest, ALongChainDoesNotExhaustTheStack) {
  // A search that recursed once per link would nest almost 100,000 calls deep here.
  constexpr int length = 100'000;
  activities.reserve(length);
  Activity* previous = make("0");
  Activity* first = previous;
  for (int i = 1; i < length; ++i) {
    // These activities share one id, so the search has to tell them apart by object; visited marks
    // kept by id would cut the walk short.
    Activity* next = make("x");
    previous->addSuccessor(Successor{next}, 0);
    previous = next;
  }
  EXPECT_TRUE(reaches_through_successors(*previous, *first));
  EXPECT_FALSE(reaches_through_successors(*first, *previous));
}

TEST(PredecessorLinks, InStorepointOrderThenLinkOrder) {
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  Activity* x = storepoint.createActivity(Activity("X", &storepoint));
  Activity* a = storepoint.createActivity(Activity("A", &storepoint));
  Activity* y = storepoint.createActivity(Activity("Y", &storepoint));
  // Y's link is added first but expected last: the list follows the storepoint's order, where X
  // comes before Y, and only then the order of links within one activity.
  y->addSuccessor(Successor{a, SS, days(1), true}, 1);
  x->addSuccessor(Successor{a, FS}, 1);
  x->addSuccessor(Successor{a, FF, days(2)}, 1);
  const std::vector<Predecessor> links = predecessor_links(*a, storepoint);
  ASSERT_EQ(links.size(), 3u);
  // The lag and flag left out of the Successor above come back as zero days and false.
  EXPECT_EQ(links[0], (Predecessor{x, FS, days(0), false}));
  EXPECT_EQ(links[1], (Predecessor{x, FF, days(2), false}));
  EXPECT_EQ(links[2], (Predecessor{y, SS, days(1), true}));
  EXPECT_TRUE(predecessor_links(*x, storepoint).empty());

  // The index follows later changes.
  x->removeSuccessorsTo(a);
  // Both links from X, FS and FF, are gone after one call, leaving just the one from Y.
  EXPECT_EQ(predecessor_links(*a, storepoint).size(), 1u);
}

TEST(ActivityIdOrder, NaturalOrder) {
  Activity a2("A2", nullptr);
  Activity a10("A10", nullptr);
  // Digit runs compare as numbers, so 2 comes before 10; comparing character by character would
  // put A10 first.
  EXPECT_TRUE(activity_id_less(a2, a10));
  EXPECT_FALSE(activity_id_less(a10, a2));
}

} // namespace
} // namespace tvx
