// The members of the context objects compiled in the real activity and
// resource contexts and evaluated on the activity data fixture: a member of
// each declared type, alone and through "This Activity", the baseline
// counterpart with and without a baseline, the storepoint's members and
// methods, the project and layout names, and a resource's members.

#include "tvx/core/activity_data/activity_field_table.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/activity_expression_pass.hpp"
#include "tvx/core/expression/compiled_expression.hpp"
#include "tvx/core/expression/expression_evaluator.hpp"
#include "tvx/core/expression/value_date.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "activity_data/activity_data_fixture.hpp"
#include "expression/evaluation_outcome.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvx {
namespace {

using testing::days;
using testing::dollars;
using testing::march;

using testing::compile_error;
using testing::error_of;
using testing::expect_outcome;
using testing::Outcome;
using testing::outcome_of;
using testing::value_of;

// For members declared as optional. Their value stays optional even when a date is set, whereas a
// sum such as [Early Start] + 1d gives a plain date.
Value optional_date(DateTime date) { return Scalar<std::optional<DateTime>>{date}; }
Value optional_span(BaseSpan span) { return Scalar<std::optional<BaseSpan>>{span}; }
using testing::text_value;
Value flag(bool value) { return Scalar<bool>{value}; }

// Adds to the activity data fixture a one-off evaluation in the activity context and a baseline
// that a test can bind when it wants one. Expressions are compiled anew for each evaluation, so
// binding the baseline halfway through a test affects the evaluations after it and not those
// before.
class ContextMembersEvaluation : public testing::ActivityDataFixture {
protected:
  Outcome evaluate(const std::string& text, const Activity& activity) {
    const ActivityExpressionResult compiled = compile_activity_expression(text);
    // A text that does not compile gives its error as the outcome, which also keeps the std::get
    // below from throwing.
    if (const std::optional<std::string> error = compile_error(compiled)) {
      return error_of(*error);
    }
    // The baseline is reached through the layout, so what Baseline means depends on whether
    // bindBaseline has run by now.
    return outcome_of(std::get<ActivityExpression>(compiled).evaluate(activity, &layout));
  }

  // A baseline storepoint holding a copy of A100 whose description differs.
  void bindBaseline() {
    baseline = project.createStorepoint("Baseline", false);
    // Differs from the current storepoint's 6 March, so a row that reads the data date shows which
    // storepoint it came from.
    baseline->setDataDate(march(1));
    // This link makes the baseline the Previous Storepoint of the current one. The baseline itself
    // is given no parent here, so for its own activities that object is null.
    storepoint->setParentUuid(baseline->getUuid());
    // The copy keeps the uuid of A100, and that is how findActivity and the layout match the two.
    // A new activity with the same id would not do.
    Activity counterpart = *unstarted;
    // Without this the copy would still name the current storepoint as its own, and
    // Baseline.[Storepoint] would lead back there.
    counterpart.setStorepoint(baseline);
    counterpart.setDescription("Footings");
    // The storepoint takes over the local copy; tests that need the counterpart afterwards look it
    // up by uuid.
    baseline->createActivity(std::move(counterpart));
    layout.setBaseline(baseline);
  }

