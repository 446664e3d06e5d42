/*
 * Stages small UDFTYPE and UDFVALUE tables in an SQLite database, runs importUserDefinedFields on
 * them and checks the fields added to the storepoint and the values set on activities. The
 * fixture's tests share its helpers: run() stages and imports, then fields() and value() find
 * results by field name. The last test needs two independent imports of the same tables, so
 * import_values() builds a storepoint for each call. It compares an import that reads UDFVALUE
 * from the database with one that takes the rows staging held back.
 */
#include "tvx/convert/xer/user_defined_field_import.hpp"

#include "xer_importer_fixture.hpp"

#include "tvx/convert/xer/staged_value_check.hpp"
#include "tvx/convert/xer/staging_database.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/values/user_defined_field.hpp"

#include "tvx/testing/log_capture.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tvx {
namespace {

using boost::posix_time::ptime;
using testing::XerTable;

// Cells follow the header's order. The first one, udf_type_id, is what the rows of field_values()
// refer to, so the ids must agree between the two tables of a test.
XerTable field_types(std::vector<std::vector<std::string>> rows) {
  return XerTable{"UDFTYPE", {"udf_type_id", "table_name", "udf_type_name", "udf_type_label", "logical_data_type"},
                  std::move(rows)};
}

// An empty cell stands for an absent value. The type of the field decides which of the date,
// number and text columns is read, not which of them is filled.
XerTable field_values(std::vector<std::vector<std::string>> rows) {
  return XerTable{"UDFVALUE", {"udf_type_id", "fk_id", "proj_id", "udf_date", "udf_number", "udf_text", "udf_code_id"},
                  std::move(rows)};
}

class UserDefinedFieldImport : public testing::XerImporterTest {
protected:
  // Activities T1 to T3 for task ids 1 to 3.
  UserDefinedFieldImport() {
    // Done in the constructor, so the activities exist before a test body imports values for them.
    // Task 8, used in the rows below, has no activity on purpose.
    for (std::int32_t task = 1; task <= 3; ++task) {
      addTask(task);
    }
  }

  // Tests leave the project at 1, so rows with proj_id 2 belong to another project and must give
  // no value.
  bool run(const std::vector<XerTable>& tables, std::int32_t project = 1) {
    return importUserDefinedFields(stage(tables, project));
  }

  // The storepoint's fields by name.
  std::map<std::string, UserDefinedField> fields() const {
    // The map holds one field per name, as emplace keeps the first. Fields are copied, so a result
    // stays usable after the storepoint changes.
    std::map<std::string, UserDefinedField> named;
    for (const auto& [id, field] : storepoint.userDefinedFields()) {
      named.emplace(field.name(), field);
    }
    return named;
  }

  // Activities hold values by the field's uuid, so the name is resolved first. If the import added
  // no such field, at() throws and the test fails, instead of the missing field passing for an
  // absent value.
  std::optional<UserDefinedValue> value(const char* id, const std::string& field) const {
    return activity(id).getUserDefinedValue(fields().at(field).uuid());
  }

  testing::LogCapture log;
};

// A field of every type, one of another table and one without a label.
const XerTable every_kind_of_field = field_types({
    {"1", "TASK", "user_field_1", "Ref", "FT_TEXT"},
    {"2", "TASK", "user_field_2", "Flag", "FT_STATICTYPE"},
    {"3", "TASK", "user_field_3", "Due", "FT_START_DATE"},
    {"4", "TASK", "user_field_4", "Done", "FT_END_DATE"},
    {"5", "TASK", "user_field_5", "Count", "FT_INT"},
    {"6", "TASK", "user_field_6", "Weight", "FT_FLOAT_2_DECIMAL"},
    {"7", "TASK", "user_field_7", "Price", "FT_MONEY"},
    {"8", "TASK", "user_field_8", "Odd", "FT_SOMETHING"},
    {"9", "PROJWBS", "user_field_9", "Owner", "FT_TEXT"},
    {"10", "TASK", "user_field_10", "", "FT_TEXT"},
});

// Ten rows give eight fields: the unknown type FT_SOMETHING and the PROJWBS row give none. A blank
// label falls back to a name made from user_field_10, "User Field 10". Comparing whole maps also
// catches a field too many.
TEST_F(UserDefinedFieldImport, FieldsOfActivitiesWithTheirTypes) {
  ASSERT_TRUE(run({every_kind_of_field}));
  std::map<std::string, UserDefinedFieldType> types;
  for (const auto& [name, field] : fields()) {
    types.emplace(name, field.type());
  }
  using enum UserDefinedFieldType;
  EXPECT_EQ(types, (std::map<std::string, UserDefinedFieldType>{{"Ref", Text},
                                                                  {"Flag", Text},
                                                                  {"Due", Date},
                                                                  {"Done", Date},
                                                                  {"Count", Number},
                                                                  {"Weight", Number},
                                                                  {"Price", Currency},
                                                                  {"User Field 10", Text}}));
  // The count covers the whole import: of the skipped rows and the blank label, just one thing
  // warns.
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 1u);
}

