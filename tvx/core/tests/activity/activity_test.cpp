/*
 * Tests the Activity record: its defaults, the values it derives from stored durations, dates and
 * costs, its copy, move and equality behaviour, and the look-ups that find activities by ID. Many
 * tests build activities with a null storepoint, which makes them count in days; a real Storepoint
 * appears where the base unit, ownership or look-up matters. Derived values such as percent
 * complete and cost to date are reached by setting the stored durations first and then reading the
 * getters.
 */
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/activity_extractor.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/storepoint/storepoint_extractor.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/posix_time/posix_time_io.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using boost::posix_time::time_duration;

using tvx::testing::monday;
using tvx::testing::nadt;

using tvx::testing::day;

TEST(ActivityRecord, NewActivityDefaults) {
  // The clock has to be fixed before the activity is built, because the creation time is taken at
  // construction. The fraction of a second is there to be dropped: the check further down expects
  // exactly 9:30:15.
  testing::ScopedFixedClock clock(ptime(date(2024, 3, 4), time_duration(9, 30, 15, 123456)));
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  const Activity activity("A100", &storepoint);

  EXPECT_FALSE(activity.getUuid().is_nil());
  EXPECT_EQ(activity.getStorepoint(), &storepoint);
  EXPECT_EQ(activity.getId(), "A100");
  EXPECT_EQ(activity.getIdFragments(), IdFragments::split("A100"));
  EXPECT_EQ(activity.getDescription(), "");
  EXPECT_EQ(activity.getOwnCalendar(), nullptr);
  // Both ends are checked because they can be set separately: a started, unfinished activity has a
  // beginning but no end.
  for (const DatePeriod* period : {&activity.currentPeriod(), &activity.actualPeriod(), &activity.earlyPeriod(),
                                   &activity.latePeriod(), &activity.earlyPathPeriod(), &activity.latePathPeriod()}) {
    EXPECT_TRUE(period->begin().is_not_a_date_time());
    EXPECT_TRUE(period->last().is_not_a_date_time());
  }
  // A new activity is one day of work with none of it done, so remaining equals at-completion and
  // actual is 0.
  EXPECT_EQ(activity.getOriginalDuration(), (BaseSpan{1, BaseUnit::Days}));
  EXPECT_EQ(activity.getAtCompletionDuration(), (BaseSpan{1, BaseUnit::Days}));
  EXPECT_EQ(activity.getRemainingDuration(), (BaseSpan{1, BaseUnit::Days}));
  EXPECT_EQ(activity.getActualDuration(), (BaseSpan{0, BaseUnit::Days}));
  // The floats start at one unit like the duration, not at zero.
  EXPECT_EQ(activity.getFreeFloat(), (BaseSpan{1, BaseUnit::Days}));
  EXPECT_EQ(activity.getTotalFloat(), (BaseSpan{1, BaseUnit::Days}));
  EXPECT_EQ(activity.getPathFloat(), (BaseSpan{1, BaseUnit::Days}));
  EXPECT_FALSE(activity.isPathFloatInvalid());
  EXPECT_EQ(activity.getType(), ActivityType::Task);
  EXPECT_EQ(constraint_type(activity.getConstraint()), ConstraintType::AsSoonAsPossible);
  EXPECT_EQ(activity.getPhysicalPercentComplete(), percent_t{0.0});
  EXPECT_EQ(activity.getBudgetedCost(), currency_t{0});
  EXPECT_FALSE(activity.isCostToDateEntered());
  EXPECT_TRUE(activity.getCostAccount().is_nil());
  EXPECT_EQ(activity.getCreationTime(), ptime(date(2024, 3, 4), time_duration(9, 30, 15)));
  EXPECT_TRUE(activity.userDefinedValues().empty());
  EXPECT_TRUE(activity.successorLinks().empty());
  EXPECT_EQ(activity.getTopologicalIndex(), 0);
  EXPECT_FALSE(activity.isStarted());
  EXPECT_FALSE(activity.isFinished());
  EXPECT_TRUE(activity.isUnstarted());

  const boost::uuids::uuid given = generate_uuid();
  EXPECT_EQ(Activity("B", given, nullptr).getUuid(), given);
  // A given creation time is kept as given (not cut to the second), the ID
  // split as by the other constructors.
  const ptime created(date(2023, 1, 2), time_duration(3, 4, 5) + boost::posix_time::milliseconds(6));
  const Activity dated("C-10", given, nullptr, created);
  EXPECT_EQ(dated.getUuid(), given);
  EXPECT_EQ(dated.getCreationTime(), created);
  EXPECT_EQ(dated.getIdFragments(), IdFragments::split("C-10"));
  // Without a storepoint the base unit falls back to days. Later tests rely on this when they pass
  // nullptr and work in days.
  EXPECT_EQ(Activity("B", nullptr).baseUnit(), BaseUnit::Days);
}

