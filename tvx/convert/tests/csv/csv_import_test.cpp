/*
 * Pins down how CSV text becomes a project: cutting a line into cells, unquoting one cell, then
 * whole imports with their dates, links, log and counts. The first two tests call split_csv_line
 * and csv_cell alone; the rest run import_csv through a fixture that fixes today, assigns columns
 * and captures the log. Columns are numbered from 1 and 0 unassigns one, so a test sets the
 * options, imports, and then reads the storepoint, the log or the summary. The fixture keeps just
 * the latest project, so results must be read before the next import.
 */
#include "tvx/convert/csv/csv_import.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/working_day_index.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::at;

// A line, the delimiter setting and the raw cells expected. In the cases below 0 cuts at commas, 1
// at tabs and 2 at spaces; 7 cuts at spaces as well.
struct SplitCase {
  std::string line;
  std::int32_t delimiter;
  std::vector<std::string> cells;
};

// Cells keep their quotes, as csv_cell removes them later. A delimiter ends a cell without opening
// another, so a lone comma gives one empty cell and "A1,Design," gives two cells. Quotes shield
// delimiters in the middle of a cell too: x"y,z"w,v is cut once, before v. A quote left open
// shields the rest of the line. Spaces are not merged: two in a row leave an empty cell between
// them.
TEST(SplitCsvLine, CutsAtDelimitersOutsideQuotes) {
  const std::vector<SplitCase> cases = {
      {"A1,Design,5d", 0, {"A1", "Design", "5d"}},
      {"", 0, {}},
      {",", 0, {""}},
      {",A", 0, {"", "A"}},
      {"A,,B", 0, {"A", "", "B"}},
      {"A1,Design,", 0, {"A1", "Design"}},
      {"\"a,b\",c", 0, {"\"a,b\"", "c"}},
      {"\"\"\"x\"\"\",y", 0, {"\"\"\"x\"\"\"", "y"}},
      {"a,\"open,rest,of", 0, {"a", "\"open,rest,of"}},
      {"x\"y,z\"w,v", 0, {"x\"y,z\"w", "v"}},
      {"A1\tDesign\t5d", 1, {"A1", "Design", "5d"}},
      {"A1,B\tC", 1, {"A1,B", "C"}},
      {"A1  Design", 2, {"A1", "", "Design"}},
      {"A1 Design", 7, {"A1", "Design"}},
      {" A", 2, {"", "A"}},
      {"\"a b\" c", 2, {"\"a b\"", "c"}},
  };
  // The old entry shows that the vector is emptied before it is filled, so one vector can serve
  // many lines.
  std::vector<std::string_view> cells{"stale"};
  for (const auto& c : cases) {
    split_csv_line(c.line, c.delimiter, cells);
    // The cells are views and own no text, so they are copied into strings for the comparison
    // while the line is still there.
    EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.end()), c.cells) << c.line;
  }
}

// Only a cell with quotes at both ends is unquoted, and then doubled quotes inside become one:
// "x""""y" gives x""y, while in""side stays as it is. A single quote mark is no pair and stays
// too. Three quote marks give an empty text, which is not the same as the nullopt of an empty
// cell.
TEST(CsvCell, UnquotesTheAssignedCell) {
  CsvImportOptions options;
  options.column(CsvTarget::Description) = 1;
  const std::vector<std::pair<std::string, std::optional<std::string>>> cells = {
      {"plain", "plain"},
      {"\"a,b\"", "a,b"},
      {"\"\"\"x\"\"\"", "\"x\""},
      {"\"\"", ""},
      {"\"", "\""},
      {"in\"\"side", "in\"\"side"},
      {"\"x\"\"\"\"y\"", "x\"\"y"},
      {"", std::nullopt},
  };
  for (const auto& [cell, text] : cells) {
    EXPECT_EQ(csv_cell({cell}, CsvTarget::Description, options), text) << cell;
  }
  // An unassigned target gives nothing. A column past the end of the row gives nothing either, but
  // logs a warning that counts columns from 0: setting 3 appears as column 2, for a row of 2
  // cells.
  EXPECT_EQ(csv_cell({"a"}, CsvTarget::ActivityId, options), std::nullopt);
  testing::LogCapture log;
  options.column(CsvTarget::Description) = 3;
  EXPECT_EQ(csv_cell({"a", "b"}, CsvTarget::Description, options), std::nullopt);
  EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>{"csv column 2 out of bounds for exceeds row size 2"});
}

// Imports from a string with today fixed at Wednesday, 18 June 2025.
class CsvImport : public ::testing::Test {
protected:
  // The time of day is set so that tests can see it dropped: dates taken from today are expected
  // at midnight. The three columns are the usual layout, which tests extend or clear.
  CsvImport() : clock_(at(2025, 6, 18, 15, 45)) {
    options_.column(CsvTarget::ActivityId) = 1;
    options_.column(CsvTarget::Description) = 2;
    options_.column(CsvTarget::OriginalDuration) = 3;
  }

  // Replaces the project of the import before, so storepoints and activities obtained from that
  // one dangle afterwards.
  Storepoint& import(const std::string& text) {
    std::istringstream input(text);
    project_ = import_csv(input, "plan", options_);
    // EXPECT, since the ASSERT macros return without a value and do not compile in a function that
    // returns a reference.
    EXPECT_NE(project_, nullptr);
    EXPECT_EQ(project_->storepoints().size(), 1u);
    return *project_->storepoints().front();
  }

  // IDs in the storepoint's own order, which the tests expect to be that of the rows.
  std::vector<std::string> ids(const Storepoint& storepoint) const {
    std::vector<std::string> list;
    for (const auto& activity : storepoint.activities()) {
      list.push_back(activity->getId());
    }
    return list;
  }

