/*
 * Checks three things known about an activity data tag: the kind of value it yields, the key it is
 * written as, and the label shown for it. A tag is a plain activity target, a resource assignment
 * field, a code assignment or a user-defined field. Keys depend on the tag alone and go through
 * serialize_v1 and back through deserialize_v1, while labels and the kinds of user-defined fields
 * are looked up in a Storepoint. Tests that expect records, or none, open a LogCapture before the
 * calls they observe.
 */
#include "tvx/core/expression/activity_symbols.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include "reader_records.hpp"

#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
  // The second column is the expected index of the value's type. Enum numbers outside their range,
  // 89 for an activity target and 13 for an assignment field, must give 0 instead of failing. The
  // resource and code UUIDs are never added to the storepoint, so the kinds of these tags cannot
  // depend on finding them there.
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
  // Counts up to give the fields distinct names, "Field 0" to "Field 6", since they all go into
  // the same storepoint.
  int n = 0;
  for (const auto& [type, kind] : types) {
    const UserDefinedField field("Field " + std::to_string(n++), type);
    // The field has to be in the storepoint before the look-ups below: its tag holds nothing but
    // the UUID, and the type comes from the stored field.
    storepoint.addUserDefinedField(field);
    const ActivityDataTag tag(UserDefinedFieldTag{field.uuid()});
    EXPECT_EQ(tag_type_data_variant_index(tag, &storepoint), kind);
    // The overloads taking the storepoint first, or a DataContext that points to it, must agree
    // with the one taking the tag first.
    EXPECT_EQ(tag_type_data_variant_index(&storepoint, tag), kind);
    DataContext context;
    context.storepoint = &storepoint;
    EXPECT_EQ(tag_type_data_variant_index(context, tag), kind);
  }
  // No storepoint is passed here, because the kind of a plain target does not depend on one.
  EXPECT_EQ(tag_type_data_variant_index(ActivityDataTarget::CurrentStartWorkingOrdinal), 9);
}

TEST(TagTypeDataVariantIndex, AnUnknownUserDefinedFieldIsLoggedAsText) {
  testing::LogCapture log;
  const boost::uuids::uuid field = generate_uuid();
  // A null storepoint is allowed and acts like one that lacks the field. The answer is 0, and one
  // error record names the UUID that was not found.
  EXPECT_EQ(tag_type_data_variant_index(ActivityDataTag(UserDefinedFieldTag{field}), nullptr), 0);
  const auto records = log.records();
  // Has to be an assertion, since records[0] below must not be read from an empty list.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_EQ(records[0].text, "Unknown UDF when looking up udf type's variant index: " + cached_uuid_to_string(field));
  EXPECT_EQ(records[0].function, "tvx::tag_type_data_variant_index");
}

const boost::uuids::uuid some_uuid = boost::uuids::string_generator()("00112233-4455-6677-8899-aabbccddeeff");
// The same UUID in the lower-case, hyphenated form that keys are written with, used below to put
// together keys and expected records.
constexpr std::string_view some_uuid_text = "00112233-4455-6677-8899-aabbccddeeff";

TEST(ActivityDataTagKey, KeysOfEveryKindOfTag) {
  struct Case {
    ActivityDataTag tag;
    std::string key;
  };
  // The resource and code UUIDs belong to no object here: a key is written from the tag's own
  // contents, without a storepoint. An assignment key carries the UUID before the field name, as
  // in "Activity:Resource Assignment:" + UUID + ":Daily Units".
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
    // The template argument picks the reader. ActivityDataTag accepts the keys of all four kinds,
    // whereas the narrower tag types read just their own.
    EXPECT_EQ(deserialize_v1<ActivityDataTag>(c.key), c.tag) << c.key;
  }
}

