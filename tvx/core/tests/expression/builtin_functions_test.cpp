/*
 * Calls the built-in functions of the expression language directly, without parsing or compiling
 * an expression. An intrinsic takes Value arguments and returns an IntrinsicResult that holds
 * either a value or an error message, and the tests compare whole results, so the error wording is
 * checked too. Most tests run tables of rows made of a name, a function pointer, arguments and an
 * expected result. The storepoint look-ups share a fixture with two activities and two resources.
 */
#include "tvx/core/expression/builtin_functions.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include "expression/operators/operator_test_support.hpp"

#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::posix_time::ptime;
using operator_test::at;
using operator_test::currency;
using operator_test::integer;
using operator_test::number;
using operator_test::percent;
using operator_test::text;
using operator_test::valueless;

// The helpers here fix the exact scalar type of an argument. That matters because an optional is a
// type of its own to these functions: integer(2020) is accepted as a year, optional_integer(2020)
// is not.
Value optional_integer(std::optional<int> value) { return Scalar<std::optional<int>>{value}; }
Value span_value(BaseSpan value) { return Scalar<BaseSpan>{value}; }
Value date_value(ptime value) { return Scalar<ptime>{value}; }
Value optional_date(std::optional<ptime> value) { return Scalar<std::optional<ptime>>{value}; }
Value uuid_value(const boost::uuids::uuid& value) { return Scalar<boost::uuids::uuid>{value}; }

// Alternative 0 of a result is the value and alternative 1 the error, which is why the exception
// test below reads std::get<1>.
IntrinsicResult ok(Value value) { return IntrinsicResult{std::in_place_index<0>, std::move(value)}; }
IntrinsicResult error(std::string message) { return intrinsic_error(std::move(message)); }

using BinaryIntrinsic = IntrinsicResult (*)(const Value&, const Value&);
using TernaryIntrinsic = IntrinsicResult (*)(const Value&, const Value&, const Value&);

// One call of a two-argument intrinsic and its expected result. The name serves as the failure
// message, since the other fields would not tell which row failed.
struct BinaryCase {
  const char* name;
  BinaryIntrinsic body;
  Value a;
  Value b;
  IntrinsicResult expected;
};

// Both functions rely on the comparison operators, so pairs that cannot be compared are refused
// with the operator's own message. That message names '>' for max and '<' for min, not the
// function that was called.
TEST(BuiltinFunctions, MaxAndMinChooseByTheComparisonOperators) {
  // Two times on the same day. If dates were compared by day alone, the pair would be equal and
  // swapping the arguments would change the answer.
  const ptime morning = at(2024, 3, 1, 8);
  const ptime evening = at(2024, 3, 1, 17);
  const std::vector<BinaryCase> cases{
      {"max of integers", intrinsic_max, integer(3), integer(5), ok(integer(5))},
      {"max of integers reversed", intrinsic_max, integer(5), integer(3), ok(integer(5))},
      {"min of numbers", intrinsic_min, number(2.5), number(1.5), ok(number(1.5))},
      {"max of spans", intrinsic_max, span_value(testing::days(2)), span_value(testing::hours(3)), ok(span_value(testing::days(2)))},
      {"min of percents", intrinsic_min, percent(0.25), percent(0.5), ok(percent(0.25))},
      {"max of currencies", intrinsic_max, currency(1000), currency(-5), ok(currency(1000))},
      // Dates are ordered by instant, not by day.
      {"max of same-day dates", intrinsic_max, date_value(evening), date_value(morning), ok(date_value(evening))},
      {"min of same-day dates", intrinsic_min, date_value(evening), date_value(morning), ok(date_value(morning))},
      // An empty optional date is below every date. Beside an optional
      // argument the result is optional, as the call is typed "date?".
      {"max of empty and date", intrinsic_max, optional_date(std::nullopt), date_value(morning),
       ok(optional_date(morning))},
      {"max of date and empty", intrinsic_max, date_value(morning), optional_date(std::nullopt),
       ok(optional_date(morning))},
      {"min of empty and date", intrinsic_min, optional_date(std::nullopt), date_value(morning),
       ok(optional_date(std::nullopt))},
      {"min of date and empty", intrinsic_min, date_value(morning), optional_date(std::nullopt),
       ok(optional_date(std::nullopt))},
      {"max of optional dates", intrinsic_max, optional_date(morning), optional_date(evening),
       ok(optional_date(evening))},
      {"max of dates stays plain", intrinsic_max, date_value(morning), date_value(evening), ok(date_value(evening))},
      {"refused pair", intrinsic_max, integer(1), number(2), error("Cannot use '>' on differing types")},
      {"refused objects", intrinsic_min, Value{TvxObject<const Activity>{}}, Value{TvxObject<const Activity>{}},
       error("Cannot use '<' on TvxObject")},
  };
  for (const BinaryCase& row : cases) {
    EXPECT_EQ(row.body(row.a, row.b), row.expected) << row.name;
  }
}