  // Writes each link as "A1->A3 SS 2": predecessor, successor, type and lag. The lag is the bare
  // count, without its unit.
  std::vector<std::string> relationships(const Storepoint& storepoint) const {
    std::vector<std::string> list;
    for (const Relationship& relationship : storepoint.getRelationships()) {
      list.push_back(relationship.predecessor()->getId() + "->" + relationship.successor()->getId() + " " +
                     std::string(relationship_type_code(relationship.type())) + " " +
                     std::to_string(relationship.lag().count));
    }
    return list;
  }

  testing::ScopedFixedClock clock_;
  CsvImportOptions options_;
  std::unique_ptr<Project> project_;
  // Captures from the start of the test, and over several imports unless the test clears it.
  testing::LogCapture log_;
};

TEST_F(CsvImport, NothingToReadGivesTheSkeleton) {
  // No text, blank lines alone, and a UTF-8 byte order mark with nothing after it must all give
  // the same usable project, with calendars and a layout but no activities.
  for (const std::string text : {"", "\n\n\r\n", "\xEF\xBB\xBF"}) {
    const Storepoint& storepoint = import(text);
    EXPECT_EQ(storepoint.getName(), "plan");
    EXPECT_EQ(storepoint.activityCount(), 0u);
    EXPECT_EQ(project_->layouts().size(), 1u);
    ASSERT_EQ(storepoint.calendars().size(), 3u);
    EXPECT_EQ(storepoint.calendars()[0]->name(), "5 Day");
    EXPECT_EQ(storepoint.calendars()[1]->name(), "6 Day");
    EXPECT_EQ(storepoint.calendars()[2]->name(), "7 Day");
    EXPECT_EQ(storepoint.getDefaultCalendar(), storepoint.calendars()[0].get());
    EXPECT_EQ(storepoint.getStartDate(), at(2025, 6, 18));
    EXPECT_EQ(storepoint.getDataDate(), at(2025, 6, 18));
  }
  std::istringstream failed("A1,x,1");
  // A stream that has already failed is treated as empty, though it holds a valid row: the result
  // is still a project, not null.
  failed.setstate(std::ios::failbit);
  EXPECT_EQ(import_csv(failed, "f", options_)->storepoints().front()->activityCount(), 0u);
}

TEST_F(CsvImport, ARowBecomesAnActivityStartingToday) {
  const Storepoint& storepoint = import("A100,Design,5d\n");
  const Activity* activity = storepoint.getActivityById("A100");
  ASSERT_NE(activity, nullptr);
  EXPECT_EQ(activity->getDescription(), "Design");
  EXPECT_EQ(activity->getOriginalDuration(), (BaseSpan{5, BaseUnit::Days}));
  EXPECT_EQ(activity->currentStart(), at(2025, 6, 18));
  // Five working days from Wednesday the 18th are the 18th to 20th, 23rd and 24th. The end is kept
  // as the midnight after the last day, hence the 25th.
  EXPECT_EQ(activity->currentNext(), at(2025, 6, 25));
  EXPECT_EQ(storepoint.getStartDate(), at(2025, 6, 18));
  EXPECT_EQ(storepoint.getDataDate(), at(2025, 6, 18));
}

TEST_F(CsvImport, SkipsLinesAndNumbersEveryLineInTheLog) {
  options_.skipLines = 1;
  const Storepoint& storepoint = import("H1,Header,1d\r\nA1,One,1d\r\n\r\nA2,Two,5 days!\r\nA3,Three,2");
  EXPECT_EQ(ids(storepoint), (std::vector<std::string>{"A1", "A3"}));
  EXPECT_TRUE(log_.contains(LogLevel::info, "CSV import Error: Invalid duration format, unable to parse on line 4"));
  EXPECT_TRUE(log_.contains(LogLevel::error, "CSV import error: Invalid duration format, unable to parse"));
  const auto records = log_.records();
  // The error record has no line number, but it must carry the name of the public function that
  // reports it.
  const auto error = std::find_if(records.begin(), records.end(),
                                  [](const auto& record) { return record.level == LogLevel::error; });
  ASSERT_NE(error, records.end());
  EXPECT_EQ(error->function, "tvx::import_csv");
}

// A file of many bad rows of two alternating faults logs a hundred records
// of each kind and one line for the rest: the same at two sizes.
TEST_F(CsvImport, ManyBadRowsLogABoundedAmount) {
  std::vector<std::size_t> logged;
  for (const int rows : {1'000, 10'000}) {
    std::string text;
    for (int i = 0; i < rows; ++i) {
      // A bad duration, then a row too short for its columns.
      text += i % 2 == 0 ? "A" + std::to_string(i) + ",x,5 days!\n" : "A" + std::to_string(i) + "\n";
    }
    // Without this the second size would also count the records of the first and the totals could
    // not be equal.
    log_.clear();
    const Storepoint& storepoint = import(text);
    // Only the bad durations cost their rows. A row with nothing but an ID is imported, so half
    // the rows remain.
    EXPECT_EQ(storepoint.activityCount(), static_cast<std::size_t>(rows / 2));
    logged.push_back(log_.texts().size());
    // Of 1,000 rows 500 have the bad duration, so 400 are summed up; of 10,000 it is 4,900. The
    // message keeps its {} unfilled, as the line stands for records with different details.
    EXPECT_TRUE(log_.contains(LogLevel::error, std::to_string(rows / 2 - 100) +
                                                   " more records like this were not logged: CSV import error: {}"));
  }
  EXPECT_EQ(logged[0], logged[1]);
  // Leaves room for four kinds of message at their full limit and ten single lines.
  EXPECT_LE(logged[1], 4 * LogRepeatLimit::written + 10);
}

