/*
 * Small storepoint documents are put together as XML strings, loaded through the fixture, and
 * compared with typed expectations. The text helpers and uuid_ending build the same UUID from one
 * number, so a number such as 0x10 ties a field's definition, its values in the XML and the lookup
 * in the result together. Definitions go into one of three libraries (activities, codes, code
 * values), and a value is read by the type its own library gives the field. Some unreadable input
 * falls back to a default or is dropped with a log entry, while other input ends the load with an
 * exception; the tests fix which is which.
 */
#include "storepoint_file_test.hpp"
#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>

#include <limits>

namespace tvx {
namespace {

using UserDefinedFieldsReader = testing::StorepointFile;
using boost::posix_time::time_from_string;

using tvx::testing::uuid_ending;

// Two hex digits fill the last byte, so 0x1a ends the text in "1a", in lower case. The result must
// name the same UUID as uuid_ending with the same number, or the lookups would miss.
std::string uuid_text(unsigned char last) { return fmt::format("00000000-0000-0000-0000-0000000000{:02x}", last); }

// The type goes in as written, because the tests need names ("Text"), numbers ("1") and signed
// numbers ("+05"). Nothing is escaped here, so callers pass text that is already valid inside an
// attribute.
std::string field(unsigned char last, const std::string& name, const std::string& type) {
  return "<field uuid=\"" + uuid_text(last) + "\" name=\"" + name + "\" type=\"" + type + "\"/>";
}

// The element has the same name as a definition; the section around it decides which of the two it
// is. Data is not escaped, so a caller that wants "&" passes "&amp;".
std::string value(unsigned char last, const std::string& data) {
  return "<field uuid=\"" + uuid_text(last) + "\" data=\"" + data + "\"/>";
}

// One activity field of every type, numbered as its type; 0x19 is of a type
// no reader knows.
const std::string activity_fields = "<user_defined>" + field(0x10, "Note", "Text") + field(0x11, "Due", "1") +
                                    field(0x12, "Wait", "Duration") + field(0x13, "Share", "3") +
                                    field(0x14, "Price", "Currency") + field(0x15, "Flag", "+05") +
                                    field(0x16, "Weight", "Number") + field(0x19, "Odd", "9") + "</user_defined>";

// Uniqueness is by UUID within a library: "Again" comes second with 0x10 and is refused, though
// its name and type differ from those of "Note".
TEST_F(UserDefinedFieldsReader, TheThreeLibrariesKeepTheFirstOfARepeatedUuid) {
  testing::LogCapture log;
  const Storepoint& storepoint =
      only("<user_defined>" + field(0x10, "Note", "Text") + field(0x10, "Again", "Number") + field(0x11, "Due", "1") +
           "<field name=\"No uuid\" type=\"Boolean\"/></user_defined>"
           "<codes_user_defined>" +
           field(0x20, "Owner", "0") + "</codes_user_defined><code_values_user_defined>" +
           field(0x30, "Rate", "Currency") + "</code_values_user_defined>");
  const UserDefinedFieldLibrary& fields = storepoint.userDefinedFields();
  // Four fields are written and three stay: Note, Due and the one without a UUID, which is kept as
  // well. Only the repeat of 0x10 is lost.
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields.at(uuid_ending(0x10)), UserDefinedField("Note", UserDefinedFieldType::Text, uuid_ending(0x10)));
  // The type was written as "1", so numbers are read as well as names.
  EXPECT_EQ(fields.at(uuid_ending(0x11)).type(), UserDefinedFieldType::Date);
  EXPECT_EQ(storepoint.codeUserDefinedFields().at(uuid_ending(0x20)).name(), "Owner");
  EXPECT_EQ(storepoint.codeValueUserDefinedFields().at(uuid_ending(0x30)).type(), UserDefinedFieldType::Currency);
  // The name, UUID and type are in the info entry; the error entry is matched by its general text
  // alone.
  EXPECT_TRUE(log.contains(LogLevel::info, "Could not load user defined field 'Again' (" + uuid_text(0x10) +
                                               ") of type Number"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not load user defined field"));
  // A refused field does not end the load, unlike an unknown type name.
  EXPECT_TRUE(log.contains(LogLevel::info, "All sections loaded successfully"));
}

// Text that does not parse is treated by type: "soon" becomes one day, "half" and "free" become
// zero, and a field of the unknown type 9 gives an empty string whatever its data.
TEST_F(UserDefinedFieldsReader, ActivityValuesAreReadByTheTypeOfTheirField) {
  struct Case {
    unsigned char field;
    std::string data;
    UserDefinedValue expected;
  };
  // Numbers behind the expectations: "50" is a percentage and becomes the share 0.5; currency_t
  // counts thousandths, so "$1,234.56" becomes 1234.560 * 1000 = 1'234'560. Booleans are read as
  // signed integers, so "+0001" is true and "-0" is false. Dates are accepted with and without
  // separators.
  const std::vector<Case> cases{
      {0x10, "Pour &amp; cure", std::string("Pour & cure")},
      {0x11, "20240305T080000", time_from_string("2024-03-05 08:00:00")},
      {0x11, "2024-03-05T08:00:00", time_from_string("2024-03-05 08:00:00")},
      {0x12, "3 weeks", BaseSpan{3, BaseUnit::Weeks}},
      {0x12, "soon", BaseSpan{1, BaseUnit::Days}},
      {0x13, "50", percent_t{0.5}},
      {0x13, "half", percent_t{}},
      {0x14, "$1,234.56", currency_t{1'234'560}},
      {0x14, "free", currency_t{}},
      {0x15, "+0001", true},
      {0x15, "-0", false},
      {0x16, "2.5e1", 25.0},
      {0x16, "-inf", -std::numeric_limits<double>::infinity()},
      {0x19, "anything", std::string()},
  };
  // Each case loads a document of its own with all fields defined and a single value, so one case
  // cannot influence the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const Storepoint& storepoint = only(activity_fields + "<activities><activity id=\"A\"><user_defined>" +
                                        value(c.field, c.data) + "</user_defined></activity></activities>");
    const Activity* activity = storepoint.findActivityById("A");
    // The assertion leaves the test here, before a null activity would be dereferenced.
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->getUserDefinedValue(uuid_ending(c.field)), c.expected);
  }
}

