/*
 * Checks the operations that combine two column cells: minimum, maximum, the sums, the
 * all-non-zero test and the difference. An operation returns no value when it refuses a pair of
 * kinds, and each fold has an in-place form that reports refusal by returning false. Tables cover
 * the plain kinds, and a fixture with two activities covers references, lists and calendar-based
 * differences. Further tests feed in values that hold no kind, which must throw instead of being
 * refused. The last test covers the total order that settles the ties left by cell_less.
 */
#include "tvx/core/column/cell_operations.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/column/activity_data_order.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace tvx {
namespace {

using testing::at;
using testing::days;
using testing::hours;

using Operation = std::function<std::optional<ActivityData>(const ActivityData&, const ActivityData&)>;

// One row of the table below. An empty expected value means that the operation must refuse the
// pair, which is different from returning false or zero.
struct OperationCase {
  const char* name;
  Operation operation;
  ActivityData left;
  ActivityData right;
  std::optional<ActivityData> expected;
};

// Wrapping the functions in one common type lets both table-driven tests choose an operation by
// value.
const Operation minimum = cell_minimum;
const Operation maximum = cell_maximum;
const Operation sum = cell_sum;
const Operation average_sum = cell_average_sum;
const Operation all_nonzero = cell_all_nonzero;

TEST(CellOperationsTest, FoldsByKind) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const DateTime day = at(2024, 3, 4);
  const DatePeriod first = make_date_period(day, day + boost::gregorian::days(3));
  const DatePeriod overlapping = make_date_period(day + boost::gregorian::days(1), day + boost::gregorian::days(5));
  const DatePeriod later = make_date_period(day + boost::gregorian::days(4), day + boost::gregorian::days(5));
  const DateTime missing(boost::date_time::not_a_date_time);
  // Operands must be of one kind; not even an integer and a double combine. Summing two yes/no
  // values counts the true ones as an integer, and percents add only in the average sum. Spans add
  // their counts and keep the left unit without converting, so 2 days and 3 hours give 5 days.
  // Minimum and maximum keep the left operand on ties, so the minimum of NaN and 1 is NaN, but
  // that of 1 and NaN is 1.
  const OperationCase cases[] = {
      {"true + true", sum, true, true, ActivityData(std::int32_t{2})},
      {"true + false", sum, true, false, ActivityData(std::int32_t{1})},
      {"integer + yes/no", sum, std::int32_t{1}, true, std::nullopt},
      {"integer + double", sum, std::int32_t{1}, 1.0, std::nullopt},
      {"double + percent", sum, 1.0, percent_t{0.5}, std::nullopt},
      {"percent + percent", sum, percent_t{0.25}, percent_t{0.5}, std::nullopt},
      {"percent average sum", average_sum, percent_t{0.25}, percent_t{0.5}, ActivityData(percent_t{0.75})},
      {"yes/no average sum", average_sum, true, true, std::nullopt},
      {"integer overflow wraps", sum, std::numeric_limits<std::int32_t>::max(), std::int32_t{1},
       ActivityData(std::numeric_limits<std::int32_t>::min())},
      {"money", sum, currency_t{1500}, currency_t{2500}, ActivityData(currency_t{4000})},
      {"2 days + 3 hours keeps days", sum, days(2), hours(3), ActivityData(days(5))},
      {"ordinals stay ordinals", sum, Ordinal{2, BaseUnit::Days}, Ordinal{3, BaseUnit::Days},
       ActivityData(Ordinal{5, BaseUnit::Days})},
      {"text has no sum", sum, std::string("a"), std::string("b"), std::nullopt},
      {"minimum of NaN and 1", minimum, nan, 1.0, ActivityData(nan)},
      {"minimum of 1 and NaN", minimum, 1.0, nan, ActivityData(1.0)},
      {"minimum keeps left on ties", minimum, days(1), days(1), ActivityData(days(1))},
      {"minimum of texts", minimum, std::string("b"), std::string("ab"), ActivityData(std::string("ab"))},
      {"maximum of texts", maximum, std::string("b"), std::string("ab"), ActivityData(std::string("b"))},
      {"minimum of overlapping periods", minimum, overlapping, first, ActivityData(overlapping)},
      {"maximum of overlapping periods", maximum, overlapping, first, ActivityData(overlapping)},
      {"minimum of separate periods", minimum, later, first, ActivityData(first)},
      {"minimum of date and not-a-date-time", minimum, day, missing, ActivityData(day)},
      {"maximum of date and not-a-date-time", maximum, day, missing, ActivityData(missing)},
      {"all non-zero spans 0 and 5", all_nonzero, days(0), days(5), ActivityData(false)},
      {"all non-zero 2 and 5 hours", all_nonzero, hours(2), hours(5), ActivityData(true)},
      {"all non-zero of doubles", all_nonzero, 1.0, 2.0, std::nullopt},
      {"all non-zero yes/no", all_nonzero, true, false, ActivityData(false)},
      {"different kinds", minimum, std::int32_t{1}, std::string("1"), std::nullopt},
  };
  for (const OperationCase& row : cases) {
    const std::optional<ActivityData> result = row.operation(row.left, row.right);
    // This has to be an ASSERT, because the lines below read the expected value whenever there is
    // a result.
    ASSERT_EQ(result.has_value(), row.expected.has_value()) << row.name;
    if (!result) {
      continue;
    }
    // Comparing the kinds first catches a sum of yes/no values that comes back as a yes/no instead
    // of an integer.
    ASSERT_EQ(result->index(), row.expected->index()) << row.name;
    const double* number = std::get_if<double>(&*result);
    if (number != nullptr && std::isnan(*number)) {
      // A NaN ties with every number under cell_less, so a NaN result needs a direct test of the
      // expected value.
      EXPECT_TRUE(std::isnan(std::get<double>(*row.expected))) << row.name;
    } else {
      // Equality is tested as neither value being before the other, using the order of the cells
      // themselves.
      EXPECT_FALSE(cell_less(*result, *row.expected) || cell_less(*row.expected, *result)) << row.name;
    }
  }
}

