/*
 * Checks which name, short name and length text an activity code and its values get for XER. Each
 * test puts codes into the fixture's storepoint, may set the reserved user-defined fields through
 * setValueField and setLength, and then calls the code_* functions, which take that storepoint
 * along with the code. The setters write changes back as a copy of the code, so tests look the
 * code up by name again before checking it. The last test fills the storepoint from staged tables
 * instead.
 */
#include "tvx/convert/xer/code_short_names.hpp"

#include "xer_fixture.hpp"

#include "tvx/convert/xer/activity_code_import.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/values/user_defined_field.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::xer {
namespace {

class CodeShortNames : public ::testing::Test {
protected:
  // A code with the values, in order.
  const ActivityCode& code(const std::vector<std::string>& values) {
    const boost::uuids::uuid id = generate_uuid();
    // The count of codes so far makes the names differ ("Code 0", "Code 1"), so a test with two
    // codes can find each one again by name.
    storepoint.addActivityCode(ActivityCode("Code " + std::to_string(storepoint.activityCodes().size()), id));
    for (const std::string& value : values) {
      storepoint.addNewValue(id, ActivityCodeValue(value, generate_uuid()));
    }
    return *storepoint.findActivityCode(id);
  }

  // The short names written, "<none>" first.
  std::vector<std::string> shortNames(const ActivityCode& c) const {
    // noneValue() is not among values(): a code without values still yields the one name " ".
    std::vector<std::string> names{code_value_short_name(storepoint, c, c.noneValue())};
    for (const ActivityCodeValue& value : c.values()) {
      names.push_back(code_value_short_name(storepoint, c, value));
    }
    return names;
  }

  // Reuses the field of that name or creates it. A created field is declared as Text whatever kind
  // v holds, which lets a test store a value of the wrong kind. The code must already have the
  // value, as the result of findValue is dereferenced.
  void setValueField(const ActivityCode& c, std::string_view value, std::string_view field, UserDefinedValue v) {
    boost::uuids::uuid id{};
    for (const auto& [fieldId, f] : storepoint.codeValueUserDefinedFields()) {
      if (f.name() == field) {
        id = fieldId;
      }
    }
    if (id.is_nil()) {
      const UserDefinedField f{std::string(field), UserDefinedFieldType::Text};
      storepoint.addCodeValueUserDefinedField(f);
      id = f.uuid();
    }
    // The whole code is written back, not just the one field, so c has to be current: a stale one
    // would undo fields set earlier.
    ActivityCode copy = c;
    copy.setUserDefinedValue(c.findValue(value)->uuid(), id, std::move(v));
    storepoint.updateActivityCode(copy);
  }

  // With nullopt the field is still created but the code gets no value for it, which is a
  // different case from having no such field.
  void setLength(const ActivityCode& c, std::optional<UserDefinedValue> v) {
    boost::uuids::uuid id{};
    for (const auto& [fieldId, f] : storepoint.codeUserDefinedFields()) {
      if (f.name() == xer_short_length_field) {
        id = fieldId;
      }
    }
    if (id.is_nil()) {
      const UserDefinedField f{std::string(xer_short_length_field), UserDefinedFieldType::Number};
      storepoint.addCodeUserDefinedField(f);
      id = f.uuid();
    }
    if (v) {
      ActivityCode copy = c;
      copy.setCodeUserDefinedValue(id, *v);
      storepoint.updateActivityCode(copy);
    }
  }