// Numbering starts at 10. Beyond that the test asks only that the generated IDs differ, not for a
// certain step.
TEST_F(CsvImport, RowsWithoutAnIdColumnAreNumbered) {
  options_.column(CsvTarget::ActivityId) = 0;
  options_.column(CsvTarget::Description) = 1;
  options_.column(CsvTarget::OriginalDuration) = 0;
  const Storepoint& storepoint = import("One\nTwo\nThree\n");
  const auto list = ids(storepoint);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], "10");
  EXPECT_NE(list[0], list[1]);
  EXPECT_NE(list[1], list[2]);
  EXPECT_NE(list[0], list[2]);
}

// Two quote marks hold no ID, so the cell counts as missing and must not produce an activity with
// an empty ID.
TEST_F(CsvImport, AnEmptyIdCellKeepsTheGeneratedId) {
  const Storepoint& storepoint = import("\"\",Quoted empty,1\n");
  ASSERT_EQ(storepoint.activityCount(), 1u);
  EXPECT_EQ(storepoint.activities().front()->getId(), "10");
}

// The open quote of A3 takes in the comma and the 1 after it. The description therefore keeps its
// quote mark, and no third cell is left for the duration.
TEST_F(CsvImport, QuotedCellsAndDelimiters) {
  const Storepoint& storepoint = import("A1,\"a,b\",1\nA2,\"\"\"x\"\"\",1\nA3,\"open,1\n");
  EXPECT_EQ(storepoint.getActivityById("A1")->getDescription(), "a,b");
  EXPECT_EQ(storepoint.getActivityById("A2")->getDescription(), "\"x\"");
  EXPECT_EQ(storepoint.getActivityById("A3")->getDescription(), "\"open,1");
}

TEST_F(CsvImport, SpaceAndTabDelimiters) {
  options_.delimiter = 2;
  options_.column(CsvTarget::OriginalDuration) = 0;
  // Column 3, because the two spaces enclose an empty second cell.
  options_.column(CsvTarget::Description) = 3;
  EXPECT_EQ(import("A1  Design\n").getActivityById("A1")->getDescription(), "Design");
  options_.delimiter = 1;
  options_.column(CsvTarget::Description) = 2;
  EXPECT_EQ(import("A1\tDesign, phase 2\n").getActivityById("A1")->getDescription(), "Design, phase 2");
}

TEST_F(CsvImport, ATrailingDelimiterAddsNoCell) {
  const Storepoint& storepoint = import("A1,Design,\n");
  // The cell after the last comma does not exist, so the duration falls back to one day. The
  // warning names column 2, counted from 0, for the assigned column 3.
  EXPECT_EQ(storepoint.getActivityById("A1")->getOriginalDuration(), (BaseSpan{1, BaseUnit::Days}));
  EXPECT_TRUE(log_.contains(LogLevel::warning, "csv column 2 out of bounds for exceeds row size 2"));
}

// The type cells are read without regard to case. Only "Actual" fills the actual dates; an
// estimated row gets current dates alone. Finishes move to the next midnight, so 12/29/23 is
// stored as 30 December.
TEST_F(CsvImport, DatesAndActualFlags) {
  options_.column(CsvTarget::OriginalDuration) = 0;
  options_.column(CsvTarget::StartType) = 3;
  options_.column(CsvTarget::StartDate) = 4;
  options_.column(CsvTarget::FinishType) = 5;
  options_.column(CsvTarget::FinishDate) = 6;
  const Storepoint& storepoint =
      import("A1,Done,Actual,12/04/23,ACTUAL,12/29/23\nA2,Planned,Estimated,01/08/24,estimated,01/12/24\n");
  const Activity* done = storepoint.getActivityById("A1");
  EXPECT_EQ(done->currentStart(), at(2023, 12, 4));
  EXPECT_EQ(done->currentNext(), at(2023, 12, 30));
  EXPECT_EQ(done->actualStart(), at(2023, 12, 4));
  EXPECT_EQ(done->actualNext(), at(2023, 12, 30));
  const Activity* planned = storepoint.getActivityById("A2");
  EXPECT_EQ(planned->currentStart(), at(2024, 1, 8));
  EXPECT_EQ(planned->currentNext(), at(2024, 1, 13));
  EXPECT_TRUE(planned->actualStart().is_not_a_date_time());
  // No duration column is assigned: Monday 8 to Friday 12 January gives the five working days.
  EXPECT_EQ(planned->getOriginalDuration(), (BaseSpan{5, BaseUnit::Days}));
  // Both dates move from today to the start of A1, the earliest in the file.
  EXPECT_EQ(storepoint.getStartDate(), at(2023, 12, 4));
  EXPECT_EQ(storepoint.getDataDate(), at(2023, 12, 4));

  options_.column(CsvTarget::StartDate) = 0;
  options_.column(CsvTarget::FinishType) = 0;
  options_.column(CsvTarget::FinishDate) = 0;
  // "Actual" without a date marks nothing: the actual start stays unset and the row starts today
  // like an undated one.
  const Activity* undated = import("A1,Done,Actual\n").getActivityById("A1");
  EXPECT_TRUE(undated->actualStart().is_not_a_date_time());
  EXPECT_EQ(undated->currentStart(), at(2025, 6, 18));
}