// Whether two results are the same value: of one kind, and neither before
// the other (two NaNs are the same).
bool same_result(const ActivityData& a, const ActivityData& b) {
  // The kinds must be compared first: once they match, a double in a guarantees one in b, so the
  // std::get calls below cannot throw.
  if (a.index() != b.index()) {
    return false;
  }
  const double* x = std::get_if<double>(&a);
  if (x != nullptr && (std::isnan(*x) || std::isnan(std::get<double>(b)))) {
    return std::isnan(*x) && std::isnan(std::get<double>(b));
  }
  return !cell_less(a, b) && !cell_less(b, a);
}

// Each fold made on its left operand gives what the operation gives, over
// every pair of a sample of every plain kind and some others; a refused
// pair leaves the left operand as it was.
TEST(CellOperationsTest, FoldsIntoTheLeftOperandEqualTheOperations) {
  using Into = bool (*)(ActivityData&, const ActivityData&);
  // Each operation is paired with its in-place form. The position in this list is what the failure
  // messages print first.
  const std::pair<Operation, Into> operations[] = {{minimum, cell_minimum_into},
                                                   {maximum, cell_maximum_into},
                                                   {sum, cell_sum_into},
                                                   {average_sum, cell_average_sum_into},
                                                   {all_nonzero, cell_all_nonzero_into}};
  const DateTime day = at(2024, 3, 4);
  // The largest integer and the largest money amount are included so that both forms must also
  // agree on overflowing sums. Mixed kinds arise because every sample meets every other: 24 by 24
  // pairs for each operation.
  const ActivityData samples[] = {
      true, false, std::int32_t{0}, std::int32_t{7}, std::numeric_limits<std::int32_t>::max(), 1.5, -2.0,
      std::numeric_limits<double>::quiet_NaN(), percent_t{0.25}, percent_t{0.5}, currency_t{1500},
      currency_t{std::numeric_limits<std::int64_t>::max()}, days(2), days(0), hours(3),
      Ordinal{2, BaseUnit::Days}, Ordinal{5, BaseUnit::Hours}, day, day + boost::gregorian::days(2),
      DateTime(boost::date_time::not_a_date_time), DateTime(boost::date_time::neg_infin), std::string("b"),
      std::string("ab"), make_date_period(day, day + boost::gregorian::days(3))};
  for (std::size_t op = 0; op < std::size(operations); ++op) {
    for (const ActivityData& left : samples) {
      for (const ActivityData& right : samples) {
        const std::optional<ActivityData> expected = operations[op].first(left, right);
        // The fold writes to its left operand, so it works on a copy and the samples stay intact
        // for later pairs.
        ActivityData folded = left;
        const bool combined = operations[op].second(folded, right);
        ASSERT_EQ(combined, expected.has_value()) << op << " " << left.index() << " " << right.index();
        // After a refusal the comparison is with left itself, which shows that a failed fold has
        // not written anything.
        EXPECT_TRUE(same_result(folded, combined ? *expected : left))
            << op << " " << left.index() << " " << right.index();
      }
    }
  }
}

// Provides a project with one storepoint and two activities. Their ids are chosen so that text
// order and natural order disagree: "A10" precedes "A9" as text, while 9 precedes 10 as a number.
class CellOperationsModelTest : public ::testing::Test {
protected:
  CellOperationsModelTest() {
    storepoint = project.createStorepoint("Current", true);
    a9 = storepoint->createActivity(Activity("A9", storepoint));
    a10 = storepoint->createActivity(Activity("A10", storepoint));
  }

