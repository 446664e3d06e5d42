/*
 * Pins down the XER table schema that the import builds on, as literal table names, column counts
 * and SQL column definitions. The supported tables form the full schema, and the imported ones are
 * compared with them index by index, so both lists must keep the same tables in the same order. A
 * deliberate change to the schema therefore has to be repeated in the expected values here. The
 * remaining tests cover the pieces beneath: the SQL text of a column, the refusal of duplicate
 * columns and the check of plain names.
 */
#include "tvx/convert/xer/xer_schema.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

// Comparing whole vectors makes the order count too: a table added, dropped or moved fails.
TEST(SupportedXerTables, TheTablesInCreationOrder) {
  std::vector<std::string_view> names;
  for (const SupportedTable& table : supported_xer_tables()) {
    names.push_back(table.name());
  }
  EXPECT_EQ(names, (std::vector<std::string_view>{"PROJECT", "PROJWBS", "TASK", "ACTVTYPE", "ACTVCODE", "TASKACTV",
                                                  "CALENDAR", "TASKPRED", "RSRC", "RSRCRATE", "TASKRSRC",
                                                  "UDFTYPE", "UDFVALUE"}));
}

TEST(SupportedXerTables, ColumnsKeepSchemaOrderAndTypes) {
  const SupportedTable* rate = find_xer_table(supported_xer_tables(), "RSRCRATE");
  ASSERT_NE(rate, nullptr);
  std::vector<std::string> definitions;
  for (const XerColumn& column : rate->columns()) {
    definitions.push_back(column_definition(column.name, column.spec));
  }
  EXPECT_EQ(definitions, (std::vector<std::string>{"\"rsrc_id\" INTEGER PRIMARY KEY", "\"cost_per_qty\" REAL",
                                                   "\"max_qty_per_hr\" REAL"}));
  const SupportedTable* task = find_xer_table(supported_xer_tables(), "TASK");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->columns().size(), 28u);
  EXPECT_EQ(task->columns().front().name, "task_id");
  EXPECT_EQ(task->columns().back().name, "phys_complete_pct");
  ASSERT_NE(task->findColumn("task_name"), nullptr);
  EXPECT_EQ(task->findColumn("task_name")->spec.type, XerColumnType::Text);
  EXPECT_EQ(task->findColumn("TASK_NAME"), nullptr);
  // Table and column names match by exact case, although SQLite itself ignores case in both.
  EXPECT_EQ(find_xer_table(supported_xer_tables(), "task"), nullptr);
}

TEST(ImportedXerTables, TheSupportedTablesWithoutTheColumnsNoImporterReads) {
  const std::vector<SupportedTable>& imported = imported_xer_tables();
  ASSERT_EQ(imported.size(), supported_xer_tables().size());
  for (std::size_t i = 0; i < imported.size(); ++i) {
    const SupportedTable& schema = supported_xer_tables()[i];
    EXPECT_EQ(imported[i].name(), schema.name());
    // The kept columns in schema order, each as the schema declares it.
    std::vector<std::string_view> kept;
    for (const XerColumn& column : schema.columns()) {
      if (const XerColumn* found = imported[i].findColumn(column.name)) {
        EXPECT_EQ(found->spec, column.spec) << column.name;
        kept.push_back(column.name);
      } else {
        // Only TASK may lack a schema column; one missing from another table fails here under its
        // name.
        EXPECT_EQ(schema.name(), "TASK") << column.name;
      }
    }
    std::vector<std::string_view> names;
    for (const XerColumn& column : imported[i].columns()) {
      names.push_back(column.name);
    }
    // Since kept is gathered in schema order, equality also rules out an imported column unknown
    // to the schema, a repeated one or a changed order.
    EXPECT_EQ(names, kept) << schema.name();
  }
  const SupportedTable* task = find_xer_table(imported, "TASK");
  ASSERT_NE(task, nullptr);
  // 28 schema columns less the six named below leave 22, so those six are the whole difference.
  EXPECT_EQ(task->columns().size(), 22u);
  for (const char* unread : {"complete_pct_type", "duration_type", "status_code", "total_float_hr_cnt",
                             "target_start_date", "target_end_date"}) {
    EXPECT_EQ(task->findColumn(unread), nullptr) << unread;
  }
}

TEST(ColumnDefinition, TypeAndConstraintWords) {
  // A default spec has neither type nor constraint, so only the quoted name is left.
  EXPECT_EQ(column_definition("a", {}), "\"a\"");
  EXPECT_EQ(column_definition("a", {XerColumnType::Blob, XerColumnConstraint::NotNull}), "\"a\" BLOB NOT NULL");
  EXPECT_EQ(column_definition("a", {XerColumnType::Text, XerColumnConstraint::Unique}), "\"a\" TEXT UNIQUE");
}

TEST(SupportedTable, AddColumnKeepsTheFirstOfAName) {
  SupportedTable table("X");
  EXPECT_TRUE(table.addColumn({"a", {XerColumnType::Integer, XerColumnConstraint::None}}));
  // The second "a" has a different spec, which shows that the name alone decides and that the
  // Integer column stays as it was.
  EXPECT_FALSE(table.addColumn({"a", {}}));
  ASSERT_EQ(table.columns().size(), 1u);
  EXPECT_EQ(table.columns()[0].spec.type, XerColumnType::Integer);
}

TEST(IsPlainXerName, LettersDigitsAndUnderscores) {
  for (const char* name : {"TASK", "_x", "udf_type_2", "a"}) {
    EXPECT_TRUE(is_plain_xer_name(name)) << name;
  }
  // The empty name, a leading digit and an accented letter in UTF-8 are refused along with quotes
  // and punctuation.
  for (const char* name : {"", "2x", "a b", "a\"b", "a;", "t(x)", "caf\xC3\xA9", "a-b", "a]"}) {
    EXPECT_FALSE(is_plain_xer_name(name)) << name;
  }
}

} // namespace
} // namespace tvx