  // Null until bindBaseline has run; tests that dereference it have to call that first. It is a
  // plain pointer to a storepoint created through the project, and nothing here deletes it.
  Storepoint* baseline = nullptr;
};

TEST_F(ContextMembersEvaluation, AMemberOfEachTypeAloneAndThroughThisActivity) {
  // An unset date is an empty optional and no error when read alone; only using it in a sum gives
  // "Value is empty". The late finish is one tick before 16 March, the last moment of 15 March.
  const std::pair<std::string, Outcome> cases[] = {
      {"[Early Start]", value_of(optional_date(march(4)))},
      {"[Late Finish]", value_of(optional_date(one_tick_before(march(16))))},
      {"[Actual Start]", value_of(Scalar<std::optional<DateTime>>{})},
      {"[Original Duration]", value_of(Scalar<BaseSpan>{days(5)})},
      {"[Total Float]", value_of(optional_span(days(5)))},
      {"[Topological Index]", value_of(Scalar<int>{3})},
      {"[Physical Percent Complete]", value_of(Scalar<percent_t>{percent_t{0.25}})},
      {"[Budgeted Cost]", value_of(Scalar<currency_t>{dollars(1000)})},
      {"Description", value_of(text_value("Foundations"))},
      {"Notes", value_of(text_value("Check drawings"))},
      {"[Activity Type]", value_of(text_value("Task"))},
      {"Unstarted", value_of(flag(true))},
      {"[In Progress]", value_of(flag(false))},
      {"[Activity Uuid] = [This Activity].[Activity Uuid]", value_of(flag(true))},
      {"[Actual Start] + 1d", error_of("Value is empty")},
      {"[Storepoint].[Storepoint Name]", value_of(text_value("Current"))},
  };
  for (const auto& [written, expected] : cases) {
    expect_outcome(evaluate(written, *unstarted), expected, written);
    // A case that is one member alone is read through the object by name too.
    const std::string through = "[This Activity]." + (written.front() == '[' ? written : "[" + written + "]");
    // Looks for a blank after the first closing bracket. [Early Start] has none and is tried again
    // through the object; [Actual Start] + 1d has one and is skipped, and so is
    // [Storepoint].[Storepoint Name], whose blank lies in the second name. For a name without
    // brackets the inner find gives npos, the outer one then finds nothing, and the name is tried
    // too.
    if (written.find(' ', written.find(']')) == std::string::npos) {
      expect_outcome(evaluate(through, *unstarted), expected, through);
    }
  }
  // Compared with the uuid the fixture's activity carries, so no fixed uuid text is needed in the
  // table.
  expect_outcome(evaluate("[Activity Uuid]", *unstarted),
                 value_of(Scalar<boost::uuids::uuid>{unstarted->getUuid()}), "uuid");
  expect_outcome(evaluate("[This Activity].Id", *inProgress), value_of(text_value("A110")), "id");
}

TEST_F(ContextMembersEvaluation, ListsHoldTheActivitiesOnTheirSide) {
  // Builds the expected array from object handles to the activities, in the order given. The
  // handles hold addresses, so a list matches when it refers to the very same activities and not
  // to equal copies.
  const auto list = [](std::vector<const Activity*> activities) {
    Array<TvxObject<const Activity>> array;
    for (const Activity* activity : activities) {
      array.items.push_back(TvxObject<const Activity>{activity});
    }
    return value_of(Value{std::move(array)});
  };
  expect_outcome(evaluate("[Deep Predecessors]", *unstarted), list({complete}), "predecessors of A100");
  expect_outcome(evaluate("[This Activity].[Deep Predecessors]", *unstarted), list({complete}), "through");
  // No successors is an empty list and still a value, not an error.
  expect_outcome(evaluate("[Deep Successors]", *finishMilestone), list({}), "successors of M200");
  expect_outcome(evaluate("[Deep Predecessors]", *complete), list({}), "predecessors of A120");
}

TEST_F(ContextMembersEvaluation, BaselineIsTheCounterpartWhenBoundAndNullOtherwise) {
  // These three checks have to stand before bindBaseline. The missing object itself evaluates to a
  // null handle; the error appears when a member is read through it.
  expect_outcome(evaluate("Baseline", *unstarted), value_of(TvxObject<const Activity>{}), "no baseline");
  expect_outcome(evaluate("Baseline.Description", *unstarted),
                 error_of("Internal Error: 'self' is not a TvxObject<const Activity> for type '__activity_type'"),
                 "member without baseline");
  expect_outcome(evaluate("[Baseline Storepoint]", *unstarted), value_of(TvxObject<Storepoint>{}), "no storepoint");

  // From here on the layout has a baseline, and the same texts are evaluated again with the object
  // present.
  bindBaseline();
  // The early starts are equal because the counterpart is a copy of A100; the descriptions differ
  // because bindBaseline replaced one.
  const std::pair<std::string, Outcome> cases[] = {
      {"Baseline.Description", value_of(text_value("Footings"))},
      {"Baseline.Description + \"/\" + Description", value_of(text_value("Footings/Foundations"))},
      {"Baseline.[Early Start] = [Early Start]", value_of(flag(true))},
      {"Baseline.[Storepoint].[Storepoint Name]", value_of(text_value("Baseline"))},
      {"[Baseline Storepoint].[Storepoint Name]", value_of(text_value("Baseline"))},
      {"[Previous Storepoint].[Data Date]", value_of(Scalar<DateTime>{march(1)})},
  };
  for (const auto& [written, expected] : cases) {
    expect_outcome(evaluate(written, *unstarted), expected, written);
  }
  // An activity the baseline lacks has a null counterpart.
  expect_outcome(evaluate("Baseline", *inProgress), value_of(TvxObject<const Activity>{}), "no counterpart");
}

TEST_F(ContextMembersEvaluation, MaxAndMinOverOptionalAndPlainDatesKeepTheDeclaredType) {
  struct Case {
    std::string text;
    std::string_view type;
    Outcome expected;
  };
  // One optional argument is enough to make the result optional, in either position, and a plain
  // date that wins is then wrapped too. In the nested row, min of 4 and 9 March gives 4 March as
  // an optional, so the outer max takes the optional overload and gives 5 March.
  const Case cases[] = {
      {"max([Early Start], date(2024, 3, 1))", "date?", value_of(optional_date(march(4)))},
      {"min([Early Start], date(2024, 3, 1))", "date?", value_of(optional_date(march(1)))},
      {"max(date(2024, 3, 9), [Early Start])", "date?", value_of(optional_date(march(9)))},
      {"min(date(2024, 3, 9), [Early Start])", "date?", value_of(optional_date(march(4)))},
      {"max([Early Start], [Late Finish])", "date?", value_of(optional_date(one_tick_before(march(16))))},
      {"min([Early Start], [Late Finish])", "date?", value_of(optional_date(march(4)))},
      // The plain overload stays plain, also for a member of plain type.
      {"max(date(2024, 3, 1), date(2024, 3, 9))", "date", value_of(Scalar<DateTime>{march(9)})},
      {"min([Data Date], date(2024, 3, 9))", "date", value_of(Scalar<DateTime>{march(6)})},
      // Nested: the inner optional result picks the optional overload.
      {"max(min([Early Start], date(2024, 3, 9)), date(2024, 3, 5))", "date?", value_of(optional_date(march(5)))},
  };
  for (const Case& row : cases) {
    const ActivityExpressionResult compiled = compile_activity_expression(row.text);
    ASSERT_FALSE(compile_error(compiled)) << row.text;
    // Checks the type found at compile time; the next line checks the value. A plain date from an
    // overload declared as optional would pass one check and fail the other.
    EXPECT_EQ(node_type_name(std::get<ActivityExpression>(compiled)), row.type) << row.text;
    expect_outcome(evaluate(row.text, *unstarted), row.expected, row.text);
  }
}

// One pass evaluates an expression for many activities with the context
// bound once; each value is that of the activity given, also when the
// activities change storepoint on the way or come back.
TEST_F(ContextMembersEvaluation, APassGivesEachActivityItsOwnValues) {
  // Has to come before a pass is made, since a pass binds the context once and reads the baseline
  // from the layout.
  bindBaseline();
  // Found by the uuid it shares with A100. The two agree in id and dates but belong to different
  // storepoints, so a pass that kept the objects of the previous activity would give wrong values
  // here.
  const Activity* counterpart = baseline->findActivity(unstarted->getUuid());
  ASSERT_NE(counterpart, nullptr);
  struct Case {
    std::string text;
    std::vector<std::pair<const Activity*, Outcome>> activities;
  };
  // The order of activities in a row matters: going to the counterpart and back to A100 shows that
  // storepoint values are renewed both ways. [Data Date] + 1d gives 7 March in the current
  // storepoint and 2 March in the baseline. In the last row the counterpart also has the id A100,
  // but its data date of 1 March is not after 2 March, so the result is false.
  const Case cases[] = {
      {"Id + \" \" + [Storepoint].[Storepoint Name]",
       {{unstarted, value_of(text_value("A100 Current"))},
        {inProgress, value_of(text_value("A110 Current"))},
        {counterpart, value_of(text_value("A100 Baseline"))},
        {unstarted, value_of(text_value("A100 Current"))}}},
      {"[This Storepoint].[Storepoint Name] + \"/\" + [Previous Storepoint].[Storepoint Name]",
       {{unstarted, value_of(text_value("Current/Baseline"))},
        {counterpart, error_of("Internal Error: 'self' is not a TvxObject<Storepoint> for type '__storepoint_type'")},
        {inProgress, value_of(text_value("Current/Baseline"))}}},
      {"Baseline.Description",
       {{unstarted, value_of(text_value("Footings"))},
        {inProgress, error_of("Internal Error: 'self' is not a TvxObject<const Activity> for type '__activity_type'")},
        {unstarted, value_of(text_value("Footings"))}}},
      {"[Early Start] + 1d",
       {{unstarted, value_of(Scalar<DateTime>{march(5)})}, {counterpart, value_of(Scalar<DateTime>{march(5)})}}},
      // A text that reads nothing of the activity has one value per
      // storepoint.
      {"[Data Date] + 1d",
       {{unstarted, value_of(Scalar<DateTime>{march(7)})},
        {inProgress, value_of(Scalar<DateTime>{march(7)})},
        {counterpart, value_of(Scalar<DateTime>{march(2)})},
        {unstarted, value_of(Scalar<DateTime>{march(7)})}}},
      {"Id = \"A100\" && [Data Date] > date(2024, 3, 2)",
       {{unstarted, value_of(flag(true))},
        {inProgress, value_of(flag(false))},
        {counterpart, value_of(flag(false))},
        {unstarted, value_of(flag(true))}}},
  };
  for (const Case& row : cases) {
    const ActivityExpressionResult compiled = compile_activity_expression(row.text);
    ASSERT_FALSE(compile_error(compiled)) << row.text;
    const ActivityExpression& expression = std::get<ActivityExpression>(compiled);
    // One pass serves all activities of the row; a new one inside the loop would test nothing
    // about changing activities. The expression and the layout both outlive it.
    ActivityExpressionPass pass(expression, &layout);
    for (const auto& [activity, expected] : row.activities) {
      expect_outcome(outcome_of(pass.evaluate(*activity)), expected, row.text + " for " + activity->getId());
      // The one-off evaluation is held to the same expected outcome. If just this line fails, the
      // expectation is still met by the pass and the two ways have drifted apart.
      expect_outcome(outcome_of(expression.evaluate(*activity, &layout)), expected, row.text + " alone");
    }
  }
}

// A pass binds each name of the text to its slot once; every value and
// error is what looking each name up for each activity gives.
TEST_F(ContextMembersEvaluation, APassGivesWhatLookUpsByNameGive) {
  bindBaseline();
  const Activity* counterpart = baseline->findActivity(unstarted->getUuid());
  ASSERT_NE(counterpart, nullptr);
  // No expected values are listed, because the look-up by name supplies them. That leaves room for
  // texts that fail for some or all activities, such as [Early Start] + 9000y, which would go far
  // past the year 9999 that date() allows.
  const std::string texts[] = {
      "[Early Start] >= ymd(2024, 3, 1) && ([Original Duration] > 3d || Id = \"A100\") && [Total Float] < 10d",
      "[Early Start] + [Original Duration]",
      "-[Original Duration] + 1d",
      "[Total Float] < 10d",
      // Errors and values in turn at one node, and a constant's error
      // met again by each activity.
      "[Total Float] + 1d",
      "[Early Start] > ymd(2024, 13, 1) || Id = \"A100\"",
      // Objects opened from a call rather than a bound name, one missing.
      "with (Activity(\"A110\")) Id + Description",
      "with (Activity(\"none\")) Id",
      "with ([This Activity]) Id + \"/\" + Description",
      "with (Baseline) Description",
      "[This Activity].Id + Baseline.Description",
      "max([Early Start], [Late Start])",
      "ymd(2024, 13, 1)",
      "[Early Start] + 9000y",
      "[Data Date] + 4w > [Early Start]",
      "Activity(\"A110\").Id + Id",
      "Today > [Early Finish]",
      "[Deep Predecessors] contains [This Activity]",
      "[Previous Storepoint].[Storepoint Name]",
      // A lone member of the activity, read without the other objects.
      "[Early Start]",
      "Description",
      "[Total Float]",
  };
  // A100 comes twice, the second time right after its counterpart from the other storepoint, so
  // anything a pass keeps from one activity to the next has to be replaced correctly.
  const Activity* activities[] = {complete, unstarted, inProgress, startMilestone, finishMilestone, hammock,
                                  counterpart, unstarted};
  for (const std::string& text : texts) {
    const ActivityExpressionResult compiled = compile_activity_expression(text);
    ASSERT_FALSE(compile_error(compiled)) << text;
    const ActivityExpression& expression = std::get<ActivityExpression>(compiled);
    ActivityExpressionPass pass(expression, &layout);
    for (const Activity* activity : activities) {
      Storepoint* own = activity->getStorepoint();
      // Binds by hand the seven names of the activity context. A name added to that context needs
      // a binding here as well, or texts that use it would no longer be compared on equal terms.
      ValueScope bound;
      bound.bind("This Activity", TvxObject<const Activity>{activity});
      // Bound even when the baseline has no counterpart of the activity; the handle is then null,
      // as in the test of the missing counterpart.
      bound.bind("Baseline", TvxObject<const Activity>{layout.findComparedActivity(*activity, *baseline)});
      bound.bind("This Project", TvxObject<Project>{&project});
      bound.bind("This Layout", TvxObject<Layout>{&layout});
      bound.bind("This Storepoint", TvxObject<Storepoint>{own});
      bound.bind("Baseline Storepoint", TvxObject<Storepoint>{baseline});
      // Only the current storepoint has a parent, so the baseline's own activity gets a null
      // previous storepoint, and reading a member of it has to fail in both ways of evaluating.
      bound.bind("Previous Storepoint", TvxObject<Storepoint>{own == storepoint ? baseline : nullptr});
      // Called without the resolved symbols that other tests pass as a fourth argument, so this
      // evaluation works from the names in bound.
      const EvaluationResult byName = evaluate_tree(expression.root().get(), expression.scopes(), bound);
      // Compares the whole result, so an error has to agree in its text and not merely in being an
      // error.
      EXPECT_EQ(pass.evaluate(*activity), byName) << text << " for " << activity->getId();
    }
  }
}

// A pass reads a text that names one member of the activity alone straight
// from the member's getter: for every field of the table, on activities of
// every type, with absent dates, a NaN weight, a constraint, a hammock's
// unset dates, and a counterpart in another storepoint (bound in turn),
// each value and error is the one-off evaluation's.
TEST_F(ContextMembersEvaluation, APassReadsALoneMemberAsAOneOffEvaluationDoes) {
  bindBaseline();
  const Activity* counterpart = baseline->findActivity(unstarted->getUuid());
  ASSERT_NE(counterpart, nullptr);
  // Set before any pass is made, so that the pass and the one-off evaluation both meet it.
  inProgress->setUserDefinedValue(numberField.uuid(), std::numeric_limits<double>::quiet_NaN());
  // The counterpart stands twice between activities of the current storepoint, so a pass has to
  // change storepoint and come back more than once.
  const Activity* activities[] = {complete,        unstarted, inProgress, counterpart, startMilestone,
                                  finishMilestone, hammock,   counterpart, unstarted};
  std::size_t read = 0;
  for (const ActivityField& field : activity_field_table) {
    const std::string name(field.name);
    // The bare name and the path through the object are two different trees for the same member,
    // and both have to give the one-off result.
    for (const std::string& text : {"[" + name + "]", "[This Activity].[" + name + "]"}) {
      const ActivityExpressionResult compiled = compile_activity_expression(text);
      if (compile_error(compiled)) {
        continue; // a field no expression names
      }
      const ActivityExpression& expression = std::get<ActivityExpression>(compiled);
      ActivityExpressionPass pass(expression, &layout);
      for (const Activity* activity : activities) {
        // The one-off result is the reference here, so a field added to the table is covered
        // without a new row.
        EXPECT_EQ(pass.evaluate(*activity), expression.evaluate(*activity, &layout))
            << text << " for " << activity->getId();
      }
      ++read;
    }
  }
  // Fields that do not compile are skipped silently above. Without this lower bound the test would
  // still pass if none of them compiled. The count is of texts, up to two for a field.
  EXPECT_GT(read, std::size_t{100});
}

// A lone date member's date read without making its value is the date
// the one-off evaluation's value holds, for every field of the table on
// every activity (absent dates, a hammock's unset ones, a counterpart in
// another storepoint); a sum, or a member of another kind, is not read so.
TEST_F(ContextMembersEvaluation, APassReadsALoneDateMemberAsItsValueHoldsIt) {
  bindBaseline();
  const Activity* counterpart = baseline->findActivity(unstarted->getUuid());
  ASSERT_NE(counterpart, nullptr);
  const Activity* activities[] = {complete,        unstarted, inProgress, counterpart, startMilestone,
                                  finishMilestone, hammock,   counterpart, unstarted};
  std::size_t dated = 0;
  for (const ActivityField& field : activity_field_table) {
    const std::string name(field.name);
    // Adding 0d leaves the date as it is but makes the text a sum, so the third form shows that
    // readDate goes by the shape of the expression and not by its value.
    for (const std::string& text : {"[" + name + "]", "[This Activity].[" + name + "]", "[" + name + "] + 0d"}) {
      const ActivityExpressionResult compiled = compile_activity_expression(text);
      if (compile_error(compiled)) {
        continue; // a field no expression names, or one without a sum
      }
      const ActivityExpression& expression = std::get<ActivityExpression>(compiled);
      ActivityExpressionPass pass(expression, &layout);
      for (const Activity* activity : activities) {
        SCOPED_TRACE(text + " for " + activity->getId());
        // A known starting date shows what readDate does to its argument: it must stay when the
        // read is refused, and must be replaced, by an empty optional if need be, when the read
        // succeeds.
        std::optional<DateTime> date = march(1);
        const bool read = pass.readDate(*activity, date);
        const EvaluationResult value = expression.evaluate(*activity, &layout);
        // A refusal is accepted for a text other than the bare bracketed name, for an evaluation
        // that gives an error, for a value that holds no date and for a field whose kind is not
        // DateTime. A lone date member with a date set has to be read.
        if (!read) {
          EXPECT_EQ(date, std::optional<DateTime>(march(1)));
          // A date member named alone is read so (through "This Activity"
          // the tree is evaluated).
          EXPECT_TRUE(text != "[" + name + "]" || !std::holds_alternative<Value>(value) ||
                      !value_date(std::get<Value>(value)) || field.kind != ActivityDataKind::DateTime)
              << "a lone date member is read";
          continue;
        }
        EXPECT_FALSE(text.ends_with("+ 0d"));
        // Stops before the std::get below when the one-off evaluation gave an error: a date that
        // was read must have a value to match.
        ASSERT_TRUE(std::holds_alternative<Value>(value));
        // Two empty optionals are equal, so an absent date counts as read correctly when both
        // sides are empty.
        EXPECT_EQ(date, value_date(std::get<Value>(value)));
        // The pass's value holds the same.
        EXPECT_EQ(pass.evaluate(*activity), value);
        ++dated;
      }
    }
  }
  // Counts reads per activity, not per text. With nine entries in the activity list a text adds at
  // most nine, so passing 100 takes at least twelve texts that are read this way.
  EXPECT_GT(dated, std::size_t{100});
}

TEST_F(ContextMembersEvaluation, StorepointMembersAndMethods) {
  // Set before the rows run, because [Project Name] is expected to give this title.
  project.setTitle("Plant");
  // The uuids are turned into text here and pasted into the expressions below, where make_uuid
  // reads them back.
  const std::string aliceUuid = boost::uuids::to_string(alice->uuid());
  const std::string a110 = boost::uuids::to_string(inProgress->getUuid());
  // Activity() and Resource() take either a text or a uuid and have a separate error for each. The
  // failing uuid rows pass a well-formed uuid of the wrong kind of object, a storepoint's or an
  // activity's, so the look-up fails and not the reading of the uuid.
  const std::pair<std::string, Outcome> cases[] = {
      {"[Storepoint Name]", value_of(text_value("Current"))},
      {"[This Storepoint].[Storepoint Name]", value_of(text_value("Current"))},
      {"[Data Date]", value_of(Scalar<DateTime>{march(6)})},
      {"[Project Start]", value_of(Scalar<DateTime>{march(4)})},
      {"[Storepoint Uuid] = [This Storepoint].[Storepoint Uuid]", value_of(flag(true))},
      {"[Project Name]", value_of(text_value("Plant"))},
      {"[This Project].[Project Name]", value_of(text_value("Plant"))},
      {"[Layout Name]", value_of(text_value("Layout"))},
      {"[This Layout].[Layout Name]", value_of(text_value("Layout"))},
      {"Activity(\"A110\").Id", value_of(text_value("A110"))},
      {"Activity(\"A110\").[Remaining Duration]", value_of(Scalar<BaseSpan>{days(5)})},
      {"Activity(make_uuid(\"" + a110 + "\")).Id", value_of(text_value("A110"))},
      {"Activity(\"Z999\").Id", error_of("No activity with supplied string id found by Activity()")},
      {"Activity([Storepoint Uuid]).Id", error_of("No activity with supplied uuid found by Activity()")},
      {"Resource(\"Alice\").[Resource Name]", value_of(text_value("Alice"))},
      {"Resource(make_uuid(\"" + aliceUuid + "\")).[Units Label]", value_of(text_value("h"))},
      {"Resource(\"Nobody\").[Resource Name]", error_of("No resource with supplied resource name found by Resource()")},
      {"Resource([Activity Uuid]).[Resource Name]", error_of("No resource with supplied uuid found by Resource()")},
  };
  for (const auto& [written, expected] : cases) {
    expect_outcome(evaluate(written, *unstarted), expected, written);
  }
}

TEST_F(ContextMembersEvaluation, ResourceMembersInTheResourceContext) {
  // Bound by hand because the fixture's evaluate compiles in the activity context. The six names
  // are those of the resource context; the two storepoints without an object are bound as null
  // handles instead of being left out.
  ValueScope bound;
  bound.bind("This Resource", TvxObject<Resource>{steel.get()});
  bound.bind("This Project", TvxObject<Project>{&project});
  bound.bind("This Layout", TvxObject<Layout>{&layout});
  bound.bind("This Storepoint", TvxObject<Storepoint>{storepoint});
  bound.bind("Baseline Storepoint", TvxObject<Storepoint>{});
  bound.bind("Previous Storepoint", TvxObject<Storepoint>{});
  // The last row shows that activity members are out of reach here: Id is refused when the text is
  // compiled, so it never gets as far as the bound values.
  const std::pair<std::string, Outcome> cases[] = {
      {"[Resource Name]", value_of(text_value("Steel"))},
      {"[This Resource].[Resource Name]", value_of(text_value("Steel"))},
      {"[Units Label]", value_of(text_value("t"))},
      {"Maximum", value_of(Scalar<double>{100.0})},
      {"[Resource Uuid] = Resource(\"Steel\").[Resource Uuid]", value_of(flag(true))},
      {"[Resource Name] + \"@\" + [Storepoint Name] + \"@\" + [Layout Name]", value_of(text_value("Steel@Current@Layout"))},
      {"Id", error_of("Could not resolve symbol 'Id'")},
  };
  for (const auto& [written, expected] : cases) {
    const ResourceExpressionResult compiled = compile_resource_expression(written);
    if (const std::optional<std::string> error = compile_error(compiled)) {
      // The compile error is itself compared with the row, so a text that fails unexpectedly is
      // reported and not skipped.
      expect_outcome(error_of(*error), expected, written);
      continue;
    }
    const ResourceExpression& expression = std::get<ResourceExpression>(compiled);
    // The same bound values serve all rows, while the scopes and resolved symbols have to come
    // from the expression being evaluated.
    expect_outcome(outcome_of(evaluate_tree(expression.root().get(), expression.scopes(), bound,
                                            resolved_symbols(expression.root()))),
                   expected, written);
  }
}

} // namespace
} // namespace tvx