// Started follows from the actual start being set and finished from the actual next being set,
// whatever the type.
TEST(ActivityRecord, StartedAndFinishedFollowTheActualPeriod) {
  struct Case {
    ActivityType type;
    ptime start;
    ptime next;
    bool started;
    bool finished;
  };
  // An unset end is written as nadt. Milestones and flags get a period whose two ends are equal:
  // it has no length, yet it still counts as both started and finished.
  const Case cases[] = {
      {ActivityType::Task, nadt, nadt, false, false},
      {ActivityType::Task, day(0), nadt, true, false},
      {ActivityType::Task, day(0), day(2), true, true},
      {ActivityType::StartMilestone, day(0), day(0), true, true},
      {ActivityType::StartFlag, day(0), day(0), true, true},
      {ActivityType::FinishMilestone, nadt, nadt, false, false},
      {ActivityType::FinishMilestone, day(1), day(1), true, true},
      {ActivityType::FinishFlag, day(1), day(1), true, true},
      {ActivityType::Hammock, day(0), nadt, true, false},
  };
  for (const Case& c : cases) {
    Activity activity("A", nullptr);
    activity.setType(c.type);
    activity.setActualDates(make_date_period(c.start, c.next));
    EXPECT_EQ(activity.isStarted(), c.started) << activity_type_name(c.type) << " " << c.start;
    EXPECT_EQ(activity.isFinished(), c.finished) << activity_type_name(c.type) << " " << c.start;
    // The three states exclude one another. A start on day 0 with no next is in progress, the same
    // start with a next on day 2 is complete, and no start at all is unstarted.
    EXPECT_EQ(activity.isUnstarted(), !c.started);
    EXPECT_EQ(activity.isComplete(), c.started && c.finished);
    EXPECT_EQ(activity.isInProgress(), c.started && !c.finished);
  }
}

TEST(ActivityRecord, MilestonesAndFlagsReadZeroDurations) {
  Storepoint storepoint("Planned", BaseUnit::Hours, nullptr);
  Activity activity("M", &storepoint);
  // The type alone makes the getters read zero, in the storepoint's hours, although the duration
  // was never edited. Code that needs the real value has to use the stored getter, which still
  // gives one day.
  activity.setType(ActivityType::FinishFlag);
  const BaseSpan zero{0, BaseUnit::Hours};
  EXPECT_EQ(activity.getOriginalDuration(), zero);
  EXPECT_EQ(activity.getAtCompletionDuration(), zero);
  EXPECT_EQ(activity.getRemainingDuration(), zero);
  EXPECT_EQ(activity.getActualDuration(), zero);
  // The stored values are untouched.
  EXPECT_EQ(activity.storedOriginalDuration(), (BaseSpan{1, BaseUnit::Days}));
}

TEST(ActivityRecord, DurationPercentComplete) {
  struct Case {
    std::int32_t at_completion;
    std::int32_t remaining;
    bool finished;
    double expected;
  };
  // Percent complete is the part of the duration no longer remaining: 4 of 10 left gives 1 - 4/10
  // = 0.6. With 12 of 10 left the sum would be -0.2, which is held at 0. A finished activity reads
  // 1.0 even with 12 left, and a duration of 0 gives 0 instead of a division by zero.
  for (const Case& c : {Case{10, 4, false, 0.6}, Case{10, 12, false, 0.0}, Case{10, 12, true, 1.0},
                        Case{10, 10, false, 0.0}, Case{0, 0, false, 0.0}, Case{4, 1, false, 0.75}}) {
    Activity activity("A", nullptr);
    activity.setCurrentDates(make_date_period(day(0), day(10)));
    // At-completion and original duration get the same number, so both percent getters must give
    // the same expected value.
    activity.setAtCompletionDuration(BaseSpan{c.at_completion, BaseUnit::Days});
    activity.setOriginalDurationValue(BaseSpan{c.at_completion, BaseUnit::Days});
    activity.setRemainingDuration(BaseSpan{c.remaining, BaseUnit::Days}, 0);
    if (c.finished) {
      // An actual period with both ends set is what turns the activity into a finished one.
      activity.setActualDates(make_date_period(day(0), day(10)));
    }
    EXPECT_DOUBLE_EQ(activity.getAtCompletionPercentComplete().value, c.expected) << c.at_completion << "/" << c.remaining;
    EXPECT_DOUBLE_EQ(activity.getOriginalDurationPercentComplete().value, c.expected);
  }
  Activity milestone("M", nullptr);
  milestone.setType(ActivityType::StartMilestone);
  // A milestone reads zero durations, so this must also come out as 0 and not as NaN.
  EXPECT_EQ(milestone.getAtCompletionPercentComplete().value, 0.0);
}

