/*
 * Two ActivityData values and an operator go through evaluate_binary_criteria, which answers with
 * a flag or a CriteriaError. The first test settles which pairs of kinds can be compared at all,
 * and the later ones fix the answers within those pairs. Most tables list thirteen expected
 * results per pair, indexed by operator number, and expect_cases runs them through evaluate and
 * expect. Refusals are also written to the log, so tests capture it, and one test checks those
 * records.
 */
#include "tvx/core/filter/binary_criteria_evaluation.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include "criteria_test_support.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tvx {
namespace {

using Op = BinaryCriteriaOperator;
using testing::at;
using testing::days;
using testing::hours;
using boost::posix_time::ptime;

// The message returned in the error and the text of the log record are worded differently, hence
// separate constants for the two. A pair of differing kinds has no log text because it leaves no
// record.
constexpr std::string_view differing = "could not use operator with differing types";
constexpr std::string_view given = "unsupported binary criteria operator for given type";
constexpr std::string_view given_log = "Unsupported binary criteria operator for type given";
constexpr std::string_view vector_error = "unsupported binary criteria operator for vector type";
constexpr std::string_view vector_log = "Unsupported binary criteria operator for vector type";

// Objects the references of the values point at.
struct Objects {
  Storepoint storepoint{"Current", BaseUnit::Days, nullptr};
  Storepoint other{"Other", BaseUnit::Days, nullptr};
  Activity a{"A1", nullptr};
  Activity b{"A2", nullptr};
  Activity c{"A3", nullptr};
  Calendar calendar{"5 Day"};
  // Shares its name with the calendar above, to show that equal names don't make two calendars
  // equal.
  Calendar sameName{"5 Day"};
  CostAccount account{"Design"};
  std::shared_ptr<Resource> r1 = std::make_shared<Resource>("R1", ResourceType::Labor, "h", 1.0, BaseUnit::Hours, 1,
                                                            currency_t{}, currency_t{});
  std::shared_ptr<Resource> r2 = std::make_shared<Resource>("R2", ResourceType::Labor, "h", 1.0, BaseUnit::Hours, 1,
                                                            currency_t{}, currency_t{});

  // The activity is a in each assignment, so two results can differ only in resource and
  // allocation.
  ResourceAssignment assignment(const std::shared_ptr<Resource>& resource, double allocation = 1.0) const {
    return ResourceAssignment{a.getUuid(), resource, ResourceAssignment::FixedType::Total, allocation,
                              ResourceAssignmentAccrueAt::Prorated};
  }

