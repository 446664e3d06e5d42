/*
 * Checks cells from the column tag to what the grid draws, against the activities and storepoints
 * of the shared ColumnFixture. Most tests pass a tag, an activity and the context from cells() to
 * cell_value, then look at text, value, alignment and style. Others hold cell_value against the
 * shorter routes to the same value: activity_data_get, column_value and ColumnValueReader. The
 * last ones cover columns that need a second storepoint, where the activity's counterpart may be
 * missing. Some of these change the layout or the baseline midway, so the order of their steps
 * matters.
 */
#include "tvx/core/column/cell.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/column/cell_text.hpp"
#include "tvx/core/column/column_alignment.hpp"
#include "tvx/core/column/column_data_tag_key.hpp"
#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/column/column_value.hpp"
#include "tvx/core/column/variance_cell.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "column_fixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tvx {
namespace {

using T = ActivityDataTarget;
using testing::march;

class CellValueTest : public testing::ColumnFixture {};

using testing::A100, testing::A110, testing::A120, testing::M100, testing::M200, testing::H100;

// What a cell shows: its text, whether it has a value, and how it is drawn.
struct CellRow {
  ColumnDataTag tag;
  // A pointer to a fixture member, since the table names activities without holding one. The loop
  // resolves it with this->* on the running test.
  Activity* CellValueTest::*activity;
  std::string text;
  // Kept apart from the text because neither implies the other: an as-soon-as-possible constraint
  // has a value but no text, and an unscheduled start has text but no value.
  bool hasValue;
  HAlign alignment;
  // True just for the date a milestone cannot have. The actual start of an activity that has not
  // begun is empty as well, yet not hidden.
  bool hidden;
  FontStyle style = FontStyle::Normal;
};

// The trailing A on a date or ordinal marks an actual one: the current start of A110 reads
// 03/04/24A, that of A100 03/04/24. Placeholders such as Unscheduled and N/A stand in italics and
// come without a value.
TEST_F(CellValueTest, GridRulesOfTheBuiltInFields) {
  const auto plain = [](T target) { return ColumnDataTag{ActivityDataTag{target}}; };
  const CellRow rows[] = {
      {plain(T::Id), A100, "A100", true, HAlign::Center, false},
      {plain(T::Description), A100, "Foundations", true, HAlign::Left, false},
      {plain(T::CurrentStart), A100, "03/04/24", true, HAlign::Right, false},
      {plain(T::CurrentStart), A110, "03/04/24A", true, HAlign::Right, false},
      {plain(T::CurrentFinish), A120, "03/01/24A", true, HAlign::Right, false},
      {plain(T::CurrentNext), A120, "03/02/24A", true, HAlign::Right, false},
      {plain(T::CurrentFinish), A100, "03/08/24", true, HAlign::Right, false},
      // A finish milestone has no start and a start milestone no finish.
      {plain(T::CurrentStart), M200, "", false, HAlign::Right, true},
      {plain(T::CurrentFinish), M100, "", false, HAlign::Right, true},
      {plain(T::EarlyStart), A100, "03/04/24", true, HAlign::Right, false},
      {plain(T::EarlyStart), H100, "Unscheduled", false, HAlign::Right, false, FontStyle::Italic},
      {plain(T::LateFinishWorkingOrdinal), H100, "Unscheduled", false, HAlign::Right, false, FontStyle::Italic},
      {plain(T::EarlyPeriod), H100, " -> ", true, HAlign::Right, false},
      {plain(T::TotalFloat), H100, "N/A", false, HAlign::Right, false, FontStyle::Italic},
      {plain(T::TotalFloat), A100, "5", true, HAlign::Right, false},
      {plain(T::CurrentStartCalendarOrdinal), A100, "1", true, HAlign::Right, false},
      {plain(T::CurrentStartCalendarOrdinal), A110, "1A", true, HAlign::Right, false},
      {plain(T::EarlyStartCalendarOrdinal), A100, "1", true, HAlign::Right, false},
      {plain(T::ActualStart), A100, "", false, HAlign::Right, false},
      // As soon as possible reads as nothing.
      {plain(T::ConstraintType), A110, "", true, HAlign::Left, false},
      {plain(T::ActivityType), M100, "Start Milestone", true, HAlign::Left, false},
      {plain(T::BudgetedCost), A100, "$1,000.00", true, HAlign::Right, false},
      {plain(T::Unstarted), A100, "Yes", true, HAlign::Right, false},
      {plain(T::Calendar), A100, "5 Day", true, HAlign::Left, false},
      {plain(T::Predecessors), A100, "A120FS", true, HAlign::Left, false},
      {plain(T::Resources), A100, "Alice, Bob, Steel", true, HAlign::Left, false},
      {ColumnDataTag{Blank{}}, A100, "", false, HAlign::Left, false},
  };
  for (const CellRow& row : rows) {
    const Activity& activity = *(this->*row.activity);
    const Cell cell = cell_value(row.tag, activity, cells(), with_cell_text);
    const std::string label = column_default_label(row.tag, *storepoint, layout);
    EXPECT_EQ(cell.text, row.text) << label << " of " << activity.getId();
    EXPECT_EQ(cell.value.has_value(), row.hasValue) << label << " of " << activity.getId();
    EXPECT_EQ(cell.alignment, row.alignment) << label << " of " << activity.getId();
    EXPECT_EQ(cell.hidden, row.hidden) << label << " of " << activity.getId();
    EXPECT_EQ(cell.style, row.style) << label << " of " << activity.getId();
    EXPECT_EQ(cell.weight, FontWeight::Normal) << label;

    // Without text only the placeholders keep theirs.
    const Cell bare = cell_value(row.tag, activity, cells(), without_cell_text);
    // Italic style serves here as the sign of a placeholder, so a new italic row that is not a
    // placeholder would break this expectation. The value must be there in both modes, because
    // without_cell_text drops the text and not the value.
    EXPECT_EQ(bare.text, row.style == FontStyle::Italic ? row.text : "") << label;
    EXPECT_EQ(bare.value.has_value(), row.hasValue) << label;
  }
}

TEST_F(CellValueTest, EveryBuiltInFieldShowsTheGettersValueUnderItsDisplayName) {
  // Walks the enum by number, so a field added within activity_data_target_count is tested without
  // a new row. This relies on the targets being numbered from 0 without gaps.
  for (int number = 0; number < activity_data_target_count; ++number) {
    const auto target = static_cast<T>(number);
    const ColumnDataTag tag{ActivityDataTag{target}};
    EXPECT_EQ(column_default_label(tag, *storepoint, layout), activity_data_target_name(target));
    const Cell cell = cell_value(tag, *unstarted, cells(), with_cell_text);
    const std::optional<ActivityData> value = activity_data_get(ActivityDataTag{target}, context(unstarted));
    // An ASSERT, so the first field whose cell and getter disagree about having a value ends the
    // test, and later fields are not reached.
    ASSERT_EQ(cell.value.has_value(), value.has_value()) << activity_data_target_name(target);
    // Alignment is compared just for fields with a value. An empty cell may follow other rules.
    if (value) {
      EXPECT_EQ(cell.alignment, target_alignment(target)) << activity_data_target_name(target);
    }
    // Dates and ordinals are left out because their cells can add the A of an actual one, which
    // cell_text cannot know from the value alone.
    if (value && !std::holds_alternative<DateTime>(*value) && !std::holds_alternative<Ordinal>(*value) &&
        !std::holds_alternative<WorkingOrdinal>(*value)) {
      EXPECT_EQ(cell.text, cell_text(*value, layout.dateFormat())) << activity_data_target_name(target);
    }
  }
}

// The value read without making the cell is the value of the cell made
// without text, for every kind of column and activity.
TEST_F(CellValueTest, ColumnValueIsTheValueOfTheCell) {
  for (const ColumnDataTag& tag : columns_of_every_kind()) {
    for (const Activity* activity : all_activities()) {
      // Compares values and not texts, hence without_cell_text. The serialized key in the message
      // tells which kind of column failed.
      EXPECT_EQ(column_value(tag, *activity, cells()), cell_value(tag, *activity, cells(), without_cell_text).value)
          << serialize_v1(tag) << " of " << activity->getId();
    }
  }
}

// A column's reader, its way of reading chosen once, reads what
// column_value reads, for every kind of column (a field number out of range
// among them) and activity, the row's context made once for all columns.
TEST_F(CellValueTest, ColumnReaderReadsTheColumnValue) {
  std::vector<ColumnDataTag> columns = columns_of_every_kind();
  // One past the last field and, on the next line, one before the first. A reader picks its way of
  // reading when it is built, so it has to cope with such numbers there as column_value does on
  // each call.
  columns.emplace_back(ActivityDataTag{static_cast<T>(activity_data_target_count)});
  columns.emplace_back(ActivityDataTag{static_cast<T>(-1)});
  // Builds one reader from each tag in the same order, so index i means the same column in both
  // vectors.
  std::vector<ColumnValueReader> readers(columns.begin(), columns.end());
  // In this test the name hides the context(...) that other tests call for a DataContext.
  const CellContext context = cells();
  for (const Activity* activity : all_activities()) {
    // Depends on the activity and the cell context but on no column, which is why one row context
    // can serve all readers.
    const DataContext row = cell_data_context(*activity, context);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      EXPECT_EQ(readers[i].read(*activity, row, context), column_value(columns[i], *activity, context))
          << "column " << i << " of " << activity->getId();
    }
  }
}