TEST(ActivityRecord, PercentCompleteComparesDurationsInOneUnit) {
  // The base unit changed from Days to Hours: the remaining duration was
  // entered in hours while the at-completion duration is still in days.
  Activity activity("A", nullptr);
  activity.setCurrentDates(make_date_period(day(0), day(2)));
  activity.setAtCompletionDuration(BaseSpan{2, BaseUnit::Days});
  activity.setRemainingDuration(BaseSpan{24, BaseUnit::Hours}, 0);
  // Two days count as 48 hours, so 24 remaining hours are half. Comparing the bare counts, 24
  // against 2, would look like more work left than planned and give 0.
  EXPECT_DOUBLE_EQ(activity.getAtCompletionPercentComplete().value, 0.5);
}

TEST(ActivityRecord, CostToDate) {
  Activity activity("A", nullptr);
  activity.setCurrentDates(make_date_period(day(0), day(10)));
  activity.setAtCompletionDuration(BaseSpan{10, BaseUnit::Days});
  activity.setOriginalDurationValue(BaseSpan{10, BaseUnit::Days});
  activity.setRemainingDuration(BaseSpan{5, BaseUnit::Days}, 0);
  // Amounts are whole thousandths. With 5 of 10 days remaining both duration percents are 0.5,
  // while the physical percent below is set apart from them, so the result shows which one was
  // used.
  activity.setBudgetedCost(currency_t{100005});
  activity.setPhysicalPercentComplete(percent_t{0.25});
  // 100.005 at 50 %: 50002 thousandths, rounded to 50000.
  EXPECT_EQ(activity.getCostToDate(CostToDateCalculation::AtCompletionPercentComplete), currency_t{50000});
  EXPECT_EQ(activity.getCostToDate(CostToDateCalculation::OriginalPercentComplete), currency_t{50000});
  // A quarter of 100005 is 25001 thousandths, rounded to 25000. Reading it this way does not
  // replace the stored amount, which is still 50000 in the next check.
  EXPECT_EQ(activity.getCostToDate(CostToDateCalculation::PhysicalPercentComplete), currency_t{25000});
  // The calculated amount is also stored while not entered.
  EXPECT_EQ(activity.storedCostToDate(), currency_t{50000});
  // A calculation value forced in by a cast still gives an amount, the 50000 of the duration
  // percents and not the physical 25000.
  EXPECT_EQ(activity.getCostToDate(static_cast<CostToDateCalculation>(7)), currency_t{50000});

  // Passing true marks the amount as entered. From then on it wins over the calculated one, and a
  // new budget no longer changes the stored amount.
  activity.setCostToDate(currency_t{1234}, true);
  EXPECT_EQ(activity.getCostToDate(CostToDateCalculation::AtCompletionPercentComplete), currency_t{1234});
  activity.setBudgetedCost(currency_t{999999});
  EXPECT_EQ(activity.storedCostToDate(), currency_t{1234});
}

TEST(ActivityRecord, UserDefinedValues) {
  Activity activity("A", nullptr);
  const boost::uuids::uuid text_field = generate_uuid();
  const boost::uuids::uuid number_field = generate_uuid();
  EXPECT_FALSE(activity.getUserDefinedValue(text_field));
  activity.setUserDefinedValue(text_field, std::string("first"));
  // Setting a field a second time replaces its value, so the two fields give a size of 2 after
  // three calls.
  activity.setUserDefinedValue(text_field, std::string("second"));
  activity.setUserDefinedValue(number_field, 2.5);
  EXPECT_EQ(activity.getUserDefinedValue(text_field), UserDefinedValue(std::string("second")));
  EXPECT_EQ(activity.userDefinedValues().size(), 2u);
  // The result tells whether there was a value to erase, so the second call for the same field
  // returns false.
  EXPECT_TRUE(activity.eraseUserDefinedValue(number_field));
  EXPECT_FALSE(activity.eraseUserDefinedValue(number_field));
  EXPECT_FALSE(activity.getUserDefinedValue(number_field));
}