TEST(BuiltinFunctions, MaxAndMinOfEqualValuesGiveTheSecond) {
  const ptime day = at(2024, 1, 1);
  // Two empty optionals are equal: the second, not the first, is given back.
  // Equal dates of different kinds show which one was chosen.
  EXPECT_EQ(intrinsic_max(date_value(day), optional_date(day)), ok(optional_date(day)));
  // The plain date is the second argument here, yet the result is optional because one of the
  // arguments was.
  EXPECT_EQ(intrinsic_min(optional_date(day), date_value(day)), ok(optional_date(day)));
  EXPECT_EQ(intrinsic_max(optional_date(std::nullopt), optional_date(std::nullopt)), ok(optional_date(std::nullopt)));
  EXPECT_EQ(intrinsic_max(integer(4), integer(4)), ok(integer(4)));
}

TEST(BuiltinFunctions, AnExceptionBelowABuiltinBecomesItsErrorText) {
  // The exception must not leave the intrinsic. Its text is not fixed here, only that there is
  // one.
  const IntrinsicResult result = intrinsic_max(valueless(), integer(1));
  ASSERT_EQ(result.index(), 1U);
  EXPECT_FALSE(std::get<1>(result).message.empty());
  // The date functions look at the argument's type first, so a valueless year ends in the ordinary
  // type message.
  EXPECT_EQ(intrinsic_date(valueless(), integer(1), integer(1)),
            error("date() expects 'integer' year for first argument"));
}

// One call of a three-argument date function. The values stand in the order in which they are
// passed, so first is a year for date and ymd, a day for dmy and a month for mdy.
struct DateCase {
  const char* name;
  TernaryIntrinsic body;
  Value first;
  Value second;
  Value third;
  IntrinsicResult expected;
};

// Checks run in a fixed order whatever the order of the arguments: types first, then ranges, both
// as year, month, day, and finally whether the month has that day. So mdy(0, 1, 1300) reports the
// year although month 0 is wrong too, and dmy with a bad day and a bad month reports the month, as
// its second argument.
TEST(BuiltinFunctions, DatesAreBuiltFromThreeIntegersInTheOrderOfTheName) {
  // Years 1400 to 9999 are accepted, both ends included. 2000 is divisible by 400 and has a 29
  // February, while 1900 is divisible by 100 but not by 400 and has none. A day that its month
  // lacks is reported as a month outside the supported range, not as a day error.
  const std::vector<DateCase> cases{
      {"leap day", intrinsic_date, integer(2024), integer(2), integer(29), ok(date_value(at(2024, 2, 29)))},
      {"leap century", intrinsic_date, integer(2000), integer(2), integer(29), ok(date_value(at(2000, 2, 29)))},
      {"first year", intrinsic_ymd, integer(1400), integer(1), integer(1), ok(date_value(at(1400, 1, 1)))},
      {"last day", intrinsic_ymd, integer(9999), integer(12), integer(31), ok(date_value(at(9999, 12, 31)))},
      {"dmy", intrinsic_dmy, integer(31), integer(12), integer(2023), ok(date_value(at(2023, 12, 31)))},
      {"mdy", intrinsic_mdy, integer(12), integer(31), integer(2023), ok(date_value(at(2023, 12, 31)))},
      {"no leap day", intrinsic_date, integer(2023), integer(2), integer(29),
       error("date() month outside of supported range")},
      {"no leap day in 1900", intrinsic_date, integer(1900), integer(2), integer(29),
       error("date() month outside of supported range")},
      {"April 31", intrinsic_ymd, integer(2023), integer(4), integer(31),
       error("ymd() month outside of supported range")},
      {"dmy April 31", intrinsic_dmy, integer(31), integer(4), integer(2023),
       error("dmy() month outside of supported range")},
      {"mdy June 31", intrinsic_mdy, integer(6), integer(31), integer(2023),
       error("mdy() month outside of supported range")},
      // The first failing check decides, year before month before day.
      {"all out of range", intrinsic_date, integer(1399), integer(13), integer(32),
       error("date() year must be >= 1400")},
      {"year too late", intrinsic_date, integer(10000), integer(1), integer(1), error("date() year must be <= 9999")},
      {"month zero", intrinsic_date, integer(2020), integer(0), integer(1), error("date() month must be >= 1")},
      {"month 13", intrinsic_date, integer(2020), integer(13), integer(1), error("date() month must be <= 12")},
      {"day zero", intrinsic_date, integer(2020), integer(1), integer(0), error("date() day must be >= 1")},
      {"day 32", intrinsic_date, integer(2020), integer(1), integer(32), error("date() day must be <= 31")},
      {"dmy day 32", intrinsic_dmy, integer(32), integer(1), integer(2020), error("dmy() day must be <= 31")},
      {"mdy month first", intrinsic_mdy, integer(0), integer(1), integer(1300), error("mdy() year must be >= 1400")},
      {"least integer", intrinsic_date, integer(std::numeric_limits<int>::min()), integer(1), integer(1),
       error("date() year must be >= 1400")},
      // Type checks come first and name the part and its own position.
      {"optional year", intrinsic_date, optional_integer(2020), integer(1), integer(1),
       error("date() expects 'integer' year for first argument")},
      {"number month", intrinsic_ymd, integer(2020), number(1), integer(1),
       error("ymd() expects 'integer' month for second argument")},
      {"text day", intrinsic_date, integer(2020), integer(1), text("1"),
       error("date() expects 'integer' day for third argument")},
      {"dmy year", intrinsic_dmy, integer(1), integer(1), optional_integer(std::nullopt),
       error("dmy() expects 'integer' year for third argument")},
      {"dmy month before day", intrinsic_dmy, number(1), optional_integer(1), integer(2020),
       error("dmy() expects 'integer' month for second argument")},
      {"dmy day", intrinsic_dmy, number(1), integer(1), integer(2020),
       error("dmy() expects 'integer' day for first argument")},
      {"mdy month", intrinsic_mdy, number(1), integer(1), integer(2020),
       error("mdy() expects 'integer' month for first argument")},
      {"mdy day", intrinsic_mdy, integer(1), number(1), integer(2020),
       error("mdy() expects 'integer' day for second argument")},
  };
  for (const DateCase& row : cases) {
    EXPECT_EQ(row.body(row.first, row.second, row.third), row.expected) << row.name;
  }
}

