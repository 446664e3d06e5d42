/*
 * Checks what a column's tag alone decides (editing, clearing, identifying, sorting, variance) and
 * what also needs a storepoint: alignment and the list of tags to choose from. The tag predicates
 * are run over tables and number ranges with no storepoint at hand, so random uuids serve for
 * codes, resources and fields. The alignment and selection tests first ask without a storepoint,
 * then fill one and ask again, so the order of those steps is part of what they check.
 */
#include "tvx/core/column/data_tag_predicates.hpp"

#include "tvx/core/column/column_alignment.hpp"
#include "tvx/core/layout/gantt_columns.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/data_tag_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace tvx {
namespace {

using T = ActivityDataTarget;
using R = ResourceAssignmentDataTarget;

using testing::plain;
// Each call makes a new uuid that belongs to no resource, so a result checked through this tag can
// rest on the field but not on a resource being found.
ColumnDataTag assignment(R field) { return ColumnDataTag{ActivityDataTag{ResourceAssignmentTag{generate_uuid(), field}}}; }

// One column with the answers expected of it. The name serves just to label a failure, while
// clearable is compared with two functions.
struct PredicateRow {
  const char* name;
  ColumnDataTag tag;
  bool editable;
  bool clearable;
  bool identifier;
  bool sortable;
  HAlign alignment;
};

// The table puts near neighbours side by side so that a rule applied too widely shows up. Id is
// editable and centred, yet the same field read from another storepoint is neither, though it
// still counts as an identifier. Predecessors can be cleared but not sorted, and Notes the
// reverse.
TEST(DataTagPredicatesTest, WhatEachColumnAllows) {
  const ColumnDataTag baselineEarlyStart{AlternativeStorepointActivityDataTag{ActivityDataTag{T::EarlyStart}, false}};
  const ColumnDataTag baselineId{AlternativeStorepointActivityDataTag{ActivityDataTag{T::Id}, false}};
  const ColumnDataTag variance{Variance{ActivityDataTag{T::TotalFloat}, VarianceStorepoint::BaselineStorepoint}};
  // The value 89 lies one past the range 0 to 88 that the next test walks. It pins the fallback
  // for a number with no target: every answer is false and the alignment is left. A new target
  // numbered 89 would make that row wrong.
  const PredicateRow rows[] = {
      {"Uuid", plain(T::Uuid), false, false, true, true, HAlign::Left},
      {"Id", plain(T::Id), true, false, true, true, HAlign::Center},
      {"Constraint Type", plain(T::ConstraintType), true, true, false, true, HAlign::Left},
      {"Current Next", plain(T::CurrentNext), false, false, false, false, HAlign::Right},
      {"Unstarted", plain(T::Unstarted), false, false, false, false, HAlign::Right},
      {"Cost To Date Calculated", plain(T::CostToDateCalculated), true, false, false, true, HAlign::Left},
      {"Cost To Date", plain(T::CostToDate), true, false, false, true, HAlign::Right},
      {"Notes", plain(T::Notes), true, false, false, true, HAlign::Left},
      {"Predecessors", plain(T::Predecessors), true, true, false, false, HAlign::Left},
      {"Topological Index", plain(T::TopologicalIndex), false, false, false, true, HAlign::Right},
      {"Storepoint", plain(T::Storepoint), false, false, false, false, HAlign::Left},
      {"out of range", plain(static_cast<T>(89)), false, false, false, false, HAlign::Left},
      {"Accrue At", assignment(R::AccrueAt), true, false, false, true, HAlign::Left},
      {"Actual Units", assignment(R::ActualUnits), false, false, false, true, HAlign::Right},
      {"code", ColumnDataTag{ActivityDataTag{CodeAssignmentTag{generate_uuid()}}}, true, false, false, true,
       HAlign::Right},
      {"Baseline Early Start", baselineEarlyStart, false, false, false, true, HAlign::Left},
      {"Baseline Id", baselineId, false, false, true, true, HAlign::Left},
      {"variance", variance, false, false, false, false, HAlign::Right},
      {"Blank", ColumnDataTag{Blank{}}, false, false, false, false, HAlign::Left},
  };
  // No storepoint in the context: a column of another storepoint cannot
  // be resolved and aligns left.
  const DataContext context;
  for (const PredicateRow& row : rows) {
    EXPECT_EQ(is_editable_data_tag(row.tag), row.editable) << row.name;
    EXPECT_EQ(is_clearable_data_tag(row.tag), row.clearable) << row.name;
    // The free function and the static method of Column are held to the same expected value, so
    // changing one without the other fails here.
    EXPECT_EQ(Column::isClearableCell(row.tag), row.clearable) << row.name;
    EXPECT_EQ(is_identifier_data_tag(row.tag), row.identifier) << row.name;
    EXPECT_EQ(is_sortable_data_tag(row.tag), row.sortable) << row.name;
    EXPECT_EQ(column_alignment(row.tag, context), row.alignment) << row.name;
  }
}

// Walks the targets by number instead of listing them, so a ninth clearable field within the range
// fails just as a lost one does.
TEST(DataTagPredicatesTest, ClearableCellsAreTheEightPlainFields) {
  const T clearable[] = {T::ConstraintType, T::ConstraintDate, T::Description, T::ActualStart,
                         T::ActualFinish,   T::Calendar,       T::Predecessors, T::Successors};
  // The bound is written by hand. Targets numbered above 88 are not reached until it is raised.
  for (int target = 0; target <= 88; ++target) {
    const bool expected = std::find(std::begin(clearable), std::end(clearable), static_cast<T>(target)) !=
                          std::end(clearable);
    EXPECT_EQ(Column::isClearableCell(plain(static_cast<T>(target))), expected) << target;
  }
  // Plain ActualStart is in the list above, so the false answer here comes from the wrapper for
  // another storepoint and not from the field.
  const ColumnDataTag baselineActualStart{
      AlternativeStorepointActivityDataTag{ActivityDataTag{T::ActualStart}, false}};
  EXPECT_FALSE(Column::isClearableCell(baselineActualStart));
  EXPECT_FALSE(Column::isClearableCell(ColumnDataTag{ActivityDataTag{UserDefinedFieldTag{generate_uuid()}}}));
  EXPECT_FALSE(Column::isClearableCell(assignment(R::DailyUnits)));
}

// The two assignment tags differ in their field, ActualUnits against AccrueAt, and get opposite
// answers, so being a resource assignment does not settle the matter. Code and user defined tags
// are refused as a whole.
TEST(DataTagPredicatesTest, FieldsWithVariances) {
  EXPECT_TRUE(supports_variance(ActivityDataTag{T::OriginalDuration}));
  EXPECT_TRUE(supports_variance(ActivityDataTag{T::PhysicalPercentComplete}));
  EXPECT_FALSE(supports_variance(ActivityDataTag{T::Description}));
  EXPECT_FALSE(supports_variance(ActivityDataTag{T::CostToDateCalculated}));
  EXPECT_FALSE(supports_variance(ActivityDataTag{T::CurrentPeriod}));
  EXPECT_TRUE(supports_variance(ActivityDataTag{ResourceAssignmentTag{generate_uuid(), R::ActualUnits}}));
  EXPECT_FALSE(supports_variance(ActivityDataTag{ResourceAssignmentTag{generate_uuid(), R::AccrueAt}}));
  EXPECT_FALSE(supports_variance(ActivityDataTag{CodeAssignmentTag{generate_uuid()}}));
  EXPECT_FALSE(supports_variance(ActivityDataTag{UserDefinedFieldTag{generate_uuid()}}));
}

// A user defined tag carries just a uuid, so its type has to be looked up in the context's
// storepoint. Failing to find it has two outcomes: right when the context has no storepoint, left
// when it has one that does not know the uuid.
TEST(DataTagPredicatesTest, UserDefinedFieldsAlignByTheirTypeInTheStorepoint) {
  Project project;
  Storepoint* storepoint = project.createStorepoint("Current", true);
  const UserDefinedField flag("Flag", UserDefinedFieldType::Boolean);
  const UserDefinedField cost("Cost", UserDefinedFieldType::Currency);
  storepoint->addUserDefinedField(flag);
  storepoint->addUserDefinedField(cost);
  DataContext context;
  // This must run before the context gets its storepoint. The Boolean field is the telling one,
  // since its answer turns from right to left once its type is known, whereas the Currency field
  // is expected to be right aligned.
  EXPECT_EQ(data_tag_alignment(ActivityDataTag{UserDefinedFieldTag{flag.uuid()}}, context), HAlign::Right);
  context.storepoint = storepoint;
  EXPECT_EQ(data_tag_alignment(ActivityDataTag{UserDefinedFieldTag{flag.uuid()}}, context), HAlign::Left);
  EXPECT_EQ(data_tag_alignment(ActivityDataTag{UserDefinedFieldTag{cost.uuid()}}, context), HAlign::Right);
  EXPECT_EQ(data_tag_alignment(ActivityDataTag{UserDefinedFieldTag{generate_uuid()}}, context), HAlign::Left);
}

TEST(DataTagPredicatesTest, SelectableTagsInTheirOrder) {
  // Without a storepoint there are 62 tags, with Blank last at index 61. The size is asserted
  // before indexing because a shorter list would be read out of bounds.
  const std::vector<ColumnDataTag> bare = selectable_data_tags(nullptr);
  ASSERT_EQ(bare.size(), 62U);
  EXPECT_EQ(bare.front(), plain(T::Uuid));
  EXPECT_EQ(bare[2], plain(T::Description));
  EXPECT_EQ(bare[60], plain(T::LateFinishWorkingOrdinal));
  EXPECT_EQ(bare.back(), ColumnDataTag{Blank{}});

  Project project;
  Storepoint* storepoint = project.createStorepoint("Current", true);
  ActivityCode phase("Phase", generate_uuid());
  ActivityCode area("Area", generate_uuid());
  storepoint->addActivityCode(phase);
  storepoint->addActivityCode(area);
  auto crane = std::make_shared<Resource>("Crane", ResourceType::NonLabor, "h", 1.0, BaseUnit::Hours, 1,
                                          currency_t{}, currency_t{});
  storepoint->resources().addResource(crane);
  std::vector<ColumnDataTag> tags = selectable_data_tags(storepoint);
  ASSERT_EQ(tags.size(), 86U);
  // The codes take over index 61, where Blank stood in the bare list. Phase comes before Area,
  // which is the order they were added in; sorting by name would swap them.
  EXPECT_EQ(tags[61], (ColumnDataTag{ActivityDataTag{CodeAssignmentTag{phase.uuid()}}}));
  EXPECT_EQ(tags[62], (ColumnDataTag{ActivityDataTag{CodeAssignmentTag{area.uuid()}}}));
  EXPECT_EQ(tags[63], (ColumnDataTag{ActivityDataTag{ResourceAssignmentTag{crane->uuid(), R::OriginalUnits}}}));
  EXPECT_EQ(tags[67], (ColumnDataTag{ActivityDataTag{ResourceAssignmentTag{crane->uuid(), R::DailyUnits}}}));
  EXPECT_EQ(tags[76], plain(T::Resources));

  // The names are added as b, B, a and expected back as B, a, b. That is byte order (66, 97, 98),
  // which differs both from the order of adding and from an order that ignores case.
  const UserDefinedField lower("b", UserDefinedFieldType::Text);
  const UserDefinedField upper("B", UserDefinedFieldType::Text);
  const UserDefinedField first("a", UserDefinedFieldType::Text);
  for (const UserDefinedField* field : {&lower, &upper, &first}) {
    storepoint->addUserDefinedField(*field);
  }
  // The earlier vector is a snapshot, so the list has to be built again to show the new fields.
  // Three fields take it from 86 to 89 tags, and they fill 85 to 87, which leaves one tag behind
  // them.
  tags = selectable_data_tags(storepoint);
  ASSERT_EQ(tags.size(), 89U);
  EXPECT_EQ(tags[85], (ColumnDataTag{ActivityDataTag{UserDefinedFieldTag{upper.uuid()}}}));
  EXPECT_EQ(tags[86], (ColumnDataTag{ActivityDataTag{UserDefinedFieldTag{first.uuid()}}}));
  EXPECT_EQ(tags[87], (ColumnDataTag{ActivityDataTag{UserDefinedFieldTag{lower.uuid()}}}));
}

} // namespace
} // namespace tvx
