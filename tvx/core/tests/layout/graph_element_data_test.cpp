/*
 * Checks how a graph element's quantity is spread over time. The quantity of an activity is
 * divided evenly among the working steps between its start and finish, a step being the
 * storepoint's unit, and each share is summed into the period that holds the step, a period being
 * the unit of the series. Own and inherited quantities are told apart, since a period can have a
 * total without an own value. The earlier tests pin down single rules on a five-day calendar; the
 * last compares the series with a plain step-by-step calculation for several step units.
 */
#include "tvx/core/layout/graph_element_data.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/time/ticks.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::posix_time::ptime;
using testing::at;

TEST(PeriodStart, OfEachUnit) {
  struct Case {
    BaseUnit unit;
    ptime t;
    ptime expected;
  };
  // Weeks begin on Monday, so Sunday 10 March goes back six days to the 4th. Seconds drop the 300
  // milliseconds, and the unit cast from 9 leaves the time as it is.
  const std::vector<Case> cases{
      {BaseUnit::Seconds, at(2024, 3, 31, 15, 42, 7) + boost::posix_time::milliseconds(300),
       at(2024, 3, 31, 15, 42, 7)},
      {BaseUnit::Minutes, at(2024, 3, 31, 15, 42, 7), at(2024, 3, 31, 15, 42)},
      {BaseUnit::Hours, at(2024, 3, 31, 15, 42, 7), at(2024, 3, 31, 15)},
      {BaseUnit::Days, at(2024, 3, 31, 15, 42, 7), at(2024, 3, 31)},
      {BaseUnit::Weeks, at(2024, 3, 4, 8), at(2024, 3, 4)},  // a Monday
      {BaseUnit::Weeks, at(2024, 3, 10, 8), at(2024, 3, 4)}, // a Sunday
      {BaseUnit::Months, at(2024, 3, 31, 15), at(2024, 3, 1)},
      {BaseUnit::Years, at(2024, 3, 31, 15), at(2024, 1, 1)},
      {static_cast<BaseUnit>(9), at(2024, 3, 31, 15, 42), at(2024, 3, 31, 15, 42)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(period_start(c.unit, c.t), c.expected) << static_cast<int>(c.unit);
  }
}

// A storepoint on the "5 Day" calendar (Saturday and Sunday off) and a
// histogram of the budgeted cost between the current start and finish.
// January 2024 starts on a Monday.
class GraphElementDataTest : public ::testing::Test {
protected:
  // The unit given here is the storepoint's and therefore the step of the spreading; the period
  // unit goes to series() instead. The default lets the TEST_F tests build the fixture without
  // arguments.
  explicit GraphElementDataTest(BaseUnit unit = BaseUnit::Days)
      : storepoint("S", unit, nullptr),
        element("Cost", ActivityDataTag{ActivityDataTarget::CurrentStart},
                ActivityDataTag{ActivityDataTarget::CurrentFinish}, ActivityDataTag{ActivityDataTarget::BudgetedCost},
                std::nullopt, Color{}, {}) {
    auto calendars = default_calendars();
    // The plain pointer is taken before the move, because afterwards the entry in the vector can
    // no longer be relied on to lead to the calendar.
    calendar = calendars.front().get();
    storepoint.addCalendar(std::move(calendars.front()));
    storepoint.setDefaultCalendar(calendar);
  }

  // An activity over [first, next) with a budgeted cost in thousandths.
  const Activity* add(ptime first, ptime next, std::int64_t cost) {
    // IDs count up from A0 with the number of activities, so they stay distinct as long as none is
    // removed.
    Activity activity("A" + std::to_string(storepoint.activities().size()), &storepoint);
    activity.setCurrentDates(make_date_period(first, next));
    activity.setBudgetedCost(currency_t{cost});
    return storepoint.createActivity(std::move(activity));
  }

  // The element is passed by address and read when the series is built, so a test that extends it
  // must do so before this call.
  TimescaledGraphElementData series(std::vector<const Activity*> activities, BaseUnit unit = BaseUnit::Days) {
    return TimescaledGraphElementData(&element, activities, unit, nullptr, nullptr);
  }

  static std::vector<double> owns(const TimescaledGraphElementData& data) {
    std::vector<double> result;
    for (const auto& period : data.periods()) {
      // The -1.0 marks a period without an own value and keeps it apart from a share of 0. It
      // cannot clash with a real share, as the costs in these tests are positive.
      result.push_back(period.own.value_or(-1.0));
    }
    return result;
  }

  Storepoint storepoint;
  Calendar* calendar = nullptr;
  TimescaledHistogramGraphElement element;
};

TEST_F(GraphElementDataTest, AnEmptySeries) {
  const TimescaledGraphElementData data = series({});
  EXPECT_TRUE(data.periods().empty());
  EXPECT_TRUE(data.firstPeriodStart().is_not_a_date_time());
  // With no periods the lowest maximum is -1.0, whereas a series that has periods but no maximum
  // expression reports 0.0.
  EXPECT_EQ(data.lowestMaximum(), -1.0);
  EXPECT_FALSE(data.hasValueAt(0));
}

TEST_F(GraphElementDataTest, AFinishInTheAfternoonGivesTheLastDayNoShare) {
  // Monday to Friday 17:00: the spreading ends at Friday's midnight.
  const TimescaledGraphElementData data = series({add(at(2024, 1, 1), at(2024, 1, 5, 17), 4000)});
  // The cost of 4.0 falls on Monday to Thursday, 1.0 each. Friday does not even get a period, so
  // index 4 lies past the end.
  EXPECT_EQ(data.firstPeriodStart(), at(2024, 1, 1));
  EXPECT_EQ(owns(data), (std::vector<double>{1.0, 1.0, 1.0, 1.0}));
  EXPECT_FALSE(data.hasValueAt(4));
}

TEST_F(GraphElementDataTest, AFinishAtTheDaysLastInstantGivesItItsShare) {
  const TimescaledGraphElementData data =
      series({add(at(2024, 1, 1), at(2024, 1, 6), 5000)});  // last instant Friday 23:59:59.999999
  // The finish is one tick before Saturday's midnight, so the end lands on that midnight and
  // Friday counts: 5.0 over five days.
  EXPECT_EQ(owns(data), (std::vector<double>{1.0, 1.0, 1.0, 1.0, 1.0}));
  EXPECT_DOUBLE_EQ(data.highestTotal(), 1.0);
}

TEST_F(GraphElementDataTest, NonWorkingDaysGetNoShareAndWeeksSumTheDays) {
  // Thursday to the next Tuesday: four working days.
  const Activity* activity = add(at(2024, 1, 4), at(2024, 1, 10), 8000);
  const TimescaledGraphElementData days = series({activity});
  // 8.0 over four working days is 2.0 a day. Saturday and Sunday keep their periods, so an index
  // still counts calendar days, but they hold no value.
  EXPECT_EQ(owns(days), (std::vector<double>{2.0, 2.0, -1.0, -1.0, 2.0, 2.0}));
  const TimescaledGraphElementData weeks = series({activity}, BaseUnit::Weeks);
  // The first week starts on its Monday, three days before the activity does. Each week holds two
  // of the working days, 2 × 2.0.
  EXPECT_EQ(weeks.firstPeriodStart(), at(2024, 1, 1));
  EXPECT_EQ(owns(weeks), (std::vector<double>{4.0, 4.0}));
  EXPECT_EQ(weeks.periodIndex(at(2024, 1, 9, 12), 0), 1);
  // The second argument is added to the index: week 1 plus 3 gives 4.
  EXPECT_EQ(weeks.periodIndex(at(2024, 1, 9, 12), 3), 4);
}

TEST_F(GraphElementDataTest, QuantityKinds) {
  struct Case {
    const char* what;
    ActivityDataTag quantity;
    std::optional<double> expected;
  };
  const Activity* activity = add(at(2024, 1, 1), at(2024, 1, 2), 1500);
  const std::vector<Case> cases{
      {"currency in thousandths", ActivityDataTag{ActivityDataTarget::BudgetedCost}, 1.5},
      {"a percent", ActivityDataTag{ActivityDataTarget::PhysicalPercentComplete}, std::nullopt},
      {"an integer", ActivityDataTag{ActivityDataTarget::TopologicalIndex}, std::nullopt},
      {"a text", ActivityDataTag{ActivityDataTarget::Id}, std::nullopt},
  };
  for (const Case& c : cases) {
    // Only the quantity differs between the cases; the dates are the fixture's, so an empty series
    // comes from the kind of quantity and not from missing dates.
    TimescaledHistogramGraphElement quantity("Q", element.start_data_tag, element.finish_data_tag, c.quantity,
                                             std::nullopt, Color{}, {});
    const TimescaledGraphElementData data(&quantity, std::vector<const Activity*>{activity}, BaseUnit::Days, nullptr,
                                          nullptr);
    if (c.expected) {
      ASSERT_EQ(data.periods().size(), 1u) << c.what;
      EXPECT_DOUBLE_EQ(data.totalAt(0), *c.expected) << c.what;
    } else {
      EXPECT_TRUE(data.periods().empty()) << c.what;
    }
  }
}

TEST_F(GraphElementDataTest, AnActivityWithoutDatesOrWorkingTimeAddsNothing) {
  // An activity not started has no actual dates.
  const TimescaledHistogramGraphElement actual("Actual", ActivityDataTag{ActivityDataTarget::ActualStart},
                                               ActivityDataTag{ActivityDataTarget::ActualFinish},
                                               element.quantity_data_tag, std::nullopt, Color{}, {});
  const std::vector<const Activity*> unstarted{add(at(2024, 1, 1), at(2024, 1, 3), 1000)};
  EXPECT_TRUE(TimescaledGraphElementData(&actual, unstarted, BaseUnit::Days, nullptr, nullptr).periods().empty());
  // Over a weekend: no step works, so no period gets a value.
  const TimescaledGraphElementData weekend = series({add(at(2024, 1, 6), at(2024, 1, 8), 1000)});
  // The loop accepts a series without periods as well as one whose periods have no values.
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(weekend.periods().size()); ++k) {
    EXPECT_FALSE(weekend.hasValueAt(k)) << k;
  }
  EXPECT_EQ(weekend.highestTotal(), 0.0);
}

