#include "tvx/core/activity_data/activity_field_table.hpp"

#include "tvx/core/activity_data/activity_data_parser.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tvx {
namespace {

TEST(ActivityFieldTable, RowNDescribesTargetN) {
  for (int number = 0; number < activity_data_target_count; ++number) {
    const auto target = static_cast<ActivityDataTarget>(number);
    const ActivityField* field = find_activity_field(target);
    ASSERT_NE(field, nullptr) << number;
    EXPECT_EQ(field->target, target) << number;
    EXPECT_EQ(field, &activity_field_table[static_cast<std::size_t>(number)]) << number;
    EXPECT_NE(field->read, nullptr) << number;
  }
  for (int number : {-1, activity_data_target_count, 1000}) {
    EXPECT_EQ(find_activity_field(static_cast<ActivityDataTarget>(number)), nullptr) << number;
  }
}

// A row whose text or parse style does not fit its kind would show or read
// values of another kind.
TEST(ActivityFieldTable, StylesFitTheKind) {
  using K = ActivityDataKind;
  using S = FieldTextStyle;
  using P = FieldParseStyle;
  const std::map<S, K> text_kind{
      {S::Text, K::Text},           {S::Uuid, K::Uuid},
      {S::ConstraintType, K::ConstraintType}, {S::ActivityType, K::ActivityType},
      {S::Date, K::DateTime},       {S::Period, K::Period},
      {S::Span, K::Span},           {S::CalendarOrdinal, K::Ordinal},
      {S::WorkingOrdinal, K::WorkingOrdinal}, {S::TrueFalse, K::Bool},
      {S::Currency, K::Currency},   {S::WholeNumber, K::Double},
      {S::Integer, K::Int32},       {S::Percent, K::Percent},
      {S::Calendar, K::Calendar},   {S::CostAccount, K::CostAccount},
      {S::Resources, K::Resources}, {S::Predecessors, K::Predecessors},
      {S::Successors, K::Successors}, {S::ActivityIds, K::Activities},
      {S::Storepoint, K::Storepoint},
  };
  const std::map<P, K> parse_kind{
      {P::Text, K::Text},           {P::Uuid, K::Uuid},
      {P::Date, K::DateTime},       {P::Next, K::DateTime},
      {P::Duration, K::Span},       {P::WorkingOrdinal, K::WorkingOrdinal},
      {P::Bool, K::Bool},           {P::Integer, K::Int32},
      {P::Number, K::Double},       {P::Percent, K::Percent},
      {P::Currency, K::Currency},   {P::ConstraintType, K::ConstraintType},
      {P::ActivityType, K::ActivityType}, {P::Calendar, K::Calendar},
      {P::CostAccount, K::CostAccount}, {P::Resources, K::Resources},
      {P::Predecessors, K::Predecessors}, {P::Successors, K::Successors},
      {P::Storepoint, K::Storepoint},
  };
  ASSERT_EQ(text_kind.size(), static_cast<std::size_t>(field_text_style_count));
  ASSERT_EQ(parse_kind.size() + 1, static_cast<std::size_t>(field_parse_style_count));
  for (const ActivityField& field : activity_field_table) {
    EXPECT_EQ(text_kind.at(field.text), field.kind) << field.name;
    if (field.parse != P::None) {
      EXPECT_EQ(parse_kind.at(field.parse), field.kind) << field.name;
    }
  }
}

// A cell or group rule that does not fit the field's kind would hide,
// mark or fold values it cannot read: the date rules take date-times, the
// ordinal rules ordinals, the plain folds values they can order or add.
TEST(ActivityFieldTable, CellAndGroupRulesFitTheKind) {
  using K = ActivityDataKind;
  using C = FieldCellRule;
  using G = FieldGroupRule;
  const std::map<C, std::set<K>> cell_kinds{
      {C::CurrentStart, {K::DateTime}},           {C::CurrentFinish, {K::DateTime}},
      {C::Start, {K::DateTime}},                  {C::Finish, {K::DateTime}},
      {C::ScheduledStart, {K::DateTime}},         {C::ScheduledFinish, {K::DateTime}},
      {C::CurrentStartOrdinal, {K::Ordinal, K::WorkingOrdinal}},
      {C::CurrentFinishOrdinal, {K::Ordinal, K::WorkingOrdinal}},
      {C::StartOrdinal, {K::Ordinal, K::WorkingOrdinal}},
      {C::FinishOrdinal, {K::Ordinal, K::WorkingOrdinal}},
      {C::ScheduledStartOrdinal, {K::Ordinal, K::WorkingOrdinal}},
      {C::ScheduledFinishOrdinal, {K::Ordinal, K::WorkingOrdinal}},
      {C::Float, {K::Span}},
  };
  const std::map<G, std::set<K>> group_kinds{
      {G::Minimum, {K::DateTime, K::Ordinal}},  {G::Maximum, {K::DateTime, K::Ordinal}},
      {G::Sum, {K::Currency}},                  {G::Average, {K::Percent}},
      {G::AllNonZero, {K::Bool}},               {G::CurrentDate, {K::DateTime, K::Ordinal}},
      {G::OriginalDuration, {K::Span}},         {G::WorkingDuration, {K::Span}},
      {G::Float, {K::Span}},                    {G::PercentComplete, {K::Percent}},
  };
  for (const ActivityField& field : activity_field_table) {
    if (field.cell != C::Plain) {
      EXPECT_TRUE(cell_kinds.at(field.cell).contains(field.kind)) << field.name;
    }
    if (field.group != G::None) {
      EXPECT_TRUE(group_kinds.at(field.group).contains(field.kind)) << field.name;
    }
  }
}

TEST(ActivityFieldTable, OnlySettableFieldsAreClearable) {
  int settable = 0;
  for (const ActivityField& field : activity_field_table) {
    if (field.clearable) {
      EXPECT_TRUE(field.settable()) << field.name;
    }
    settable += field.settable() ? 1 : 0;
  }
  EXPECT_EQ(settable, 48);
}

// Every target hands out a parser; a field computed from others reads no
// text.
TEST(ActivityFieldTable, EveryTargetHasAParser) {
  const DataContext context;
  for (const ActivityField& field : activity_field_table) {
    const ActivityDataParser parser = activity_data_from_user_string_fn(ActivityDataTag(field.target));
    ASSERT_TRUE(parser) << field.name;
    if (field.parse == FieldParseStyle::None) {
      EXPECT_EQ(parser("1", context), std::nullopt) << field.name;
    }
  }
}

} // namespace
} // namespace tvx