TEST_F(CsvImport, AFinishDateIsStoredAsTheFollowingMidnight) {
  options_.column(CsvTarget::OriginalDuration) = 0;
  options_.column(CsvTarget::StartDate) = 3;
  options_.column(CsvTarget::FinishDate) = 4;
  const Activity* spanned = import("A1,x,12/27/23,12/31/23\n").getActivityById("A1");
  EXPECT_EQ(spanned->currentStart(), at(2023, 12, 27));
  // 31 December 2023 is a Sunday. The finish stays on it although the five-day calendar does not
  // work then.
  EXPECT_EQ(spanned->currentNext(), at(2024, 1, 1));
  // Without a start the duration stays and the start moves.
  options_.column(CsvTarget::StartDate) = 0;
  const Activity* moved = import("A1,x,,12/28/23\n").getActivityById("A1");
  EXPECT_EQ(moved->getOriginalDuration(), (BaseSpan{1, BaseUnit::Days}));
  EXPECT_EQ(moved->currentStart(), at(2023, 12, 28));
  EXPECT_EQ(moved->currentNext(), at(2023, 12, 29));
}

// A1 has both halves and gets its constraint. A2 lacks the date and A3 the type, and half a
// constraint is left out without losing the row.
TEST_F(CsvImport, ConstraintsNeedTypeAndDate) {
  options_.column(CsvTarget::ConstraintType) = 4;
  options_.column(CsvTarget::ConstraintDate) = 5;
  const Storepoint& storepoint = import("A1,x,1,Must Start On,07/01/25\nA2,x,1,Must Start On\nA3,x,1,,07/01/25\n");
  EXPECT_EQ(storepoint.getActivityById("A1")->getConstraint(),
            make_constraint(ConstraintType::MustStartOn, Date(2025, 7, 1)));
  EXPECT_EQ(storepoint.getActivityById("A2")->getConstraint(), Constraint{});
  EXPECT_EQ(storepoint.getActivityById("A3")->getConstraint(), Constraint{});
}

TEST_F(CsvImport, MilestonesRemainingPercentAndCosts) {
  options_.column(CsvTarget::Milestone) = 4;
  options_.column(CsvTarget::BudgetedCost) = 5;
  options_.column(CsvTarget::RemainingDuration) = 6;
  options_.column(CsvTarget::CostAccounts) = 7;
  options_.column(CsvTarget::CostToDate) = 8;
  const Storepoint& storepoint = import("M1,Gate,0,Finish Milestone,$1200.5,0,acc,5\n"
                                        "T1,Work,10,no,\"$1,200\",4,acc,5\n"
                                        "X1,Bad,1,Tasks,1,1\n");
  EXPECT_EQ(ids(storepoint), (std::vector<std::string>{"M1", "T1"}));
  const Activity* gate = storepoint.getActivityById("M1");
  EXPECT_EQ(gate->getType(), ActivityType::FinishMilestone);
  // Money is kept in thousandths: 1200.5 becomes 1200500.
  EXPECT_EQ(gate->getBudgetedCost(), currency_t{1200500});
  const Activity* work = storepoint.getActivityById("T1");
  EXPECT_EQ(work->getType(), ActivityType::Task);
  EXPECT_EQ(work->getBudgetedCost(), currency_t{0});
  EXPECT_EQ(work->getRemainingDuration(), (BaseSpan{4, BaseUnit::Days}));
  EXPECT_TRUE(log_.contains(LogLevel::warning, "CSV Import: invalid currency format"));
  EXPECT_TRUE(log_.contains(LogLevel::info, "CSV import Error: Invalid milestone type on line 3"));
  const auto infos = log_.texts(LogLevel::info);
  // Two each, one for M1 and one for T1; the dropped X1 has no such cells.
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Importing cost accounts from CSV files is not supported"), 2);
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Cost to date is a calculated value and is not imported"), 2);
}