TEST_F(UserDefinedFieldImport, TheProjectsValuesOfItsActivities) {
  // Twelve rows, of which the first five set a value on T1. Each of the others lacks one thing: a
  // readable value of the field's type, the right project, a known task or a known activity field.
  ASSERT_TRUE(run({every_kind_of_field,
                   field_values({
                       {"1", "1", "1", "", "", "WI0300 3.3.1", ""},
                       {"2", "1", "1", "", "", "UDF_G2", ""},
                       {"3", "1", "1", "2024-03-01 17:00", "", "", ""},
                       {"5", "1", "1", "", "42", "", ""},
                       {"7", "1", "1", "", "1234.5678", "", ""},
                       {"1", "2", "1", "", "", "", ""},            // no text
                       {"3", "2", "1", "not a date", "", "", ""},  // no date
                       {"5", "2", "1", "", "", "7", ""},           // no number
                       {"1", "3", "2", "", "", "other project", ""},
                       {"1", "8", "1", "", "", "no such task", ""},
                       {"9", "3", "1", "", "", "a WBS node's", ""},
                       {"11", "3", "1", "", "", "no such field", ""},
                   })}));
  EXPECT_EQ(value("T1", "Ref"), UserDefinedValue(std::string("WI0300 3.3.1")));
  EXPECT_EQ(value("T1", "Flag"), UserDefinedValue(std::string("UDF_G2")));
  EXPECT_EQ(value("T1", "Due"), UserDefinedValue(ptime(boost::gregorian::date(2024, 3, 1), boost::posix_time::hours(17))));
  EXPECT_EQ(value("T1", "Count"), UserDefinedValue(42.0));
  // The amount is held in thousandths and rounded: 1234.5678 becomes 1234567.8 thousandths, so
  // 1234568. Cutting off would give 1234567.
  EXPECT_EQ(value("T1", "Price"), UserDefinedValue(currency_t{1234568}));
  // An unreadable or empty cell leaves the activity without a value, not with an empty text or a
  // zero. The "7" for Count stands in the text column, which a number field does not read.
  for (const char* field : {"Ref", "Due", "Count"}) {
    EXPECT_FALSE(value("T2", field)) << field;
  }
  // Looks at all values of T3, since one wrongly taken from another project or field could be
  // stored under any uuid.
  EXPECT_TRUE(activity("T3").userDefinedValues().empty());
}

// "Stage" exists as a number while the file has it as text, so the import adds "Stage (XER)"
// beside it. "Ref" agrees in name and type and is used again.
TEST_F(UserDefinedFieldImport, ALabelTakenByAnotherTypeIsMarked) {
  const UserDefinedField number("Stage", UserDefinedFieldType::Number);
  const UserDefinedField text("Ref", UserDefinedFieldType::Text);
  storepoint.addUserDefinedField(number);
  storepoint.addUserDefinedField(text);
  ASSERT_TRUE(run({field_types({{"1", "TASK", "user_field_1", "Stage", "FT_TEXT"},
                                {"2", "TASK", "user_field_2", "Ref", "FT_TEXT"}}),
                   field_values({{"1", "1", "1", "", "", "Design", ""}, {"2", "1", "1", "", "", "R-7", ""}})}));
  // Three names: Stage, Ref and Stage (XER). A second Ref would not raise this count, as fields()
  // keeps one per name; the lookup by the uuid of text below shows that the existing field was
  // used.
  EXPECT_EQ(fields().size(), 3u);
  EXPECT_EQ(fields().at("Stage (XER)").type(), UserDefinedFieldType::Text);
  EXPECT_EQ(value("T1", "Stage (XER)"), UserDefinedValue(std::string("Design")));
  // The field of that name and type is the file's (as a later project of a
  // combined import finds it).
  EXPECT_EQ(storepoint.findActivityById("T1")->getUserDefinedValue(text.uuid()),
            UserDefinedValue(std::string("R-7")));
  EXPECT_FALSE(storepoint.findActivityById("T1")->getUserDefinedValue(number.uuid()));
}

// Having nothing to import counts as success, and without a warning.
TEST_F(UserDefinedFieldImport, AFileWithoutFieldsAddsNone) {
  ASSERT_TRUE(run({}));
  EXPECT_TRUE(storepoint.userDefinedFields().empty());
  EXPECT_TRUE(log.texts(LogLevel::warning).empty());
}

// What an import of project 1 gave activities T1 to T3 of a fresh
// storepoint, by task and field name, and whether staging kept the
// UDFVALUE rows out of the table (only when asked to keep rows).
struct ImportedValues {
  // Keyed by names, so that the results of two storepoints can be compared without their uuids
  // having to agree.
  std::map<std::pair<std::string, std::string>, UserDefinedValue> values;
  bool kept = false;
};