  testing::LogCapture log;
  Storepoint storepoint{"S", BaseUnit::Days, nullptr};
};

TEST_F(CodeShortNames, DerivedFromTheStemsOfTheNames) {
  // In the first case "Phase 1" and "Phase 2" share the stem "Phase" and are numbered, while
  // "Area-North" is alone with its stem and stays "Area". "-X" has nothing before the dash, so a
  // bare number is left. The length is that of the longest short name: 6 for "Phase1", 1 for "2".
  const struct {
    std::vector<std::string> values;
    std::vector<std::string> shortNames;
    std::string length;
  } cases[] = {
      {{"Phase 1", "Phase 2", "Area-North", "B"}, {" ", "Phase1", "Phase2", "Area", "B"}, "6"},
      {{"-X"}, {" ", "2"}, "1"},
      {{"Zone", "Zone1"}, {" ", "Zone", "Zone1"}, "5"},
      {{"A.1", "A.2"}, {" ", "A1", "A2"}, "2"},
      // Derived names that would repeat another value's are numbered on.
      {{"Zone 1", "Zone 2", "Zone1"}, {" ", "Zone1", "Zone2", "Zone11"}, "6"},
      {{}, {" "}, "1"},
  };
  for (const auto& c : cases) {
    const ActivityCode& made = code(c.values);
    EXPECT_EQ(shortNames(made), c.shortNames) << c.values.size();
    EXPECT_EQ(code_short_length(storepoint, made), c.length);
    EXPECT_EQ(code_short_names(storepoint, made).size(), c.values.size() + 1);
  }
}

TEST_F(CodeShortNames, ReservedFieldsComeFirst) {
  const ActivityCode& made = code({"Alpha", "Alpha Y", "Beta"});
  // The kept short name replaces "Alpha", yet "Alpha Y" is still numbered as the second of their
  // common stem and becomes "Alpha2".
  setValueField(made, "Alpha", xer_short_name_field, std::string("LONGNAME"));
  setValueField(made, "Alpha Y", xer_original_name_field, std::string("Alpha"));
  const ActivityCode& c = *storepoint.getActivityCodeByName(made.name());
  // "Alpha Y" shares its stem with "Alpha".
  EXPECT_EQ(shortNames(c), (std::vector<std::string>{" ", "LONGNAME", "Alpha2", "Beta"}));
  EXPECT_EQ(code_value_name(storepoint, c, *c.findValue("Alpha Y")), "Alpha");
  EXPECT_EQ(code_value_name(storepoint, c, *c.findValue("Beta")), "Beta");
  EXPECT_EQ(code_value_name(storepoint, c, c.noneValue()), " ");
  // Without the length field, the kept short name counts.
  EXPECT_EQ(code_short_length(storepoint, c), "8");
}

TEST_F(CodeShortNames, ShortLengthFromItsField) {
  const ActivityCode& without_value = code({"A"});
  // The field exists without a value here, and the answer is 7 rather than the length 1 of the
  // short name "A".
  setLength(without_value, std::nullopt);
  EXPECT_EQ(code_short_length(storepoint, *storepoint.getActivityCodeByName(without_value.name())), "7");
  const ActivityCode& with_value = code({"A"});
  // The fraction is cut off, not rounded: 4.9 gives "4".
  setLength(with_value, UserDefinedValue(4.9));
  EXPECT_EQ(code_short_length(storepoint, *storepoint.getActivityCodeByName(with_value.name())), "4");
}

TEST_F(CodeShortNames, FieldValuesOfAnotherKindAreIgnored) {
  const ActivityCode& made = code({"Gamma"});
  // A number in the text field and a text in the number field. Both fall back to what is derived
  // from the name: "Gamma" and its length 5.
  setValueField(made, "Gamma", xer_short_name_field, 12.0);
  setLength(made, UserDefinedValue(std::string("four")));
  const ActivityCode& c = *storepoint.getActivityCodeByName(made.name());
  EXPECT_EQ(code_value_short_name(storepoint, c, *c.findValue("Gamma")), "Gamma");
  EXPECT_EQ(code_short_length(storepoint, c), "5");
  EXPECT_FALSE(log.texts(LogLevel::warning).empty());
}

TEST_F(CodeShortNames, ImportedCodesWriteTheTextsOfTheFile) {
  SqliteDatabase database = testing::stage_xer(
      {testing::XerTable{"ACTVTYPE",
                         {"actv_code_type_id", "proj_id", "seq_num", "actv_code_type", "actv_short_len"},
                         {{"1", "1", "1", "Area", "3"}}},
       testing::XerTable{"ACTVCODE",
                         {"actv_code_id", "actv_code_type_id", "seq_num", "actv_code_name", "short_name"},
                         {{"1", "1", "1", "North", "N"}, {"2", "1", "2", "North", "NO"}, {"3", "1", "3", "<none>", ""}}}});
  const XerImportOptions options;
  XerImportMaps maps;
  ASSERT_TRUE(importActivityCodes(XerImportContext{storepoint, database, options, 1, "", maps}, false));
  const ActivityCode& area = *storepoint.getActivityCodeByName("Area");
  std::vector<std::pair<std::string, std::string>> written;
  for (const ActivityCodeValue& value : area.values()) {
    written.emplace_back(code_value_name(storepoint, area, value), code_value_short_name(storepoint, area, value));
  }
  EXPECT_EQ(written, (std::vector<std::pair<std::string, std::string>>{
                         {"North", "N"}, {"North", "NO"}, {"<none>", "2"}}));
  // The file's actv_short_len wins over the longest short name, which has two characters.
  EXPECT_EQ(code_short_length(storepoint, area), "3");
}

} // namespace
} // namespace tvx::xer
