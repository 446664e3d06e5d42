/*
 * Checks how a scheduling constraint is built from a kind and a date, read back, and given another
 * kind, date or activity type. Start kinds hold the first instant of a day and finish kinds its
 * last microsecond, so most expectations are midnight or last_tick of one day. An unknown kind
 * yields the default constraint in the making and retyping functions, while the mapping by
 * activity type throws. Tests that depend on today install their own clock for the program.
 */
#include "tvx/core/activity/constraint.hpp"

#include "tvx/core/utilities/clock.hpp"
#include "tvx/testing/fixed_clock.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tvx {
namespace {

namespace pt = boost::posix_time;

const Date march_1(2024, 3, 1);
const DateTime midnight(march_1);
// 23:59:59.999999, one microsecond before the next midnight. The checks compare for exact
// equality, so end_of_day has to land on this very tick.
const DateTime last_tick(march_1, pt::hours(23) + pt::minutes(59) + pt::seconds(59) + pt::microseconds(999'999));

TEST(Constraint, DefaultIsAsSoonAsPossible) {
  const Constraint constraint;
  EXPECT_EQ(constraint_type(constraint), ConstraintType::AsSoonAsPossible);
  EXPECT_EQ(constraint_date(constraint), std::nullopt);
}

TEST(Constraint, KindOfEachAlternative) {
  // Listed in the variant's own order, because the loop below compares each position with index().
  // The two undated alternatives come first.
  const Constraint alternatives[] = {
      constraints::AsSoonAsPossible{},         constraints::AsLateAsPossible{},
      constraints::StartNoEarlier{midnight},   constraints::StartNoLater{midnight},
      constraints::MustStartOn{midnight},      constraints::FinishNoEarlier{last_tick},
      constraints::FinishNoLater{last_tick},   constraints::MustFinishOn{last_tick},
  };
  // Runs parallel to the array above: entry i is the kind expected of alternative i.
  const ConstraintType kinds[] = {
      ConstraintType::AsSoonAsPossible, ConstraintType::AsLateAsPossible, ConstraintType::StartNoEarlier,
      ConstraintType::StartNoLater,     ConstraintType::MustStartOn,      ConstraintType::FinishNoEarlier,
      ConstraintType::FinishNoLater,    ConstraintType::MustFinishOn,
  };
  for (std::size_t i = 0; i < std::size(alternatives); ++i) {
    EXPECT_EQ(alternatives[i].index(), i);
    EXPECT_EQ(constraint_type(alternatives[i]), kinds[i]) << i;
    EXPECT_EQ(constraint_date(alternatives[i]).has_value(), i >= 2) << i;
  }
  // The enum's numbers are not the variant's indexes: StartNoEarlier is alternative 2 but has the
  // value 6, and FinishNoEarlier is alternative 5 with the value 2. Casting index() to
  // ConstraintType would give a wrong kind.
  EXPECT_EQ(static_cast<int>(constraint_type(alternatives[2])), 6);
  EXPECT_EQ(static_cast<int>(constraint_type(alternatives[5])), 2);
}

TEST(Constraint, MadeFromACalendarDate) {
  struct Case {
    ConstraintType kind;
    std::optional<DateTime> date;
  };
  const Case cases[] = {
      {ConstraintType::AsSoonAsPossible, std::nullopt}, {ConstraintType::AsLateAsPossible, std::nullopt},
      {ConstraintType::FinishNoEarlier, last_tick},     {ConstraintType::FinishNoLater, last_tick},
      {ConstraintType::MustStartOn, midnight},          {ConstraintType::MustFinishOn, last_tick},
      {ConstraintType::StartNoEarlier, midnight},       {ConstraintType::StartNoLater, midnight},
  };
  for (const Case& c : cases) {
    // Each kind gets the same calendar day, and the kind alone decides whether that becomes the
    // day's first instant, its last, or no date.
    const Constraint constraint = make_constraint(c.kind, march_1);
    EXPECT_EQ(constraint_type(constraint), c.kind);
    EXPECT_EQ(constraint_date(constraint), c.date) << static_cast<int>(c.kind);
  }
  // 8 and -1 name no kind. They give the default constraint, and the date passed along is dropped.
  EXPECT_EQ(make_constraint(static_cast<ConstraintType>(8), march_1), Constraint{});
  EXPECT_EQ(make_constraint(static_cast<ConstraintType>(-1), march_1), Constraint{});
  // The last day of the date range has an end too.
  EXPECT_EQ(constraint_date(make_constraint(ConstraintType::MustFinishOn, Date(9999, 12, 31))),
            DateTime(Date(9999, 12, 31), pt::hours(24) - pt::microseconds(1)));
}

TEST(Constraint, MadeFromTwoDateTimes) {
  const DateTime start(march_1, pt::hours(9));
  const DateTime finish(Date(2024, 3, 5), pt::hours(17));
  // A start kind takes the first date-time and a finish kind the second, and both lose their time
  // of day: 1 March 09:00 becomes midnight, 5 March 17:00 becomes the end of 5 March.
  EXPECT_EQ(constraint_date(make_constraint(ConstraintType::StartNoLater, start, finish)), midnight);
  EXPECT_EQ(constraint_date(make_constraint(ConstraintType::FinishNoLater, start, finish)),
            end_of_day(DateTime(Date(2024, 3, 5))));
}

TEST(Constraint, DayBoundaries) {
  const DateTime afternoon(march_1, pt::hours(15) + pt::minutes(30));
  EXPECT_EQ(start_of_day(afternoon), midnight);
  EXPECT_EQ(end_of_day(afternoon), last_tick);
  // Midnight belongs to the day it opens, so its end lies almost 24 hours later, not at the same
  // instant. Applying end_of_day to a day's last tick changes nothing.
  EXPECT_EQ(end_of_day(midnight), last_tick);
  EXPECT_EQ(end_of_day(last_tick), last_tick);
  // Special values have no calendar day to take a boundary from, so they come back as they went
  // in.
  EXPECT_TRUE(start_of_day(DateTime()).is_not_a_date_time());
  EXPECT_TRUE(end_of_day(DateTime(pt::pos_infin)).is_pos_infinity());
  EXPECT_TRUE(end_of_day(DateTime(pt::neg_infin)).is_neg_infinity());
}

TEST(Constraint, RetypingKeepsTheDate) {
  const Constraint finish_no_later = constraints::FinishNoLater{last_tick};
  // What survives is the calendar day, not the instant: the last tick of 1 March turns into
  // midnight of 1 March. Retyping back to a finish kind restores the last tick exactly.
  const Constraint start_no_earlier = constraint_with_type(ConstraintType::StartNoEarlier, finish_no_later);
  EXPECT_EQ(start_no_earlier, Constraint{constraints::StartNoEarlier{midnight}});
  EXPECT_EQ(constraint_with_type(ConstraintType::FinishNoLater, start_no_earlier), finish_no_later);
  // An undated kind has nowhere to keep the day, so this step cannot be undone by retyping again.
  EXPECT_EQ(constraint_with_type(ConstraintType::AsLateAsPossible, finish_no_later),
            Constraint{constraints::AsLateAsPossible{}});
  EXPECT_EQ(constraint_with_type(static_cast<ConstraintType>(9), finish_no_later), Constraint{});
}

TEST(Constraint, RetypingAnUndatedConstraintUsesTheDefaults) {
  const DateTime start(Date(2024, 5, 6), pt::hours(8));
  const DateTime finish(Date(2024, 5, 9), pt::hours(8));
  // With no day of its own, the constraint takes start for a start kind and finish for a finish
  // kind, each moved to its day's boundary.
  EXPECT_EQ(constraint_with_type(ConstraintType::StartNoLater, Constraint{}, start, finish),
            Constraint{constraints::StartNoLater{DateTime(Date(2024, 5, 6))}});
  EXPECT_EQ(constraint_with_type(ConstraintType::MustFinishOn, Constraint{}, start, finish),
            Constraint{constraints::MustFinishOn{end_of_day(finish)}});

  // Without defaults, today from the program's clock.
  testing::ScopedFixedClock clock(DateTime(Date(2024, 7, 4), pt::hours(10)));
  EXPECT_EQ(constraint_with_type(ConstraintType::MustFinishOn, Constraint{}),
            Constraint{constraints::MustFinishOn{end_of_day(DateTime(Date(2024, 7, 4)))}});
  EXPECT_EQ(constraint_with_type(ConstraintType::MustStartOn, constraints::AsLateAsPossible{}),
            Constraint{constraints::MustStartOn{DateTime(Date(2024, 7, 4))}});
}

// A clock that counts how often it is read.
class CountingClock final : public Clock {
public:
  // The count lives with the caller, so it can still be read after the clock has been replaced.
  explicit CountingClock(int& reads) : reads_(reads) {}
  pt::ptime localNow() const override {
    ++reads_;
    return pt::ptime(Date(2024, 7, 4), pt::hours(10));
  }
  // Goes through localNow, so a reading of either time adds one to the same count.
  pt::ptime universalNow() const override { return localNow(); }

private:
  // The int must outlive the clock. A const method may still raise it, since constness does not
  // reach through a reference.
  int& reads_;
};

// Only an undated constraint retyped to a dated kind takes today; the others
// come out the same without the clock.
TEST(Constraint, RetypingReadsTheClockOnlyForToday) {
  struct Case {
    ConstraintType kind;
    Constraint old;
    Constraint expected;
    int reads;
  };
  const DateTime today(Date(2024, 7, 4));
  const Case cases[] = {
      {ConstraintType::AsSoonAsPossible, Constraint{}, Constraint{}, 0},
      {ConstraintType::AsLateAsPossible, Constraint{}, constraints::AsLateAsPossible{}, 0},
      {ConstraintType::AsSoonAsPossible, constraints::AsLateAsPossible{}, Constraint{}, 0},
      {static_cast<ConstraintType>(9), Constraint{}, Constraint{}, 0},
      {ConstraintType::StartNoEarlier, constraints::FinishNoLater{last_tick}, constraints::StartNoEarlier{midnight}, 0},
      {ConstraintType::AsLateAsPossible, constraints::MustStartOn{midnight}, constraints::AsLateAsPossible{}, 0},
      {ConstraintType::StartNoLater, Constraint{}, constraints::StartNoLater{today}, 1},
      {ConstraintType::FinishNoEarlier, constraints::AsLateAsPossible{}, constraints::FinishNoEarlier{end_of_day(today)},
       1},
  };
  for (const Case& c : cases) {
    int reads = 0;
    // set_clock hands back the clock it replaces, which is kept for restoring.
    const std::shared_ptr<const Clock> previous = set_clock(std::make_shared<CountingClock>(reads));
    const Constraint retyped = constraint_with_type(c.kind, c.old);
    // Restored before the checks and before reads goes out of scope, because the counting clock
    // refers to that local variable.
    set_clock(previous);
    EXPECT_EQ(retyped, c.expected) << static_cast<int>(c.kind);
    EXPECT_EQ(reads, c.reads) << static_cast<int>(c.kind);
  }
}

TEST(Constraint, NewDate) {
  const DateTime afternoon(march_1, pt::hours(15) + pt::minutes(30));
  // The old day in 2020 is replaced, and 15:30 moves to the boundary the kind calls for: midnight
  // here, the last tick for MustFinishOn.
  EXPECT_EQ(constraint_with_date(constraints::MustStartOn{DateTime(Date(2020, 1, 1))}, afternoon),
            Constraint{constraints::MustStartOn{midnight}});
  EXPECT_EQ(constraint_with_date(constraints::MustFinishOn{DateTime(Date(2020, 1, 1))}, afternoon),
            Constraint{constraints::MustFinishOn{last_tick}});
  EXPECT_EQ(constraint_with_date(constraints::AsLateAsPossible{}, afternoon),
            Constraint{constraints::AsLateAsPossible{}});
  EXPECT_EQ(constraint_with_date(Constraint{}, afternoon), Constraint{});
  // A special date resets the constraint to the default. Even AsLateAsPossible, which ignores an
  // ordinary date, loses its kind here.
  for (const DateTime special : {DateTime(), DateTime(pt::pos_infin), DateTime(pt::neg_infin)}) {
    EXPECT_EQ(constraint_with_date(constraints::MustStartOn{midnight}, special), Constraint{});
    EXPECT_EQ(constraint_with_date(constraints::AsLateAsPossible{}, special), Constraint{});
  }
}

TEST(Constraint, KindAdjustedToTheActivityType) {
  using K = ConstraintType;
  using T = ActivityType;
  // On a finish flag or finish milestone, a start kind becomes the finish kind of the same
  // strictness.
  EXPECT_EQ(constraint_type_for_activity_type(K::MustStartOn, T::FinishFlag), K::MustFinishOn);
  EXPECT_EQ(constraint_type_for_activity_type(K::StartNoEarlier, T::FinishMilestone), K::FinishNoEarlier);
  EXPECT_EQ(constraint_type_for_activity_type(K::StartNoLater, T::FinishMilestone), K::FinishNoLater);
  EXPECT_EQ(constraint_type_for_activity_type(K::MustStartOn, T::Task), K::MustStartOn);
  // The mapping runs one way: a finish kind on a start milestone is not turned into a start kind.
  EXPECT_EQ(constraint_type_for_activity_type(K::FinishNoLater, T::StartMilestone), K::FinishNoLater);
  EXPECT_EQ(constraint_type_for_activity_type(K::AsLateAsPossible, T::FinishFlag), K::AsLateAsPossible);
  EXPECT_EQ(constraint_type_for_activity_type(K::MustFinishOn, T::FinishFlag), K::MustFinishOn);
  for (int kind = 0; kind < constraint_type_count; ++kind) {
    for (const T type : {T::Task, T::StartMilestone, T::StartFlag, T::Hammock}) {
      EXPECT_EQ(constraint_type_for_activity_type(static_cast<K>(kind), type), static_cast<K>(kind));
    }
  }
  // Unlike make_constraint, this function has no fallback: an unknown kind or activity type
  // throws, even where a known kind would pass through unchanged.
  EXPECT_THROW(constraint_type_for_activity_type(static_cast<K>(8), T::Task), std::bad_optional_access);
  EXPECT_THROW(constraint_type_for_activity_type(K::MustStartOn, static_cast<T>(6)), std::bad_optional_access);
}

TEST(Constraint, Equality) {
  EXPECT_EQ(Constraint{constraints::MustStartOn{midnight}}, Constraint{constraints::MustStartOn{midnight}});
  EXPECT_NE(Constraint{constraints::MustStartOn{midnight}}, Constraint{constraints::StartNoEarlier{midnight}});
  EXPECT_NE(Constraint{constraints::MustStartOn{midnight}},
            Constraint{constraints::MustStartOn{midnight + pt::hours(24)}});
  EXPECT_EQ(Constraint{}, Constraint{constraints::AsSoonAsPossible{}});
}

} // namespace
} // namespace tvx