// Every key written reads back as the tag it was written for.
TEST(ActivityDataTagKey, EveryKeyReadsBack) {
  const testing::LogCapture log;
  // Collects the tags first, so that one loop can send them all through the writer and the reader.
  std::vector<ActivityDataTag> tags;
  for (int number = 0; number < activity_data_target_count; ++number) {
    tags.emplace_back(static_cast<ActivityDataTarget>(number));
  }
  // The third UUID is the nil one, all zeros. A resource assignment with it must still read back.
  for (const boost::uuids::uuid& resource : {some_uuid, generate_uuid(), boost::uuids::uuid{}}) {
    for (int number = 0; number < resource_assignment_data_target_count; ++number) {
      tags.emplace_back(ResourceAssignmentTag{resource, static_cast<ResourceAssignmentDataTarget>(number)});
    }
  }
  // Code and field tags are tried with generated UUIDs alone, because their readers refuse the nil
  // UUID and such a key would not read back.
  tags.emplace_back(CodeAssignmentTag{generate_uuid()});
  tags.emplace_back(UserDefinedFieldTag{generate_uuid()});
  for (const ActivityDataTag& tag : tags) {
    const std::string key = serialize_v1(tag);
    EXPECT_EQ(deserialize_v1<ActivityDataTag>(key), tag) << key;
  }
  // Repeats the round trip through the overloads for a bare target, which must use the same
  // "Activity:" prefix as the whole tag.
  for (int number = 0; number < activity_data_target_count; ++number) {
    const auto target = static_cast<ActivityDataTarget>(number);
    EXPECT_EQ(deserialize_v1<ActivityDataTarget>(serialize_v1(target)), target);
    // Ties the written key to activity_data_target_key, so that the two cannot drift apart in
    // spelling.
    EXPECT_EQ(serialize_v1(target), "Activity:" + std::string(activity_data_target_key(target)));
  }
  // Reading a key that was just written must not leave a record of any level.
  EXPECT_TRUE(log.records().empty());
}

// Older names are accepted when reading but not written again. "Activity:Early Next Working
// Ordinal" reads as EarlyFinishWorkingOrdinal, which is then written as "Activity:Early Finish
// Working Ordinal". Removing one of these aliases would make keys stored under the older name
// unreadable.
TEST(ActivityDataTagKey, OlderOrdinalKeysReadAsTheFinishOrdinals) {
  struct Case {
    std::string_view older;
    ActivityDataTarget target;
    std::string_view written;
  };
  const Case cases[] = {
      {"Current Next Calendar Ordinal", ActivityDataTarget::CurrentFinishCalendarOrdinal,
       "Activity:Current Finish Calendar Ordinal"},
      {"Actual Next Calendar Ordinal", ActivityDataTarget::ActualFinishCalendarOrdinal,
       "Activity:Actual Finish Calendar Ordinal"},
      {"Early Next Calendar Ordinal", ActivityDataTarget::EarlyFinishCalendarOrdinal,
       "Activity:Early Finish Calendar Ordinal"},
      {"Late Next Calendar Ordinal", ActivityDataTarget::LateFinishCalendarOrdinal,
       "Activity:Late Finish Calendar Ordinal"},
      {"Current Next Working Ordinal", ActivityDataTarget::CurrentFinishWorkingOrdinal,
       "Activity:Current Finish Working Ordinal"},
      {"Actual Next Working Ordinal", ActivityDataTarget::ActualFinishWorkingOrdinal,
       "Activity:Actual Finish Working Ordinal"},
      {"Early Next Working Ordinal", ActivityDataTarget::EarlyFinishWorkingOrdinal,
       "Activity:Early Finish Working Ordinal"},
      {"Late Next Working Ordinal", ActivityDataTarget::LateFinishWorkingOrdinal,
       "Activity:Late Finish Working Ordinal"},
  };
  for (const Case& c : cases) {
    // The table holds the older names without their prefix, while the written column holds whole
    // keys.
    const std::string key = "Activity:" + std::string(c.older);
    const std::optional<ActivityDataTag> tag = deserialize_v1<ActivityDataTag>(key);
    // Stops the test if nothing was read, because the next line dereferences the optional.
    ASSERT_EQ(tag, ActivityDataTag{c.target}) << key;
    EXPECT_EQ(serialize_v1(*tag), c.written);
  }
}

TEST(ActivityDataTagKey, OtherTextsAreNoKeys) {
  const testing::LogCapture log;
  // A target without a name leaves the bare prefix. The list below contains that same text as
  // unreadable, so such a key does not come back as some other tag.
  EXPECT_EQ(serialize_v1(static_cast<ActivityDataTarget>(89)), "Activity:");
  for (const char* key : {"", "Activity:", "Activity:Uuid", "UUID", "Resource:Name",
                          "Activity:Code Assignment:0011", "Activity:Resource Assignment:Daily Units",
                          "Activity:Resource Assignment:00112233-4455-6677-8899-aabbccddeeff:Hourly Units"}) {
    EXPECT_FALSE(deserialize_v1<ActivityDataTag>(key)) << key;
  }
}

