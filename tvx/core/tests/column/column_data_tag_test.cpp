/*
 * Checks that column tags compare by kind and then by each field they carry, and that
 * activity_data_tag_of finds the activity field inside a tag of any kind but Blank.
 */
#include "tvx/core/column/column_data_tag.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(ColumnDataTag, EqualByKindAndFields) {
  const ActivityDataTag start{ActivityDataTarget::EarlyStart};
  const ActivityDataTag finish{ActivityDataTarget::EarlyFinish};
  const boost::uuids::uuid storepoint = generate_uuid();

  EXPECT_EQ(ColumnDataTag{start}, ColumnDataTag{start});
  EXPECT_NE(ColumnDataTag{start}, ColumnDataTag{finish});
  // Blank carries no fields, so its kind alone makes two of them equal.
  EXPECT_EQ(ColumnDataTag{Blank{}}, ColumnDataTag{Blank{}});
  EXPECT_NE(ColumnDataTag{Blank{}}, ColumnDataTag{start});

  const ColumnDataTag baseline = AlternativeStorepointActivityDataTag{start, AlternativeStorepoint{false}};
  // The extra parentheses are needed: the preprocessor does not group by braces and would split
  // the macro's argument at the comma inside them.
  EXPECT_EQ(baseline, (ColumnDataTag{AlternativeStorepointActivityDataTag{start, AlternativeStorepoint{false}}}));
  EXPECT_NE(baseline, (ColumnDataTag{AlternativeStorepointActivityDataTag{start, AlternativeStorepoint{true}}}));
  // Even a storepoint given by uuid differs from the baseline flag, as the tags are compared
  // without looking up what they refer to.
  EXPECT_NE(baseline, (ColumnDataTag{AlternativeStorepointActivityDataTag{start, AlternativeStorepoint{storepoint}}}));

  const ColumnDataTag variance = Variance{start, VarianceStorepoint::BaselineStorepoint};
  EXPECT_EQ(variance, (ColumnDataTag{Variance{start, VarianceStorepoint::BaselineStorepoint}}));
  EXPECT_NE(variance, (ColumnDataTag{Variance{start, VarianceStorepoint::PreviousStorepoint}}));
  EXPECT_NE(variance, (ColumnDataTag{Variance{finish, VarianceStorepoint::BaselineStorepoint}}));
}

TEST(ColumnDataTag, ActivityDataTagOfEachKind) {
  const ActivityDataTag tag{ActivityDataTarget::TotalFloat};
  EXPECT_EQ(activity_data_tag_of(ColumnDataTag{tag}), tag);
  EXPECT_EQ(activity_data_tag_of(AlternativeStorepointActivityDataTag{tag, AlternativeStorepoint{true}}), tag);
  EXPECT_EQ(activity_data_tag_of(Variance{tag, VarianceStorepoint::NextStorepoint}), tag);
  // A blank column shows no field, so the result is empty, and callers must check it before use.
  EXPECT_FALSE(activity_data_tag_of(Blank{}));
}

} // namespace
} // namespace tvx
