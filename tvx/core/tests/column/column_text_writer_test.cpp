/*
 * Checks that a ColumnTextWriter, which appends a column's text straight to a string, writes what
 * the cell of the same activity and column shows. Most tests build one writer per column, often
 * around a shared memo, and pass them to expect_cells, which makes each cell afresh as the
 * reference. Between such passes the tests edit dates, calendars, money or assignments, so that a
 * text or number the writers still hold from an earlier pass would show as a difference. The last
 * test compares the plain function for a single value with cell_text.
 */
#include "tvx/core/column/column_text_writer.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/activity_data/activity_field_table.hpp"
#include "tvx/core/activity_data/relationship_lists.hpp"
#include "tvx/core/column/cell_text.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/column/column_data_tag_key.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "column_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace tvx {
namespace {

// The fixture with a start flag (its floats show "N/A"), the code's
// "<none>" value on A110 and texts with quotes, commas and a formula.
class ColumnTextWriterTest : public testing::ColumnFixture {
protected:
  ColumnTextWriterTest() {
    // The base class has already copied the storepoint when this runs, so the flag exists only in
    // "Current". Columns that read the baseline find no counterpart for it, which tests their
    // empty case.
    flag = add("F100", ActivityType::StartFlag, testing::march(5), testing::march(5), 0);
    flag->setDescription("=1+2, \"quoted\"");
    inProgress->setNotes("line\nbreak");
    storepoint->assignCode(inProgress->getUuid(), phase, storepoint->findActivityCode(phase)->noneUuid());
  }

  // Joins the fixture's hand-made list with the columns that the storepoint offers for selection.
  // A column may appear in both; each entry simply gets its own writer.
  std::vector<ColumnDataTag> columns() const {
    std::vector<ColumnDataTag> list = columns_of_every_kind();
    for (ColumnDataTag& column : selectable_data_tags(storepoint)) {
      list.push_back(std::move(column));
    }
    return list;
  }

  // Each writer's texts and kinds against the cells of the activities.
  void expect_cells(std::vector<ColumnTextWriter>& writers, const std::vector<ColumnDataTag>& columns,
                    const std::vector<const Activity*>& activities) const {
    const CellContext context = cells();
    // Writers and columns are matched by position, so the writers have to be made from this very
    // list in this order.
    for (std::size_t column = 0; column < columns.size(); ++column) {
      for (const Activity* activity : activities) {
        SCOPED_TRACE(serialize_v1(columns[column]) + " of " + activity->getId());
        const Cell cell = cell_value(columns[column], *activity, context, with_cell_text);
        // Starts with text already there, because a writer may only append: a cell with a value
        // adds its text after "before", and one without leaves the string untouched.
        std::string text = "before";
        const std::optional<ActivityDataKind> kind =
            writers[column].append(*activity, cell_data_context(*activity, context.layout), text);
        // Stops before the kind is read when only one side has a value. A failed assertion leaves
        // only this function; the test that called it goes on.
        ASSERT_EQ(kind.has_value(), cell.value.has_value());
        if (cell.value) {
          EXPECT_EQ(*kind, activity_data_kind(*cell.value));
          EXPECT_EQ(text, "before" + std::string(cell.text));
        } else {
          EXPECT_EQ(text, "before");
        }
      }
    }
  }

  // Writers of the columns that share one memo, as an export's do.
  std::vector<ColumnTextWriter> writers_of(const std::vector<ColumnDataTag>& columns, const CellContext& context,
                                           ColumnTextMemo& memo) const {
    std::vector<ColumnTextWriter> writers;
    writers.reserve(columns.size());
    // Position i of the result writes column i. The callers declare the context and the memo
    // before the writers, so both outlive them.
    for (const ColumnDataTag& column : columns) {
      writers.emplace_back(column, context, memo);
    }
    return writers;
  }

