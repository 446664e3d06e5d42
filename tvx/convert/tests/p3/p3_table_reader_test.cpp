/*
 * Reads generated tables through the fake engine and checks both the decoded records and the way
 * failures surface. Each test alters the daily fixture tables, writes them under a project name
 * and then opens them with a reader. A cursor from the reader carries the position from call to
 * call: the first read opens the table and takes the first record, later ones go on from there. A
 * missing table is logged and gives false, while a bad status raises an error naming the
 * operation.
 */
#include "tvx/convert/p3/p3_table_reader.hpp"

#include "p3/p3_fixture_tables.hpp"
#include "tvx/convert/p3/p3_import_phases.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

namespace {

using tvx::testing::P3FixtureTables;

// Changes to the tables reach the reader only through write, so a test alters them first and
// writes them again after each later change.
class P3TableReader : public ::testing::Test {
protected:
  tvx::testing::P3FakeEngine engine;
  tvx::testing::TemporaryFolder folder;
  P3FixtureTables tables = P3FixtureTables::daily();
};

TEST_F(P3TableReader, DecodesTheProjectHeader) {
  // The 4 blanks and 40 letters come back as 32 letters: the leading blanks are trimmed and the
  // excess is cut off.
  tables.tables["DIR.P3"][0].i32(24, 0).i32(284, 20231231).text(108, std::string(4, ' ') + std::string(40, 'T'));
  tables.tables["DIR.P3"][0].i32(16, 0).i32(280, 1);
  tables.write(folder.path(), "APEX");
  tvx::p3import reader;
  ASSERT_TRUE(reader.getProjInfo("APEX", folder.path()));
  EXPECT_EQ(reader.projectName, "APEX");
  EXPECT_EQ(reader.title, std::string(32, 'T'));
  EXPECT_EQ(reader.planningUnit, 5);
  EXPECT_EQ(reader.startDate, (tvx::P3Date{2, 1, 2023}));
  EXPECT_EQ(reader.dataDate, (tvx::P3Date{9, 1, 2023}));
  EXPECT_EQ(reader.creationDate, (tvx::P3Date{15, 12, 2022}));
  EXPECT_EQ(reader.finishDate, (tvx::P3Date{31, 12, 2023}));
  EXPECT_TRUE(reader.yearlyHolidayFlag);
  EXPECT_TRUE(reader.interruptible);
  EXPECT_EQ(reader.codeFieldCount, 2);
  EXPECT_EQ(reader.codeFieldLengths[0], 4);
  EXPECT_EQ(reader.codeFieldLengths[1], 3);
  EXPECT_EQ(reader.wbsLevels[0].width, 2);
  EXPECT_EQ(reader.wbsLevels[0].separator, ".");
  EXPECT_EQ(reader.wbsLevels[3].width, 0);
  // Reading the header must leave no table open behind it.
  EXPECT_EQ(engine.openTables(), 0);
}

TEST_F(P3TableReader, CountsRowsAndReportsMissingAndEmptyTables) {
  tables.tables["ACT.P3"] = {tvx::testing::p3_fixture_activity({.id = "A1"}), tvx::testing::p3_fixture_activity({.id = "A2"})};
  tables.tables["TTL.P3"] = {tvx::testing::p3_fixture_title(1, "X", "", 0)};
  // Erasing the table means there is no HOL file at all, whereas a table without records is still
  // written and can be opened.
  tables.tables.erase("HOL.P3");
  tables.write(folder.path(), "APEX");
  tvx::p3import reader;
  // Two activities and one title make 3. The records of the DIR table are not counted, and the
  // missing HOL table does not spoil the count.
  EXPECT_EQ(reader.getRows("APEX", folder.path()), 3);
  tvx::testing::LogCapture capture;
  std::array<std::uint8_t, tvx::p3_holiday_record_length> holiday{};
  tvx::btrieve_table holidays = reader.cursor();
  EXPECT_FALSE(tvx::p3import::getHoliday("APEX", folder.path(), holiday, holidays));
  EXPECT_EQ(capture.texts(tvx::LogLevel::error), std::vector<std::string>{"Could not open HOL table"});
  std::array<std::uint8_t, tvx::p3_relationship_record_length> relationship{};
  tvx::btrieve_table relationships = reader.cursor();
  EXPECT_FALSE(tvx::p3import::getRelationship("APEX", folder.path(), relationship, relationships));
  // The count of errors is still 1: a relationship table without records ends the reading
  // silently, with the same false as a missing one.
  EXPECT_EQ(capture.texts(tvx::LogLevel::error).size(), 1u);
  std::array<std::uint8_t, tvx::p3_activity_record_length> activity{};
  int read = 0;
  {
    tvx::btrieve_table activities = reader.cursor();
    // False ends the loop after the last record. The same cursor has to be passed each time, since
    // it holds the position.
    while (tvx::p3import::getActivity("APEX", folder.path(), activity, activities)) {
      ++read;
    }
  }
  EXPECT_EQ(read, 2);
}

TEST_F(P3TableReader, StatusesBecomeErrorsWithTheirOperation) {
  tables.tables["REL.P3"] = {tvx::testing::p3_fixture_relationship("A", "B", 2, 0),
                             tvx::testing::p3_fixture_relationship("B", "C", 2, 0)};
  // This declares a record length other than the reader's own, which makes the very first read
  // fail.
  tables.lengths["REL.P3"] = 40;
  tables.write(folder.path(), "APEX");
  tvx::p3import reader;
  std::array<std::uint8_t, tvx::p3_relationship_record_length> record{};
  tvx::btrieve_table cursor = reader.cursor();
  try {
    tvx::p3import::getRelationship("APEX", folder.path(), record, cursor);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "getFirst[ Btrieve Status: 22 ]");
  }
  tables.lengths["REL.P3"] = tvx::p3_relationship_record_length;
  tables.write(folder.path(), "APEX");
  // Read numbers start at 0 here: the first read succeeds and the second one fails. That brings
  // out the getNext wording in place of getFirst.
  engine.failRead(1, 22);
  tvx::btrieve_table second = reader.cursor();
  EXPECT_TRUE(tvx::p3import::getRelationship("APEX", folder.path(), record, second));
  // The inner handler checks the text and throws again, so that the outer check still sees the
  // exception.
  EXPECT_THROW(
      {
        try {
          tvx::p3import::getRelationship("APEX", folder.path(), record, second);
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "getNext[ Btrieve Status: 22 ]");
          throw;
        }
      },
      std::runtime_error);
}

