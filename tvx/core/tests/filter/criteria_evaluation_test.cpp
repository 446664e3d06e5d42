// Unary, binary, ranged and expression criteria evaluated for the
// activities of a small project.

#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/binary_ranged_criteria.hpp"
#include "tvx/core/filter/deep_path_expression.hpp"
#include "tvx/core/filter/expression_criteria.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/utilities/log.hpp"

#include "../activity_data/activity_data_fixture.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/data_tag_shorthands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace tvx {
namespace {

using Op = BinaryCriteriaOperator;
using Unary = UnaryCriteriaOperator;
using Target = ActivityDataTarget;
using testing::march;

using testing::field;
CriteriaValue literal(IndirectData value) { return CriteriaValue{std::move(value)}; }

// A flag, or an error message.
using Expected = std::variant<bool, std::string_view>;

class CriteriaEvaluation : public testing::ActivityDataFixture {
public:
  // The context is built anew for each call and carries no filter pass of the test's own making.
  CriteriaResult evaluate(const Criteria& criteria, const Activity* activity) const {
    return criteria.passes(*activity, context(nullptr));
  }

  // Requires the right alternative before reading it. A fatal assertion leaves just this helper,
  // so a table loop goes on with its next row; the text passed in is what tells the rows apart in
  // a failure.
  void expect(const Criteria& criteria, const Activity* activity, const Expected& expected,
              const std::string& what) const {
    const CriteriaResult result = evaluate(criteria, activity);
    if (const bool* flag = std::get_if<bool>(&expected)) {
      // The message is read when the assertion has failed, at which point the result holds the
      // error.
      ASSERT_TRUE(std::holds_alternative<bool>(result))
          << what << ": " << std::get<CriteriaError>(result).message;
      EXPECT_EQ(std::get<bool>(result), *flag) << what;
    } else {
      ASSERT_TRUE(std::holds_alternative<CriteriaError>(result)) << what;
      EXPECT_EQ(std::get<CriteriaError>(result).message, std::get<std::string_view>(expected)) << what;
      // The error must name the criteria that was passed in, by address, so the same object has to
      // be used for the evaluation and the comparison.
      EXPECT_EQ(std::get<CriteriaError>(result).criteria, &criteria) << what;
    }
  }

  // A literal naming an activity that does not exist: it resolves to no value.
  IndirectData missing() const { return IndirectData{ActivityRef{generate_uuid(), "Gone"}}; }
  // The user-defined number field serves as the operand that can be absent, since an activity need
  // not have a value for it.
  CriteriaDataTag weight() const { return CriteriaDataTag{ActivityDataTag{UserDefinedFieldTag{numberField.uuid()}}}; }

