/*
 * Checks the text keys of activity data tags in both directions: serialize_v1 turns a tag into a
 * key beginning "Activity:", and deserialize_v1 must turn that key back into an equal tag. A table
 * fixes the exact spelling for sample tags of each kind, a loop covers the numbered targets, and a
 * last test feeds in texts that must yield no tag.
 */
#include "tvx/core/expression/activity_data_tag_key.hpp"

#include <boost/uuid/string_generator.hpp>

#include <gtest/gtest.h>

namespace tvx {
namespace {

const boost::uuids::uuid some_uuid = boost::uuids::string_generator()("00112233-4455-6677-8899-aabbccddeeff");

TEST(ActivityDataTagKey, KeysOfEveryKindOfTag) {
  struct Case {
    ActivityDataTag tag;
    std::string key;
  };
  const Case cases[] = {
      {ActivityDataTarget::Uuid, "Activity:UUID"},
      {ActivityDataTarget::EarlyStart, "Activity:Early Start"},
      {ActivityDataTarget::Storepoint, "Activity:Storepoint"},
      {ResourceAssignmentTag{some_uuid, ResourceAssignmentDataTarget::DailyUnits},
       "Activity:Resource Assignment:00112233-4455-6677-8899-aabbccddeeff:Daily Units"},
      {ResourceAssignmentTag{some_uuid, ResourceAssignmentDataTarget::AccrueFinish},
       "Activity:Resource Assignment:00112233-4455-6677-8899-aabbccddeeff:Accrue Finish"},
      {CodeAssignmentTag{some_uuid}, "Activity:Code Assignment:00112233-4455-6677-8899-aabbccddeeff"},
      {UserDefinedFieldTag{some_uuid}, "Activity:User Defined Field:00112233-4455-6677-8899-aabbccddeeff"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(serialize_v1(c.tag), c.key);
    EXPECT_EQ(deserialize_v1(c.key), c.tag) << c.key;
  }
  // The casts rely on the targets being numbered from 0 without gaps up to the count. The number
  // is printed on failure because the key alone may be empty.
  for (int number = 0; number < activity_data_target_count; ++number) {
    const ActivityDataTag tag = static_cast<ActivityDataTarget>(number);
    EXPECT_EQ(deserialize_v1(serialize_v1(tag)), tag) << number;
  }
}

TEST(ActivityDataTagKey, OtherTextsAreNoKeys) {
  // A number without a target gives an empty key here rather than an exception.
  EXPECT_EQ(serialize_v1(static_cast<ActivityDataTarget>(89)), "");
  for (const char* key : {"", "Activity:", "Activity:Uuid", "UUID", "Resource:Name",
                          "Activity:Code Assignment:0011", "Activity:Resource Assignment:Daily Units",
                          "Activity:Resource Assignment:00112233-4455-6677-8899-aabbccddeeff:Hourly Units"}) {
    EXPECT_FALSE(deserialize_v1(key)) << key;
  }
}

} // namespace
} // namespace tvx
