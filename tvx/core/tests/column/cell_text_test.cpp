/*
 * Checks how single values become display text and how long that text stays usable. One test runs
 * a table of values through cell_text with a default DateFormat. The other takes the text views
 * the helpers return and tests that equal inputs share one stored text, which must survive the
 * format it was made with.
 */
#include "tvx/core/column/cell_text.hpp"

#include "tvx/core/format/date_format.hpp"

#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace tvx {
namespace {

using testing::at;
using testing::days;

TEST(CellTextTest, TextsByKind) {
  const DateFormat format;
  const DateTime day = at(2024, 3, 4, 15);
  struct TextRow {
    ActivityData value;
    std::string text;
  };
  // Periods exclude their end: one that ends on 9 March shows 03/08/24 as its last day. Money
  // counts thousandths, so 1234500 reads $1,234.50 and a negative amount goes in parentheses.
  const TextRow rows[] = {
      {true, "Yes"},
      {std::int32_t{-42}, "-42"},
      {2.5, "2.5"},
      {std::string("Foundations"), "Foundations"},
      {day, "03/04/24"},
      {DateTime(boost::date_time::pos_infin), ""},
      {DateTime(boost::date_time::not_a_date_time), ""},
      {make_date_period(day, at(2024, 3, 9)), "03/04/24 -> 03/08/24"},
      {make_date_period(day, DateTime(boost::date_time::pos_infin)), "03/04/24 -> "},
      {days(5), "5"},
      {BaseSpan{5, BaseUnit::Weeks}, "5"},
      {Ordinal{7, BaseUnit::Days}, "7"},
      {currency_t{1234500}, "$1,234.50"},
      {currency_t{-5000}, "($5.00)"},
      {ConstraintType::AsSoonAsPossible, ""},
      {ConstraintType::MustStartOn, "Must start on"},
      {static_cast<ActivityType>(6), ""},
      {ActivityType::Hammock, "Hammock"},
      {ResourceType::NonLabor, "Non-Labor"},
      {ResourceAssignmentAccrueAt::Prorated, "Prorated"},
      {static_cast<const Activity*>(nullptr), ""},
  };
  for (const TextRow& row : rows) {
    EXPECT_EQ(cell_text(row.value, format), row.text) << row.text;
  }
}

TEST(CellTextTest, TextsAreKeptOnceAndOutliveTheirFormat) {
  EXPECT_EQ(intern_text(std::string("same")).data(), intern_text(std::string_view("same")).data());
  EXPECT_EQ(int_text(12).data(), int_text(12).data());
  // NaN compares unequal to itself, so a store that finds texts by == on the number would add a
  // new one on each call.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(double_text(nan).data(), double_text(nan).data());
  EXPECT_EQ(ordinal_text(3, true), "3A");
  EXPECT_EQ(ordinal_text(3, false), "3");

  std::string_view actual;
  std::string_view period;
  const DateTime day = at(2024, 3, 4);
  {
    // The format dies with this block, while both views are read after it.
    auto format = std::make_unique<DateFormat>();
    format->setFullYear(true);
    actual = actual_date_text(day.date(), *format);
    period = period_text(make_date_period(day, at(2024, 3, 6)), *format);
    // A layout drawn in another format in between does not empty them.
    const DateFormat other;
    EXPECT_EQ(actual_date_text(day.date(), other), "03/04/24A");
  }
  EXPECT_EQ(actual, "03/04/2024A");
  EXPECT_EQ(period, "03/04/2024 -> 03/05/2024");
}

} // namespace
} // namespace tvx