  Activity* flag = nullptr;
};

// The columns whose calendar arithmetic the writers' memo keeps.
std::vector<ColumnDataTag> memo_columns() {
  // The three remaining starts are listed by hand because the loop below selects fields only by
  // the two ordinal text styles.
  std::vector<ColumnDataTag> columns = {ActivityDataTag{ActivityDataTarget::RemainingCurrentStart},
                                        ActivityDataTag{ActivityDataTarget::RemainingEarlyStart},
                                        ActivityDataTag{ActivityDataTarget::RemainingLateStart}};
  for (int number = 0; number < activity_data_target_count; ++number) {
    const auto target = static_cast<ActivityDataTarget>(number);
    // The result is used without a check, so every target below the count needs an entry in the
    // field table.
    const FieldTextStyle style = find_activity_field(target)->text;
    if (style == FieldTextStyle::CalendarOrdinal || style == FieldTextStyle::WorkingOrdinal) {
      columns.emplace_back(ActivityDataTag{target});
    }
  }
  return columns;
}

// Every column of every kind, through the writer and through the cells:
// the same text, and a value of the same kind exactly where the cell has one.
TEST_F(ColumnTextWriterTest, WritesTheTextsAndKindsOfTheCells) {
  const CellContext context = cells();
  std::vector<const Activity*> activities = all_activities();
  activities.push_back(flag);
  activities.push_back(baseline->getActivityById("A100"));
  const std::vector<ColumnDataTag> every = columns();
  std::vector<ColumnTextWriter> writers;
  writers.reserve(every.size());
  for (const ColumnDataTag& column : every) {
    // No memo is passed here, unlike in most of the tests below, so this covers writers that are
    // made on their own.
    writers.emplace_back(column, context);
  }
  expect_cells(writers, every, activities);
}

// The ordinals and remaining starts the writers' shared memo keeps follow
// every edit that moves the storepoint's revision: its start date (also
// before the activities), its base unit, a calendar changed in place, an
// activity's dates, remaining duration and calendar.
TEST_F(ColumnTextWriterTest, CalendarValuesFollowEditsOfTheStorepoint) {
  const CellContext context = cells();
  ColumnTextMemo memo(layout.dateFormat());
  const std::vector<ColumnDataTag> columns = memo_columns();
  // Three listed columns and 16 found by their text style. The number guards against a search that
  // finds too few, and has to be raised when an ordinal field is added.
  ASSERT_EQ(columns.size(), 19U);
  std::vector<ColumnTextWriter> writers = writers_of(columns, context, memo);
  std::vector<const Activity*> activities = all_activities();
  activities.push_back(flag);
  Calendar* calendar = storepoint->getDefaultCalendar();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(storepoint->addCalendar(std::make_unique<Calendar>("Seven")));
  // The calendar was handed over to the storepoint, so it is fetched back by name to get a pointer
  // for the last edit.
  Calendar* other = storepoint->getCalendar("Seven");
  ASSERT_NE(other, nullptr);
  // The edits run in this order and build on each other: once the start date is 15 January, it
  // stays so for the base unit, the calendar and the activities. The first entry changes nothing
  // and fills the memo, so the next one already meets kept values. The functions capture by
  // reference and run within this test.
  const std::vector<std::pair<std::string, std::function<void()>>> edits = {
      {"none", [] {}},
      {"start date", [&] { storepoint->setStartDate(testing::march(11)); }},
      {"start date before every activity", [&] { storepoint->setStartDate(testing::day_in_2024(1, 15)); }},
      {"base unit", [&] { storepoint->setBaseUnit(BaseUnit::Hours); }},
      {"base unit back", [&] { storepoint->setBaseUnit(BaseUnit::Days); }},
      {"calendar in place",
       [&] { calendar->addNonWork(std::make_unique<Daily>(Date(2024, 3, 5), Date(2024, 3, 6), 1, 1)); }},
      {"activity dates", [&] { inProgress->setEarlyDates(make_date_period(testing::march(7), testing::march(14))); }},
      {"remaining duration", [&] { inProgress->setRemainingDuration(testing::days(3)); }},
      {"activity calendar", [&] { unstarted->setCalendar(other); }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    const std::uint32_t before = storepoint->changeCount();
    edit();
    if (name != "none") {
      // The kept values are renewed by the storepoint's change count. An edit that left the count
      // alone would not test that, so it fails here and not in the comparison.
      ASSERT_NE(storepoint->changeCount(), before);
    }
    expect_cells(writers, columns, activities);
  }
}

// The link columns of activities with no links, links of every type,
// lags of every sign and unit, driving and not.
TEST_F(ColumnTextWriterTest, WritesLinksOfEveryKind) {
  Activity* lone = add("Z900", ActivityType::Task, testing::march(4), testing::march(9), 5);
  // Five of the six links lead to the flag, so its predecessor text has to join several entries
  // with different types and lag units. The sixth gives A110 a second successor and the hammock a
  // predecessor.
  const std::vector<std::tuple<Activity*, Activity*, RelationshipType, BaseSpan>> links = {
      {complete, flag, RelationshipType::StartToStart, BaseSpan{-2, BaseUnit::Days}},
      {unstarted, flag, RelationshipType::StartToFinish, BaseSpan{8, BaseUnit::Hours}},
      {inProgress, flag, RelationshipType::FinishToFinish, BaseSpan{3, BaseUnit::Weeks}},
      {startMilestone, flag, RelationshipType::FinishToStart, BaseSpan{90, BaseUnit::Minutes}},
      {inProgress, hammock, RelationshipType::FinishToStart, BaseSpan{1, BaseUnit::Months}},
      {finishMilestone, flag, RelationshipType::FinishToStart, BaseSpan{-1, BaseUnit::Years}},
  };
  for (const auto& [predecessor, successor, type, lag] : links) {
    storepoint->createRelationship(Relationship(predecessor, successor, type, lag, false), false);
  }
  // Marks the last successor link as driving. The index is valid because the loop above has given
  // this activity at least one successor; with none, the unsigned subtraction would wrap around.
  complete->setSuccessorDriving(complete->successorLinks().size() - 1, true);
  const std::vector<ColumnDataTag> columns = {ActivityDataTag{ActivityDataTarget::Predecessors},
                                              ActivityDataTag{ActivityDataTarget::Successors},
                                              ActivityDataTag{ActivityDataTarget::DeepPredecessors}};
  const CellContext context = cells();
  ColumnTextMemo memo(layout.dateFormat());
  std::vector<ColumnTextWriter> writers = writers_of(columns, context, memo);
  std::vector<const Activity*> activities = all_activities();
  activities.push_back(flag);
  activities.push_back(lone);
  activities.push_back(baseline->getActivityById("A100"));
  expect_cells(writers, columns, activities);
  std::string text;
  // An activity without links still has a value, an empty list, so the writer reports a kind and
  // appends nothing. That differs from a cell without a value, where no kind is returned.
  ASSERT_TRUE(writers[0].append(*lone, cell_data_context(*lone, layout), text));
  EXPECT_EQ(text, "");
}

// Money and percent columns write each value's text, also when values
// come back after others took their slots.
TEST_F(ColumnTextWriterTest, WritesRecurringMoneyAndPercents) {
  const std::vector<ColumnDataTag> columns = {ActivityDataTag{ActivityDataTarget::BudgetedCost},
                                              ActivityDataTag{ActivityDataTarget::PhysicalPercentComplete}};
  const CellContext context = cells();
  ColumnTextMemo memo(layout.dateFormat());
  std::vector<ColumnTextWriter> writers = writers_of(columns, context, memo);
  // The repeats are the point: 1000 comes second, fourth and eighth, with other amounts in
  // between, and 0 and -5 return too. A text kept for one amount must not be written for another
  // that replaced it. Each amount also serves as a percentage after division by 1e6, so 1000
  // becomes 0.001.
  const std::vector<std::int64_t> amounts = {0, 1000, -1000, 1000, 123456789, 0, -5, 1000, 999999999999, -5};
  for (const std::int64_t amount : amounts) {
    unstarted->setBudgetedCost(currency_t{amount});
    unstarted->setPhysicalPercentComplete(percent_t{static_cast<double>(amount) / 1e6});
    // The second activity keeps its own values, so they alternate with the changing ones in the
    // same writers.
    expect_cells(writers, columns, {unstarted, complete});
  }
}

// The assignment columns of an activity follow an assignment added after
// its cells were written, and one removed.
TEST_F(ColumnTextWriterTest, AssignmentColumnsFollowTheAssignments) {
  std::vector<ColumnDataTag> columns;
  for (int number = 0; number < resource_assignment_data_target_count; ++number) {
    columns.emplace_back(
        ActivityDataTag{ResourceAssignmentTag{steel->uuid(), static_cast<ResourceAssignmentDataTarget>(number)}});
  }
  const CellContext context = cells();
  ColumnTextMemo memo(layout.dateFormat());
  std::vector<ColumnTextWriter> writers = writers_of(columns, context, memo);
  // Writes the cells once before the assignment exists, so that whatever the writers keep for this
  // activity is from the earlier state.
  expect_cells(writers, columns, {complete});
  storepoint->resources().addAssignment(ResourceAssignment{complete->getUuid(), steel,
                                                           ResourceAssignment::FixedType::Total, 2.0,
                                                           ResourceAssignmentAccrueAt::Start});
  expect_cells(writers, columns, {complete});
  std::string text;
  // Confirms that the first column has a value while the assignment exists; the comparison after
  // the removal then really tests a value that goes away.
  ASSERT_TRUE(writers[0].append(*complete, cell_data_context(*complete, layout), text));
  ASSERT_TRUE(storepoint->resources().removeAssignment(complete->getUuid(), steel->uuid()));
  expect_cells(writers, columns, {complete});
}

// The plain texts of values of every kind the writer formats itself.
TEST_F(ColumnTextWriterTest, AppendsTheCellTextOfValues) {
  const DateFormat& format = layout.dateFormat();
  // Edge cases stand next to ordinary values: a very large number, negative zero, a default date,
  // an empty list and a constraint type outside the named ones. The null pointers are cast because
  // a bare nullptr would not say which pointer kind the value should hold.
  const std::vector<ActivityData> values = {
      ActivityData{true}, ActivityData{false}, ActivityData{std::int32_t{-42}}, ActivityData{0.1},
      ActivityData{1e300}, ActivityData{-0.0}, ActivityData{std::string("text")}, ActivityData{generate_uuid()},
      ActivityData{boost::uuids::uuid{}}, ActivityData{testing::march(4)}, ActivityData{DateTime{}},
      ActivityData{BaseSpan{3, BaseUnit::Days}}, ActivityData{Ordinal{7}}, ActivityData{WorkingOrdinal{-2}},
      ActivityData{percent_t{0.125}}, ActivityData{currency_t{12345}}, ActivityData{currency_t{-12345678}},
      ActivityData{static_cast<const Activity*>(nullptr)}, ActivityData{static_cast<const Activity*>(complete)},
      ActivityData{ConstraintType::MustStartOn}, ActivityData{static_cast<ConstraintType>(99)},
      ActivityData{ActivityType::Hammock}, ActivityData{ResourceType::Material},
      ActivityData{ResourceAssignmentAccrueAt::End}, ActivityData{static_cast<const Storepoint*>(storepoint)},
      ActivityData{static_cast<const Storepoint*>(nullptr)},
      ActivityData{static_cast<const Calendar*>(storepoint->getDefaultCalendar())},
      ActivityData{static_cast<const Calendar*>(nullptr)}, ActivityData{static_cast<const CostAccount*>(design)},
      ActivityData{static_cast<const CostAccount*>(nullptr)},
      ActivityData{std::vector<std::shared_ptr<Resource>>{alice, bob}},
      ActivityData{std::vector<std::shared_ptr<Resource>>{}},
      ActivityData{get_predecessors(*flag)}, ActivityData{std::vector<Successor>{}}};
  for (const ActivityData& value : values) {
    std::string text;
    // Appends to an empty string, so the result has to equal the whole cell text, and a failure
    // names the kind of value by its number.
    append_cell_text(text, value, format);
    EXPECT_EQ(text, cell_text(value, format)) << static_cast<int>(activity_data_kind(value));
  }
}

} // namespace
} // namespace tvx
