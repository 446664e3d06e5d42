/*
 * Checks how text typed by a user turns into a typed ActivityData value, and when it gives none. A
 * tag (a plain target, a resource assignment field, an activity code or a user-defined field)
 * picks the parser, and a DataContext supplies the activity and storepoint that names, dates and
 * durations are read against. The first group of tests compares parses with fixed values, then
 * varies the context to show which parsers depend on it. The last test runs the full circle: the
 * getter's value is turned into its shown text and must parse back to the same value.
 */
#include "tvx/core/activity_data/activity_data_parser.hpp"

#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/activity_data/activity_data_text.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include "activity_data_fixture.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::posix_time::ptime;
using testing::march;
using T = ActivityDataTarget;
using F = ResourceAssignmentDataTarget;

using testing::no_data;

// The storepoint, activities, resources and user-defined fields that the tests name come from the
// shared base fixture. This class adds only a short way to parse.
class ActivityDataParserTest : public testing::ActivityDataFixture {
protected:
  // Each parse through this helper runs in the context of the unstarted activity. Tests in which
  // the activity or the storepoint matters call activity_data_from_user_string with a context of
  // their own.
  std::optional<ActivityData> parse(std::string_view text, const ActivityDataTag& tag) const {
    return activity_data_from_user_string(text, tag, context(unstarted));
  }
};