// An element without data still gives its activity a value, the default of the field's type. An
// element whose field is not in the library gives none.
TEST_F(UserDefinedFieldsReader, MissingDataAndFieldsTheLibraryLacks) {
  testing::LogCapture log;
  const Storepoint& storepoint =
      only(activity_fields + "<activities><activity id=\"A\"><user_defined><field uuid=\"" + uuid_text(0x10) +
           "\"/><field uuid=\"" + uuid_text(0x12) + "\"/>" + value(0x7f, "lost") +
           "</user_defined></activity></activities>");
  const Activity& activity = *storepoint.findActivityById("A");
  // Three elements are written; the one for 0x7f is dropped, and the activity keeps the other two.
  EXPECT_EQ(activity.userDefinedValues().size(), 2u);
  EXPECT_EQ(activity.getUserDefinedValue(uuid_ending(0x10)), UserDefinedValue(std::string()));
  // The same one day that unreadable duration text gives an activity.
  EXPECT_EQ(activity.getUserDefinedValue(uuid_ending(0x12)), UserDefinedValue(BaseSpan{1, BaseUnit::Days}));
  EXPECT_TRUE(log.contains(LogLevel::info, "Could not lookup User Defined Field '" + uuid_text(0x7f) + "'"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not lookup User Defined Field"));
}

// The values of activity after activity in one collection: elements of
// other shapes between those of one shape (attributes in another order, data
// missing, a field the library lacks) and the same field in other texts
// (capitals) give each activity its own values.
TEST_F(UserDefinedFieldsReader, ActivityAfterActivityKeepsItsOwnValues) {
  // The UUID of uuid_text(0x1a) in capitals. The library defines it in lower case, so the value is
  // found only if UUIDs are compared by value and not by their text.
  const std::string upper_note = "00000000-0000-0000-0000-00000000001A";
  struct Case {
    std::string values;
    UserDefinedValueMap expected;
  };
  // The case with no elements expects an empty map between two filled ones, which shows that
  // nothing is carried over from the activity before it.
  const std::vector<Case> cases{
      {value(0x10, "one") + value(0x16, "1"),
       {{uuid_ending(0x10), UserDefinedValue(std::string("one"))}, {uuid_ending(0x16), UserDefinedValue(1.0)}}},
      {"<field data=\"two\" uuid=\"" + uuid_text(0x10) + "\"/>",
       {{uuid_ending(0x10), UserDefinedValue(std::string("two"))}}},
      {value(0x10, "three") + value(0x16, "3"),
       {{uuid_ending(0x10), UserDefinedValue(std::string("three"))}, {uuid_ending(0x16), UserDefinedValue(3.0)}}},
      {"<field uuid=\"" + uuid_text(0x10) + "\"/>" + value(0x7f, "lost") + value(0x16, "4"),
       {{uuid_ending(0x10), UserDefinedValue(std::string())}, {uuid_ending(0x16), UserDefinedValue(4.0)}}},
      {value(0x16, "5") + value(0x10, "five"),
       {{uuid_ending(0x16), UserDefinedValue(5.0)}, {uuid_ending(0x10), UserDefinedValue(std::string("five"))}}},
      {"<field uuid=\"" + upper_note + "\" data=\"six\"/>",
       {{uuid_ending(0x1a), UserDefinedValue(std::string("six"))}}},
      {"", {}},
      {value(0x10, "eight") + value(0x16, "8"),
       {{uuid_ending(0x10), UserDefinedValue(std::string("eight"))}, {uuid_ending(0x16), UserDefinedValue(8.0)}}},
  };
  std::string activities = "<activities>";
  // The index becomes the activity ID, A0 onwards, and leads back to the expected map after the
  // load.
  for (std::size_t k = 0; k < cases.size(); ++k) {
    activities += "<activity id=\"A" + std::to_string(k) + "\"><user_defined>" + cases[k].values +
                  "</user_defined></activity>";
  }
  activities += "</activities>";
  // All activities go into one load on purpose: with a load for each, state kept by the reader
  // between activities would not show.
  const Storepoint& storepoint =
      only("<user_defined>" + field(0x10, "Note", "Text") + field(0x16, "Weight", "Number") +
           field(0x1a, "Other note", "Text") + "</user_defined>" + activities);
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    const Activity* activity = storepoint.findActivityById("A" + std::to_string(k));
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->userDefinedValues(), cases[k].expected);
  }
}