TEST(BuiltinFunctions, TodayIsTheLocalDateAtMidnightOfEachCall) {
  {
    // The inner block ends this clock's scope before the next one is set up, so the two do not
    // overlap.
    const testing::ScopedFixedClock clock(testing::at(2024, 6, 30, 23, 59, 59));
    EXPECT_EQ(intrinsic_today(), ok(date_value(at(2024, 6, 30))));
  }
  // Two seconds later the date has changed. The second call must give 1 July, so the first answer
  // may not be kept, and both results carry midnight instead of the clock's time.
  const testing::ScopedFixedClock clock(testing::at(2024, 7, 1, 0, 0, 1));
  EXPECT_EQ(intrinsic_today(), ok(date_value(at(2024, 7, 1))));
}

// Hyphens, braces and letter case do not matter. Reading ends once 32 digits are found, so the
// text after the closing brace is ignored, including its 12. The fourth text has 8 + 4 + 4 + 4 +
// 10 = 30 digits and is refused. An optional string is refused even when it holds a valid text, as
// the type is checked before the contents.
TEST(BuiltinFunctions, MakeUuidReadsTheHexadecimalDigitsOfItsText) {
  const boost::uuids::uuid expected = boost::uuids::string_generator()("00112233-4455-6677-8899-aabbccddeeff");
  const std::vector<std::pair<Value, IntrinsicResult>> cases{
      {text("00112233-4455-6677-8899-aabbccddeeff"), ok(uuid_value(expected))},
      {text("00112233445566778899AABBCCDDEEFF"), ok(uuid_value(expected))},
      {text("{00112233445566778899aabbccddeeff} and more 12"), ok(uuid_value(expected))},
      {text("00112233-4455-6677-8899-aabbccddee"), error("make_uuid() argument could not be converted into a uuid")},
      {text(""), error("make_uuid() argument could not be converted into a uuid")},
      {integer(1), error("make_uuid() expects string argument")},
      {Value{Scalar<std::optional<std::string>>{"00112233445566778899aabbccddeeff"}},
       error("make_uuid() expects string argument")},
  };
  for (const auto& [argument, result] : cases) {
    EXPECT_EQ(intrinsic_make_uuid(argument), result);
  }
}