  // A member, so each test gets its own capture. Tests that count records still clear it first, so
  // that earlier records do not add to the count.
  testing::LogCapture log;
};

// IsTrue and IsFalse give a flag for any kind of operand: a number or an absent value is not true
// and therefore counts as false. IsNull covers more than a missing value: an empty relationship
// list and the constraint type for as soon as possible are null too. A change to that rule has to
// keep IsNull and IsNotNull opposite for the same field.
TEST_F(CriteriaEvaluation, UnaryOperators) {
  struct Row {
    const char* name;
    CriteriaDataTag tag;
    Unary op;
    const Activity* activity;
    Expected expected;
  };
  const std::vector<Row> rows{
      {"completed is true", field(Target::Completed), Unary::IsTrue, complete, true},
      {"unstarted is not completed", field(Target::Completed), Unary::IsTrue, unstarted, false},
      {"is false of false", field(Target::Completed), Unary::IsFalse, unstarted, true},
      {"is false of a number", field(Target::TotalFloat), Unary::IsFalse, unstarted, true},
      {"is true of a number", field(Target::TotalFloat), Unary::IsTrue, unstarted, false},
      {"is false of no value", weight(), Unary::IsFalse, inProgress, true},
      {"is true of no value", weight(), Unary::IsTrue, inProgress, false},
      {"no value is null", weight(), Unary::IsNull, inProgress, true},
      {"a value is not null", weight(), Unary::IsNotNull, unstarted, true},
      {"a text is not null", field(Target::Description), Unary::IsNull, unstarted, false},
      {"start no earlier is not null", field(Target::ConstraintType), Unary::IsNull, unstarted, false},
      {"as soon as possible is null", field(Target::ConstraintType), Unary::IsNull, inProgress, true},
      {"as soon as possible is not not null", field(Target::ConstraintType), Unary::IsNotNull, inProgress, false},
      {"no predecessors is null", field(Target::Predecessors), Unary::IsNull, complete, true},
      {"predecessors are not null", field(Target::Predecessors), Unary::IsNull, unstarted, false},
      {"predecessors are not not null", field(Target::Predecessors), Unary::IsNotNull, unstarted, true},
      {"no predecessors is not not null", field(Target::Predecessors), Unary::IsNotNull, startMilestone, false},
      {"successors are not null", field(Target::Successors), Unary::IsNull, complete, false},
      {"no successors is null", field(Target::Successors), Unary::IsNull, finishMilestone, true},
      {"no successors is not not null", field(Target::Successors), Unary::IsNotNull, finishMilestone, false},
      {"successors are not not null", field(Target::Successors), Unary::IsNotNull, startMilestone, true},
      {"successors are not true", field(Target::Successors), Unary::IsTrue, startMilestone, false},
      {"no assignments is null", field(Target::Resources), Unary::IsNull, complete, false},
      {"no assignments is not null", field(Target::Resources), Unary::IsNotNull, complete, true},
      {"unknown operator", field(Target::Completed), static_cast<Unary>(4), complete,
       "unknown unary criteria operator"},
  };
  for (const Row& row : rows) {
    // The criteria is a temporary that lives until the call ends, long enough for the error's
    // pointer to be compared with it.
    expect(UnaryCriteria(row.tag, row.op), row.activity, row.expected, row.name);
  }
}

// Fixes the result of each binary operator when one or both operands have no value. Two absent
// operands count as equal: the or-equal operators 3 and 5 give true and the strict ones 2 and 4
// give false. With one side absent, operators 0 and 1 still give a flag, while the ordering and
// containment operators give an error that names the side. Operators 6 to 9 and 13 give an error
// in each of the three cases.
TEST_F(CriteriaEvaluation, AbsentOperands) {
  const std::string_view given = "unsupported binary criteria operator for given type";
  const std::string_view range = "Unsupported operator used in binary criteria";
  // Operators 0 to 13: both absent, left absent, right absent.
  struct Row {
    int op;
    Expected both;
    Expected leftAbsent;
    Expected rightAbsent;
  };
  // Row 3 read across: both absent gives true, an absent field gives the left-hand error, and an
  // absent literal gives the right-hand error.
  const std::vector<Row> rows{
      {0, false, true, true},
      {1, true, false, false},
      {2, false, "null left-hand operand used with Is Greater Than binary operator",
       "null right-hand operand used with Is Greater Than binary operator"},
      {3, true, "null left-hand operand used with Is Greater Than Or Equal To binary operator",
       "null right-hand operand used with Is Greater Than Or Equal To binary operator"},
      {4, false, "null left-hand operand used with Is Less Than binary operator",
       "null right-hand operand used with Is Less Than binary operator"},
      {5, true, "null left-hand operand used with Is Less Than Or Equal To binary operator",
       "null right-hand operand used with Is Less Than Or Equal To binary operator"},
      {6, given, range, range},
      {7, given, range, range},
      {8, given, range, range},
      {9, given, range, range},
      {10, true, "null left-hand operand used with Contains binary operator",
       "null right-hand operand used with Contains binary operator"},
      {11, false, "null left-hand operand used with Does Not Contain binary operator",
       "null right-hand operand used with Does Not Contain binary operator"},
      {12, true, "null left-hand operand used with Contain Exactly binary operator",
       "null right-hand operand used with Contain Exactly binary operator"},
      {13, given, range, range},
  };
  for (const Row& row : rows) {
    // Goes through the number so that values without a suitable operator, such as 13, can be
    // tested as well.
    const Op op = static_cast<Op>(row.op);
    const std::string name = "operator " + std::to_string(row.op);
    // The weight is absent on A110 and 2.5 on A100.
    expect(BinaryCriteria(weight(), op, literal(missing())), inProgress, row.both, name + " both absent");
    // Swapping the activity empties the left side, and swapping the literal empties the right, so
    // the three calls cover the three columns.
    expect(BinaryCriteria(weight(), op, literal(2.0)), inProgress, row.leftAbsent, name + " left absent");
    expect(BinaryCriteria(weight(), op, literal(missing())), unstarted, row.rightAbsent, name + " right absent");
  }
}

// The logged text and the returned message are worded differently, so both are checked. The
// wording also depends on whether one operand is absent or both are.
TEST_F(CriteriaEvaluation, AbsentOperandRecords) {
  log.clear();
  expect(BinaryCriteria(weight(), Op::IsWithin, literal(2.0)), inProgress,
         "Unsupported operator used in binary criteria", "within");
  EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{"Unsupported binary criteria operator"});
  log.clear();
  // A missing literal warns once per evaluation, then counts as absent.
  expect(BinaryCriteria(weight(), Op::Equals, literal(missing())), unstarted, false, "equals");
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 1u);
  log.clear();
  expect(BinaryCriteria(weight(), Op::IsWithin, literal(missing())), inProgress,
         "unsupported binary criteria operator for given type", "both absent");
  // Picks out the error level, so the warning about the missing literal does not disturb the
  // comparison.
  EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{"Unsupported binary criteria operator for type given"});
}

