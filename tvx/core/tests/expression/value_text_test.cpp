/*
 * Values of many kinds are turned into text by value_to_str and compared with the exact expected
 * string. Activities show their name, lists put those names in brackets, and other objects show
 * one fixed word. The stream operator gives the same text for the two values tried. The last test
 * covers a variant that has lost its content, where an exception is expected instead of a text.
 */
#include "tvx/core/expression/value_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

TEST(ValueText, EveryKind) {
  const boost::uuids::uuid id = boost::uuids::string_generator()("00112233-4455-6677-8899-AABBCCDDEEFF");
  const ptime morning(date(2023, 10, 15), boost::posix_time::hours(8));
  struct Case {
    Value value;
    std::string text;
  };
  // Numbers keep 17 significant digits without trailing zeros, so 2.5 stays short while 0.1 shows
  // its binary error. A plain bool reads "True", an optional one "1". Currency counts thousandths
  // and is rounded to two places: 1234567 is 1234.567 and prints as 1234.57. The percent 0.125 is
  // 12.5 and rounds up to 13%. An empty optional prints "--", whereas a date-time that is present
  // but special prints its own name.
  const std::vector<Case> cases{
      {Scalar<bool>{true}, "True"},
      {Scalar<bool>{false}, "False"},
      {Scalar<int>{-42}, "-42"},
      {Scalar<int>{1234567}, "1234567"},
      {Scalar<double>{1.0}, "1"},
      {Scalar<double>{2.5}, "2.5"},
      {Scalar<double>{0.1}, "0.10000000000000001"},
      {Scalar<double>{1e300}, "1.0000000000000001e+300"},
      {Scalar<double>{std::numeric_limits<double>::quiet_NaN()}, "nan"},
      {Scalar<double>{-std::numeric_limits<double>::quiet_NaN()}, "-nan"},
      {Scalar<double>{-std::numeric_limits<double>::infinity()}, "-inf"},
      {Scalar<std::string>{"text"}, "text"},
      {Scalar<BaseSpan>{BaseSpan{3, BaseUnit::Days}}, "3 days"},
      {Scalar<ptime>{morning}, "2023-Oct-15 08:00:00"},
      {Scalar<ptime>{morning + boost::posix_time::microseconds(1500)}, "2023-Oct-15 08:00:00.001500"},
      {Scalar<ptime>{ptime()}, "not-a-date-time"},
      {Scalar<ptime>{ptime(boost::posix_time::pos_infin)}, "+infinity"},
      {Scalar<ptime>{ptime(boost::posix_time::neg_infin)}, "-infinity"},
      {Scalar<boost::uuids::uuid>{id}, "00112233-4455-6677-8899-aabbccddeeff"},
      {Scalar<currency_t>{currency_t{1234567}}, "1234.57"},
      {Scalar<percent_t>{percent_t{0.125}}, "13%"},
      {Scalar<std::optional<bool>>{true}, "1"},
      {Scalar<std::optional<bool>>{false}, "0"},
      {Scalar<std::optional<bool>>{}, "--"},
      {Scalar<std::optional<int>>{7}, "7"},
      {Scalar<std::optional<int>>{}, "--"},
      {Scalar<std::optional<double>>{0.5}, "0.5"},
      {Scalar<std::optional<std::string>>{std::string("x")}, "x"},
      {Scalar<std::optional<std::string>>{}, "--"},
      {Scalar<std::optional<BaseSpan>>{BaseSpan{1, BaseUnit::Weeks}}, "1 week"},
      {Scalar<std::optional<ptime>>{morning}, "2023-Oct-15 08:00:00"},
      {Scalar<std::optional<ptime>>{}, "--"},
      {Scalar<std::optional<boost::uuids::uuid>>{}, "--"},
      {Scalar<std::optional<currency_t>>{currency_t{-1500}}, "-1.50"},
      {Scalar<std::optional<percent_t>>{}, "--"},
      {TvxObject<Project>{}, "TvxObject"},
      {TvxObject<Layout>{}, "TvxObject"},
      {TvxObject<Calendar>{}, "TvxObject"},
      {TvxObject<Resource>{}, "TvxObject"},
      {TvxObject<CostAccount>{}, "TvxObject"},
      {Array<TvxObject<const Activity>>{}, "[]"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(value_to_str(test.value), test.text);
  }
}

TEST(ValueText, ObjectsAndListsOfActivities) {
  const testing::ScopedFixedClock clock(date(2024, 3, 4));
  Storepoint storepoint("Named storepoint", BaseUnit::Days, nullptr);
  const Activity* a = storepoint.createActivity(Activity("A100", &storepoint));
  const Activity* b = storepoint.createActivity(Activity("A110", &storepoint));
  const Activity* c = storepoint.createActivity(Activity("A120", &storepoint));
  EXPECT_EQ(value_to_str(TvxObject<Storepoint>{&storepoint}), "TvxObject");
  EXPECT_EQ(value_to_str(TvxObject<const Activity>{a}), "A100");
  using List = Array<TvxObject<const Activity>>;
  // The separator stands between elements only, so the list of one below has no comma.
  EXPECT_EQ(value_to_str(List{{{a}, {b}, {c}}}), "[A100, A110, A120]");
  EXPECT_EQ(value_to_str(List{{{a}}}), "[A100]");

  std::ostringstream stream;
  stream << Value(Scalar<bool>{true}) << ' ' << Value(TvxObject<const Activity>{b});
  EXPECT_EQ(stream.str(), "True A110");
}

TEST(ValueText, AValuelessValueThrows) {
  // Both the copy and the conversion throw, so building a Scalar<std::string> from this type can't
  // succeed.
  struct Throws {
    Throws() = default;
    Throws(const Throws&) { throw std::runtime_error("copy"); }
    operator Scalar<std::string>() const { throw std::runtime_error("convert"); }
  };
  Value value = Scalar<int>{1};
  // Alternative 3 is the text. The variant gives up its old integer before the new content is
  // built, and the exception then leaves it with no alternative at all. The assertion below
  // confirms that state before value_to_str is tried on it.
  EXPECT_THROW(value.emplace<3>(Throws{}), std::runtime_error);
  ASSERT_TRUE(value.valueless_by_exception());
  // This is the exception std::visit raises for a variant without a value, and value_to_str lets
  // it reach the caller.
  EXPECT_THROW(value_to_str(value), std::bad_variant_access);
}

} // namespace
} // namespace tvx