// The percentage is a fraction: 0.5 of 10 days leaves 5. A negative value drops its row, while 50%
// leaves the remaining duration at the full 10 days.
TEST_F(CsvImport, PercentCompleteSetsTheRemainingDuration) {
  options_.column(CsvTarget::PercentComplete) = 4;
  const Storepoint& storepoint = import("A1,x,10,0.5\nA2,x,10,50%\nA3,x,10,-1\n");
  // 50 is out of the setter's range: refused by it, the row stays.
  EXPECT_EQ(ids(storepoint), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(storepoint.getActivityById("A1")->getRemainingDuration(), (BaseSpan{5, BaseUnit::Days}));
  EXPECT_EQ(storepoint.getActivityById("A2")->getRemainingDuration(), (BaseSpan{10, BaseUnit::Days}));
  EXPECT_TRUE(log_.contains(LogLevel::info,
                            "CSV import Error: Invalid numeric value for the specified percentage on line 3"));
}

TEST_F(CsvImport, PredecessorsBuildRelationships) {
  options_.column(CsvTarget::Predecessors) = 4;
  options_.column(CsvTarget::Successors) = 5;
  const Storepoint& storepoint = import("A1,x,1,,A3\n"
                                        "A2,x,1,\"A1, A9\",A3\n"
                                        "A3,x,1,\"A1SS+2d, A2FF\",\n");
  // The predecessor cells decide. A1 names A3 as successor, which would be FS, yet the link is the
  // SS+2d that A3 asks for. A bare ID means FS without lag, and A9, which no row made, gives no
  // link but does not spoil A1 beside it.
  EXPECT_EQ(relationships(storepoint), (std::vector<std::string>{"A1->A2 FS 0", "A1->A3 SS 2", "A2->A3 FF 0"}));
}

// A3 names A2 before the row of A2 has been read, so links cannot depend on the order of the rows.
// The first three cells form a ring, of which one link is refused; the link from A3 to B1, listed
// after the ring, must still be made.
TEST_F(CsvImport, ALoopIsRefusedAsItCloses) {
  options_.column(CsvTarget::Predecessors) = 4;
  const Storepoint& storepoint = import("A3,x,1,A2\nA2,x,1,A1\nA1,x,1,A3\nB1,x,1,A3\n");
  EXPECT_EQ(relationships(storepoint).size(), 3u);
  EXPECT_TRUE(storepoint.findLoop().empty());
  EXPECT_EQ(storepoint.getActivityById("B1")->getId(), "B1");
  EXPECT_EQ(storepoint.predecessorCount(*storepoint.getActivityById("B1")), 1u);
}

// With just the successor column assigned, the row is the predecessor: the cell of A3 gives
// A3->A1.
TEST_F(CsvImport, SuccessorsWhenNoPredecessorColumn) {
  options_.column(CsvTarget::Successors) = 4;
  const Storepoint& storepoint = import("A1,x,1,A2\nA2,x,1,\nA3,x,1,A1\n");
  EXPECT_EQ(relationships(storepoint), (std::vector<std::string>{"A1->A2 FS 0", "A3->A1 FS 0"}));
}

// The two halves of a repeated row are treated differently: its description and duration are
// discarded, but its link cell replaces that of the first row, so A2->A1 appears.
TEST_F(CsvImport, ARepeatedIdKeepsTheFirstActivityAndTheLastLinks) {
  options_.column(CsvTarget::Predecessors) = 4;
  const Storepoint& storepoint = import("A1,first,1,\nA2,x,1,\nA1,second,2,A2\n");
  EXPECT_EQ(storepoint.activityCount(), 2u);
  EXPECT_EQ(storepoint.getActivityById("A1")->getDescription(), "first");
  EXPECT_EQ(relationships(storepoint), (std::vector<std::string>{"A2->A1 FS 0"}));
}

TEST_F(CsvImport, AnOverlongRelationshipCellIsNotRead) {
  options_.column(CsvTarget::Predecessors) = 4;
  // The cell starts with a valid A1 and is padded to more than 70 KB. No link from it shows that
  // the whole cell is passed over, not cut short and read; its row is imported all the same.
  const std::string links = "\"A1" + std::string(70 * 1024, ' ') + "\"";
  const Storepoint& storepoint = import("A1,x,1,\nA2,x,1," + links + "\n");
  EXPECT_EQ(storepoint.activityCount(), 2u);
  EXPECT_TRUE(relationships(storepoint).empty());
}

TEST_F(CsvImport, ASignatureAndCarriageReturnsAreNotPartOfTheCells) {
  options_.column(CsvTarget::Predecessors) = 4;
  // The literal is split after the byte order mark because A and 1 are hex digits and would be
  // read as part of the last escape. A carriage return left in the link cell would make the ID
  // differ from A1.
  const Storepoint& storepoint = import("\xEF\xBB\xBF" "A1,x,1,\r\nA2,x,1,A1\r\n");
  EXPECT_EQ(ids(storepoint), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(relationships(storepoint), (std::vector<std::string>{"A1->A2 FS 0"}));
}

TEST_F(CsvImport, BadInputNeverFailsTheImport) {
  std::string binary;
  for (int i = 0; i < 4096; ++i) {
    // 7919 is odd, so the low byte runs through all 256 values in every 256 steps; the text thus
    // holds line breaks, quotes, commas and zero bytes at changing places.
    binary.push_back(static_cast<char>((i * 7919) & 0xff));
  }
  EXPECT_NO_THROW(import(binary));
  // The length is given because the string would otherwise end at its first zero byte.
  EXPECT_NO_THROW(import(std::string("\0\0,\0,\0\n", 7)));

  // A description of one mebibyte must arrive whole, and the line after it must still be found.
  const std::string long_line = "L1," + std::string(1 << 20, 'd') + ",3\n";
  const Storepoint& storepoint = import(long_line + "A2,x,1\n");
  EXPECT_EQ(ids(storepoint), (std::vector<std::string>{"L1", "A2"}));
  EXPECT_EQ(storepoint.getActivityById("L1")->getDescription().size(), std::size_t{1} << 20);
}

// A date no form reads is never taken as today: the cell is named with its
// line and column, its field stays unset (a start then comes from the finish
// and the duration), and the summary counts it.
TEST_F(CsvImport, UnreadableDatesAreNamedAndLeaveTheirFieldsUnset) {
  options_.column(CsvTarget::StartDate) = 4;
  options_.column(CsvTarget::FinishDate) = 5;
  options_.column(CsvTarget::ConstraintType) = 6;
  options_.column(CsvTarget::ConstraintDate) = 7;
  CsvImportSummary summary;
  // Row 3 has a byte outside ASCII within its date, and its literal is split so that the digits
  // after it do not join the escape. The year-like tail must not be picked out and read as a date.
  std::istringstream input("A1,x,2,someday!,12/29/23,Must Start On,soon\n"
                           "A2,x,2,12/04/23,1/2/3,,\n"
                           "A3,x,2,9\xc6" "31218,\n"
                           "A4,x,2,\"\",12/29/23,,\n");
  project_ = import_csv(input, "plan", options_, &summary);
  const Storepoint& storepoint = *project_->storepoints().front();
  const Activity* a1 = storepoint.getActivityById("A1");
  // The finish of Friday 29 December and a duration of 2 days put the start on Thursday the 28th.
  EXPECT_EQ(a1->currentStart(), at(2023, 12, 28));
  EXPECT_EQ(a1->currentNext(), at(2023, 12, 30));
  EXPECT_EQ(a1->getConstraint(), Constraint{});
  const Activity* a2 = storepoint.getActivityById("A2");
  EXPECT_EQ(a2->currentStart(), at(2023, 12, 4));
  // The other way round: the refused finish is worked out from the start, two working days from
  // Monday 4 December.
  EXPECT_EQ(a2->currentNext(), at(2023, 12, 6));
  // No date at all: the row starts today, as a row without date columns.
  EXPECT_EQ(storepoint.getActivityById("A3")->currentStart(), at(2025, 6, 18));
  // A cell of two quotes holds no date: nothing to refuse.
  EXPECT_EQ(storepoint.getActivityById("A4")->currentStart(), at(2023, 12, 28));
  std::vector<std::string> named;
  // The prefix keeps warnings of other wording out of the comparison, such as those about columns
  // past the end of a row. Columns in these messages count from 1, as in the options.
  for (const std::string& text : log_.texts(LogLevel::warning)) {
    if (text.starts_with("CSV Import: ")) {
      named.push_back(text);
    }
  }
  EXPECT_EQ(named, (std::vector<std::string>{
                       "CSV Import: invalid date format on line 1, column 4",
                       "CSV Import: invalid date format on line 1, column 7",
                       "CSV Import: invalid date format on line 2, column 5",
                       "CSV Import: invalid date format on line 3, column 4",
                       "CSV Import: 4 of 4 rows imported; 0 rows dropped, 0 rows with an ID already used, 4 cells "
                       "refused, 0 relationships not made"}));
  EXPECT_EQ(summary.rows, 4u);
  EXPECT_EQ(summary.activities, 4u);
  EXPECT_EQ(summary.refusedCells, 4u);
}

// Our export writes an actual date with an "A" after it: without a type
// column that reads as an actual date, and a type column still decides.
TEST_F(CsvImport, TheExportsActualMarkReadsAsActual) {
  options_.column(CsvTarget::OriginalDuration) = 0;
  options_.column(CsvTarget::StartDate) = 3;
  options_.column(CsvTarget::FinishDate) = 4;
  const Storepoint& storepoint = import("A1,Done,06/13/17A,09/14/17A\nA2,Going,06/13/17A,09/14/17\n"
                                        "A3,Planned,06/13/17,09/14/17\n");
  const Activity* done = storepoint.getActivityById("A1");
  EXPECT_EQ(done->actualStart(), at(2017, 6, 13));
  EXPECT_EQ(done->actualNext(), at(2017, 9, 15));
  const Activity* going = storepoint.getActivityById("A2");
  EXPECT_EQ(going->actualStart(), at(2017, 6, 13));
  // Each mark speaks for its own cell: A2 has started, but its unmarked finish is only a current
  // one.
  EXPECT_TRUE(going->actualNext().is_not_a_date_time());
  EXPECT_EQ(going->currentNext(), at(2017, 9, 15));
  const Activity* planned = storepoint.getActivityById("A3");
  EXPECT_TRUE(planned->actualStart().is_not_a_date_time());
  EXPECT_EQ(planned->currentStart(), at(2017, 6, 13));
  // An import that loses nothing logs no warning, not even the summary.
  EXPECT_TRUE(log_.texts(LogLevel::warning).empty());

  options_.column(CsvTarget::StartType) = 5;
  const Activity* typed = import("A1,x,06/13/17A,09/14/17,Estimated\n").getActivityById("A1");
  // "Estimated" in the type column overrides the A after the date.
  EXPECT_TRUE(typed->actualStart().is_not_a_date_time());
}

// Rows as our export writes them read back as written: the type names it
// writes ("Task", "Start Milestone"), a milestone on a Monday (not moved to
// the end of the Friday before), a started activity's finish (which its
// original duration does not move), and "As late as possible" with its
// empty date cell.
TEST_F(CsvImport, RowsAsTheExportWritesThemReadBackAsWritten) {
  options_.column(CsvTarget::Milestone) = 4;
  options_.column(CsvTarget::StartDate) = 5;
  options_.column(CsvTarget::FinishDate) = 6;
  options_.column(CsvTarget::RemainingDuration) = 7;
  options_.column(CsvTarget::ConstraintType) = 8;
  options_.column(CsvTarget::ConstraintDate) = 9;
  const Storepoint& storepoint = import(
      "T1,x,40,\"Task\",\"05/26/17A\",\"11/21/17\",\"47\",\"\",,\"\"\n"
      "M1,x,0,\"Start Milestone\",\"05/22/17A\",,\"0\",\"As late as possible\",,\"\"\n"
      "M2,x,0,\"Finish Milestone\",,\"09/27/19\",\"0\",\"Must finish on\",\"09/27/19\",\"\"\n"
      "T2,x,10,\"Task\",\"07/03/17\",\"07/14/17\",\"10\",,,\"\"\n");
  const Activity* started = storepoint.getActivityById("T1");
  EXPECT_EQ(started->getType(), ActivityType::Task);
  EXPECT_EQ(started->actualStart(), at(2017, 5, 26));
  // The finish comes from its cell, 21 November. Forty working days from 26 May would already end
  // in July, so the original duration must not be used to work it out.
  EXPECT_EQ(started->currentNext(), at(2017, 11, 22));
  EXPECT_EQ(started->getOriginalDuration(), (BaseSpan{40, BaseUnit::Days}));
  EXPECT_EQ(started->getRemainingDuration(), (BaseSpan{47, BaseUnit::Days}));
  const Activity* start = storepoint.getActivityById("M1");
  EXPECT_EQ(start->getType(), ActivityType::StartMilestone);
  EXPECT_EQ(start->currentStart(), at(2017, 5, 22));
  EXPECT_EQ(start->actualStart(), at(2017, 5, 22));
  // This type is complete without a date, unlike Must Start On, so the empty date cell must not
  // cost the constraint.
  EXPECT_EQ(start->getConstraint(), make_constraint(ConstraintType::AsLateAsPossible, Date()));
  const Activity* finish = storepoint.getActivityById("M2");
  EXPECT_EQ(finish->getType(), ActivityType::FinishMilestone);
  // A finish milestone with just a finish cell follows the same rule as a task: 27 September is
  // stored as the midnight that ends it.
  EXPECT_EQ(finish->currentNext(), at(2019, 9, 28));
  EXPECT_TRUE(finish->actualStart().is_not_a_date_time());
  EXPECT_EQ(finish->getConstraint(), make_constraint(ConstraintType::MustFinishOn, Date(2019, 9, 27)));
  const Activity* planned = storepoint.getActivityById("T2");
  EXPECT_EQ(planned->currentStart(), at(2017, 7, 3));
  EXPECT_EQ(planned->currentNext(), at(2017, 7, 15));
  EXPECT_EQ(log_.texts(LogLevel::warning), std::vector<std::string>{});
}

// Dates at the edges of the years the model keeps import without ending
// the program (the midnight that ends 9999-12-31 is hashed and written as
// text on the way); a row whose dates no calendar can schedule there is
// dropped with its reason, never placed on another day.
TEST_F(CsvImport, DatesAtTheEdgesOfTheYearsNeverEndTheImport) {
  options_.column(CsvTarget::OriginalDuration) = 4;
  options_.column(CsvTarget::StartDate) = 2;
  options_.column(CsvTarget::FinishDate) = 3;
  options_.column(CsvTarget::Description) = 0;
  // The edge rows are tried at the head of the file and again behind 45 ordinary rows, which moves
  // the reported line of E1 from 1 to 46.
  for (const std::size_t before : {0, 45}) {
    std::string text;
    for (std::size_t row = 0; row < before; ++row) {
      text += "R" + std::to_string(row) + ",2024-01-02,2024-01-05,\n";
    }
    text += "E1,9999-12-31,9999-12-31,\nE2,9999-12-30,9999-12-31,\nE3,9999-12-31,,5\n"
            "E4,9999-12-01,9999-12-03,\nE5,1400-01-03,1400-01-03,\nE6,1400-01-01,,\n";
    log_.clear();
    // A pointer, because a reference could not be set inside the macro and used after it.
    const Storepoint* storepoint = nullptr;
    ASSERT_NO_THROW(storepoint = &import(text));
    // E4, E5 and E6 stay. E1 and E2 finish on the last day, whose closing midnight falls in the
    // year 10000, and E3 would run five days past its start there.
    EXPECT_EQ(storepoint->activityCount(), before + 3);
    for (const char* dropped : {"E1", "E2", "E3"}) {
      EXPECT_EQ(storepoint->findActivityById(dropped), nullptr) << dropped;
    }
    EXPECT_EQ(storepoint->getActivityById("E4")->currentNext(), at(9999, 12, 4));
    EXPECT_EQ(storepoint->getActivityById("E5")->currentStart(), at(1400, 1, 3));
    EXPECT_EQ(storepoint->getActivityById("E6")->currentStart(), at(1400, 1, 1));
    EXPECT_TRUE(log_.contains(LogLevel::info, "CSV import Error: The dates are too near the edge of the years 1400 "
                                              "to 9999 to schedule on line " +
                                                  std::to_string(before + 1)));
  }
}

// A date near the end of the years costs each calendar the days around it:
// no calendar walks its working days from today up to the year 9999.
TEST_F(CsvImport, ADateNearTheEndOfTheYearsCostsOnlyTheDaysAroundIt) {
  options_.column(CsvTarget::OriginalDuration) = 4;
  options_.column(CsvTarget::StartDate) = 2;
  options_.column(CsvTarget::FinishDate) = 3;
  options_.column(CsvTarget::Description) = 0;
  const Storepoint& storepoint =
      import("N1,9999-12-01,9999-12-03,\nT1,2025-06-18,2025-06-20,\nN2,9999-11-29,,3\n");
  // T1 lies near today and the other two almost 8,000 years later, so a calendar that filled in
  // the days between them would hold nearly three million.
  for (const char* id : {"N1", "T1", "N2"}) {
    ASSERT_NE(storepoint.findActivityById(id), nullptr) << id;
  }
  EXPECT_EQ(storepoint.getActivityById("N1")->currentNext(), at(9999, 12, 4));
  EXPECT_EQ(storepoint.getActivityById("T1")->currentNext(), at(2025, 6, 21));
  EXPECT_EQ(storepoint.getActivityById("N2")->currentStart(), at(9999, 11, 29));
  for (const auto& calendar : storepoint.calendars()) {
    // The size of the mask shows how many days a calendar has worked out, so this bound proves the
    // gap was not walked without measuring time.
    EXPECT_LT(calendar->workingDayMask().size(), static_cast<std::size_t>(WorkingDayIndex::search_limit_days))
        << calendar->name();
  }
}

// A duration longer than any schedule drops its row with the reason; it
// once imported with its finish taken as missing, after the calendar had
// walked every working day up to the year 9999.
TEST_F(CsvImport, ADurationLongerThanAnyScheduleDropsTheRow) {
  // 20231218 looks like a date in the wrong column but reads as a number of days, far above the
  // limit of 1,250,000. The 3.5 of A1 is accepted.
  const Storepoint& storepoint = import("A1,One,3.5\nA2,Two,20231218\n");
  EXPECT_EQ(storepoint.activityCount(), 1u);
  EXPECT_EQ(storepoint.findActivityById("A2"), nullptr);
  EXPECT_TRUE(log_.contains(LogLevel::info, "CSV import Error: Duration longer than 1250000 days on line 2"));
}

// Numbering rows that bring no ID costs the same for every row, however
// many came before: four times the rows take about four times as long
// (sorting the storepoint's IDs for each row took sixteen times as long).
TEST_F(CsvImport, RowsWithoutAnIdAreNumberedInLinearTime) {
  options_.column(CsvTarget::ActivityId) = 0;
  options_.column(CsvTarget::Description) = 0;
  options_.column(CsvTarget::OriginalDuration) = 1;
  // Returns the least processor time of three imports of the same text, as other load can only
  // lengthen a run. Building the text is not timed.
  const auto seconds = [&](std::size_t rows) {
    std::string text;
    for (std::size_t row = 0; row < rows; ++row) {
      text += "1\n";
    }
    double best = 0;
    for (int run = 0; run < 3; ++run) {
      const std::clock_t begin = std::clock();
      const Storepoint& storepoint = import(text);
      const double used = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
      EXPECT_EQ(storepoint.activityCount(), rows);
      best = run == 0 ? used : std::min(best, used);
    }
    return best;
  };
  const double small = seconds(4000);
  const double large = seconds(16000);
  // Four times the rows take about 4 times as long when linear and 16 times when quadratic; 8 lies
  // between them. The 0.05 s keep very short times from failing by chance.
  EXPECT_LT(large, 8 * small + 0.05) << small << " s for 4,000 rows, " << large << " s for 16,000";
}

// The apostrophe our exports put before a text a spreadsheet would run is
// taken off again, so such IDs and their links come back as they were.
TEST_F(CsvImport, TheExportsFormulaGuardIsTakenOff) {
  options_.column(CsvTarget::Predecessors) = 4;
  // The apostrophe goes only where a formula character follows: '-X becomes -X, but 'plain keeps
  // its own. In the link cell it must go before the ID is looked up, or '-X would match no
  // activity.
  const Storepoint& storepoint = import("\"'-X\",x,1,\n'@Y,'=x,1,\"'-XFS\"\nZ,'plain,1,\n");
  EXPECT_EQ(ids(storepoint), (std::vector<std::string>{"-X", "@Y", "Z"}));
  EXPECT_EQ(storepoint.getActivityById("@Y")->getDescription(), "=x");
  EXPECT_EQ(storepoint.getActivityById("Z")->getDescription(), "'plain");
  EXPECT_EQ(relationships(storepoint), std::vector<std::string>{"-X->@Y FS 0"});
}

// What the import drops is named: links to IDs no row made, link cells it
// cannot read, rows whose ID was taken; the summary counts them.
TEST_F(CsvImport, DroppedRowsAndLinksAreNamedAndCounted) {
  options_.column(CsvTarget::Predecessors) = 4;
  CsvImportSummary summary;
  // Six rows, one outcome to a line where possible: A3 is dropped for its duration and the second
  // A1 for its ID, leaving four activities. IDs are matched by case, so a1fs is not A1 with the
  // type FS.
  std::istringstream input("A1,x,1,\nA2,x,1,\"A1, A9, Q7SS\"\nA1,again,1,\nA3,x,5 days!,\nA4,x,1,a1fs\n"
                           "A5,x,1,\"A1" + std::string(70 * 1024, ' ') + "\"\n");
  project_ = import_csv(input, "plan", options_, &summary);
  EXPECT_EQ(relationships(*project_->storepoints().front()), std::vector<std::string>{"A1->A2 FS 0"});
  for (const char* text : {
           "CSV Import: the relationship of A2 with A9 on line 2 is dropped: no row made an activity A9",
           "CSV Import: the relationship of A2 with Q7 on line 2 is dropped: no row made an activity Q7",
           "CSV Import: the row on line 3 is not imported: an earlier row has its ID A1",
           "CSV Import: the relationship of A4 with a1fs on line 5 is dropped: no row made an activity a1fs",
           "CSV Import: the relationships of A5 on line 6 are longer than 65536 bytes and are not read",
           "CSV Import: 4 of 6 rows imported; 1 rows dropped, 1 rows with an ID already used, 0 cells refused, 4 "
           "relationships not made"}) {
    EXPECT_TRUE(log_.contains(LogLevel::warning, text)) << text;
  }
  EXPECT_EQ(summary.rows, 6u);
  EXPECT_EQ(summary.activities, 4u);
  EXPECT_EQ(summary.droppedRows, 1u);
  EXPECT_EQ(summary.repeatedIds, 1u);
  // A9, Q7 and a1fs count one each, and the overlong cell of A5 counts as one, however many links
  // it may hold.
  EXPECT_EQ(summary.droppedLinks, 4u);
}

// A file of many bad rows logs each kind of message a bounded number of
// times, then one line of how many more there were.
TEST_F(CsvImport, ManyBadRowsDoNotFloodTheLog) {
  options_.column(CsvTarget::StartDate) = 4;
  std::string text;
  for (int row = 0; row < 1000; ++row) {
    text += "A" + std::to_string(row) + ",x,1,bad date\n";
  }
  import(text);
  const auto warnings = log_.texts(LogLevel::warning);
  const auto named = std::count_if(warnings.begin(), warnings.end(), [](const std::string& warning) {
    return warning.starts_with("CSV Import: invalid date format on line ");
  });
  // All 1,000 dates are bad, yet exactly the limit is named one by one.
  EXPECT_EQ(named, static_cast<std::ptrdiff_t>(LogRepeatLimit::written));
  // Allows a few lines beyond the named dates, such as the count of the rest and the summary.
  EXPECT_LT(warnings.size(), 110u);
}

TEST_F(CsvImport, ControlCharactersLeaveTheDescription) {
  // Bytes 0x01 and 0x7F are removed without leaving a gap. The literals are split because b and c
  // are hex digits and would extend the escapes before them.
  EXPECT_EQ(import("A1,\"a\x01" "b\x7f" "c\",1\n").getActivityById("A1")->getDescription(), "abc");
}

} // namespace
} // namespace tvx
