/*
 * Checks that resource data tags turn into stored keys and back, and what the reader logs for a
 * key it cannot match.
 */
#include "tvx/core/expression/resource_symbols.hpp"

#include "tvx/testing/log_capture.hpp"

#include "reader_records.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

TEST(ResourceDataTagKey, EveryKeyReadsBack) {
  const std::vector<std::string> keys{"Resource:Name",          "Resource:UUID",
                                      "Resource:Type",          "Resource:Units Label",
                                      "Resource:Maximum",       "Resource:Monetary Base",
                                      "Resource:Monetary Units Per Base", "Resource:Monetary Rate",
                                      "Resource:Monetary Cost Per Use"};
  // Captures the whole loop, because reading back a valid key must log nothing.
  const testing::LogCapture log;
  for (int number = 0; number < resource_data_tag_count; ++number) {
    const auto tag = static_cast<ResourceDataTag>(number);
    EXPECT_EQ(serialize_v1(tag), keys[static_cast<std::size_t>(number)]);
    EXPECT_EQ(deserialize_v1<ResourceDataTag>(serialize_v1(tag)), tag);
  }
  EXPECT_TRUE(log.records().empty());
  // The listed keys belong to tags 0 to 8, so 9 is outside the enumeration and yields the bare
  // prefix, which the reader test below shows is not accepted back.
  EXPECT_EQ(serialize_v1(static_cast<ResourceDataTag>(9)), "Resource:");
}

TEST(ResourceDataTagKey, ReadersAndTheirRecords) {
  struct Case {
    std::string key;
    std::optional<ResourceDataTag> tag;
    std::string record;
  };
  // The exact prefix "Resource:" decides whether a failure is logged. Without it the reader
  // returns nullopt silently, as for "Activity:UUID". With it, an unknown rest is logged as
  // written, and case matters: "UUID" is a tag but "Uuid" is not.
  const std::vector<Case> cases{
      {"Resource:UUID", ResourceDataTag::Uuid, ""},
      {"Resource:Monetary Units Per Base", ResourceDataTag::MonetaryUnitsPerBase, ""},
      {"Resource:Monetary Cost Per Use", ResourceDataTag::MonetaryCostPerUse, ""},
      {"Resource:Uuid", std::nullopt, "invalid string deserializing ResourceDataTag: Uuid"},
      {"Resource:uuid", std::nullopt, "invalid string deserializing ResourceDataTag: uuid"},
      {"Resource:", std::nullopt, "invalid string deserializing ResourceDataTag: "},
      {"Resource", std::nullopt, ""},
      {"resource:Name", std::nullopt, ""},
      {"Storepoint:Name", std::nullopt, ""},
      {"Activity:UUID", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // Created anew for each key, so a record from an earlier key cannot be counted here.
    const testing::LogCapture log;
    EXPECT_EQ(deserialize_v1<ResourceDataTag>(c.key), c.tag) << c.key;
    testing::expect_reader_record(log, c.key, c.record, "core/src/expression/resource_symbols.cpp");
  }
}

} // namespace
} // namespace tvx