// Which texts read and which records they leave: (key, read?, error text or
// empty for no record).
TEST(ActivityDataTagKey, ReadersAndTheirRecords) {
  struct Case {
    std::string key;
    std::optional<ActivityDataTag> tag;
    std::string record;
  };
  const std::string assignment = "Activity:Resource Assignment:";
  // A record is expected where the prefix matches but the name after it is unknown, and its text
  // quotes the key without that prefix. A foreign prefix, a malformed UUID or a refused nil UUID
  // gives no tag and no record. Names must match exactly, including case and trailing blanks,
  // whereas UUIDs may be in upper case or without hyphens.
  const std::vector<Case> cases{
      {"Activity:UUID", ActivityDataTarget::Uuid, ""},
      {"Activity:Uuid", std::nullopt, "invalid string deserializing ActivityDataTarget: Uuid"},
      {"Activity:Activity Uuid", std::nullopt, "invalid string deserializing ActivityDataTarget: Activity Uuid"},
      {"Activity:", std::nullopt, "invalid string deserializing ActivityDataTarget: "},
      {"Activity:Early Start ", std::nullopt, "invalid string deserializing ActivityDataTarget: Early Start "},
      {"activity:UUID", std::nullopt, ""},
      {"Resource:Name", std::nullopt, ""},
      {assignment + std::string(some_uuid_text) + ":Hourly Units", std::nullopt,
       "invalid string deserializing ResourceAssignmentTag: " + std::string(some_uuid_text) + ":Hourly Units"},
      {assignment + "00112233-4455-6677-8899-AABBCCDDEEFF:Actual Cost",
       ResourceAssignmentTag{some_uuid, ResourceAssignmentDataTarget::ActualCost}, ""},
      {assignment + "00112233445566778899aabbccddeeff:Accrue At",
       ResourceAssignmentTag{some_uuid, ResourceAssignmentDataTarget::AccrueAt}, ""},
      // The first 36 characters of a braced UUID hold only 31 digits.
      {assignment + "{00112233-4455-6677-8899-aabbccddeeff}:Daily Cost", std::nullopt, ""},
      {assignment + "00000000-0000-0000-0000-000000000000:Daily Units",
       ResourceAssignmentTag{boost::uuids::uuid{}, ResourceAssignmentDataTarget::DailyUnits}, ""},
      {"Activity:Code Assignment:{00112233-4455-6677-8899-AABBCCDDEEFF}", CodeAssignmentTag{some_uuid}, ""},
      {"Activity:Code Assignment:00112233-4455-6677-8899-aabbccddee", std::nullopt, ""},
      {"Activity:Code Assignment:00000000-0000-0000-0000-000000000000", std::nullopt, ""},
      {"Activity:User Defined Field:" + std::string(some_uuid_text), UserDefinedFieldTag{some_uuid}, ""},
      {"Activity:User Defined Field:00000000-0000-0000-0000-000000000000", std::nullopt, ""},
      {"Activity:User Defined Field:nothing", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // A new capture for each row keeps the records of one key from being counted for the next.
    const testing::LogCapture log;
    EXPECT_EQ(deserialize_v1<ActivityDataTag>(c.key), c.tag) << c.key;
    // Rows with an empty record text expect that nothing was logged. The key is passed along with
    // the log, as is the source file the record should come from.
    testing::expect_reader_record(log, c.key, c.record, "core/src/expression/activity_symbols.cpp");
  }
}

// Called directly, the reader of one kind treats a foreign prefix as an error and quotes the whole
// text. The ActivityDataTag reader, by contrast, passes over "Resource:Name" silently, as the
// table above shows.
TEST(ActivityDataTagKey, EachReaderRefusesAnotherPrefixWithARecord) {
  const testing::LogCapture log;
  EXPECT_FALSE(deserialize_v1<ActivityDataTarget>("Storepoint:Name"));
  EXPECT_FALSE(deserialize_v1<ResourceAssignmentTag>("Activity:UUID"));
  EXPECT_FALSE(deserialize_v1<CodeAssignmentTag>("Activity:UUID"));
  EXPECT_FALSE(deserialize_v1<UserDefinedFieldTag>("Activity:UUID"));
  // The texts are compared as a list, so the order here must follow the order of the four calls
  // above.
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{"invalid string deserializing ActivityDataTarget: Storepoint:Name",
                                      "invalid string deserializing ResourceAssignmentTag: Activity:UUID",
                                      "invalid string deserializing CodeAssignmentTag: Activity:UUID",
                                      "invalid string deserializing UserDefinedFieldTag: Activity:UUID"}));
}