TEST_F(P3TableReader, CalendarRecordsByKeyAndAMissingOneRaises) {
  tables.write(folder.path(), "APEX");
  tvx::p3import reader;
  std::array<std::uint8_t, tvx::p3_dir_record_length> names{};
  std::array<std::uint8_t, tvx::p3_dir_record_length> week{};
  ASSERT_TRUE(reader.getCalNameData("APEX", folder.path(), names, week));
  EXPECT_EQ(tvx::text_from_p3(tvx::p3_calendar_names_record(names).calendarNames[0]), "Standard");
  EXPECT_EQ(tvx::p3_calendar_week_record(week).calendarState[0], 3);
  // The last record and the second one go, which leaves the header but not all the calendar
  // records looked up by key. Writing under another project name keeps the complete tables of APEX
  // apart.
  tables.tables["DIR.P3"].pop_back();
  tables.tables["DIR.P3"].erase(tables.tables["DIR.P3"].begin() + 1);
  tables.write(folder.path(), "BRDG");
  tvx::p3import other;
  try {
    other.getCalNameData("BRDG", folder.path(), names, week);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "getEqual[ Btrieve Status: 4 ]");
  }
}

TEST_F(P3TableReader, ANotConnectedReaderLogsAndCountsNothing) {
  // The status is set before the reader is made, so that the reader already meets it when it
  // connects.
  engine.setVersionStatus(20);
  tvx::p3import reader;
  tvx::testing::LogCapture capture;
  // A count of -1 tells a missing connection from tables that hold no rows. Each of the two calls
  // logs its own line.
  EXPECT_EQ(reader.getRows("APEX", folder.path()), -1);
  EXPECT_FALSE(reader.getProjInfo("APEX", folder.path()));
  EXPECT_EQ(capture.texts(tvx::LogLevel::error),
            (std::vector<std::string>{"Btrieve database not connected.", "Btrieve database not connected."}));
}

TEST_F(P3TableReader, AShortRecordKeepsNothingOfThePreviousOne) {
  tables.tables["REL.P3"] = {tvx::testing::p3_fixture_relationship("A", "B", 2, 7),
                             tvx::testing::p3_fixture_relationship("C", "D", 3, 9)};
  tables.write(folder.path(), "APEX");
  P3FixtureTables shorter = tables;
  shorter.tables = {{"REL.P3", {tvx::testing::p3_fixture_relationship("E", "F", 2, 5)}}};
  // At 24 bytes the record ends before the relation type and the lag.
  shorter.lengths["REL.P3"] = 24;
  shorter.write(folder.path(), "BRDG");
  tvx::p3import reader;
  std::array<std::uint8_t, tvx::p3_relationship_record_length> record{};
  {
    tvx::btrieve_table full = reader.cursor();
    ASSERT_TRUE(tvx::p3import::getRelationship("APEX", folder.path(), record, full));
  }
  tvx::btrieve_table cut = reader.cursor();
  // The buffer still holds the record of A and B, with type 2 and lag 7. Both must come back as 0,
  // so the rest of the buffer has to be cleared when a shorter record is read.
  ASSERT_TRUE(tvx::p3import::getRelationship("BRDG", folder.path(), record, cut));
  const tvx::P3RelationshipRecord read = tvx::p3_relationship_record(record);
  EXPECT_EQ(tvx::text_from_p3(read.predecessorId), "E");
  EXPECT_EQ(read.relationType, 0);
  EXPECT_EQ(read.lag, 0);
}

} // namespace