// Table test: each row is parsed on its own, so a failing row does not stop the others. The rows
// also serve as a census of the targets, checked after the loop.
TEST_F(ActivityDataParserTest, EveryTargetReadsItsText) {
  struct Case {
    T target;
    // Spaces and letter case count differently from target to target. " A 1 " stays whole as an
    // Id, " alice , BOB " is trimmed and matched without regard to case, yet " yes", " 12" and "
    // 42" are refused outright, and "5 day" does not find the calendar "5 Day".
    std::string text;
    // no_data means the text was refused, which is not the same as an empty value: "" gives an
    // empty string for Id and an empty list for Resources, but no_data for
    // PhysicalPercentComplete.
    std::optional<ActivityData> value;
  };
  // The dashed text and the braced, undashed, upper-case text must both give this one value. The
  // all-zero uuid is well formed but counts as no value in either spelling.
  const boost::uuids::uuid typed = *uuid_from_string("00112233-4455-6677-8899-aabbccddeeff");
  // A number typed without a unit is taken in days here: "5" as OriginalDuration gives a span of 5
  // days, and "10 days" and a bare "1" give working ordinals in the same unit.
  const BaseUnit d = BaseUnit::Days;
  // The expected values show the conversions. The Next targets store the day after the one typed,
  // so 03/05/24 gives March 6, while the Finish targets keep March 5. Money is held in
  // thousandths: "$1,234.50" gives 1234500. Percentages become fractions: "25%" gives 0.25. In
  // "M100SS+2d*" the SS gives a start-to-start link, +2d a span of two days, and the star turns
  // the last member true. A number too large for 32 bits, such as 99999999999, is refused rather
  // than wrapped.
  const std::vector<Case> cases{
      {T::Uuid, "00112233-4455-6677-8899-aabbccddeeff", ActivityData(typed)},
      {T::Uuid, "{00112233445566778899AABBCCDDEEFF}", ActivityData(typed)},
      {T::Uuid, "00000000-0000-0000-0000-000000000000", no_data},
      {T::Uuid, std::string(32, '0'), no_data},
      {T::Id, "", ActivityData(std::string())},
      {T::Id, " A 1 ", ActivityData(std::string(" A 1 "))},
      {T::ConstraintType, "Must Finish On", ActivityData(ConstraintType::MustFinishOn)},
      {T::ConstraintType, "mustfinishon", ActivityData(ConstraintType::MustFinishOn)},
      {T::ConstraintType, "sometime", no_data},
      {T::ConstraintDate, "03/05/24", ActivityData(march(5))},
      {T::ConstraintDate, "2024-03-05", ActivityData(march(5))},
      {T::ConstraintDate, "", no_data},
      {T::Description, "Walls", ActivityData(std::string("Walls"))},
      {T::OriginalDuration, "5", ActivityData(BaseSpan{5, d})},
      {T::OriginalDuration, "1,000", ActivityData(BaseSpan{1000, d})},
      // A week of a five-day calendar in a storepoint kept in days.
      {T::OriginalDuration, "1 week", ActivityData(BaseSpan{5, d})},
      {T::OriginalDuration, "soon", no_data},
      {T::DurationAtCompletion, "3 days", ActivityData(BaseSpan{3, d})},
      {T::ActualDuration, "-2", ActivityData(BaseSpan{-2, d})},
      {T::CurrentStart, "03/05/24", ActivityData(march(5))},
      {T::CurrentFinish, "03/05/24", ActivityData(march(5))},
      {T::CurrentNext, "03/05/24", ActivityData(march(6))},
      {T::CurrentPeriod, "(03/04/24, 03/08/24)", no_data},
      {T::RemainingCurrentStart, "03/05/24", ActivityData(march(5))},
      {T::ActualStart, "03/05/24", ActivityData(march(5))},
      {T::ActualFinish, "03/05/24", ActivityData(march(5))},
      {T::ActualNext, "03/05/24", ActivityData(march(6))},
      {T::ActualPeriod, "03/05/24", no_data},
      {T::CompletedFinish, "03/05/24", ActivityData(march(5))},
      {T::CompletedNext, "03/05/24", ActivityData(march(6))},
      {T::Unstarted, "YES", ActivityData(true)},
      {T::InProgress, "n", ActivityData(false)},
      {T::Completed, " yes", no_data},
      {T::EarlyStart, "03/05/24", ActivityData(march(5))},
      {T::EarlyFinish, "03/05/24", ActivityData(march(5))},
      {T::EarlyNext, "03/05/24", ActivityData(march(6))},
      {T::EarlyPeriod, "03/05/24", no_data},
      {T::RemainingEarlyStart, "03/05/24", ActivityData(march(5))},
      {T::LateStart, "03/05/24", ActivityData(march(5))},
      {T::LateFinish, "03/05/24", ActivityData(march(5))},
      {T::LateNext, "03/05/24", ActivityData(march(6))},
      {T::LatePeriod, "03/05/24", no_data},
      {T::RemainingLateStart, "03/05/24", ActivityData(march(5))},
      {T::EarlyPathStart, "03/05/24", ActivityData(march(5))},
      {T::EarlyPathFinish, "03/05/24", ActivityData(march(5))},
      {T::EarlyPathNext, "03/05/24", ActivityData(march(6))},
      {T::EarlyPathPeriod, "03/05/24", no_data},
      {T::LatePathStart, "03/05/24", ActivityData(march(5))},
      {T::LatePathFinish, "03/05/24", ActivityData(march(5))},
      {T::LatePathNext, "03/05/24", ActivityData(march(6))},
      {T::LatePathPeriod, "03/05/24", no_data},
      {T::Scheduled, "true", ActivityData(true)},
      {T::CurrentStartCalendarOrdinal, "1", no_data},
      {T::CurrentFinishCalendarOrdinal, "1", no_data},
      {T::ActualStartCalendarOrdinal, "1", no_data},
      {T::ActualFinishCalendarOrdinal, "1", no_data},
      {T::EarlyStartCalendarOrdinal, "1", no_data},
      {T::EarlyFinishCalendarOrdinal, "1", no_data},
      {T::LateStartCalendarOrdinal, "1", no_data},
      {T::LateFinishCalendarOrdinal, "1", no_data},
      // The number typed is the ordinal the getter shows.
      {T::CurrentStartWorkingOrdinal, "1", ActivityData(WorkingOrdinal{1, d})},
      {T::CurrentFinishWorkingOrdinal, "10 days", ActivityData(WorkingOrdinal{10, d})},
      {T::ActualStartWorkingOrdinal, "2", ActivityData(WorkingOrdinal{2, d})},
      {T::ActualFinishWorkingOrdinal, "3", ActivityData(WorkingOrdinal{3, d})},
      {T::EarlyStartWorkingOrdinal, "1 day", ActivityData(WorkingOrdinal{1, d})},
      {T::EarlyFinishWorkingOrdinal, "-1", ActivityData(WorkingOrdinal{-1, d})},
      {T::LateStartWorkingOrdinal, "6", ActivityData(WorkingOrdinal{6, d})},
      {T::LateFinishWorkingOrdinal, "x", no_data},
      {T::ActivityType, "Start Milestone", ActivityData(ActivityType::StartMilestone)},
      {T::ActivityType, "milestone", no_data},
      {T::BudgetedCost, "$1,234.50", ActivityData(currency_t{1234500})},
      {T::CostToDate, "\xE2\x82\xAC" "12", ActivityData(currency_t{12000})},
      {T::CostToDateCalculated, "0", ActivityData(false)},
      {T::CostToComplete, "5", ActivityData(currency_t{5000})},
      {T::Calendar, "5 Day", ActivityData(storepoint->getCalendar("5 Day"))},
      {T::Calendar, "5 day", no_data},
      {T::CostAccount, "Design", ActivityData(design)},
      {T::CostAccount, "Total Project", ActivityData(&storepoint->costAccounts())},
      {T::CostAccount, "design", no_data},
      {T::Resources, " alice , BOB ", ActivityData(std::vector<std::shared_ptr<Resource>>{alice, bob})},
      {T::Resources, "Steel,steel", ActivityData(std::vector<std::shared_ptr<Resource>>{steel, steel})},
      {T::Resources, "alice,,bob", no_data},
      {T::Resources, "Carol", no_data},
      {T::Resources, "", ActivityData(std::vector<std::shared_ptr<Resource>>{})},
      {T::LaborResourcesOriginalUnits, "12.5", ActivityData(12.5)},
      {T::LaborResourcesAtCompletionUnits, "1e3", ActivityData(1000.0)},
      {T::LaborResourcesActualUnits, " 12", no_data},
      {T::LaborResourcesRemainingUnits, "inf", no_data},
      {T::LaborResourcesOriginalCost, "1", ActivityData(currency_t{1000})},
      {T::LaborResourcesAtCompletionCost, "2", ActivityData(currency_t{2000})},
      {T::LaborResourcesActualCost, "3", ActivityData(currency_t{3000})},
      {T::LaborResourcesRemainingCost, "4", ActivityData(currency_t{4000})},
      {T::FreeFloat, "0", ActivityData(BaseSpan{0, d})},
      {T::TotalFloat, "-3 days", ActivityData(BaseSpan{-3, d})},
      {T::PathFloat, "2", ActivityData(BaseSpan{2, d})},
      {T::RemainingDuration, "4", ActivityData(BaseSpan{4, d})},
      {T::AtCompletionPercentComplete, "50", ActivityData(percent_t{0.5})},
      {T::OriginalPercentComplete, "25%", ActivityData(percent_t{0.25})},
      {T::PhysicalPercentComplete, "", no_data},
      {T::Predecessors, "A120FS, M100SS+2d*",
       ActivityData(std::vector<Predecessor>{
           Predecessor{complete, RelationshipType::FinishToStart, BaseSpan{0, d}, false},
           Predecessor{startMilestone, RelationshipType::StartToStart, BaseSpan{2, d}, true}})},
      {T::Predecessors, "", ActivityData(std::vector<Predecessor>{})},
      {T::Predecessors, "NOPE", no_data},
      {T::Successors, "A110", ActivityData(std::vector<Successor>{Successor{inProgress}})},
      {T::DeepPredecessors, "A120", no_data},
      {T::DeepSuccessors, "A110", no_data},
      {T::Notes, "", ActivityData(std::string())},
      {T::CriticalPath, "t", ActivityData(true)},
      {T::LongestPath, "f", ActivityData(false)},
      {T::TopologicalIndex, "42", ActivityData(std::int32_t{42})},
      {T::TopologicalIndex, "-7", ActivityData(std::int32_t{-7})},
      {T::TopologicalIndex, " 42", no_data},
      {T::TopologicalIndex, "99999999999", no_data},
      {T::Storepoint, "Current", ActivityData(storepoint)},
      {T::Storepoint, "current", no_data},
  };
  // A set, because several rows may share a target: the four Uuid rows count once. Its size is
  // then the number of different targets tried, not the number of rows.
  std::set<int> covered;
  for (const Case& c : cases) {
    covered.insert(static_cast<int>(c.target));
    const std::optional<ActivityData> value = parse(c.text, c.target);
    EXPECT_EQ(value, c.value) << activity_data_target_name(c.target) << " from '" << c.text << "'";
    // The comparison above passes if the row and the parser agree on the wrong alternative of the
    // variant. This check ties the alternative to the kind declared for the target; Resources is
    // held to index 26 directly instead.
    if (value) {
      EXPECT_EQ(static_cast<int>(value->index()),
                c.target == T::Resources ? 26 : activity_data_target_kind(c.target))
          << activity_data_target_name(c.target);
    }
  }
  // Fails as soon as a target has no row, so a new target needs at least one here, even if its
  // parser refuses every text.
  EXPECT_EQ(covered.size(), static_cast<std::size_t>(activity_data_target_count));
}

