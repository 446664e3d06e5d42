/*
 * Tests how the values of a group's activities in one column become a single group cell. The
 * inherited fixture supplies the activities, the layout and a baseline storepoint, and the same
 * group is computed by several routes that have to agree: the column's own cell function,
 * reduce_column or reduce_columns, folds made alone or together, and the GroupCellCache. A few
 * tables pin exact texts; most other tests compare one route with another, so they hold whatever
 * the fixture's numbers are. The last tests edit the model and check which kept values follow the
 * edit and which stay until they are emptied.
 */
#include "tvx/core/column/column_reduction.hpp"

#include "tvx/core/column/cell_operations.hpp"
#include "tvx/core/column/column_data_tag_key.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data_setter.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include "column_fixture.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvx {
namespace {

using T = ActivityDataTarget;

class ColumnReductionTest : public testing::ColumnFixture {
protected:
  // Goes through reduce_column with the plain tag of the field, so the column itself decides how
  // its values are reduced. The context is built anew on each call and reads the layout as it is
  // at that moment.
  Cell group(T target, const std::vector<const Activity*>& activities) {
    return reduce_column(ColumnDataTag{ActivityDataTag{target}}, activities, cells());
  }
};

struct ReductionRow {
  T target;
  // Pointers to the fixture's members rather than to activities: the row names which members to
  // use, and the test looks them up in its own fixture object with this->*member.
  std::vector<Activity* ColumnReductionTest::*> activities;
  std::string text; // empty: the empty cell
};

using testing::A100, testing::A110, testing::A120, testing::M200;

TEST_F(ColumnReductionTest, GroupCellsOfTheFixture) {
  // The two percentages have to be set before the table runs: its row for A100 and A110 expects
  // their plain mean, (40% + 80%) / 2 = 60%.
  unstarted->setPhysicalPercentComplete(percent_t{0.4});
  inProgress->setPhysicalPercentComplete(percent_t{0.8});
  // Rows differ in the field and in the group. The first shows that a group without activities
  // gives an empty cell and not "$0.00", and the two Completed rows that a single incomplete
  // activity turns the group's "Yes" into "No". The order inside a group varies as well, since a
  // minimum or maximum may not depend on which activity comes first.
  const ReductionRow rows[] = {
      {T::BudgetedCost, {}, ""},
      {T::BudgetedCost, {A100, A110}, "$1,000.00"},
      {T::PhysicalPercentComplete, {A100, A110}, "60%"},
      {T::Completed, {A120, A100}, "No"},
      {T::Completed, {A120}, "Yes"},
      {T::EarlyStart, {A110, A100}, "03/04/24"},
      {T::EarlyFinish, {A100, A110}, "03/12/24"},
      // The earliest start is actual when it equals the earliest actual start.
      {T::CurrentStart, {A110, A100}, "03/04/24A"},
      {T::CurrentStart, {A100}, "03/04/24"},
      // From 4 March to the end of 12 March: seven working days.
      {T::RemainingDuration, {A100, A110}, "7"},
      {T::DurationAtCompletion, {A100}, "5"},
      {T::OriginalDuration, {A100}, "5"},
      {T::OriginalDuration, {M200}, ""},
      {T::AtCompletionPercentComplete, {A100}, "0%"},
      // Start float 4 to 6 March, finish float 13 to 16 March: the smaller.
      {T::TotalFloat, {A100, A110}, "2"},
      {T::TotalFloat, {A120}, ""},
      {T::Description, {A100}, ""},
      {T::FreeFloat, {A100}, ""},
      {T::CurrentStartWorkingOrdinal, {A100}, ""},
  };
  for (const ReductionRow& row : rows) {
    std::vector<const Activity*> activities;
    for (Activity* ColumnReductionTest::*member : row.activities) {
      activities.push_back(this->*member);
    }
    const Cell cell = group(row.target, activities);
    EXPECT_EQ(cell.text, row.text) << activity_data_target_name(row.target) << " of " << activities.size();
    // Text and value have to be present or absent together, so a row with an empty text also
    // asserts that the cell holds no value.
    EXPECT_EQ(cell.value.has_value(), !row.text.empty()) << activity_data_target_name(row.target);
  }
  const Cell average = group(T::PhysicalPercentComplete, {unstarted, inProgress});
  // The text "60%" would hide a small error, so the value itself is checked. The tolerance is
  // there because 0.4 and 0.8 have no exact binary form and their halved sum need not equal the
  // literal 0.6.
  EXPECT_NEAR(std::get<percent_t>(*average.value).value, 0.6, 1e-12);
  EXPECT_EQ(average.alignment, HAlign::Right);
}

TEST_F(ColumnReductionTest, ColumnsWithoutGroupValues) {
  // The group has two activities, so an empty result below comes from the column and not from an
  // empty group.
  const std::vector<const Activity*> activities{unstarted, inProgress};
  const ColumnDataTag tags[] = {
      ColumnDataTag{Variance{ActivityDataTag{T::TotalFloat}, VarianceStorepoint::BaselineStorepoint}},
      ColumnDataTag{ActivityDataTag{CodeAssignmentTag{phase}}},
      ColumnDataTag{ActivityDataTag{ResourceAssignmentTag{alice->uuid(), ResourceAssignmentDataTarget::ActualCost}}},
      ColumnDataTag{Blank{}},
  };
  for (const ColumnDataTag& tag : tags) {
    // Asks twice: the lookup reports no reduction for the column, and reducing it anyway gives a
    // cell without a value instead of failing.
    EXPECT_FALSE(column_reduction(tag));
    EXPECT_FALSE(reduce_column(tag, activities, cells()).value);
  }
}

TEST_F(ColumnReductionTest, ColumnsOfAnotherStorepointReduceThere) {
  const ColumnDataTag baselineEarly{AlternativeStorepointActivityDataTag{ActivityDataTag{T::EarlyStart}, false}};
  // The activities passed belong to "Current", where the earliest start of these two is 4 March.
  // The expected 1 March is A100's date in the baseline, so the reduction has to find each
  // activity's counterpart there before it reads the date.
  EXPECT_EQ(reduce_column(baselineEarly, std::vector<const Activity*>{unstarted, inProgress}, cells()).text,
            "03/01/24");
  // Changing the target replaces the field inside the tag and keeps the storepoint around it.
  // Without that, a value built from several fields could mix dates of two storepoints. A blank
  // column has no field to replace and comes back unchanged.
  EXPECT_EQ(with_target(baselineEarly, T::LateStart),
            (ColumnDataTag{AlternativeStorepointActivityDataTag{ActivityDataTag{T::LateStart}, false}}));
  EXPECT_EQ(with_target(ColumnDataTag{Blank{}}, T::LateStart), ColumnDataTag{Blank{}});
}

TEST_F(ColumnReductionTest, CellFunctionsRefuseOtherColumns) {
  const std::vector<const Activity*> activities{unstarted};
  // The capture has to exist before the calls whose messages it is asked for.
  testing::LogCapture log;
  // The two refusals differ: a blank column carries no data tag at all, while EarlyStart is a
  // valid tag that does not belong to the original duration's function. Both log an error and
  // return a cell without a value.
  EXPECT_FALSE(reduce_float(ColumnDataTag{Blank{}}, activities, cells()).value);
  EXPECT_TRUE(log.contains(LogLevel::error, "Attempt to reduce column that has no data tag"));
  EXPECT_FALSE(reduce_original_duration(ColumnDataTag{ActivityDataTag{T::EarlyStart}}, activities, cells()).value);
  EXPECT_TRUE(log.contains(LogLevel::error, "Attempt to reduce column with incorrect data tag"));
}

// Folds made together in one pass give what each gives alone, in any order
// and next to folds of another kind or storepoint.
TEST_F(ColumnReductionTest, FoldsMadeTogetherEqualTheFoldsMadeAlone) {
  unstarted->setPhysicalPercentComplete(percent_t{0.4});
  const ColumnDataTag baselineEarly{AlternativeStorepointActivityDataTag{ActivityDataTag{T::EarlyStart}, false}};
  // The list mixes reductions, value kinds and storepoints on purpose, so a pass that shares work
  // between folds can't pass by treating them alike. CurrentStart is read beside the early and
  // actual starts, and the baseline's EarlyStart beside the same field of the column's own
  // storepoint.
  std::vector<GroupFold> folds{
      {Reduction::Minimum, ColumnDataTag{ActivityDataTag{T::EarlyStart}}},
      {Reduction::Maximum, ColumnDataTag{ActivityDataTag{T::EarlyFinish}}},
      {Reduction::Minimum, ColumnDataTag{ActivityDataTag{T::ActualStart}}},
      {Reduction::Maximum, ColumnDataTag{ActivityDataTag{T::CompletedFinish}}},
      {Reduction::Minimum, ColumnDataTag{ActivityDataTag{T::CurrentStart}}},
      {Reduction::Sum, ColumnDataTag{ActivityDataTag{T::BudgetedCost}}},
      {Reduction::Average, ColumnDataTag{ActivityDataTag{T::PhysicalPercentComplete}}},
      {Reduction::AllNonZero, ColumnDataTag{ActivityDataTag{T::Completed}}},
      // A date summed is refused, and a refused value is not averaged.
      {Reduction::Sum, ColumnDataTag{ActivityDataTag{T::LateStart}}},
      {Reduction::Average, ColumnDataTag{ActivityDataTag{T::LateFinish}}},
      {Reduction::Minimum, baselineEarly},
  };
  const std::vector<std::vector<const Activity*>> groups{
      {},
      {unstarted},
      {complete},
      {unstarted, inProgress, complete},
      {finishMilestone, complete, startMilestone, inProgress, unstarted},
  };
  for (const std::vector<const Activity*>& activities : groups) {
    // The folds are reversed at the end of each round. Two rounds restore the first order, so
    // every group starts from the same list.
    for (int order = 0; order < 2; ++order) {
      const std::vector<std::optional<ActivityData>> together = reduce_together(folds, activities, cells());
      // Result number i belongs to fold number i, whatever order the pass works in. The size is
      // asserted first because the loop below indexes both lists.
      ASSERT_EQ(together.size(), folds.size());
      for (std::size_t index = 0; index < folds.size(); ++index) {
        EXPECT_EQ(together[index],
                  reduce_activity_data(folds[index].reduction, folds[index].tag, activities, cells()))
            << "fold " << index << " of " << activities.size() << " activities, order " << order;
      }
      std::reverse(folds.begin(), folds.end());
    }
  }
}

// A fold over the incomplete activities only gives what the fold over the
// list of the incomplete ones gives; a group's float is the float of its
// incomplete activities, with the row's other folds or alone, and none when
// every activity is complete.
TEST_F(ColumnReductionTest, FoldsOverTheIncompleteActivitiesOnly) {
  // The three percentages differ so that a wrongly included activity shows: with only these three,
  // the mean of the incomplete ones is 60%, and counting the complete one would make it about 73%.
  unstarted->setPhysicalPercentComplete(percent_t{0.4});
  inProgress->setPhysicalPercentComplete(percent_t{0.8});
  complete->setPhysicalPercentComplete(percent_t{1.0});
  const std::vector<const Activity*> all = all_activities();
  std::vector<const Activity*> open;
  std::copy_if(all.begin(), all.end(), std::back_inserter(open),
               [](const Activity* activity) { return !activity->isComplete(); });
  // Both lists have to differ and the open one must hold something; otherwise the filtered and
  // unfiltered folds would agree without the filter being tested.
  ASSERT_LT(open.size(), all.size());
  ASSERT_FALSE(open.empty());
  const std::pair<Reduction, T> folds[] = {
      {Reduction::Minimum, T::EarlyStart},  {Reduction::Minimum, T::LateStart},
      {Reduction::Maximum, T::EarlyFinish}, {Reduction::Maximum, T::LateFinish},
      {Reduction::Sum, T::BudgetedCost},    {Reduction::Average, T::PhysicalPercentComplete},
  };
  // Each alone, then all together with the same folds over every activity:
  // folds of one column read each activity's value once for all of them.
  std::vector<GroupFold> together;
  std::vector<std::optional<ActivityData>> expected;
  for (const auto& [reduction, target] : folds) {
    for (const ColumnDataTag& tag :
         {ColumnDataTag{ActivityDataTag{target}},
          ColumnDataTag{AlternativeStorepointActivityDataTag{ActivityDataTag{target}, false}}}) {
      // The third member restricts the fold to incomplete activities. It is left out further down,
      // where the fold takes the whole group.
      const GroupFold only{reduction, tag, true};
      // The span refers to the local fold and is used only within this call. The filtered fold
      // over all activities is compared with a plain fold over the list filtered beforehand.
      EXPECT_EQ(reduce_together(std::span(&only, 1), all, cells()).front(),
                reduce_activity_data(reduction, tag, open, cells()))
          << serialize_v1(tag);
      // Folds and expected results are appended in step, three for each tag, because the final
      // comparison matches them by position. With six reductions and two storepoints that makes 36
      // folds in one pass.
      together.push_back(only);
      expected.push_back(reduce_activity_data(reduction, tag, open, cells()));
      together.push_back(GroupFold{reduction, tag});
      expected.push_back(reduce_activity_data(reduction, tag, all, cells()));
      // The third fold reads the same column with another reduction: a minimum becomes a maximum,
      // and a maximum, sum or average becomes a minimum. So a filtered and an unfiltered fold and
      // two reductions share the values of one column.
      together.push_back(GroupFold{reduction == Reduction::Minimum ? Reduction::Maximum : Reduction::Minimum, tag});
      expected.push_back(reduce_activity_data(together.back().reduction, tag, all, cells()));
    }
  }
  EXPECT_EQ(reduce_together(together, all, cells()), expected);
  for (const T target : {T::TotalFloat, T::PathFloat}) {
    const ColumnDataTag tag{ActivityDataTag{target}};
    const Cell expected = reduce_column(tag, open, cells());
    GroupCellCache cache;
    const std::vector<ColumnDataTag> row{ColumnDataTag{ActivityDataTag{T::EarlyStart}}, tag};
    // Three routes to the float: the general reduction, the float's own function, and a cached row
    // in which the float stands second, after EarlyStart. Each gets the full list including the
    // complete activity and has to match the cell made from the open ones.
    for (const Cell& cell : {reduce_column(tag, all, cells()), reduce_float(tag, all, cells()),
                             *cache.cells("row", row, all, cells())[1]}) {
      EXPECT_EQ(cell.text, expected.text) << activity_data_target_name(target);
      EXPECT_EQ(cell.value, expected.value) << activity_data_target_name(target);
    }
    const std::vector<const Activity*> done{complete};
    EXPECT_FALSE(reduce_column(tag, done, cells()).value);
    EXPECT_FALSE(reduce_float(tag, done, cells()).value);
  }
  // The complete activity leaves the float at "2", the text that the table in
  // GroupCellsOfTheFixture expects for A100 and A110 without it.
  EXPECT_EQ(group(T::TotalFloat, {unstarted, inProgress, complete}).text, "2");
}

// The fold made of the activities' cells, the way a group row reads them
// on screen: each cell made (without text), its value folded.
std::optional<ActivityData> fold_of_cells(Reduction reduction, const ColumnDataTag& tag,
                                          const std::vector<const Activity*>& activities, const CellContext& context,
                                          std::size_t& counted) {
  using Operation = std::optional<ActivityData> (*)(const ActivityData&, const ActivityData&);
  // The table is indexed by the numeric value of the reduction, so its order has to follow the
  // enumerators. The entry for the average only sums; the division is left to the caller, which
  // gets the divisor through counted.
  constexpr Operation operations[] = {&cell_minimum, &cell_maximum, &cell_sum, &cell_average_sum, &cell_all_nonzero};
  const Operation operation = operations[static_cast<std::size_t>(reduction)];
  std::optional<ActivityData> folded;
  // Starts at the size of the group and drops by one for each value that can't be combined. An
  // activity without a value is skipped but still counted: of four activities, one without a value
  // and one refused, three remain.
  counted = activities.size();
  for (const Activity* activity : activities) {
    const std::optional<ActivityData> value = cell_value(tag, *activity, context, without_cell_text).value;
    if (!value) {
      continue;
    }
    if (!folded) {
      // The first value is taken over without calling the operation. A group whose only value is a
      // date therefore keeps that date even under a sum.
      folded = value;
    } else if (std::optional<ActivityData> combined = operation(*folded, *value)) {
      folded = std::move(combined);
    } else {
      // A refused value leaves the result so far as it was and must not weigh in the average's
      // divisor.
      --counted;
    }
  }
  return folded;
}

// The folds read each activity's value without making its cell; they give
// what the folds of the cells give, for every reduction and column kind.
TEST_F(ColumnReductionTest, FoldsOfValuesEqualTheFoldsOfCells) {
  unstarted->setPhysicalPercentComplete(percent_t{0.4});
  inProgress->setPhysicalPercentComplete(percent_t{0.8});
  const std::vector<std::vector<const Activity*>> groups{
      all_activities(),
      {unstarted, inProgress},
      {finishMilestone, hammock, startMilestone},
  };
  for (const ColumnDataTag& tag : columns_of_every_kind()) {
    for (const Reduction reduction :
         {Reduction::Minimum, Reduction::Maximum, Reduction::Sum, Reduction::Average, Reduction::AllNonZero}) {
      for (const std::vector<const Activity*>& activities : groups) {
        std::size_t counted = 0;
        const std::optional<ActivityData> cells_folded = fold_of_cells(reduction, tag, activities, cells(), counted);
        const std::optional<ActivityData> values_folded = reduce_activity_data(reduction, tag, activities, cells());
        const std::string context = serialize_v1(tag) + " reduction " + std::to_string(static_cast<int>(reduction)) +
                                    " of " + std::to_string(activities.size());
        // Apart from the average, a reduction needs no closing step, so the two folds have to be
        // equal as they stand, including both being empty.
        if (reduction != Reduction::Average) {
          EXPECT_EQ(values_folded, cells_folded) << context;
          continue;
        }
        // The average divides the sum by the activities counted; compare
        // the kinds whose division is plain.
        if (!cells_folded || counted == 0) {
          EXPECT_FALSE(values_folded) << context;
        } else if (const auto* sum = std::get_if<percent_t>(&*cells_folded)) {
          ASSERT_TRUE(values_folded) << context;
          // Compared exactly and not within a tolerance: both sides have to add the same values in
          // the same order and divide once by the same count.
          EXPECT_EQ(std::get<percent_t>(*values_folded).value, sum->value / static_cast<double>(counted)) << context;
        } else if (const auto* span = std::get_if<BaseSpan>(&*cells_folded)) {
          // Whole-number division drops the remainder: a sum of 7 days over 2 activities gives 3
          // days, in the unit of the sum.
          const BaseSpan expected{static_cast<std::int32_t>(span->count / static_cast<std::int32_t>(counted)),
                                  span->unit};
          ASSERT_TRUE(values_folded) << context;
          EXPECT_EQ(std::get<BaseSpan>(*values_folded), expected) << context;
        } else if (values_folded) {
          // For other kinds only the kind of value is compared, and only when the fold gives one;
          // their division isn't repeated here.
          EXPECT_EQ(values_folded->index(), cells_folded->index()) << context;
        }
      }
    }
  }
}

// The cell functions fold what they build on together when a row computes
// them (reduce_column, the cache); called alone they fold one at a time.
// Both give the same cells.
TEST_F(ColumnReductionTest, CellFunctionsGiveTheSameCellsWithFoldsMadeTogether) {
  using Function = Cell (*)(const ColumnDataTag&, GroupActivities, const CellContext&);
  const std::pair<T, Function> columns[] = {
      {T::CurrentStart, &reduce_current_date},
      {T::CurrentFinish, &reduce_current_date},
      {T::CurrentNext, &reduce_current_date},
      {T::CurrentStartCalendarOrdinal, &reduce_current_date},
      {T::CurrentFinishCalendarOrdinal, &reduce_current_date},
      {T::DurationAtCompletion, &reduce_working_duration},
      {T::ActualDuration, &reduce_working_duration},
      {T::RemainingDuration, &reduce_working_duration},
      {T::OriginalDuration, &reduce_original_duration},
      {T::AtCompletionPercentComplete, &reduce_percent_complete},
      {T::OriginalPercentComplete, &reduce_percent_complete},
      {T::TotalFloat, &reduce_float},
      {T::PathFloat, &reduce_float},
  };
  const std::vector<std::vector<const Activity*>> groups{
      {unstarted},
      {complete},
      {unstarted, inProgress},
      {inProgress, complete},
      {finishMilestone, complete, startMilestone, inProgress, unstarted},
  };
  for (const std::vector<const Activity*>& activities : groups) {
    // The key "row" is the same for every group, so each group gets a cache of its own. Within a
    // group the columns share the key and are told apart by their tags.
    GroupCellCache cache;
    for (const auto& [target, function] : columns) {
      for (const ColumnDataTag& tag :
           {ColumnDataTag{ActivityDataTag{target}},
            ColumnDataTag{AlternativeStorepointActivityDataTag{ActivityDataTag{target}, false}}}) {
        const Cell alone = function(tag, activities, cells());
        const std::string context =
            std::string(activity_data_target_name(target)) + " of " + std::to_string(activities.size());
        // The braces copy both cells, so the checks below don't depend on how long the cache keeps
        // the one it returned.
        for (const Cell& row : {reduce_column(tag, activities, cells()), cache.cell("row", tag, activities, cells())}) {
          EXPECT_EQ(row.text, alone.text) << context;
          EXPECT_EQ(row.value, alone.value) << context;
          EXPECT_EQ(row.alignment, alone.alignment) << context;
          EXPECT_EQ(row.style, alone.style) << context;
          EXPECT_EQ(row.hidden, alone.hidden) << context;
        }
      }
    }
  }
}

// Planned finishes kept across the groups of a chart give the original
// durations computed afresh, in the column's own storepoint and in another;
// a finish kept stays until the finishes are emptied.
TEST_F(ColumnReductionTest, KeptPlannedFinishesGiveTheOriginalDurationsComputedAfresh) {
  const std::vector<std::vector<const Activity*>> groups{
      {unstarted},
      {unstarted, inProgress},
      {finishMilestone, complete, startMilestone, inProgress, unstarted, hammock},
      {inProgress},
  };
  // One store serves both tags and all groups, so a finish kept for A100 in the first group is
  // there again in the later ones, and finishes of the baseline must not be taken for those of
  // "Current". The context holds only a pointer to it, so the store is declared first and outlives
  // the context.
  OriginalFinishes finishes;
  CellContext kept = cells();
  kept.originalFinishes = &finishes;
  for (const ColumnDataTag& tag :
       {ColumnDataTag{ActivityDataTag{T::OriginalDuration}},
        ColumnDataTag{AlternativeStorepointActivityDataTag{ActivityDataTag{T::OriginalDuration}, false}}}) {
    for (const std::vector<const Activity*>& activities : groups) {
      const Cell afresh = reduce_original_duration(tag, activities, cells());
      const Cell fromKept = reduce_original_duration(tag, activities, kept);
      EXPECT_EQ(fromKept.text, afresh.text) << serialize_v1(tag) << " of " << activities.size();
      EXPECT_EQ(fromKept.value, afresh.value) << serialize_v1(tag) << " of " << activities.size();
    }
  }

  const std::vector<const Activity*> one{unstarted};
  // Read through the kept finishes before the edit, so the result rests on a finish already
  // stored.
  const Cell before = reduce_original_duration(ColumnDataTag{ActivityDataTag{T::OriginalDuration}}, one, kept);
  unstarted->setOriginalDurationValue(BaseSpan{20, BaseUnit::Days});
  const Cell changed = reduce_original_duration(ColumnDataTag{ActivityDataTag{T::OriginalDuration}}, one, cells());
  // Makes sure that the edit shows in a fresh computation; if it didn't, the unchanged text in the
  // next check would prove nothing.
  ASSERT_NE(changed.text, before.text);
  // The old text is the expected one: an edit does not empty the finishes by itself. Code that
  // keeps them across groups has to clear them when the model changes, as the next line does.
  EXPECT_EQ(reduce_original_duration(ColumnDataTag{ActivityDataTag{T::OriginalDuration}}, one, kept).text, before.text);
  finishes.clear();
  EXPECT_EQ(reduce_original_duration(ColumnDataTag{ActivityDataTag{T::OriginalDuration}}, one, kept).text, changed.text);
}

// A whole row asked for at once gives the cells asked for one by one, in
// the columns' order, and keeps them; made without the cache too.
TEST_F(ColumnReductionTest, RowOfCellsEqualsTheCellsOneByOne) {
  const std::vector<ColumnDataTag> columns = columns_of_every_kind();
  const std::vector<std::vector<const Activity*>> groups{
      all_activities(), {unstarted, inProgress}, {complete}, {}};
  for (const std::vector<const Activity*>& activities : groups) {
    // Two caches, so that the cells asked for one by one are computed on their own and not read
    // back from the row.
    GroupCellCache row;
    GroupCellCache single;
    const std::vector<const Cell*> cells_of_row = row.cells("group", columns, activities, cells());
    ASSERT_EQ(cells_of_row.size(), columns.size());
    const std::vector<Cell> uncached = reduce_columns(columns, activities, cells());
    ASSERT_EQ(uncached.size(), columns.size());
    for (std::size_t index = 0; index < columns.size(); ++index) {
      const Cell& alone = single.cell("group", columns[index], activities, cells());
      const std::string context = serialize_v1(columns[index]) + " of " + std::to_string(activities.size());
      EXPECT_EQ(cells_of_row[index]->text, alone.text) << context;
      EXPECT_EQ(cells_of_row[index]->value, alone.value) << context;
      EXPECT_EQ(cells_of_row[index]->alignment, alone.alignment) << context;
      EXPECT_EQ(cells_of_row[index]->style, alone.style) << context;
      EXPECT_EQ(cells_of_row[index]->hidden, alone.hidden) << context;
      // Compares addresses, not contents: asking for a single column afterwards has to return the
      // very cell that the row request stored.
      EXPECT_EQ(cells_of_row[index], &row.cell("group", columns[index], activities, cells())) << context;
      EXPECT_EQ(uncached[index].text, alone.text) << context;
      EXPECT_EQ(uncached[index].value, alone.value) << context;
      EXPECT_EQ(uncached[index].alignment, alone.alignment) << context;
      EXPECT_EQ(uncached[index].style, alone.style) << context;
      EXPECT_EQ(uncached[index].hidden, alone.hidden) << context;
    }
  }
}

TEST_F(ColumnReductionTest, GroupCellsAreKeptUntilTheModelChanges) {
  GroupCellCache cache;
  const std::vector<const Activity*> activities{unstarted, inProgress};
  const ColumnDataTag cost{ActivityDataTag{T::BudgetedCost}};
  const Cell* first = &cache.cell("all", cost, activities, cells());
  EXPECT_EQ(first->text, "$1,000.00");
  // The same address shows that the second request was answered with the kept cell.
  EXPECT_EQ(&cache.cell("all", cost, activities, cells()), first);
  EXPECT_EQ(cache.size(), 1U);

  inProgress->setBudgetedCost(testing::dollars(500));
  // The cache notices the edit by the revision. The new text is $1,000 of A100 plus $500 of A110,
  // and the size stays 1 because the outdated cell is replaced and not kept beside the new one.
  storepoint->countRevision();
  EXPECT_EQ(cache.cell("all", cost, activities, cells()).text, "$1,500.00");
  EXPECT_EQ(cache.size(), 1U);
}

// Kept group cells follow every input they read: a project setting and an
// in-cell edit change the project's revision, and the cache then gives
// what a fresh computation gives.
TEST_F(ColumnReductionTest, GroupCellsFollowProjectSettingsAndCellEdits) {
  GroupCellCache cache;
  const std::vector<const Activity*> started{unstarted};
  const ColumnDataTag costToDate{ActivityDataTag{T::CostToDate}};
  EXPECT_EQ(cache.cell("one", costToDate, started, cells()).text, "$0.00");
  // The revision is noted before the setting changes, because a setting that left it alone would
  // give the cache no sign that its cell is out of date.
  std::uint64_t revision = project.revisionHash();
  project.setCostToDateCalculation(CostToDateCalculation::PhysicalPercentComplete);
  EXPECT_NE(project.revisionHash(), revision);
  // The fresh result comes first, so a wrong calculation can be told from an outdated cell.
  // $250.00 is a quarter of A100's budget of $1,000.00.
  EXPECT_EQ(reduce_column(costToDate, started, cells()).text, "$250.00");
  EXPECT_EQ(cache.cell("one", costToDate, started, cells()).text, "$250.00");

  // A second group goes into the same cache under its own key, "both", next to the cell kept for
  // "one".
  const std::vector<const Activity*> both{unstarted, inProgress};
  const ColumnDataTag budget{ActivityDataTag{T::BudgetedCost}};
  EXPECT_EQ(cache.cell("both", budget, both, cells()).text, "$1,000.00");
  // Has to be read again, since the setting above already moved it and the old number would differ
  // even if the edit changed nothing.
  revision = project.revisionHash();
  ASSERT_TRUE(activity_data_set(*inProgress, storepoint, ActivityDataTag{T::BudgetedCost},
                                ActivityData(testing::dollars(900)), ActivityDataSetMode::Edit));
  EXPECT_NE(project.revisionHash(), revision);
  EXPECT_EQ(reduce_column(budget, both, cells()).text, "$1,900.00");
  EXPECT_EQ(cache.cell("both", budget, both, cells()).text, "$1,900.00");
}

} // namespace
} // namespace tvx