ImportedValues import_values(const std::vector<XerTable>& tables, bool keep) {
  Storepoint storepoint{"S", BaseUnit::Days, nullptr};
  XerImportMaps maps;
  for (std::int32_t task = 1; task <= 3; ++task) {
    // Both maps are filled for each task, giving the import the way from a file's task id to the
    // activity and its uuid.
    Activity* activity = storepoint.createActivity(Activity("T" + std::to_string(task), &storepoint));
    maps.taskIdToUuid[task] = activity->getUuid();
    maps.taskIdToActivity[task] = activity;
  }
  std::string text = testing::xer_text(tables);
  XerBindingCheck check;
  SqliteDatabase database = xer_to_sqlite3(
      text, ":memory:", keep ? XerScope::ImportedColumnsRowsKept : XerScope::ImportedColumns, {}, nullptr, &check);
  // The kept rows reach the import through the maps, so they must be taken from the check before
  // it runs. Nothing is there when staging put the rows into the table.
  maps.keptUserValues = check.takeUserValues();
  // The import frees the file's text before the values are read.
  text.assign(text.size(), '?');
  const XerImportOptions options;
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
  // return.
  EXPECT_TRUE(importUserDefinedFields(XerImportContext{storepoint, database, options, 1, "", maps}));
  ImportedValues imported;
  imported.kept = maps.keptUserValues.has_value();
  for (const auto& [id, field] : storepoint.userDefinedFields()) {
    for (const char* task : {"T1", "T2", "T3"}) {
      if (auto value = storepoint.findActivityById(task)->getUserDefinedValue(field.uuid())) {
        imported.values.emplace(std::pair(std::string(task), field.name()), std::move(*value));
      }
    }
  }
  return imported;
}

// Staging keeps UDFVALUE's rows of whole ids and numbers out of the table,
// and the import takes the same values from them as from the table; other
// rows, or a table of two sections, are staged.
TEST(UserDefinedFieldValues, KeptRowsGiveTheValuesOfTheStagedOnes) {
  // None of these rows keeps staging from holding the table back, as the first case shows, though
  // many give no value. The field id 2147483649 is two above the largest 32-bit signed integer.
  // Field 1 of task 3 comes twice for project 1, so both ways must settle on the same one.
  const std::vector<std::string> plain[] = {
      {"1", "1", "1", "", "", "WI0300 3.3.1", ""},
      {"2", "1", "1", "", "", "\"quoted \"\"flag\"\"\"", ""},
      {"3", "1", "1", "2024-03-01 17:00", "", "", ""},
      {"4", "1", "1", "\"2024-03-02 08:00\"", "", "", ""},
      {"5", "1", "1", "", "42", "", ""},
      {"6", "2", "1", "", "-7", "", ""},
      {"7", "1", "1", "", "1234", "", ""},
      {"1", "2", "1", "", "", "", ""},
      {"1", "3", "1", "", "", "\x01\x02", ""},
      {"2", "3", "1", "", "", "a\x01b", ""},
      {"3", "2", "1", "not a date", "", "", ""},
      {"5", "2", "1", "", "", "7", ""},
      {"1", "3", "2", "", "", "other project", ""},
      {"1", "8", "1", "", "", "no such task", ""},
      {"", "3", "1", "", "", "no field", ""},
      {"1", "", "1", "", "", "no task", ""},
      {"2147483649", "3", "1", "", "", "a field id out of range", ""},
      {"11", "3", "1", "", "", "no such field", ""},
      {"1", "3", "1", "", "", "the last of a task's values", ""},
  };
  // Adds one row to the plain ones, so whether the table is kept turns on that row alone.
  const auto with = [&plain](std::vector<std::string> row) {
    std::vector<std::vector<std::string>> rows(std::begin(plain), std::end(plain));
    rows.push_back(std::move(row));
    return std::vector<XerTable>{every_kind_of_field, field_values(std::move(rows))};
  };
  struct Case {
    std::string name;
    std::vector<XerTable> tables;
    bool kept;
  };
  std::vector<Case> cases = {
      {"whole values", with({"6", "3", "1", "", "0", "", ""}), true},
      {"a number in part", with({"6", "3", "1", "", "1234.5678", "", ""}), false},
      {"a number too long to be exact", with({"6", "3", "1", "", "1000000000000000", "", ""}), false},
      {"an id written as a real", with({"1.0", "3", "1", "", "", "real", ""}), false},
      {"a row without a project", with({"1", "3", "", "", "", "no project", ""}), false},
      {"a row cut short", with({"1", "3"}), false},
      {"two sections", with({"6", "3", "1", "", "5", "", ""}), false},
  };
  // The row 5 of this case is a whole number and would be kept; the second UDFVALUE section is
  // what has all staged. back() means the "two sections" case, so new cases belong before it.
  cases.back().tables.push_back(field_values({{"7", "3", "1", "", "9", "", ""}}));
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const ImportedValues staged = import_values(test.tables, false);
    const ImportedValues kept = import_values(test.tables, true);
    EXPECT_FALSE(staged.kept);
    EXPECT_EQ(kept.kept, test.kept);
    EXPECT_EQ(kept.values, staged.values);
    // Of each task some values, not all.
    EXPECT_GT(staged.values.size(), 5u);
    // With 20 or more rows in a case, fewer than 20 values show that some rows were passed over.
    // The lower bound keeps two empty results from passing as equal; T1 alone gets six values.
    EXPECT_LT(staged.values.size(), 20u);
  }
}

} // namespace
} // namespace tvx