// The resource in the tag must not influence the parse, only the field may. Each row is therefore
// parsed under two different resource ids and must give the same result.
TEST_F(ActivityDataParserTest, AssignmentFieldsAreTheSameForEveryResource) {
  struct Case {
    F field;
    std::string text;
    std::optional<ActivityData> value;
  };
  // Costs are in thousandths as for plain targets, so "$5" gives 5000. AccrueFinish moves to the
  // following day, 03/05/24 giving March 6, while AccrueStart keeps the day typed. AccrueAt reads
  // "End" and "prorated" but refuses "START", and the trailing space in "4 " is enough to refuse a
  // number.
  const std::vector<Case> cases{
      {F::DailyUnits, "2.5", ActivityData(2.5)},
      {F::AccrueAt, "End", ActivityData(ResourceAssignmentAccrueAt::End)},
      {F::AccrueAt, "prorated", ActivityData(ResourceAssignmentAccrueAt::Prorated)},
      {F::AccrueAt, "START", no_data},
      {F::OriginalUnits, "1", ActivityData(1.0)},
      {F::AtCompletionUnits, "2", ActivityData(2.0)},
      {F::ActualUnits, "3", ActivityData(3.0)},
      {F::RemainingUnits, "4 ", no_data},
      {F::OriginalCost, "$5", ActivityData(currency_t{5000})},
      {F::AtCompletionCost, "6", ActivityData(currency_t{6000})},
      {F::ActualCost, "7", ActivityData(currency_t{7000})},
      {F::RemainingCost, "8", ActivityData(currency_t{8000})},
      {F::DailyCost, "9", ActivityData(currency_t{9000})},
      {F::AccrueStart, "03/05/24", ActivityData(march(5))},
      {F::AccrueFinish, "03/05/24", ActivityData(march(6))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse(c.text, ResourceAssignmentTag{alice->uuid(), c.field}), c.value)
        << resource_assignment_data_target_key(c.field) << " from '" << c.text << "'";
    // A freshly generated id belongs to no resource of the fixture, so this also shows that the
    // resource need not exist for its field to be parsed.
    EXPECT_EQ(parse(c.text, ResourceAssignmentTag{generate_uuid(), c.field}), c.value);
  }
}