TEST_F(GraphElementDataTest, EarlierActivitiesAddPeriodsInFront) {
  const Activity* march = add(at(2024, 3, 4), at(2024, 3, 5), 1000);
  const Activity* january = add(at(2024, 1, 8), at(2024, 1, 9), 2000);
  // March is inserted first, so January has to extend the series backwards. February lies between
  // them and gets a period without a value.
  TimescaledGraphElementData data = series({march, january}, BaseUnit::Months);
  EXPECT_EQ(data.firstPeriodStart(), at(2024, 1, 1));
  EXPECT_EQ(owns(data), (std::vector<double>{2.0, -1.0, 1.0}));
  // Without a maximum expression the rate is 0, so every maximum is 0.
  EXPECT_EQ(data.maximumAt(1), 0.0);
  EXPECT_EQ(data.lowestMaximum(), 0.0);
  EXPECT_EQ(data.highestMaximum(), 0.0);

  // The same activity again doubles its shares.
  data.insertActivityData(*march, element, nullptr, nullptr);
  // Inserting adds to what is there and does not look for repeats: March goes from 1.0 to 2.0,
  // January keeps 2.0.
  EXPECT_EQ(owns(data), (std::vector<double>{2.0, -1.0, 2.0}));
}

TEST_F(GraphElementDataTest, InheritedQuantitiesStackWithoutAnOwnValue) {
  // The same cost is spread a second time, over the actual dates, as an inherited quantity.
  element.inherited_elements.push_back(InheritedGraphElement{ActivityDataTag{ActivityDataTarget::BudgetedCost},
                                                             ActivityDataTag{ActivityDataTarget::ActualStart},
                                                             ActivityDataTag{ActivityDataTarget::ActualFinish}});
  Activity activity("Started", &storepoint);
  activity.setCurrentDates(make_date_period(at(2024, 1, 3), at(2024, 1, 4)));
  activity.setActualStart(at(2024, 1, 1));
  activity.setActualFinish(at(2024, 1, 2));
  activity.setBudgetedCost(currency_t{3000});
  const Activity* created = storepoint.createActivity(std::move(activity));
  // The own share falls on 3 January, index 2, and the inherited one on 1 January, index 0. Period
  // 0 therefore has a total of 3.0 but no own value.
  const TimescaledGraphElementData data = series({created});
  ASSERT_EQ(data.periods().size(), 3u);
  EXPECT_FALSE(data.hasValueAt(0));
  EXPECT_DOUBLE_EQ(data.totalAt(0), 3.0);
  EXPECT_TRUE(data.hasValueAt(2));
  EXPECT_DOUBLE_EQ(data.totalAt(2), 3.0);
  // An index on either side of the three periods gives false.
  EXPECT_FALSE(data.hasValueAt(-1));
  EXPECT_FALSE(data.hasValueAt(3));
  EXPECT_EQ(data.maximumAt(0), 0.0);
}