// Supplies a project with one storepoint, two activities and two resources, built anew for each
// test that uses it.
class StorepointMethods : public ::testing::Test {
protected:
  StorepointMethods() {
    // The storepoint has to come first, because the activities are constructed with a pointer to
    // it and the resources are added to its library.
    planned = project.createStorepoint("Planned", false);
    // The pointer is kept while A2 is created, so the tests rely on a new activity not moving
    // those already there.
    a1 = planned->createActivity(Activity("A1", planned));
    a2 = planned->createActivity(Activity("A2", planned));
    crew = std::make_shared<Resource>("Crew");
    crane = std::make_shared<Resource>("Crane");
    // The library takes a share of the resource while the fixture keeps its own, which the use
    // count at the end of the resource test depends on.
    planned->resources().addResource(crew);
    planned->resources().addResource(crane);
  }

  // Wraps the fixture's storepoint as the first argument that the look-up functions expect.
  Value storepoint() const { return TvxObject<Storepoint>{planned}; }

  Project project;
  // Plain pointers to objects obtained from the project and its storepoint. The fixture never
  // deletes them, and they must not be used after the project is gone.
  Storepoint* planned = nullptr;
  Activity* a1 = nullptr;
  Activity* a2 = nullptr;
  std::shared_ptr<Resource> crew;
  std::shared_ptr<Resource> crane;
};

// A UUID or a plain string selects the activity, and ids are case-sensitive, so "a1" does not find
// "A1". The storepoint is checked before the key: the row passing a Project together with an
// integer reports the first argument, although the second is wrong as well.
TEST_F(StorepointMethods, ActivityIsFoundByUuidOrId) {
  // Opened before the table runs. Just the unknown uuid and the unknown id get as far as a look-up
  // that misses, which makes the two records counted at the end. The rows with wrong types are
  // refused earlier and leave none.
  const testing::LogCapture log;
  const std::vector<BinaryCase> cases{
      {"by uuid", intrinsic_storepoint_activity, storepoint(), uuid_value(a2->getUuid()),
       ok(TvxObject<const Activity>{a2})},
      {"by id", intrinsic_storepoint_activity, storepoint(), text("A1"), ok(TvxObject<const Activity>{a1})},
      {"unknown uuid", intrinsic_storepoint_activity, storepoint(), uuid_value(crew->uuid()),
       error("No activity with supplied uuid found by Activity()")},
      {"unknown id", intrinsic_storepoint_activity, storepoint(), text("a1"),
       error("No activity with supplied string id found by Activity()")},
      {"optional id", intrinsic_storepoint_activity, storepoint(),
       Value{Scalar<std::optional<std::string>>{"A1"}},
       error("Activity() expects uuid or string id as second argument")},
      {"integer key", intrinsic_storepoint_activity, storepoint(), integer(1),
       error("Activity() expects uuid or string id as second argument")},
      {"null storepoint", intrinsic_storepoint_activity, Value{TvxObject<Storepoint>{}}, text("A1"),
       error("Activity() expects Storepoint as first argument")},
      {"not a storepoint", intrinsic_storepoint_activity, Value{TvxObject<Project>{&project}}, integer(1),
       error("Activity() expects Storepoint as first argument")},
  };
  for (const BinaryCase& row : cases) {
    EXPECT_EQ(row.body(row.a, row.b), row.expected) << row.name;
  }
  // The storepoint's look-ups warn of what they miss; the body adds nothing.
  EXPECT_EQ(log.texts().size(), 2U);
}

// Follows the same pattern as the activity look-up, with the name in place of the id. The unknown
// UUID is that of an activity, so it is well formed and in use but belongs to no resource.
TEST_F(StorepointMethods, ResourceIsFoundByUuidOrExactName) {
  const std::vector<BinaryCase> cases{
      {"by uuid", intrinsic_storepoint_resource, storepoint(), uuid_value(crane->uuid()),
       ok(TvxObject<Resource>{crane.get()})},
      {"by name", intrinsic_storepoint_resource, storepoint(), text("Crew"), ok(TvxObject<Resource>{crew.get()})},
      {"name in other case", intrinsic_storepoint_resource, storepoint(), text("crew"),
       error("No resource with supplied resource name found by Resource()")},
      {"unknown uuid", intrinsic_storepoint_resource, storepoint(), uuid_value(a1->getUuid()),
       error("No resource with supplied uuid found by Resource()")},
      {"number key", intrinsic_storepoint_resource, storepoint(), number(1),
       error("Resource() expects uuid or string as second argument")},
      {"null storepoint", intrinsic_storepoint_resource, Value{TvxObject<Storepoint>{}}, text("Crew"),
       error("Resource() expects Storepoint as first argument")},
  };
  for (const BinaryCase& row : cases) {
    EXPECT_EQ(row.body(row.a, row.b), row.expected) << row.name;
  }
  // The value refers to the library's resource and keeps no share of it.
  EXPECT_EQ(crew.use_count(), 2);
}

} // namespace
} // namespace tvx