// A100 has a total float of 5 days, which the first three rows pin down: it is not below 0, it is
// at most 5 days, and it equals the plain integer 5. Durations may thus be compared with numbers,
// whereas a text id against an integer is an error and not merely unequal.
TEST_F(CriteriaEvaluation, BinaryCriteriaCompareFieldAndLiteral) {
  struct Row {
    const char* name;
    Target target;
    Op op;
    IndirectData value;
    const Activity* activity;
    Expected expected;
  };
  const std::vector<Row> rows{
      {"float below 0", Target::TotalFloat, Op::IsLessThan, IndirectData{testing::days(0)}, unstarted, false},
      {"float at most 5 days", Target::TotalFloat, Op::IsLessThanOrEqualTo, IndirectData{testing::days(5)},
       unstarted, true},
      {"float against int", Target::TotalFloat, Op::Equals, IndirectData{std::int32_t{5}}, unstarted, true},
      {"type is task", Target::ActivityType, Op::Equals, IndirectData{ActivityType::Task}, unstarted, true},
      {"type is hammock", Target::ActivityType, Op::Equals, IndirectData{ActivityType::Hammock}, hammock, true},
      {"description contains", Target::Description, Op::Contains, IndirectData{std::string("DATION")}, unstarted,
       true},
      {"id against int", Target::Id, Op::Equals, IndirectData{std::int32_t{100}}, unstarted,
       "could not use operator with differing types"},
  };
  for (const Row& row : rows) {
    expect(BinaryCriteria(field(row.target), row.op, literal(row.value)), row.activity, row.expected, row.name);
  }
}