  // One value of every kind, in kind order.
  std::vector<ActivityData> samples() {
    // The position of each sample must equal its index in ActivityData, which the pairing test
    // asserts. A new kind needs its sample at the matching place. Several samples point at members
    // of this object, so it must outlive them.
    return {ActivityData(true),
            ActivityData(std::int32_t{1}),
            ActivityData(1.0),
            ActivityData(std::string("x")),
            ActivityData(a.getUuid()),
            ActivityData(at(2024, 3, 4)),
            ActivityData(DatePeriod(at(2024, 3, 4), at(2024, 3, 5))),
            ActivityData(days(1)),
            ActivityData(Ordinal{1, BaseUnit::Days}),
            ActivityData(WorkingOrdinal{1, BaseUnit::Days}),
            ActivityData(percent_t{0.5}),
            ActivityData(currency_t{1}),
            ActivityData(ConstraintType::AsSoonAsPossible),
            ActivityData(ActivityType::Task),
            ActivityData(ResourceType::Labor),
            ActivityData(ResourceAssignmentAccrueAt::Start),
            ActivityData(static_cast<const Activity*>(&a)),
            ActivityData(&storepoint),
            ActivityData(&calendar),
            ActivityData(&account),
            ActivityData(ActivityCodeValue("Build", a.getUuid())),
            ActivityData(assignment(r1)),
            ActivityData(std::vector<const Activity*>{&a}),
            ActivityData(std::vector<Predecessor>{}),
            ActivityData(std::vector<Successor>{}),
            ActivityData(std::vector<ResourceAssignment>{assignment(r1)}),
            ActivityData(std::vector<std::shared_ptr<Resource>>{r1})};
  }
};

// Passed to each evaluation so that errors can be traced back to it: expect compares the pointer
// in a CriteriaError with this address.
const testing::FixedCriteria owner(true);

// The parameters are ActivityData, so callers can pass plain values such as an int or a list and
// have them wrapped on the way in.
CriteriaResult evaluate(const ActivityData& left, const ActivityData& right, Op op) {
  return evaluate_binary_criteria{op, &owner}(left, right);
}

// What a comparison should give: a flag or an error message.
using Expected = std::variant<bool, std::string_view>;

// The kind of result is asserted before its content is read, since std::get on the wrong
// alternative would throw. A failed assertion leaves only this function, and the caller goes on
// with its next comparison.
void expect(const CriteriaResult& result, const Expected& expected, const std::string& what) {
  if (const bool* flag = std::get_if<bool>(&expected)) {
    // The message is read only when the assertion fails, and then the result does hold an error.
    ASSERT_TRUE(std::holds_alternative<bool>(result)) << what << ": " << std::get<CriteriaError>(result).message;
    EXPECT_EQ(std::get<bool>(result), *flag) << what;
  } else {
    ASSERT_TRUE(std::holds_alternative<CriteriaError>(result)) << what;
    EXPECT_EQ(std::get<CriteriaError>(result).message, std::get<std::string_view>(expected)) << what;
    EXPECT_EQ(std::get<CriteriaError>(result).criteria, &owner) << what;
  }
}

// A pair that meets may still refuse the operator, but with another message. Only the text for
// differing types counts here, so the test judges the pairing and leaves the answers to the tests
// below.
TEST(EvaluateBinaryCriteria, OnlyTheListedPairsOfKindsMeet) {
  Objects objects;
  const std::vector<ActivityData> samples = objects.samples();
  // Fails when a kind has no sample, so that no row or column of the pairing table goes untested.
  ASSERT_EQ(samples.size(), activity_data_kind_count);
  // Left kind first, then right kind. Numbers pair with spans and percents in both orders, and so
  // do texts with lists of links. The last four work one way only: a code value (20) may be
  // compared with a text (3), but a text on the left with a code value on the right is refused.
  // The same holds for a list with its element and for assignments (25) with resources (26).
  const std::set<std::pair<std::size_t, std::size_t>> mixed{
      {1, 7}, {7, 1}, {1, 10}, {10, 1}, {2, 7}, {7, 2}, {2, 10}, {10, 2}, {3, 23}, {23, 3}, {3, 24}, {24, 3},
      {20, 3}, {22, 16}, {25, 21}, {25, 26}};
  for (std::size_t l = 0; l < samples.size(); ++l) {
    for (std::size_t r = 0; r < samples.size(); ++r) {
      ASSERT_EQ(samples[l].index(), l);
      const bool meets = l == r || mixed.contains({l, r});
      for (const Op op : {Op::Equals, Op::Contains, Op::IsWithin}) {
        // A new capture for each comparison, so the records seen below belong to this one alone.
        testing::LogCapture log;
        const CriteriaResult result = evaluate(samples[l], samples[r], op);
        const auto* error = std::get_if<CriteriaError>(&result);
        const bool pairing_error = error != nullptr && error->message == differing;
        EXPECT_EQ(pairing_error, !meets) << l << " with " << r << " under " << static_cast<int>(op);
        if (pairing_error) {
          EXPECT_TRUE(log.texts().empty()) << l << " with " << r;
        }
      }
    }
  }
}

// One pair of operands with its full row of answers. The name appears in failure messages together
// with the operator number.
struct BinaryCriteriaCase {
  const char* name;
  ActivityData left;
  ActivityData right;
  std::vector<Expected> byOperator; // operators 0 to 12 in order
};

// Every case under operators 0 to 12.
void expect_cases(const std::vector<BinaryCriteriaCase>& cases) {
  const testing::LogCapture log; // the refusals' records are checked on their own
  for (const BinaryCriteriaCase& c : cases) {
    // The loop below indexes this list up to 12. A row of another length ends the whole table, not
    // just its own case.
    ASSERT_EQ(c.byOperator.size(), 13u) << c.name;
    for (int op = 0; op < 13; ++op) {
      expect(evaluate(c.left, c.right, static_cast<Op>(op)), c.byOperator[static_cast<std::size_t>(op)],
             std::string(c.name) + " op " + std::to_string(op));
    }
  }
}

constexpr bool yes = true;
constexpr bool no = false;

// Operators 6 to 12 as the ordered rule answers them.
std::vector<Expected> six_then_given(std::initializer_list<bool> six) {
  // Six flags for !=, =, >, >=, < and <=, then seven refusals, make up the thirteen entries that
  // expect_cases demands.
  std::vector<Expected> expected(six.begin(), six.end());
  expected.insert(expected.end(), 7, Expected{given});
  return expected;
}

// Equals and Does Not Equal, every other operator refused.
std::vector<Expected> two_then(bool ne, bool eq, std::string_view error) {
  // The first flag is for operator 0, Does Not Equal, and the second for operator 1, Equals.
  std::vector<Expected> expected{ne, eq};
  expected.insert(expected.end(), 11, Expected{error});
  return expected;
}

// Does the same as six_then_given for rules that refuse with a message of their own.
std::vector<Expected> six_then(std::initializer_list<bool> six, std::string_view error) {
  std::vector<Expected> expected(six.begin(), six.end());
  expected.insert(expected.end(), 7, Expected{error});
  return expected;
}

const double quiet_nan = std::numeric_limits<double>::quiet_NaN();

// The last byte runs against the first: 0x80 ends in 0x7F, and 0x7F ends in 0x80. The row
// comparing these two expects the first to be greater, so it fails if the comparison starts from
// the last byte or treats bytes as signed.
boost::uuids::uuid uuid_starting(std::uint8_t first) {
  boost::uuids::uuid id{};
  id.data[0] = first;
  id.data[15] = static_cast<std::uint8_t>(0xFF - first);
  return id;
}

// The last rows have only a partial order or none. Date-times compare by calendar day: 09:00 and
// 17:00 of one day are equal, while 23:59 is less than the midnight one minute later. Calendars
// know only equality and refuse the other eleven operators.
TEST(EvaluateBinaryCriteria, OrderedReferenceAndPeriodRules) {
  Objects o;
  // The end is exclusive, so period(1, 5) and period(5, 9) touch without sharing a moment, and the
  // first counts as less. The overlapping [1,5) and [4,9) are neither less nor greater, yet both
  // >= and <= hold, because each answers the opposite of the strict comparison the other way.
  const auto period = [](int from, int next) { return DatePeriod(at(2024, 1, from), at(2024, 1, next)); };
  // Activities are ordered by address, so the expected flags are taken from the addresses instead
  // of being written down.
  const bool a_first = &o.a < &o.b;
  // Operators:      !=  =   >   >=  <   <=
  const std::vector<BinaryCriteriaCase> cases{
      {"bool true, false", true, false, six_then_given({yes, no, yes, yes, no, no})},
      {"bool false, true", false, true, six_then_given({yes, no, no, no, yes, yes})},
      {"int 5, 5", std::int32_t{5}, std::int32_t{5}, six_then_given({no, yes, no, yes, no, yes})},
      {"int -1, 1", std::int32_t{-1}, std::int32_t{1}, six_then_given({yes, no, no, no, yes, yes})},
      {"double NaN, 1", quiet_nan, 1.0, six_then_given({yes, no, no, no, no, no})},
      {"double 1, NaN", 1.0, quiet_nan, six_then_given({yes, no, no, no, no, no})},
      {"double 0.1 + 0.2, 0.3", 0.1 + 0.2, 0.3, six_then_given({yes, no, yes, yes, no, no})},
      {"double 0, -0", 0.0, -0.0, six_then_given({no, yes, no, yes, no, yes})},
      {"uuid 0x80.., 0x7F..", uuid_starting(0x80), uuid_starting(0x7F), six_then_given({yes, no, yes, yes, no, no})},
      {"uuid equal", uuid_starting(3), uuid_starting(3), six_then_given({no, yes, no, yes, no, yes})},
      {"span 1w, 5d", BaseSpan{1, BaseUnit::Weeks}, days(5), six_then_given({yes, no, no, no, yes, yes})},
      {"span 2d, 2h", days(2), hours(2), six_then_given({yes, no, yes, yes, no, no})},
      {"span 3d, 3d", days(3), days(3), six_then_given({no, yes, no, yes, no, yes})},
      {"ordinal 4d, 4h", Ordinal{4, BaseUnit::Days}, Ordinal{4, BaseUnit::Hours}, six_then_given({yes, no, yes, yes, no, no})},
      {"working ordinal 1, 2", WorkingOrdinal{1, BaseUnit::Days}, WorkingOrdinal{2, BaseUnit::Days},
       six_then_given({yes, no, no, no, yes, yes})},
      {"percent 0.5, 0.5000001", percent_t{0.5}, percent_t{0.5000001}, six_then_given({yes, no, no, no, yes, yes})},
      {"percent NaN", percent_t{quiet_nan}, percent_t{quiet_nan}, six_then_given({yes, no, no, no, no, no})},
      {"currency -1, 0", currency_t{-1}, currency_t{0}, six_then_given({yes, no, no, no, yes, yes})},
      {"constraint 4, 2", ConstraintType::MustStartOn, ConstraintType::FinishNoEarlier,
       six_then_given({yes, no, yes, yes, no, no})},
      {"activity type", ActivityType::Task, ActivityType::Hammock, six_then_given({yes, no, no, no, yes, yes})},
      {"resource type", ResourceType::Material, ResourceType::Material, six_then_given({no, yes, no, yes, no, yes})},
      {"accrual", ResourceAssignmentAccrueAt::End, ResourceAssignmentAccrueAt::Start,
       six_then_given({yes, no, yes, yes, no, no})},
      {"activity same", static_cast<const Activity*>(&o.a), static_cast<const Activity*>(&o.a),
       six_then_given({no, yes, no, yes, no, yes})},
      {"activity a, b", static_cast<const Activity*>(&o.a), static_cast<const Activity*>(&o.b),
       six_then_given({yes, no, !a_first, !a_first, a_first, a_first})},
      {"storepoints", &o.storepoint, &o.storepoint, six_then_given({no, yes, no, yes, no, yes})},
      {"cost accounts", &o.account, &o.account, six_then_given({no, yes, no, yes, no, yes})},
      {"period [1,5) vs [5,9)", period(1, 5), period(5, 9), six_then_given({yes, no, no, no, yes, yes})},
      {"period [1,5) vs [4,9)", period(1, 5), period(4, 9), six_then_given({yes, no, no, yes, no, yes})},
      {"period [5,9) vs [1,5)", period(5, 9), period(1, 5), six_then_given({yes, no, yes, yes, no, no})},
      {"period equal", period(1, 5), period(1, 5), six_then_given({no, yes, no, yes, no, yes})},
      {"date-times of one day", at(2024, 1, 1, 9), at(2024, 1, 1, 17),
       six_then({no, yes, no, yes, no, yes}, "unsupported binary criteria operator for datetime type")},
      {"23:59 before next midnight", at(2024, 1, 1, 23, 59), at(2024, 1, 2),
       six_then({yes, no, no, no, yes, yes}, "unsupported binary criteria operator for datetime type")},
      {"calendar same", &o.calendar, &o.calendar,
       two_then(no, yes, "unsupported binary criteria operator for calendar type")},
      {"calendars with one name", &o.calendar, &o.sameName,
       two_then(yes, no, "unsupported binary criteria operator for calendar type")},
  };
  expect_cases(cases);
}

// For the ordered kinds, a known operator that doesn't fit is logged, but a number outside the
// operators, such as 13 or -1, gives the same message without a record. Lists, calendars and
// list-with-element pairs log in both cases.
TEST(EvaluateBinaryCriteria, RefusalsAreLoggedExceptUnknownNumbersOfScalarRules) {
  Objects o;
  const ActivityData list = std::vector<const Activity*>{&o.a};
  const ActivityData element = static_cast<const Activity*>(&o.a);
  // The operator is kept as an int so that rows can hold numbers that no operator has.
  struct Refusal {
    const char* name;
    ActivityData left;
    ActivityData right;
    int op;
    std::string_view message;
    std::string_view log; // empty: no record
  };
  const std::vector<Refusal> cases{
      {"int within", std::int32_t{1}, std::int32_t{1}, 6, given, given_log},
      {"int 13", std::int32_t{1}, std::int32_t{1}, 13, given, ""},
      {"period -1", DatePeriod(at(2024, 1, 1), at(2024, 1, 2)), DatePeriod(at(2024, 1, 1), at(2024, 1, 2)), -1,
       given, ""},
      {"lists greater", list, list, 2, vector_error, vector_log},
      {"lists 13", list, list, 13, vector_error, vector_log},
      {"element equals", list, element, 1, "unsupported binary criteria operator for vector and other type",
       "Unsupported binary criteria operator for vector and other type"},
      {"element 13", list, element, 13, "unknown binary criteria operator for vector and other type",
       "Unknown binary criteria operator for vector and other type"},
      {"calendar greater", &o.calendar, &o.calendar, 2, "unsupported binary criteria operator for calendar type",
       "Unsupported binary criteria operator for Calendar type"},
      {"calendar 13", &o.calendar, &o.calendar, 13, "unsupported binary criteria operator for calendar type",
       "Unsupported binary criteria operator for Calendar type"},
      {"texts within", std::string("a"), std::string("a"), 6, "unsupported binary criteria operator for string type",
       "Unsupported binary criteria operator for string type"},
      {"date-times contain", at(2024, 1, 1), at(2024, 1, 1), 10,
       "unsupported binary criteria operator for datetime type", "Unsupported binary criteria operator for ptime type"},
      {"differing kinds", std::int32_t{1}, 1.0, 1, differing, ""},
  };
  for (const Refusal& c : cases) {
    // Declared inside the loop so that the count below covers this row only.
    testing::LogCapture log;
    expect(evaluate(c.left, c.right, static_cast<Op>(c.op)), Expected{c.message}, c.name);
    const std::vector<std::string> records = log.texts();
    if (c.log.empty()) {
      EXPECT_TRUE(records.empty()) << c.name;
    } else {
      // Exactly one record is expected, and the assertion also guards the access to the first
      // record below.
      ASSERT_EQ(records.size(), 1u) << c.name;
      EXPECT_EQ(records[0], c.log) << c.name;
      EXPECT_EQ(log.records()[0].level, LogLevel::error) << c.name;
    }
  }
}

// Lists of predecessors or successors are compared through their written form, so the text rules
// hold for them too. A predecessor A20 with a finish-to-start link and a lag of 2 days reads
// "A20FS+2d".
TEST(EvaluateBinaryCriteria, TextsAndTheirMixedPairs) {
  Activity later("A20", nullptr);
  const std::string s = "abc";
  const std::string upper = "ABC";
  // Operators:  !=  =  >  >=  <  <=  6..9 error, Contains, Does Not Contain, Contains Exactly
  const auto texts = [](std::initializer_list<bool> six, bool contains, bool not_contains, bool exactly) {
    std::vector<Expected> expected(six.begin(), six.end());
    expected.insert(expected.end(), 4, Expected{"unsupported binary criteria operator for string type"});
    expected.insert(expected.end(), {contains, not_contains, exactly});
    return expected;
  };
  // Equality sees letter case, while < and > ignore it. "abc" and "ABC" are therefore unequal, yet
  // neither is less. Contains ignores case and Contains Exactly doesn't: "Alpha" contains "PH" in
  // the first sense only, and "ph" in both. An empty text is contained in the text it is tried
  // with under both operators.
  const std::vector<BinaryCriteriaCase> cases{
      // A deliberate quirk: >= passes and <= fails when only letter case differs.
      {"abc with ABC", s, upper, texts({yes, no, no, yes, no, no}, yes, no, no)},
      {"b with a", std::string("b"), std::string("a"), texts({yes, no, yes, yes, no, no}, no, yes, no)},
      {"a with a", std::string("a"), std::string("a"), texts({no, yes, no, yes, no, yes}, yes, no, yes)},
      {"ab with abc", std::string("ab"), s, texts({yes, no, no, no, yes, yes}, no, yes, no)},
      {"Alpha with PH", std::string("Alpha"), std::string("PH"), texts({yes, no, no, no, yes, yes}, yes, no, no)},
      {"Alpha with ph", std::string("Alpha"), std::string("ph"), texts({yes, no, no, no, yes, yes}, yes, no, yes)},
      {"anything with empty", s, std::string(), texts({yes, no, yes, yes, no, no}, yes, no, yes)},
      {"predecessors as text", std::vector<Predecessor>{{&later, RelationshipType::FinishToStart, days(2), false}},
       std::string("A20FS+2d"), texts({no, yes, no, yes, no, yes}, yes, no, yes)},
      {"text with successors", std::string("a20"),
       std::vector<Successor>{{&later, RelationshipType::FinishToStart, days(0), false}},
       texts({yes, no, no, no, yes, yes}, no, yes, no)},
  };
  expect_cases(cases);
}

// Code values are the same when their UUIDs are, whatever their names and colours: the first row
// drops the colour as well as changing the name. Against a text, the name decides, and its letter
// case counts.
TEST(EvaluateBinaryCriteria, CodeValuesAndAssignments) {
  const testing::LogCapture log;
  Objects o;
  // An activity's UUID is borrowed as the identifier of the code value; the comparison needs only
  // that it differs from the one of o.b.
  const boost::uuids::uuid build = o.a.getUuid();
  const ActivityCodeValue value("Build", build, Color{0.5f, 0.5f, 0.5f, 1.0f});
  const std::string_view code_error = "unsupported binary criteria operator for activity code value type";
  const std::string_view code_text_error = "unsupported binary criteria operator for activity code value and string type";
  const std::string_view assignment_error = "unsupported binary criteria operator for resource assignment type";
  struct Row {
    const char* name;
    ActivityData left;
    ActivityData right;
    bool equal;
    std::string_view refusal;
  };
  // Allocations are compared exactly, so the next representable double after 1.0 already makes two
  // assignments differ, and a NaN allocation makes an assignment differ from its own equal.
  const std::vector<Row> rows{
      {"same UUID, other name", value, ActivityCodeValue("Renamed", build), true, code_error},
      {"other UUID, same name", value, ActivityCodeValue("Build", o.b.getUuid()), false, code_error},
      {"code value with its name", value, std::string("Build"), true, code_text_error},
      {"code value with its name in capitals", value, std::string("BUILD"), false, code_text_error},
      {"same assignment", o.assignment(o.r1), o.assignment(o.r1), true, assignment_error},
      {"other resource", o.assignment(o.r1), o.assignment(o.r2), false, assignment_error},
      {"allocation differing in the last bit", o.assignment(o.r1, 1.0),
       o.assignment(o.r1, std::nextafter(1.0, 2.0)), false, assignment_error},
      {"NaN allocation", o.assignment(o.r1, quiet_nan), o.assignment(o.r1, quiet_nan), false, assignment_error},
  };
  // Does Not Equal must be the plain opposite of Equals, also for NaN. Contains stands for the
  // operators these kinds refuse.
  for (const Row& row : rows) {
    expect(evaluate(row.left, row.right, Op::Equals), row.equal, row.name);
    expect(evaluate(row.left, row.right, Op::DoesNotEqual), !row.equal, row.name);
    expect(evaluate(row.left, row.right, Op::Contains), Expected{row.refusal}, row.name);
  }
}

TEST(EvaluateBinaryCriteria, NumbersWithSpansAndPercents) {
  // The message names the kinds in operand order, so each pairing needs two texts.
  const std::string_view span_int = "unsupported binary criteria operator for base span and int types";
  const std::string_view int_span = "unsupported binary criteria operator for int and base span types";
  const std::string_view span_real = "unsupported binary criteria operator for base span and double types";
  const std::string_view real_span = "unsupported binary criteria operator for double and base span types";
  const std::string_view percent_int = "unsupported binary criteria operator for percent and int types";
  const std::string_view int_percent = "unsupported binary criteria operator for int and percent types";
  const std::string_view percent_real = "unsupported binary criteria operator for percent and double types";
  const std::string_view real_percent = "unsupported binary criteria operator for double and percent types";
  // Operators:  !=  =  >  >=  <  <=
  const std::vector<BinaryCriteriaCase> cases{
      {"10 days with 10", days(10), std::int32_t{10}, six_then({no, yes, no, yes, no, yes}, span_int)},
      {"10 weeks with 10", BaseSpan{10, BaseUnit::Weeks}, std::int32_t{10}, six_then({no, yes, no, yes, no, yes}, span_int)},
      {"4 with 5 days", std::int32_t{4}, days(5), six_then({yes, no, no, no, yes, yes}, int_span)},
      {"3 days with 2.5", days(3), 2.5, six_then({no, yes, yes, yes, no, no}, span_real)},
      {"2 days with 2.5", days(2), 2.5, six_then({yes, no, no, no, yes, yes}, span_real)},
      {"5 days with 5.4", days(5), 5.4, six_then({no, yes, no, no, yes, yes}, span_real)},
      {"5 days with 4.5", days(5), 4.5, six_then({no, yes, yes, yes, no, no}, span_real)},
      {"5 days with NaN", days(5), quiet_nan, six_then({yes, no, no, no, no, no}, span_real)},
      {"5 days with 1e20", days(5), 1e20, six_then({yes, no, no, no, yes, yes}, span_real)},
      {"5.4 with 5 days", 5.4, days(5), six_then({no, yes, yes, yes, no, no}, real_span)},
      {"50% with 50", percent_t{0.5}, std::int32_t{50}, six_then({no, yes, no, yes, no, yes}, percent_int)},
      {"40 with 50%", std::int32_t{40}, percent_t{0.5}, six_then({yes, no, no, no, yes, yes}, int_percent)},
      {"50% with 49.9", percent_t{0.5}, 49.9, six_then({yes, no, yes, yes, no, no}, percent_real)},
      {"NaN% with 50", percent_t{quiet_nan}, std::int32_t{50}, six_then({yes, no, no, no, no, no}, percent_int)},
      {"75.0 with 50%", 75.0, percent_t{0.5}, six_then({yes, no, yes, yes, no, no}, real_percent)},
  };
  expect_cases(cases);
}

// Equality of lists depends on order, containment doesn't. A list may also be asked for one
// element, and a list of assignments may be compared with a list of resources through the resource
// of each assignment.
TEST(EvaluateBinaryCriteria, ListsAndElements) {
  const testing::LogCapture log;
  Objects o;
  using Activities = std::vector<const Activity*>;
  using Resources = std::vector<std::shared_ptr<Resource>>;
  using Assignments = std::vector<ResourceAssignment>;
  const ActivityData a = static_cast<const Activity*>(&o.a);
  const ActivityData c = static_cast<const Activity*>(&o.c);
  // Three versions of one link: the second changes only the driving flag and still matches, the
  // third changes the lag from 2 days to 2 hours and no longer does.
  const Predecessor driving{&o.a, RelationshipType::FinishToStart, days(2), true};
  Predecessor not_driving = driving;
  not_driving.driving = false;
  Predecessor in_hours = driving;
  in_hours.lag = hours(2);
  const std::string_view element_error = "unsupported binary criteria operator for vector and other type";
  const std::string_view unknown_element = "unknown binary criteria operator for vector and other type";
  // Operators 0, 1, 10, 11, 12; the others give the vector error.
  const auto lists = [&](bool ne, bool eq, bool contains, bool not_contains, bool exactly) {
    std::vector<Expected> expected{ne, eq};
    expected.insert(expected.end(), 8, Expected{vector_error});
    expected.insert(expected.end(), {contains, not_contains, exactly});
    return expected;
  };
  // With a single element, Contains and Contains Exactly mean the same and Does Not Contain is
  // their opposite. Equals is refused as well, so the first ten entries are errors.
  const auto element = [&](bool held) {
    std::vector<Expected> expected(10, Expected{element_error});
    expected.insert(expected.end(), {held, !held, held});
    return expected;
  };
  // Contains asks that each right element be on the left, Does Not Contain that none be. [a, b]
  // with [b, c] fails both, and an empty right side passes both. Between lists of one kind,
  // Contains Exactly also needs equal lengths but doesn't count duplicates, so [a, b] with [a, a]
  // passes while [R1, R2] with [R2] fails. Assignments against resources skip the length: R1 and
  // R2 with R1 alone still pass.
  const std::vector<BinaryCriteriaCase> cases{
      {"[a, b] with [b, a]", Activities{&o.a, &o.b}, Activities{&o.b, &o.a}, lists(yes, no, yes, no, yes)},
      {"[a, b] with [b, c]", Activities{&o.a, &o.b}, Activities{&o.b, &o.c}, lists(yes, no, no, no, no)},
      {"[a] with []", Activities{&o.a}, Activities{}, lists(yes, no, yes, yes, no)},
      {"[] with []", Activities{}, Activities{}, lists(no, yes, yes, yes, yes)},
      {"[a, b] with [a, a]", Activities{&o.a, &o.b}, Activities{&o.a, &o.a}, lists(yes, no, yes, no, yes)},
      {"links differing in driving", std::vector<Predecessor>{driving}, std::vector<Predecessor>{not_driving},
       lists(no, yes, yes, no, yes)},
      {"links differing in lag unit", std::vector<Predecessor>{driving}, std::vector<Predecessor>{in_hours},
       lists(yes, no, no, yes, no)},
      {"assignments in the last bit", Assignments{o.assignment(o.r1, 1.0)},
       Assignments{o.assignment(o.r1, std::nextafter(1.0, 2.0))}, lists(yes, no, no, yes, no)},
      {"resources", Resources{o.r1, o.r2}, Resources{o.r2}, lists(yes, no, yes, no, no)},
      {"[a, b] holds a", Activities{&o.a, &o.b}, a, element(yes)},
      {"[a, b] holds c", Activities{&o.a, &o.b}, c, element(no)},
      {"assignments hold one", Assignments{o.assignment(o.r1), o.assignment(o.r2)}, o.assignment(o.r2), element(yes)},
      {"assignments of R1, R2 with R2, R1", Assignments{o.assignment(o.r1), o.assignment(o.r2)},
       Resources{o.r2, o.r1}, lists(yes, no, yes, no, yes)},
      {"assignments of R1, R2 with R1, R2", Assignments{o.assignment(o.r1), o.assignment(o.r2)},
       Resources{o.r1, o.r2}, lists(no, yes, yes, no, yes)},
      {"assignments of R1, R2 with R1", Assignments{o.assignment(o.r1), o.assignment(o.r2)}, Resources{o.r1},
       lists(yes, no, yes, no, yes)},
      {"assignments of R1 with none", Assignments{o.assignment(o.r1)}, Resources{}, lists(yes, no, yes, yes, yes)},
  };
  expect_cases(cases);
  // A number beyond the operators gets a message of its own for a list with an element, unlike two
  // lists, where 13 gives the usual refusal.
  expect(evaluate(Activities{&o.a}, a, static_cast<Op>(13)), Expected{unknown_element}, "element 13");
}

} // namespace
} // namespace tvx