TEST_F(CellValueTest, FieldsOfAssignmentsCodesAndUserDefinedFields) {
  const ColumnDataTag units{ActivityDataTag{ResourceAssignmentTag{alice->uuid(), ResourceAssignmentDataTarget::DailyUnits}}};
  const ColumnDataTag accrual{ActivityDataTag{ResourceAssignmentTag{alice->uuid(), ResourceAssignmentDataTarget::AccrueAt}}};
  // A field number that is expected to yield no value. Its cell falls back to left alignment.
  const ColumnDataTag beyond{ActivityDataTag{ResourceAssignmentTag{alice->uuid(), static_cast<ResourceAssignmentDataTarget>(13)}}};
  const ColumnDataTag code{ActivityDataTag{CodeAssignmentTag{phase}}};
  const ColumnDataTag owner{ActivityDataTag{UserDefinedFieldTag{textField.uuid()}}};
  const ColumnDataTag weight{ActivityDataTag{UserDefinedFieldTag{numberField.uuid()}}};

  EXPECT_EQ(cell_value(units, *unstarted, cells(), with_cell_text).text, "8");
  EXPECT_EQ(cell_value(accrual, *unstarted, cells(), with_cell_text).text, "Prorated");
  EXPECT_EQ(cell_value(accrual, *unstarted, cells(), with_cell_text).alignment, HAlign::Left);
  const Cell none = cell_value(beyond, *unstarted, cells(), with_cell_text);
  EXPECT_FALSE(none.value);
  EXPECT_EQ(none.alignment, HAlign::Left);
  EXPECT_EQ(cell_value(code, *unstarted, cells(), with_cell_text).text, "Build");
  EXPECT_EQ(cell_value(code, *unstarted, cells(), with_cell_text).alignment, HAlign::Right);
  // This activity has no assignment for the code. Alignment still follows the code and stays
  // right, unlike the out-of-range field above.
  const Cell missing = cell_value(code, *inProgress, cells(), with_cell_text);
  EXPECT_FALSE(missing.value);
  EXPECT_EQ(missing.alignment, HAlign::Right);
  EXPECT_EQ(cell_value(owner, *unstarted, cells(), with_cell_text).text, "Kim");
  EXPECT_EQ(cell_value(owner, *unstarted, cells(), with_cell_text).alignment, HAlign::Left);
  EXPECT_EQ(cell_value(weight, *unstarted, cells(), with_cell_text).text, "2.5");
  EXPECT_EQ(cell_value(weight, *unstarted, cells(), with_cell_text).alignment, HAlign::Right);

  EXPECT_EQ(column_default_label(units, *storepoint, layout), "Resource Alice Daily Units");
  EXPECT_EQ(column_default_label(code, *storepoint, layout), "Activity Code Phase");
  EXPECT_EQ(column_default_label(owner, *storepoint, layout), "User Defined Owner");
}