TEST_F(CriteriaEvaluation, RangedCriteria) {
  using boost::posix_time::ptime;
  // Field and bounds are fixed here so that each call below shows just the operator and the two
  // dates.
  const auto dates = [](Op op, ptime from, ptime to) {
    return BinaryRangedCriteria(field(Target::CurrentPeriod), op, literal(from), literal(to));
  };
  // A100's current period runs from 4 March through 8 March.
  expect(dates(Op::IsWithin, march(4), march(8)), unstarted, true, "within, last day included");
  // The period ends on 8 March, one day past the upper bound, so lying partly inside is not enough
  // for IsWithin.
  expect(dates(Op::IsWithin, march(4), march(7)), unstarted, false, "within, a day short");
  expect(dates(Op::IsNotWithin, march(4), march(7)), unstarted, true, "not within");
  // The range and the period share the single day 8 March. Sharing one day is enough to intersect,
  // and starting on 9 March is not.
  expect(dates(Op::Intersects, march(8), march(20)), unstarted, true, "intersects at its end");
  expect(dates(Op::Intersects, march(1), march(4)), unstarted, true, "intersects at its start");
  expect(dates(Op::Intersects, march(9), march(20)), unstarted, false, "after it");
  expect(dates(Op::DoesNotIntersect, march(9), march(20)), unstarted, true, "does not intersect");

  const auto early_start = [](Op op, ptime from, ptime to) {
    return BinaryRangedCriteria(field(Target::EarlyStart), op, literal(from), literal(to));
  };
  // The lower bound is later in the day than the upper one, yet the result is true, because
  // date-times are compared by day: 4 March lies within 4 to 4 March.
  expect(early_start(Op::IsWithin, march(4, 12), march(4, 8)), unstarted, true, "a date-time by its day");
  expect(early_start(Op::IsWithin, march(5), march(6)), unstarted, false, "a date-time outside");
  // A single date-time has no extent, so the operator is refused with an error and not answered
  // with false.
  expect(early_start(Op::Intersects, march(1), march(6)), unstarted, "Unknown ranged criteria operator",
         "intersects needs a period");

  const auto weight_between = [this](Op op, double from, double to) {
    return BinaryRangedCriteria(weight(), op, literal(from), literal(to));
  };
  expect(weight_between(Op::IsWithin, 2.0, 3.0), unstarted, true, "2.5 within 2 and 3");
  // With both bounds at 2.5 the value 2.5 still passes, so neither bound is exclusive.
  expect(weight_between(Op::IsWithin, 2.5, 2.5), unstarted, true, "bounds included");
  expect(weight_between(Op::IsWithin, 3.0, 4.0), unstarted, false, "below");
  expect(weight_between(Op::IsNotWithin, 3.0, 4.0), unstarted, true, "not within");
  // The message is that of the lower-bound comparison, so a range test reports errors in the words
  // of the binary operators it is made of. With no field value the lower bound is the one
  // reported.
  expect(weight_between(Op::IsWithin, 2.0, 3.0), inProgress,
         "null left-hand operand used with Is Greater Than Or Equal To binary operator", "no weight");
  // Here 2.5 is at least 2, so the lower bound holds and the error comes from the upper one. The
  // reported criteria must still be the ranged one.
  const BinaryRangedCriteria upper_missing(weight(), Op::IsWithin, literal(2.0), literal(missing()));
  expect(upper_missing, unstarted, "null right-hand operand used with Is Less Than Or Equal To binary operator",
         "no upper bound");
}

TEST_F(CriteriaEvaluation, DeepPathExpressionsWithAndWithoutAPass) {
  // A120 -> A100 -> A110 -> M200 <- M100
  const auto criteria = [](const Activity& of, DeepPathDirection direction) {
    return ExpressionCriteria(
        std::get<ActivityExpression>(compile_activity_expression(deep_path_expression_text(of, direction))));
  };
  const ExpressionCriteria before = criteria(*inProgress, DeepPathDirection::Predecessors);
  const ExpressionCriteria after = criteria(*unstarted, DeepPathDirection::Successors);
  struct Row {
    const Activity* activity;
    bool before;
    bool after;
  };
  // The activity a path starts from is not part of its own result: A110 is not before A110, and
  // A100 is not after A100. The start milestone leads to M200 but lies on neither path, so sharing
  // a successor does not count.
  const std::vector<Row> rows{
      {complete, true, false},        {unstarted, true, false},        {inProgress, false, true},
      {startMilestone, false, false}, {finishMilestone, false, true}, {hammock, false, false},
  };
  // One pass serves both criteria and all rows, so what it keeps for one direction must not leak
  // into the other.
  FilterPass pass(context(nullptr));
  for (const Row& row : rows) {
    expect(before, row.activity, row.before, row.activity->getId() + " before A110");
    expect(after, row.activity, row.after, row.activity->getId() + " after A100");
    // The pass has to agree with the direct evaluation above, whatever it reuses between
    // activities.
    EXPECT_EQ(pass.passes(before, *row.activity), CriteriaResult{row.before}) << row.activity->getId();
    EXPECT_EQ(pass.passes(after, *row.activity), CriteriaResult{row.after}) << row.activity->getId();
  }
}

} // namespace
} // namespace tvx