TEST_F(ActivityDataParserTest, CodeValuesAndUserDefinedValues) {
  // Relies on the fixture's phase code having "Build" as its first value. Values are matched by
  // exact name, so "build" finds nothing.
  const ActivityCode* code = storepoint->findActivityCode(phase);
  EXPECT_EQ(parse("Build", CodeAssignmentTag{phase}), ActivityData(code->values()[0]));
  EXPECT_EQ(parse("build", CodeAssignmentTag{phase}), no_data);
  {
    // An unknown code is reported as well as refused: exactly one error must be logged. The
    // capture starts just before this parse, so the two parses above cannot add to the count.
    testing::LogCapture log;
    EXPECT_EQ(parse("Build", CodeAssignmentTag{generate_uuid()}), no_data);
    EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
  }
  // The parser follows the type of the field that the id leads to. A text field keeps its spaces
  // and accepts an empty text as a value, a number field gives a double, and a date field keeps
  // the day typed, with no shift to the next day. An id that leads to no field gives no value.
  EXPECT_EQ(parse(" any text ", UserDefinedFieldTag{textField.uuid()}), ActivityData(std::string(" any text ")));
  EXPECT_EQ(parse("", UserDefinedFieldTag{textField.uuid()}), ActivityData(std::string()));
  EXPECT_EQ(parse("2.5", UserDefinedFieldTag{numberField.uuid()}), ActivityData(2.5));
  EXPECT_EQ(parse("two", UserDefinedFieldTag{numberField.uuid()}), no_data);
  EXPECT_EQ(parse("03/20/24", UserDefinedFieldTag{dateField.uuid()}), ActivityData(march(20)));
  EXPECT_EQ(parse("x", UserDefinedFieldTag{generate_uuid()}), no_data);
  // Without an activity, the field is looked up in the context's storepoint.
  DataContext noActivity = context(nullptr);
  EXPECT_EQ(activity_data_from_user_string("2.5", UserDefinedFieldTag{numberField.uuid()}, noActivity),
            ActivityData(2.5));
  // With neither an activity nor a storepoint there is nowhere to look up the field, so its type
  // is unknown and the same "2.5" that parsed a moment ago gives no value.
  noActivity.storepoint = nullptr;
  EXPECT_EQ(activity_data_from_user_string("2.5", UserDefinedFieldTag{numberField.uuid()}, noActivity), no_data);
}