TEST_F(CellValueTest, ColumnsOfAnotherStorepointReadTheCounterpart) {
  const ActivityDataTag early{T::EarlyStart};
  // The flag picks the storepoint by role: false is the baseline and true the parent, which labels
  // call Previous.
  const ColumnDataTag fromBaseline = AlternativeStorepointActivityDataTag{early, AlternativeStorepoint{false}};
  const ColumnDataTag fromParent = AlternativeStorepointActivityDataTag{early, AlternativeStorepoint{true}};
  const ColumnDataTag byUuid = AlternativeStorepointActivityDataTag{early, AlternativeStorepoint{baseline->getUuid()}};
  // A freshly generated uuid, so no storepoint of the fixture matches it.
  const ColumnDataTag gone = AlternativeStorepointActivityDataTag{early, AlternativeStorepoint{generate_uuid()}};

  // All three ways of naming a storepoint lead to an early start of 1 March, while the current one
  // is 4 March.
  for (const ColumnDataTag& tag : {fromBaseline, fromParent, byUuid}) {
    const Cell cell = cell_value(tag, *unstarted, cells(), with_cell_text);
    EXPECT_EQ(cell.text, "03/01/24") << column_default_label(tag, *storepoint, layout);
    EXPECT_EQ(cell.alignment, HAlign::Right);
  }
  const Cell empty = cell_value(gone, *unstarted, cells(), with_cell_text);
  EXPECT_EQ(empty.text, "");
  EXPECT_FALSE(empty.value);
  EXPECT_EQ(empty.alignment, HAlign::Left);
  // Early Start is normally aligned right. With no storepoint to read from, the column falls back
  // to left, and column_alignment has to agree with the cell on that.
  EXPECT_EQ(column_alignment(gone, context(unstarted)), HAlign::Left);

  EXPECT_EQ(column_default_label(fromBaseline, *storepoint, layout), "Baseline Early Start");
  EXPECT_EQ(column_default_label(fromParent, *storepoint, layout), "Previous Early Start");
  EXPECT_EQ(column_default_label(byUuid, *storepoint, layout), "Baseline Early Start");
  EXPECT_EQ(column_default_label(gone, *storepoint, layout), "Unknown Early Start");

  // Has to stay last, since the expectations above need the baseline. The next cells() call must
  // see the change, and the column then has no value.
  layout.setBaseline(nullptr);
  EXPECT_FALSE(cell_value(fromBaseline, *unstarted, cells(), with_cell_text).value);
}

