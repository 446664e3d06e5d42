#include "tvx/core/expression/activity_symbols.hpp"

#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(TagTypeDataVariantIndex, KindsOfEveryTagKind) {
  const testing::ScopedFixedClock clock(boost::gregorian::date(2024, 3, 4));
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  const boost::uuids::uuid resource = generate_uuid();
  struct Case {
    ActivityDataTag tag;
    int kind;
  };
  const Case cases[] = {
      {ActivityDataTarget::Uuid, 4},
      {ActivityDataTarget::Description, 3},
      {ActivityDataTarget::CurrentPeriod, 6},
      {ActivityDataTarget::TotalFloat, 7},
      {ActivityDataTarget::Storepoint, 17},
      {static_cast<ActivityDataTarget>(89), 0},
      {ResourceAssignmentTag{resource, ResourceAssignmentDataTarget::DailyUnits}, 2},
      {ResourceAssignmentTag{resource, ResourceAssignmentDataTarget::AccrueAt}, 15},
      {ResourceAssignmentTag{resource, ResourceAssignmentDataTarget::RemainingCost}, 11},
      {ResourceAssignmentTag{resource, ResourceAssignmentDataTarget::AccrueFinish}, 5},
      {ResourceAssignmentTag{resource, static_cast<ResourceAssignmentDataTarget>(13)}, 0},
      {CodeAssignmentTag{generate_uuid()}, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tag_type_data_variant_index(c.tag, &storepoint), c.kind) << c.tag.index();
  }

  // User-defined fields by their declared type.
  const std::pair<UserDefinedFieldType, int> types[] = {
      {UserDefinedFieldType::Text, 3},     {UserDefinedFieldType::Date, 5},     {UserDefinedFieldType::Duration, 7},
      {UserDefinedFieldType::Percent, 10}, {UserDefinedFieldType::Currency, 11}, {UserDefinedFieldType::Boolean, 0},
      {UserDefinedFieldType::Number, 2},
  };
  int n = 0;
  for (const auto& [type, kind] : types) {
    const UserDefinedField field("Field " + std::to_string(n++), type);
    storepoint.addUserDefinedField(field);
    const ActivityDataTag tag(UserDefinedFieldTag{field.uuid()});
    EXPECT_EQ(tag_type_data_variant_index(tag, &storepoint), kind);
    EXPECT_EQ(tag_type_data_variant_index(&storepoint, tag), kind);
    DataContext context;
    context.storepoint = &storepoint;
    EXPECT_EQ(tag_type_data_variant_index(context, tag), kind);
  }
  EXPECT_EQ(tag_type_data_variant_index(ActivityDataTarget::CurrentStartWorkingOrdinal), 9);
}

TEST(TagTypeDataVariantIndex, AnUnknownUserDefinedFieldIsLoggedAsText) {
  testing::LogCapture log;
  const boost::uuids::uuid field = generate_uuid();
  EXPECT_EQ(tag_type_data_variant_index(ActivityDataTag(UserDefinedFieldTag{field}), nullptr), 0);
  const auto records = log.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_EQ(records[0].text, "Unknown UDF when looking up udf type's variant index: " + cached_uuid_to_string(field));
  EXPECT_EQ(records[0].function, "tvx::tag_type_data_variant_index");
}

} // namespace
} // namespace tvx