  Project project;
  Storepoint* storepoint = nullptr;
  Activity* a9 = nullptr;
  Activity* a10 = nullptr;
};

TEST_F(CellOperationsModelTest, ReferencesFoldToTheirTextsAndListsByNaturalIdOrder) {
  // The cast gives the exact pointer type that the cell value holds; a10 itself points to a
  // non-const activity.
  const ActivityData left(static_cast<const Activity*>(a10));
  const ActivityData right(static_cast<const Activity*>(a9));
  EXPECT_EQ(std::get<std::string>(*cell_minimum(left, right)), "A10");
  EXPECT_EQ(std::get<std::string>(*cell_maximum(left, right)), "A9");
  // Summing references counts those that are set: one activity and one null give 1.
  EXPECT_EQ(std::get<std::int32_t>(*cell_sum(left, ActivityData(static_cast<const Activity*>(nullptr)))), 1);

  // Lists of predecessors or activities use the natural order, so A9 comes before A10, the reverse
  // of the text result above.
  const ActivityData before(std::vector<Predecessor>{Predecessor{a9}});
  const ActivityData after(std::vector<Predecessor>{Predecessor{a10}});
  EXPECT_TRUE(cell_less(before, after));
  EXPECT_FALSE(cell_less(after, before));
  const ActivityData activities9(std::vector<const Activity*>{a9});
  const ActivityData activities10(std::vector<const Activity*>{a10});
  EXPECT_TRUE(cell_less(activities9, activities10));
  EXPECT_FALSE(cell_less(activities10, activities9));
}

TEST_F(CellOperationsModelTest, DifferencesFollowTheSwapSettings) {
  // Every day works on the storepoint's default calendar in these cases
  // only where the dates fall on weekdays: Monday 4 March to Wednesday 6.
  const ActivityData monday(at(2024, 3, 4, 10));
  const ActivityData wednesday(at(2024, 3, 6, 9));
  // One microsecond before Tuesday midnight. It counts as the start of Tuesday, so the difference
  // to Tuesday noon is 0 and not 1.
  const ActivityData mondayLastInstant(at(2024, 3, 4) + boost::posix_time::hours(24) -
                                       boost::posix_time::microseconds(1));
  const ActivityData tuesdayNoon(at(2024, 3, 5, 12));
  ASSERT_NE(a9->getCalendar(), nullptr);

  EXPECT_EQ(std::get<BaseSpan>(*cell_difference(monday, ActivityData(at(2024, 3, 4, 17)), *a9)).count, 0);
  // Whole days are counted and the time of day is ignored: Monday 10:00 to Wednesday 9:00 gives 2,
  // although fewer than 48 hours pass.
  EXPECT_EQ(std::get<BaseSpan>(*cell_difference(monday, wednesday, *a9)).count, 2);
  EXPECT_EQ(std::get<BaseSpan>(*cell_difference(mondayLastInstant, tuesdayNoon, *a9)).count, 0);
  // An infinite date has no difference, so the result is empty.
  EXPECT_FALSE(cell_difference(monday, ActivityData(DateTime(boost::date_time::pos_infin)), *a9));
  EXPECT_EQ(std::get<BaseSpan>(*cell_difference(Ordinal{3, BaseUnit::Days}, Ordinal{10, BaseUnit::Days}, *a9)),
            days(7));
  // Spans and numbers are left minus right, while dates and ordinals are right minus left as long
  // as their swap settings are on. The span again keeps the left unit: 5 days less 2 hours gives 3
  // days.
  EXPECT_EQ(std::get<BaseSpan>(*cell_difference(days(5), hours(2), *a9)), days(3));
  EXPECT_EQ(std::get<std::int32_t>(*cell_difference(std::int32_t{5}, std::int32_t{7}, *a9)), -2);
  EXPECT_FALSE(cell_difference(std::string("a"), std::string("b"), *a9));

  // The checks above rely on both settings being true beforehand. Switching them off turns the
  // subtraction around, so 2 becomes -2 and 7 becomes -7.
  ASSERT_TRUE(push_config(config_keys::columns_variance_swap_dates.key, false, ConfigLevel::Runtime));
  ASSERT_TRUE(push_config(config_keys::columns_variance_swap_ordinals.key, false, ConfigLevel::Runtime));
  EXPECT_EQ(std::get<BaseSpan>(*cell_difference(monday, wednesday, *a9)).count, -2);
  EXPECT_EQ(std::get<BaseSpan>(*cell_difference(Ordinal{3, BaseUnit::Days}, Ordinal{10, BaseUnit::Days}, *a9)),
            days(-7));
  // The settings outlive this test, so they are put back for the tests that follow. The
  // comparisons before this use EXPECT, so a mismatch does not skip the restoring.
  push_config(config_keys::columns_variance_swap_dates.key, true, ConfigLevel::Runtime);
  push_config(config_keys::columns_variance_swap_ordinals.key, true, ConfigLevel::Runtime);
}