TEST(ActivityRecord, NotesAndUserDefinedValuesAreCopiedWithTheActivity) {
  Activity original("A", nullptr);
  const boost::uuids::uuid field = generate_uuid();
  original.setNotes("Check the pour");
  original.setUserDefinedValue(field, std::string("first"));
  // The copy must own its notes and values. If it shared them with the original, the two edits
  // below would show up in both objects.
  Activity copy = original;
  copy.setNotes("Changed");
  copy.setUserDefinedValue(field, std::string("second"));
  EXPECT_EQ(original.getNotes(), "Check the pour");
  EXPECT_EQ(original.getUserDefinedValue(field), UserDefinedValue(std::string("first")));
  // Assignment has to replace the changed notes and value the copy already holds, not just fill in
  // what is absent.
  copy = original;
  EXPECT_EQ(copy, original);
  Activity moved = std::move(copy);
  EXPECT_EQ(moved.getNotes(), "Check the pour");
  EXPECT_EQ(moved.userDefinedValues().size(), 1u);
}

TEST(ActivityRecord, EmptyNotesAndNoValuesEqualNeverSetOnes) {
  const boost::uuids::uuid uuid = generate_uuid();
  const Activity plain("A", uuid, nullptr);
  Activity cleared = plain;
  cleared.setNotes("Gone soon");
  // Setting empty text has to be the same as never having set notes, or two activities with equal
  // content would compare as different.
  cleared.setNotes("");
  const boost::uuids::uuid field = generate_uuid();
  cleared.setUserDefinedValue(field, 1.0);
  // The notes are already empty again here, so the difference comes from the user-defined value
  // alone.
  EXPECT_FALSE(cleared == plain);
  EXPECT_TRUE(cleared.eraseUserDefinedValue(field));
  EXPECT_EQ(cleared, plain);
  EXPECT_TRUE(plain.getNotes().empty());
  EXPECT_TRUE(plain.userDefinedValues().empty());
  Activity untouched = plain;
  // Erasing from an activity that has no values returns false and must leave nothing behind that
  // equality could notice.
  EXPECT_FALSE(untouched.eraseUserDefinedValue(field));
  untouched.setNotes("");
  EXPECT_EQ(untouched, plain);
}

// Provides an activity with a description, current dates and one successor link, so that equality
// has something to compare in each of these. Tests copy it, change the copy and compare the two.
class ActivityEqualityTest : public ::testing::Test {
protected:
  ActivityEqualityTest() : a("A1", nullptr), successor("B1", nullptr) {
    a.setDescription("Pour");
    a.setCurrentDates(make_date_period(day(0), day(3)));
    // The link points at the fixture's own successor member. Its driving flag starts as false,
    // which lets a test flip it on a copy through index 0.
    a.addSuccessor(Successor{&successor, RelationshipType::FinishToStart, BaseSpan{2, BaseUnit::Days}, false}, 0);
  }
  Activity a;
  Activity successor;
};

TEST_F(ActivityEqualityTest, EarlyPathAndDrivingFlagsTakeNoPart) {
  Activity b = a;
  EXPECT_EQ(a, b);
  // Both edits touch values that equality leaves out. A caller that needs to notice a changed
  // early path or driving flag cannot rely on comparing activities.
  b.setEarlyPathDates(make_date_period(day(1), day(2)));
  b.setSuccessorDriving(0, true);
  EXPECT_EQ(a, b);
}