// Values of a code and of its code values are looked up in separate libraries. 0x20 is defined for
// codes only, so the same element is dropped under the value "North" and kept under the code.
TEST_F(UserDefinedFieldsReader, CodesAndTheirValuesCarryValuesOfTheirOwnLibraries) {
  testing::LogCapture log;
  const Storepoint& storepoint = only(
      "<codes_user_defined>" + field(0x20, "Owner", "Text") + field(0x22, "Lead", "Duration") +
      field(0x29, "Odd", "9") + "</codes_user_defined><code_values_user_defined>" + field(0x30, "Rate", "Currency") +
      field(0x39, "Odd", "9") +
      "</code_values_user_defined>"
      "<activity_codes><code name=\"Area\" uuid=\"" +
      uuid_text(0xc1) + "\" none_uuid=\"" + uuid_text(0xc0) + "\">" + "<value name=\"North\" uuid=\"" +
      uuid_text(0xd1) + "\"><user_defined>" + value(0x30, "12.5") + value(0x39, "x") + value(0x20, "wrong library") +
      "</user_defined></value>"
      // The code refuses a second value of the same name, and its values with it.
      "<value name=\"North\" uuid=\"" +
      uuid_text(0xd2) + "\"><user_defined>" + value(0x30, "99") +
      "</user_defined></value>"
      "<user_defined>" +
      value(0x20, "first") + value(0x20, "Site team") + value(0x22, "later") + value(0x29, "x") +
      "</user_defined></code></activity_codes>");
  ASSERT_EQ(storepoint.activityCodes().size(), 1u);
  const ActivityCode& area = storepoint.activityCodes()[0];
  // The refused second "North" must not touch the first one, whose rate stays 12.5 and does not
  // become 99.
  ASSERT_EQ(area.values().size(), 1u);
  EXPECT_EQ(area.userDefinedValues(uuid_ending(0xd1)),
            (UserDefinedValueMap{{uuid_ending(0x30), UserDefinedValue(currency_t{12'500})}}));
  // Of two elements for 0x20 the last wins. An unreadable duration gives zero days here, not the
  // one day an activity gets, and the field of unknown type is kept as an empty string, whereas
  // the code value above has no entry for its own such field.
  EXPECT_EQ(area.codeUserDefinedValues(),
            (UserDefinedValueMap{{uuid_ending(0x20), UserDefinedValue(std::string("Site team"))},
                                 {uuid_ending(0x22), UserDefinedValue(BaseSpan{0, BaseUnit::Days})},
                                 {uuid_ending(0x29), UserDefinedValue(std::string())}}));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not load udf data"));
  // A value's missing field is logged without its UUID.
  EXPECT_FALSE(log.contains(LogLevel::info, "Could not lookup User Defined Field '" + uuid_text(0x20) + "'"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not lookup User Defined Field"));
}

// These forms have no fallback: an unknown type name, a missing type, and a date, boolean or
// number that does not parse. An unknown type number, such as 9 in activity_fields, does not
// belong here, since it loads.
TEST_F(UserDefinedFieldsReader, TypesAndValuesInTheWrongFormEndTheLoad) {
  const std::vector<std::string> damaged{
      "<user_defined>" + field(0x10, "Note", "Memo") + "</user_defined>",
      "<user_defined><field uuid=\"" + uuid_text(0x10) + "\" name=\"Note\"/></user_defined>",
      activity_fields + "<activities><activity id=\"A\"><user_defined>" + value(0x11, "5 March") +
          "</user_defined></activity></activities>",
      activity_fields + "<activities><activity id=\"A\"><user_defined>" + value(0x15, "2") +
          "</user_defined></activity></activities>",
      activity_fields + "<activities><activity id=\"A\"><user_defined>" + value(0x16, "1,5") +
          "</user_defined></activity></activities>",
  };
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    try {
      load(storepoint("", content));
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const deserialization_user_error& error) {
      EXPECT_STREQ(error.what(), file_corrupt_message);
    }
  }
}

} // namespace
} // namespace tvx