// A value that lost its alternative to an exception while it was replaced.
ActivityData valueless_cell_value() {
  // (A code value is built in place: texts and numbers never lose theirs.)
  struct Throws {
    // The conversion throws while emplace is building the new value, after the held integer has
    // been destroyed, so the variant is left without an alternative.
    operator ActivityCodeValue() const { throw std::runtime_error("no code value"); }
  };
  ActivityData value(std::int32_t{1});
  try {
    value.emplace<ActivityCodeValue>(Throws{});
  } catch (const std::runtime_error&) {
  }
  return value;
}

// Every operation fails on an operand that holds no kind, on either side and
// whatever the other operand holds.
TEST_F(CellOperationsModelTest, AValuelessOperandOnEitherSideFails) {
  using Into = bool (*)(ActivityData&, const ActivityData&);
  const Activity& activity = *a9;
  // The wrappers discard the results because the return types differ, and only the exception
  // matters. The difference also needs an activity, which it captures.
  const std::pair<const char*, std::function<void(const ActivityData&, const ActivityData&)>> operations[] = {
      {"minimum", [](const ActivityData& l, const ActivityData& r) { (void)cell_minimum(l, r); }},
      {"maximum", [](const ActivityData& l, const ActivityData& r) { (void)cell_maximum(l, r); }},
      {"sum", [](const ActivityData& l, const ActivityData& r) { (void)cell_sum(l, r); }},
      {"average sum", [](const ActivityData& l, const ActivityData& r) { (void)cell_average_sum(l, r); }},
      {"all non-zero", [](const ActivityData& l, const ActivityData& r) { (void)cell_all_nonzero(l, r); }},
      {"difference",
       [&activity](const ActivityData& l, const ActivityData& r) { (void)cell_difference(l, r, activity); }},
      {"less", [](const ActivityData& l, const ActivityData& r) { (void)cell_less(l, r); }},
  };
  const Into folds[] = {cell_minimum_into, cell_maximum_into, cell_sum_into, cell_average_sum_into,
                        cell_all_nonzero_into};
  const ActivityData none = valueless_cell_value();
  // Without this check a failed setup would show up only as puzzling missing exceptions further
  // down.
  ASSERT_TRUE(none.valueless_by_exception());
  // The valueless value is in this list too, so the case with both operands valueless is covered.
  const ActivityData others[] = {none, std::int32_t{3}, 2.5, std::string("a"), days(2), currency_t{1000}};
  for (const auto& [name, operation] : operations) {
    for (const ActivityData& other : others) {
      EXPECT_THROW(operation(none, other), std::bad_variant_access) << name << " left, other " << other.index();
      EXPECT_THROW(operation(other, none), std::bad_variant_access) << name << " right, other " << other.index();
    }
  }
  for (const Into fold : folds) {
    for (const ActivityData& other : others) {
      // The left operand is copied anew for each call, since a fold may change it.
      ActivityData left = other;
      EXPECT_THROW(fold(left, none), std::bad_variant_access) << other.index();
      ActivityData empty = none;
      EXPECT_THROW(fold(empty, other), std::bad_variant_access) << other.index();
    }
  }
}

TEST(CellOperationsTest, DayEndMovesTheLastInstantToTheNextMidnight) {
  // An ordinary time, here 13:00, goes back to the start of its own day; only the last microsecond
  // moves on to the next midnight.
  EXPECT_EQ(day_end(at(2024, 3, 4, 13)), at(2024, 3, 4));
  EXPECT_EQ(day_end(at(2024, 3, 5) - boost::posix_time::microseconds(1)), at(2024, 3, 5));
}

TEST(ActivityDataTotalOrderTest, OrdersWhatTheCellOrderLeavesTied) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const DateTime day = at(2024, 3, 4);
  const DatePeriod first = make_date_period(day, day + boost::gregorian::days(3));
  const DatePeriod overlapping = make_date_period(day + boost::gregorian::days(1), day + boost::gregorian::days(5));
  // In order: a yes/no, numbers with NaN last, a text, then periods.
  const ActivityData order[] = {true, std::int32_t{2}, 1.0, 2.0, nan, std::string("a"), first, overlapping};
  for (std::size_t i = 0; i < std::size(order); ++i) {
    for (std::size_t j = 0; j < std::size(order); ++j) {
      // Each pair must be ordered in exactly one direction, and no value may come before itself,
      // not even NaN.
      EXPECT_EQ(activity_data_total_less(order[i], order[j]), i < j) << i << " " << j;
    }
  }
}

} // namespace
} // namespace tvx