TEST_F(ActivityEqualityTest, EveryOtherFieldTakesPart) {
  // Each entry names a change and applies it through a lambda without captures, which converts to
  // a plain function pointer. NaN has its own entry because it compares unequal to everything, so
  // a percent holding it must differ from the 0 in the fixture.
  const std::vector<std::pair<const char*, void (*)(Activity&)>> changes = {
      {"description", [](Activity& x) { x.setDescription("Other"); }},
      {"id", [](Activity& x) { x.setId("A2"); }},
      {"late", [](Activity& x) { x.setLateDates(make_date_period(day(1), day(2))); }},
      {"late path", [](Activity& x) { x.setLatePathDates(make_date_period(day(1), day(2))); }},
      {"percent", [](Activity& x) { x.setPhysicalPercentComplete(percent_t{0.5}); }},
      {"nan percent", [](Activity& x) { x.setPhysicalPercentComplete(percent_t{std::nan("")}); }},
      {"notes", [](Activity& x) { x.setNotes("n"); }},
      {"lag", [](Activity& x) {
         x.removeSuccessor(x.successorLinks()[0].activity, RelationshipType::FinishToStart);
       }},
      {"topological index", [](Activity& x) { x.setTopologicalIndex(3); }},
      {"udf", [](Activity& x) { x.setUserDefinedValue(generate_uuid(), true); }},
      {"cost account", [](Activity& x) { x.setCostAccount(generate_uuid()); }},
      {"constraint", [](Activity& x) { x.setConstraint(constraints::StartNoEarlier{day(2)}); }},
  };
  for (const auto& [name, change] : changes) {
    // A fresh copy for each change keeps the differences from adding up, so a failure points at
    // one field.
    Activity b = a;
    change(b);
    EXPECT_FALSE(a == b) << name;
  }
}

TEST(ActivityRecord, MovesTakeTheLinks) {
  Activity a("A", nullptr);
  Activity b("B", nullptr);
  // The rest of the test is about where this link ends up, so it stops here if the link was not
  // added.
  ASSERT_EQ(a.addSuccessor(Successor{&b}, 0), AddSuccessorResult::Added);
  Activity moved(std::move(a));
  EXPECT_EQ(moved.successorLinks().size(), 1u);
  // Reading the moved-from object is intended: a move has to leave it without links, so that only
  // one of the two activities carries them.
  EXPECT_TRUE(a.successorLinks().empty());
  Activity target("T", nullptr);
  // Move assignment follows the same rule as move construction and also replaces the target's own
  // ID, "T", with "A".
  target = std::move(moved);
  EXPECT_EQ(target.successorLinks().size(), 1u);
  EXPECT_TRUE(moved.successorLinks().empty());
  EXPECT_EQ(target.getId(), "A");
}

// Only the object a storepoint took in is held by it: not one made for the
// storepoint but not yet added, nor a copy or a move of the stored one, nor
// the stored one after a copy is assigned over it.
TEST(ActivityRecord, OnlyTheStoredObjectIsHeldByItsStorepoint) {
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  Activity built("A", &storepoint);
  // Naming a storepoint in the constructor only records which one the activity is for; being held
  // starts when createActivity takes it in.
  EXPECT_FALSE(built.isHeldByStorepoint());
  // The storepoint receives a temporary copy and returns a pointer to its own object. That
  // pointer, not built, is the activity to edit from here on.
  Activity* stored = storepoint.createActivity(Activity(built));
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->isHeldByStorepoint());
  const Activity copy = *stored;
  EXPECT_FALSE(copy.isHeldByStorepoint());
  Activity moved(std::move(*stored));
  EXPECT_FALSE(moved.isHeldByStorepoint());
  *stored = copy;
  // Being held belongs to the object and not to its value, so assigning from a copy that is not
  // held does not clear it.
  EXPECT_TRUE(stored->isHeldByStorepoint());
}

TEST(ActivityExtractors, StorepointAndBackHashedLookUps) {
  // The capture has to exist before the failing look-up below, or its warning would be missed.
  testing::LogCapture log;
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  Activity* stored = storepoint.createActivity(Activity("A1", &storepoint));
  StorepointExtractor from_storepoint(&storepoint);
  EXPECT_EQ(from_storepoint.find("A1"), stored);
  EXPECT_EQ(from_storepoint.find("Z9"), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::warning, "Invalid Activity requested \"Z9\""));

  std::vector<Activity> bundle;
  bundle.emplace_back("X", nullptr);
  bundle.emplace_back("X", nullptr);
  bundle.emplace_back("Y", nullptr);
  // The extractor is made once the vector is complete. Its results are addresses of elements, and
  // adding more could move the elements and leave such pointers dangling.
  BackHashedActivityExtractor back_hashed(bundle);
  // With two activities of the same ID, the look-up gives the first one in the vector.
  EXPECT_EQ(back_hashed.find("X"), &bundle[0]);
  EXPECT_EQ(back_hashed.find("Y"), &bundle[2]);
  EXPECT_EQ(back_hashed.find("Q"), nullptr);
}

} // namespace
} // namespace tvx