TEST_F(CellValueTest, VariancesAgainstEveryComparedStorepoint) {
  const auto variance = [](T target, VarianceStorepoint storepoint) {
    return ColumnDataTag{Variance{ActivityDataTag{target}, storepoint}};
  };
  struct VarianceRow {
    ColumnDataTag tag;
    std::optional<std::string> text; // none: the empty cell
  };
  // The date row shows the sign: the count runs from the activity's own date to the baseline's, so
  // an earlier baseline date is negative. The weekend between Friday 1 and Monday 4 March is not
  // counted, which gives -1 and not -3.
  const VarianceRow rows[] = {
      {variance(T::TotalFloat, VarianceStorepoint::BaselineStorepoint), "3"},
      // From Monday 4 back to Friday 1 March: one working day.
      {variance(T::EarlyStart, VarianceStorepoint::BaselineStorepoint), "-1"},
      {variance(T::TotalFloat, VarianceStorepoint::PreviousStorepoint), "3"},
      {variance(T::TotalFloat, VarianceStorepoint::BelowComparison), "3"},
      // "Current" is the first comparison and the newest storepoint.
      {variance(T::TotalFloat, VarianceStorepoint::AboveComparison), std::nullopt},
      {variance(T::TotalFloat, VarianceStorepoint::NextStorepoint), std::nullopt},
      // No variance of a description.
      {variance(T::Description, VarianceStorepoint::BaselineStorepoint), std::nullopt},
  };
  for (const VarianceRow& row : rows) {
    const std::string label = column_default_label(row.tag, *storepoint, layout);
    const Cell cell = cell_value(row.tag, *unstarted, cells(), with_cell_text);
    EXPECT_EQ(cell.value.has_value(), row.text.has_value()) << label;
    EXPECT_EQ(cell.text, row.text.value_or("")) << label;
  }
  // The label of a baseline variance does not name the storepoint.
  EXPECT_EQ(column_default_label(variance(T::TotalFloat, VarianceStorepoint::BaselineStorepoint), *storepoint, layout),
            "Total Float Variance");

  // The baseline's newer neighbour is "Current".
  const Cell next = cell_value(variance(T::TotalFloat, VarianceStorepoint::NextStorepoint),
                               *baseline->getActivityById("A100"), cells(), with_cell_text);
  // The same two storepoints seen from the other side: 3 from the current activity becomes -3 from
  // the baseline's.
  EXPECT_EQ(next.text, "-3");

  // The comparison below is found only through the context's storepoints.
  const CellContext withoutBaseline{layout, {storepoint}};
  // The layout is unchanged here. Just the list of storepoints is shorter, and that alone must
  // empty the cell.
  EXPECT_FALSE(cell_value(variance(T::TotalFloat, VarianceStorepoint::BelowComparison), *unstarted, withoutBaseline,
                          with_cell_text)
                   .value);
}

// With no two values to subtract, the texts decide. Unscheduled on both sides is equal and stays
// as the placeholder, while a date against nothing differs and leaves the cell empty.
TEST_F(CellValueTest, VarianceWithAMissingSideComparesTheTexts) {
  const ColumnDataTag earlyStart{Variance{ActivityDataTag{T::EarlyStart}, VarianceStorepoint::BaselineStorepoint}};
  const ColumnDataTag actualStart{Variance{ActivityDataTag{T::ActualStart}, VarianceStorepoint::BaselineStorepoint}};
  // Both unscheduled: the placeholder, in both modes.
  for (const std::int32_t withText : {with_cell_text, without_cell_text}) {
    const Cell both = cell_value(earlyStart, *hammock, cells(), withText);
    EXPECT_EQ(both.text, "Unscheduled");
    EXPECT_EQ(both.style, FontStyle::Italic);
    EXPECT_FALSE(both.value);
  }
  // A value against a missing one is empty with and without text.
  baseline->getActivityById("A110")->setActualDates(unset_date_period());
  // Run in both modes because without text an ordinary date has an empty text too, so the missing
  // side could not be told from the present one by the bare texts.
  for (const std::int32_t withText : {with_cell_text, without_cell_text}) {
    const Cell cell = cell_value(actualStart, *inProgress, cells(), withText);
    EXPECT_FALSE(cell.value) << withText;
    EXPECT_EQ(cell.text, "") << withText;
  }
}

} // namespace
} // namespace tvx