TEST_F(ActivityDataParserTest, NumbersOutOfRangeHaveNoParser) {
  // The lookup must answer with an empty parser for a number outside the enumeration, for plain
  // targets and assignment fields alike.
  EXPECT_FALSE(activity_data_from_user_string_fn(static_cast<T>(89)));
  EXPECT_FALSE(activity_data_from_user_string_fn(ResourceAssignmentTag{alice->uuid(), static_cast<F>(13)}));
  // The one-step function has to cope with the missing parser itself and give no value instead of
  // calling it. The assignment field is tried at -1 here and at 13 above, so both ends of the
  // range are covered.
  EXPECT_EQ(parse("1", static_cast<T>(89)), no_data);
  EXPECT_EQ(parse("1", ResourceAssignmentTag{alice->uuid(), static_cast<F>(-1)}), no_data);
  // Having no parser differs from having one that refuses: CurrentPeriod does have a parser,
  // although its row in the table gives no value.
  EXPECT_TRUE(activity_data_from_user_string_fn(T::CurrentPeriod));
}

TEST_F(ActivityDataParserTest, MissingContextReferencesGiveNoValue) {
  // Names can only be resolved against a storepoint. "5 Day", "Current" and "Design" all parse in
  // the fixture's context, so here it is the bare context that makes them give nothing, not the
  // text.
  const DataContext empty;
  EXPECT_EQ(activity_data_from_user_string("5 Day", T::Calendar, empty), no_data);
  EXPECT_EQ(activity_data_from_user_string("Current", T::Storepoint, empty), no_data);
  EXPECT_EQ(activity_data_from_user_string("Design", T::CostAccount, empty), no_data);
  EXPECT_EQ(activity_data_from_user_string("Alice", T::Resources, empty), no_data);
  EXPECT_EQ(activity_data_from_user_string("A100", T::Predecessors, empty), no_data);
  EXPECT_EQ(activity_data_from_user_string("Build", CodeAssignmentTag{phase}, empty), no_data);
  // Dates and durations need neither: they skip what they cannot use.
  EXPECT_EQ(activity_data_from_user_string("2024-03-05", T::EarlyStart, empty), ActivityData(march(5)));
  // The slashed form depends on what the context supplies, whereas the year-first form just above
  // is read without it.
  EXPECT_EQ(activity_data_from_user_string("03/05/24", T::EarlyStart, empty), no_data);
  // With no calendar to convert by, the week stays one week. In the fixture's context the same
  // text becomes 5 days.
  EXPECT_EQ(activity_data_from_user_string("1 week", T::OriginalDuration, empty),
            ActivityData(BaseSpan{1, BaseUnit::Weeks}));
}

