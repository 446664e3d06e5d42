/*
 * Round-trips criteria data tags of the activity, resource and storepoint families through their
 * text keys, and reads fixed keys back. The key alone has to select the family, so a key must
 * never read back as a tag of another one. Both tests also require an empty log, because trying
 * one family after another must not leave records.
 */
#include "tvx/core/filter/criteria_data_tag.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

TEST(CriteriaDataTag, EachFamilyReadsBackFromOneKeySpace) {
  std::vector<CriteriaDataTag> tags;
  for (int number = 0; number < activity_data_target_count; ++number) {
    // Relies on the enumerators running without gaps from 0 to the count minus one.
    tags.emplace_back(std::in_place_index<0>, static_cast<ActivityDataTarget>(number));
  }
  // Tags that carry a uuid are not reached by counting, so they are added by hand.
  tags.emplace_back(std::in_place_index<0>, ResourceAssignmentTag{generate_uuid(), ResourceAssignmentDataTarget::ActualUnits});
  tags.emplace_back(std::in_place_index<0>, CodeAssignmentTag{generate_uuid()});
  tags.emplace_back(std::in_place_index<0>, UserDefinedFieldTag{generate_uuid()});
  for (int number = 0; number < resource_data_tag_count; ++number) {
    tags.emplace_back(static_cast<ResourceDataTag>(number));
  }
  for (int number = 0; number < storepoint_data_tag_count; ++number) {
    tags.emplace_back(static_cast<StorepointDataTag>(number));
  }
  // Capturing starts after the tags are built, so the records checked below stem from writing and
  // reading keys.
  const testing::LogCapture log;
  for (const CriteriaDataTag& tag : tags) {
    const std::string key = serialize_v1(tag);
    EXPECT_EQ(deserialize_v1<CriteriaDataTag>(key), tag) << key;
  }
  EXPECT_TRUE(log.records().empty());
}

TEST(CriteriaDataTag, LaterFamiliesAreTriedWithoutRecords) {
  const testing::LogCapture log;
  EXPECT_EQ(deserialize_v1<CriteriaDataTag>("Storepoint:Data Date"), CriteriaDataTag{StorepointDataTag::DataDate});
  EXPECT_EQ(deserialize_v1<CriteriaDataTag>("Resource:UUID"), CriteriaDataTag{ResourceDataTag::Uuid});
  EXPECT_EQ(deserialize_v1<CriteriaDataTag>("Activity:UUID"), CriteriaDataTag{ActivityDataTag{ActivityDataTarget::Uuid}});
  // A prefix that belongs to no family gives no value, and even that stays silent.
  EXPECT_EQ(deserialize_v1<CriteriaDataTag>("Layout:Name"), std::nullopt);
  EXPECT_TRUE(log.records().empty());
}

} // namespace
} // namespace tvx
