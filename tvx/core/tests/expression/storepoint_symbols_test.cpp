/*
 * Checks the text keys of StorepointDataTag in both directions. Each tag must write its
 * "Storepoint:" key and read back from it, while unknown keys give no tag and are logged only when
 * the prefix with its colon matched.
 */
#include "tvx/core/expression/storepoint_symbols.hpp"

#include "tvx/testing/log_capture.hpp"

#include "reader_records.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

TEST(StorepointDataTagKey, EveryKeyReadsBack) {
  const std::vector<std::string> keys{"Storepoint:UUID", "Storepoint:Name", "Storepoint:Start",
                                      "Storepoint:Finish", "Storepoint:Data Date"};
  const testing::LogCapture log;
  // Tags are made from their numbers, so keys must follow the enumerator order and hold an entry
  // for each tag; a new tag needs its key added above.
  for (int number = 0; number < storepoint_data_tag_count; ++number) {
    const auto tag = static_cast<StorepointDataTag>(number);
    EXPECT_EQ(serialize_v1(tag), keys[static_cast<std::size_t>(number)]);
    EXPECT_EQ(deserialize_v1<StorepointDataTag>(serialize_v1(tag)), tag);
  }
  EXPECT_TRUE(log.records().empty());
  // A number without a tag still writes the prefix, with an empty name after it.
  EXPECT_EQ(serialize_v1(static_cast<StorepointDataTag>(5)), "Storepoint:");
}

TEST(StorepointDataTagKey, ReadersAndTheirRecords) {
  struct Case {
    std::string key;
    std::optional<StorepointDataTag> tag;
    std::string record;
  };
  // Names match by exact case, so "Data date" is refused. The record quotes only what follows the
  // colon.
  const std::vector<Case> cases{
      {"Storepoint:UUID", StorepointDataTag::Uuid, ""},
      {"Storepoint:Data Date", StorepointDataTag::DataDate, ""},
      {"Storepoint:Data date", std::nullopt, "invalid string deserializing StorepointDataTag: Data date"},
      {"Storepoint:", std::nullopt, "invalid string deserializing StorepointDataTag: "},
      {"Storepoint", std::nullopt, ""},
      {"Resource:UUID", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // A new capture per case keeps the records of one key from being counted for the next.
    const testing::LogCapture log;
    EXPECT_EQ(deserialize_v1<StorepointDataTag>(c.key), c.tag) << c.key;
    testing::expect_reader_record(log, c.key, c.record, "core/src/expression/storepoint_symbols.cpp");
  }
}

} // namespace
} // namespace tvx