// Only the parsers said to read the activity read what differs from one
// activity to another: the others parse alike for any activity and none.
TEST_F(ActivityDataParserTest, OnlyParsersOfTheActivityReadIt) {
  // These fixed answers hold the predicate itself in place. The loop below skips whatever it says
  // reads the activity, so a predicate that always answered true would leave that loop nothing to
  // check.
  const struct {
    T target;
    bool readsActivity;
  } known[] = {{T::CurrentStart, true}, {T::CurrentNext, true},     {T::OriginalDuration, true},
               {T::TotalFloat, true},   {T::Id, false},             {T::ActivityType, false},
               {T::Calendar, false},    {T::CostAccount, false},    {T::Predecessors, false},
               {T::BudgetedCost, false}, {static_cast<T>(-1), false}};
  for (const auto& entry : known) {
    EXPECT_EQ(activity_data_parser_reads_activity(entry.target), entry.readsActivity)
        << static_cast<int>(entry.target);
  }
  // Every text is tried on every target that is not skipped, and a pair refused in all contexts
  // proves little. The list is varied for that reason: "5 Day" is there for calendars, "Design"
  // for cost accounts, "Current" for storepoints. A parser with a new syntax needs a text it
  // accepts added here.
  const std::vector<std::string> texts{"",       "Task", "FinishFlag", "1",    "-2.5",   "50%",
                                       "yes",    "$12.50", "2024-03-05", "1 week", "A100", "A100, A200",
                                       "5 Day",  "Design", "Current",    "StartNoEarlier"};
  DataContext none = context(unstarted);
  // Only the activity is cleared; the rest of the context stays as it was, so any difference in
  // the results can come from the activity alone.
  none.activity = nullptr;
  for (std::int32_t n = 0; n < activity_data_target_count; ++n) {
    const auto target = static_cast<T>(n);
    if (activity_data_parser_reads_activity(target)) {
      continue;
    }
    for (const std::string& text : texts) {
      const std::optional<ActivityData> alone = activity_data_from_user_string(text, target, none);
      EXPECT_EQ(activity_data_from_user_string(text, target, context(unstarted)), alone) << n << " " << text;
      EXPECT_EQ(activity_data_from_user_string(text, target, context(inProgress)), alone) << n << " " << text;
    }
  }
}

// An empty text parses alike for any activity and for none: the Excel
// import leaves the activity out of the parse of an empty cell.
TEST_F(ActivityDataParserTest, AnEmptyTextParsesAlikeForEveryActivity) {
  DataContext none = context(unstarted);
  none.activity = nullptr;
  // Nothing is skipped here, unlike in the test above: parsers that do read the activity, such as
  // those of CurrentStart and OriginalDuration, must also agree on an empty text.
  for (std::int32_t n = 0; n < activity_data_target_count; ++n) {
    const auto target = static_cast<T>(n);
    const std::optional<ActivityData> alone = activity_data_from_user_string("", target, none);
    EXPECT_EQ(activity_data_from_user_string("", target, context(unstarted)), alone) << n;
    EXPECT_EQ(activity_data_from_user_string("", target, context(inProgress)), alone) << n;
  }
}

