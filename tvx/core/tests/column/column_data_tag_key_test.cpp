/*
 * Checks the text keys that stand for column tags. serialize_v1 writes a kind, then any
 * storepoint, then the key of the field, joined by colons, and deserialize_v1 turns this back into
 * an equal tag or returns nothing. The tests fix the exact spelling of sample keys, send a wide
 * set of tags through both directions, and check which failures are logged. Stored keys depend on
 * these spellings, so a changed name makes older keys unreadable.
 */
#include "tvx/core/column/column_data_tag_key.hpp"

#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace tvx {
namespace {

TEST(ColumnDataTagKeyTest, KeysOfEachKind) {
  const ActivityDataTag totalFloat{ActivityDataTarget::TotalFloat};
  const ActivityDataTag earlyStart{ActivityDataTarget::EarlyStart};
  EXPECT_EQ(serialize_v1(ColumnDataTag{Variance{totalFloat, VarianceStorepoint::BaselineStorepoint}}),
            "Variance:BaselineStorepoint:Activity:Total Float");
  EXPECT_EQ(serialize_v1(ColumnDataTag{AlternativeStorepointActivityDataTag{earlyStart, AlternativeStorepoint{true}}}),
            "AlternativeStorepoint:Parent:Activity:Early Start");
  EXPECT_EQ(serialize_v1(ColumnDataTag{AlternativeStorepointActivityDataTag{earlyStart, AlternativeStorepoint{false}}}),
            "AlternativeStorepoint:Baseline:Activity:Early Start");
  EXPECT_EQ(serialize_v1(ColumnDataTag{Blank{}}), "Blank");
  // 5 is one past the last storepoint, as the values run from 0 to 4. It gets an empty name.
  EXPECT_EQ(variance_storepoint_name(static_cast<VarianceStorepoint>(5)), "");
  EXPECT_EQ(variance_storepoint_from_name("NextStorepoint"), VarianceStorepoint::NextStorepoint);
  // Names are matched with their case.
  EXPECT_FALSE(variance_storepoint_from_name("nextstorepoint"));
}

TEST(ColumnDataTagKeyTest, EveryTagReadsBackEqual) {
  const boost::uuids::uuid uuid = generate_uuid();
  std::vector<ActivityDataTag> fields;
  for (int target = 0; target < activity_data_target_count; ++target) {
    fields.emplace_back(static_cast<ActivityDataTarget>(target));
  }
  for (int field = 0; field < resource_assignment_data_target_count; ++field) {
    fields.emplace_back(ResourceAssignmentTag{uuid, static_cast<ResourceAssignmentDataTarget>(field)});
  }
  fields.emplace_back(CodeAssignmentTag{uuid});
  fields.emplace_back(UserDefinedFieldTag{uuid});

  // Each field goes in plain, with three alternative storepoints and with five variances, which
  // makes nine tags per field, plus the one Blank.
  std::vector<ColumnDataTag> tags{Blank{}};
  for (const ActivityDataTag& field : fields) {
    tags.emplace_back(field);
    for (const AlternativeStorepoint& storepoint :
         {AlternativeStorepoint{false}, AlternativeStorepoint{true}, AlternativeStorepoint{generate_uuid()}}) {
      tags.emplace_back(AlternativeStorepointActivityDataTag{field, storepoint});
    }
    for (int storepoint = 0; storepoint < 5; ++storepoint) {
      tags.emplace_back(Variance{field, static_cast<VarianceStorepoint>(storepoint)});
    }
  }
  for (const ColumnDataTag& tag : tags) {
    const std::string key = serialize_v1(tag);
    EXPECT_EQ(deserialize_v1<ColumnDataTag>(key), tag) << key;
  }
}

TEST(ColumnDataTagKeyTest, KeysThatDoNotReadAreLoggedByThePartThatFailed) {
  const boost::uuids::uuid uuid = generate_uuid();
  std::string upper = cached_uuid_to_string(uuid);
  // Takes unsigned char because std::toupper is undefined for negative values other than EOF.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  std::string bare = cached_uuid_to_string(uuid);
  std::erase(bare, '-');

  struct KeyCase {
    std::string key;
    bool reads;
    std::string logged; // empty: nothing logged
  };
  // The colons decide which part fails. Without any, Variance is read as a plain field and logged
  // as one. With one colon the key is incomplete and fails silently. With two, each part is read,
  // so an unknown storepoint name or an empty field is logged by its own message. Uuids read in
  // upper case and without hyphens.
  const KeyCase cases[] = {
      {"Blank", true, ""},
      {"blank", false, "Could not deserialize required activity data tag from 'blank'"},
      {"Blank ", false, "Could not deserialize required activity data tag from 'Blank '"},
      {"Variance:", false, ""},
      {"Variance:BaselineStorepoint", false, ""},
      {"Variance:Baseline:Activity:Id", false, "Could not deserialize required variance from from 'Baseline'"},
      {"Variance:BaselineStorepoint:", false, "Could not deserialize required activity data tag from ''"},
      {"Variance", false, "Could not deserialize required activity data tag from 'Variance'"},
      {"AlternativeStorepoint:00000000-0000-0000-0000-000000000000:Activity:Id", false,
       "Could not deserialize required alternative storepoint from '00000000-0000-0000-0000-000000000000'"},
      {"AlternativeStorepoint:" + upper + ":Activity:Id", true, ""},
      {"AlternativeStorepoint:" + bare + ":Activity:Id", true, ""},
      {"AlternativeStorepoint:Parent", false, ""},
  };
  for (const KeyCase& row : cases) {
    // A new capture for each key, so a message logged for an earlier one cannot satisfy this case.
    testing::LogCapture log;
    const std::optional<ColumnDataTag> tag = deserialize_v1<ColumnDataTag>(row.key);
    EXPECT_EQ(tag.has_value(), row.reads) << row.key;
    // An empty entry also covers keys that fail, so silence alone does not mean the key was read.
    if (row.logged.empty()) {
      EXPECT_TRUE(log.texts(LogLevel::error).empty()) << row.key;
    } else {
      EXPECT_TRUE(log.contains(LogLevel::error, row.logged)) << row.key;
    }
  }
}

} // namespace
} // namespace tvx