TEST_F(GraphElementDataTest, AnActivityWithoutACalendarIsLogged) {
  // The activity belongs to a storepoint that was given no calendar, unlike the fixture's, so its
  // working time cannot be counted.
  Storepoint bare("Bare", BaseUnit::Days, nullptr);
  Activity activity("A", &bare);
  activity.setCurrentDates(make_date_period(at(2024, 1, 1), at(2024, 1, 2)));
  const Activity* created = bare.createActivity(std::move(activity));
  testing::LogCapture log;
  const TimescaledGraphElementData data = series({created});
  EXPECT_TRUE(data.periods().empty());
  EXPECT_TRUE(log.contains(LogLevel::error, "Activity missing calendar"));
}

TEST_F(GraphElementDataTest, ASeriesTooLongForItsUnitIsRefused) {
  testing::LogCapture log;
  // The six years are 2192 days, which would need about 189 million periods of one second.
  const TimescaledGraphElementData data = series({add(at(2024, 1, 1), at(2030, 1, 1), 1000)}, BaseUnit::Seconds);
  EXPECT_TRUE(data.periods().empty());
  EXPECT_FALSE(log.texts(LogLevel::error).empty());
}

// The spreading step by step, as the rule states it, to check the counting
// by runs of working days against.
std::map<std::int32_t, double> spread_step_by_step(const TimescaledGraphElementData& data, Calendar& calendar,
                                                   BaseUnit stepUnit, ptime start, ptime finish, double quantity) {
  // The finish is the last instant of the activity, so one microsecond more gives the open end,
  // and midnight_of cuts that back to the start of its day. An end at 17:00 loses its day; one
  // that falls on midnight stays.
  const ptime end = midnight_of(finish + boost::posix_time::microseconds(1));
  // This is the number of working steps that share the quantity. The division below is reached
  // only for a step that works, so a count of 0 does not come into play when nothing works.
  const auto w = calendar.workingDuration(Period(start, end, stepUnit)).count;
  const ptime first = data.firstPeriodStart();
  const std::int32_t steps = span_between(first, end, stepUnit).count - span_between(first, start, stepUnit).count;
  std::map<std::int32_t, double> result;
  for (std::int32_t i = 0; i < steps; ++i) {
    // Each step is measured from the start and not from the step before, so an adjustment at the
    // end of a short month cannot carry over into later steps.
    const ptime stepStart = add_span(start, BaseSpan{i, stepUnit});
    const ptime stepNext = add_span(start, BaseSpan{i + 1, stepUnit});
    // The step is closed by its last instant, not by the start of the next one; otherwise a Sunday
    // step would touch the working Monday.
    if (!calendar.isNonWorking(stepStart, one_tick_before(stepNext), stepUnit)) {
      // Steps of the same period add up from 0. A period without a working step gets no entry at
      // all, which the test reads as having no value.
      result[data.periodIndex(stepStart, 0)] += quantity / w;
    }
  }
  return result;
}