// An assignment field without a name gives an empty text and one record, not a key that breaks off
// after the UUID. This differs from an activity target out of range, which still writes its
// prefix.
TEST(ActivityDataTagKey, AnAssignmentFieldOutOfRangeWritesNothing) {
  const testing::LogCapture log;
  EXPECT_EQ(serialize_v1(ResourceAssignmentTag{some_uuid, static_cast<ResourceAssignmentDataTarget>(13)}), "");
  const auto records = log.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].text, "unknown resource data target");
  EXPECT_EQ(records[0].function, "tvx::serialize_v1");
}

// Labels are put together from the objects the storepoint holds at the time of the call, so the
// resource, code and field must be added first. An assignment label consists of "Resource", the
// resource's name and the field's name, as in "Resource Crew Original Cost".
TEST(ActivityDataTagLabel, LabelsFollowTheStorepoint) {
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  const auto crew = std::make_shared<Resource>("Crew");
  ASSERT_TRUE(storepoint.resources().addResource(crew));
  const ActivityCode code("Area", generate_uuid());
  ASSERT_TRUE(storepoint.addActivityCode(code));
  const UserDefinedField field("Weight", UserDefinedFieldType::Number);
  ASSERT_TRUE(storepoint.addUserDefinedField(field));

  // The tag stores the resource's UUID and not its name, which is why the renaming further down
  // can change the label but not the key.
  const ResourceAssignmentTag cost{crew->uuid(), ResourceAssignmentDataTarget::OriginalCost};
  // Labels are not keys: this target is labelled "Uuid" but written as "Activity:UUID", and the
  // reader refuses "Activity:Uuid".
  EXPECT_EQ(activity_data_tag_label(ActivityDataTarget::Uuid, storepoint), "Uuid");
  EXPECT_EQ(activity_data_tag_label(ActivityDataTarget::EarlyStart, storepoint), "Early Start");
  EXPECT_EQ(activity_data_tag_label(cost, storepoint), "Resource Crew Original Cost");
  EXPECT_EQ(activity_data_tag_label(CodeAssignmentTag{code.uuid()}, storepoint), "Area");
  EXPECT_EQ(activity_data_tag_label(UserDefinedFieldTag{field.uuid()}, storepoint), "Weight");

  // Renaming the resource changes the label at once; the key keeps the UUID.
  const std::string key = serialize_v1(cost);
  crew->setName("Gang");
  EXPECT_EQ(resource_assignment_tag_label(cost, storepoint), "Resource Gang Original Cost");
  EXPECT_EQ(serialize_v1(cost), key);

  // A UUID the storepoint does not know gives no label at all, rather than one with a gap where
  // the name belongs.
  EXPECT_EQ(activity_data_tag_label(ResourceAssignmentTag{generate_uuid(), ResourceAssignmentDataTarget::DailyUnits},
                                    storepoint),
            std::nullopt);
  EXPECT_EQ(activity_data_tag_label(CodeAssignmentTag{generate_uuid()}, storepoint), std::nullopt);
  // Never added to the storepoint, so to the look-ups it is the same as a field that was removed.
  const UserDefinedFieldTag deleted{generate_uuid()};
  EXPECT_EQ(user_defined_field_tag_label(deleted, storepoint), std::nullopt);
  // Opened after the label look-ups, so the single record counted below comes from the variant
  // index call alone.
  const testing::LogCapture log;
  EXPECT_EQ(tag_type_data_variant_index(ActivityDataTag{deleted}, &storepoint), 0);
  EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
}

} // namespace
} // namespace tvx