// The fields said to give none for an empty text give none in every
// context; the others are those an empty text may set.
TEST_F(ActivityDataParserTest, AnEmptyTextGivesNoneWhereSaid) {
  // False covers targets for which an empty text is itself a value, such as the empty string of Id
  // or the empty list of Resources. A number outside the enumeration also answers false.
  const struct {
    T target;
    bool emptyGivesNone;
  } known[] = {{T::CurrentStart, true},     {T::CurrentNext, true}, {T::OriginalDuration, true},
               {T::PhysicalPercentComplete, true}, {T::ActivityType, true}, {T::Uuid, true},
               {T::Id, false},              {T::Description, false}, {T::Calendar, false},
               {T::CostAccount, false},     {T::Resources, false},   {T::Predecessors, false},
               {static_cast<T>(-1), false}};
  for (const auto& entry : known) {
    EXPECT_EQ(activity_data_parser_empty_gives_none(entry.target), entry.emptyGivesNone)
        << static_cast<int>(entry.target);
  }
  DataContext none = context(unstarted);
  none.activity = nullptr;
  for (std::int32_t n = 0; n < activity_data_target_count; ++n) {
    const auto target = static_cast<T>(n);
    // The promise runs one way: true means an empty text gives no value, while false says nothing
    // about the result, so those targets are left out.
    if (!activity_data_parser_empty_gives_none(target)) {
      continue;
    }
    // Four contexts, from one with nothing set to two different activities, because a caller may
    // rely on the answer without having a context at hand.
    for (const DataContext& where : {DataContext{}, none, context(unstarted), context(inProgress)}) {
      EXPECT_EQ(activity_data_from_user_string("", target, where), no_data) << n;
    }
  }
}

TEST_F(ActivityDataParserTest, OneParserServesManyTexts) {
  // The parser is chosen by the target alone and receives its context with each call, so one
  // lookup can serve a whole column of texts and activities. Nothing may carry over between calls.
  // March 31 becomes April 1, showing that the step to the next day crosses the end of a month.
  const ActivityDataParser parser = activity_data_from_user_string_fn(T::CurrentNext);
  EXPECT_EQ(parser("03/05/24", context(unstarted)), ActivityData(march(6)));
  EXPECT_EQ(parser("03/31/24", context(inProgress)), ActivityData(testing::day_in_2024(4, 1)));
  EXPECT_EQ(parser("never", context(inProgress)), no_data);
}

} // namespace
} // namespace tvx

namespace tvx {
namespace {

// Adds nothing to the shared fixture; a type of its own gives the round trip its own suite name.
class ActivityDataRoundTripTest : public testing::ActivityDataFixture {};

// What a cell shows reads back as the value it shows: a working ordinal
// typed into a filter matches the activities the getter numbers so.
TEST_F(ActivityDataRoundTripTest, ShownTextsReadBackAsTheirValues) {
  using T = ActivityDataTarget;
  // Chosen by hand, since not every target can make the trip: the period and calendar ordinal rows
  // in the table above give no value when parsed.
  const T targets[] = {T::CurrentStartWorkingOrdinal, T::CurrentFinishWorkingOrdinal, T::ActualStartWorkingOrdinal,
                       T::EarlyStartWorkingOrdinal,   T::EarlyFinishWorkingOrdinal,   T::LateStartWorkingOrdinal,
                       T::LateFinishWorkingOrdinal,   T::OriginalDuration,            T::TotalFloat,
                       T::CurrentStart,               T::ActualStart,                 T::BudgetedCost,
                       T::Calendar,                   T::CostAccount,                 T::Resources,
                       T::Predecessors,               T::Successors,                  T::ConstraintType,
                       T::ActivityType,               T::TopologicalIndex,            T::Id};
  for (const Activity* activity : {complete, unstarted}) {
    const DataContext at = context(activity);
    for (const T target : targets) {
      const std::optional<ActivityData> value = activity_data_get(target, at);
      // A target without a value for this activity has nothing to show or read back. When adding a
      // target, make sure that at least one of the two activities has a value for it, or it is
      // never compared.
      if (!value) {
        continue;
      }
      // The same context must serve the getter, the text and the parser. Units depend on it: "1
      // week" is 5 days in the fixture's context and one week in an empty one, so mixing contexts
      // could break the match.
      const std::string text = activity_data_text(value, target, at);
      EXPECT_EQ(activity_data_from_user_string(text, target, at), value)
          << activity->getId() << " " << activity_data_target_name(target) << " shown as '" << text << "'";
    }
  }
}

} // namespace
} // namespace tvx