class FineStepTest : public GraphElementDataTest, public ::testing::WithParamInterface<BaseUnit> {
protected:
  // GetParam() can be used here because GoogleTest sets the parameter before it builds the
  // fixture.
  FineStepTest() : GraphElementDataTest(GetParam()) {}
};

TEST_P(FineStepTest, RunsOfWorkingDaysGiveWhatEveryStepWouldGive) {
  struct Case {
    ptime first;
    ptime next;
    BaseUnit unit;
  };
  // The unit in a case is that of the periods, while the step comes from the parameter, so steps
  // can also be longer than periods, such as monthly steps in a daily series.
  const std::vector<Case> cases{
      {at(2024, 1, 5, 10, 30), at(2024, 1, 9), BaseUnit::Days},        // Friday 10:30 over a weekend
      {at(2024, 1, 1, 8), at(2024, 1, 5, 17), BaseUnit::Days},         // within a week
      {at(2024, 1, 3, 7, 15, 20), at(2024, 2, 14, 9), BaseUnit::Weeks}, // over weeks and months
      {at(2024, 1, 26, 13), at(2024, 3, 2, 11), BaseUnit::Months},
      {at(2024, 1, 6), at(2024, 1, 8), BaseUnit::Days},                // only a weekend
  };
  for (const Case& c : cases) {
    const Activity* activity = add(c.first, c.next, 7000);
    const TimescaledGraphElementData data = series({activity}, c.unit);
    // An empty series is right only where the calendar counts no working step; without this check
    // a lost series would be skipped unnoticed.
    if (data.periods().empty()) {
      EXPECT_EQ(calendar->workingDuration(Period(c.first, midnight_of(c.next), GetParam())).count, 0);
      continue;
    }
    const std::map<std::int32_t, double> expected =
        spread_step_by_step(data, *calendar, GetParam(), c.first, activity->currentFinish(), 7.0);
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(data.periods().size()); ++k) {
      const auto it = expected.find(k);
      if (it == expected.end()) {
        EXPECT_FALSE(data.hasValueAt(k)) << k;
      } else {
        // Adding many small shares one by one rounds differently from counting whole runs, so the
        // two sums may differ in the last digits.
        EXPECT_NEAR(data.totalAt(k), it->second, 1e-9) << k;
      }
    }
  }
}

// A TEST_P does not run until it is instantiated; this runs the five cases with each of five step
// units.
INSTANTIATE_TEST_SUITE_P(StepUnits, FineStepTest,
                         ::testing::Values(BaseUnit::Minutes, BaseUnit::Hours, BaseUnit::Days, BaseUnit::Weeks,
                                           BaseUnit::Months));

} // namespace
} // namespace tvx
