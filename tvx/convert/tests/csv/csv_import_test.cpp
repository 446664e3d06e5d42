#include "tvx/convert/csv/csv_import.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::at;

struct SplitCase {
  std::string line;
  std::int32_t delimiter;
  std::vector<std::string> cells;
};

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
  std::vector<std::string_view> cells{"stale"};
  for (const auto& c : cases) {
    split_csv_line(c.line, c.delimiter, cells);
    EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.end()), c.cells) << c.line;
  }
}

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
  EXPECT_EQ(csv_cell({"a"}, CsvTarget::ActivityId, options), std::nullopt);
  testing::LogCapture log;
  options.column(CsvTarget::Description) = 3;
  EXPECT_EQ(csv_cell({"a", "b"}, CsvTarget::Description, options), std::nullopt);
  EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>{"csv column 2 out of bounds for exceeds row size 2"});
}

// Imports from a string with today fixed at Wednesday, 18 June 2025.
class CsvImport : public ::testing::Test {
protected:
  CsvImport() : clock_(at(2025, 6, 18, 15, 45)) {
    options_.column(CsvTarget::ActivityId) = 1;
    options_.column(CsvTarget::Description) = 2;
    options_.column(CsvTarget::OriginalDuration) = 3;
  }

  Storepoint& import(const std::string& text) {
    std::istringstream input(text);
    project_ = import_csv(input, "plan", options_);
    EXPECT_NE(project_, nullptr);
    EXPECT_EQ(project_->storepoints().size(), 1u);
    return *project_->storepoints().front();
  }

  std::vector<std::string> ids(const Storepoint& storepoint) const {
    std::vector<std::string> list;
    for (const auto& activity : storepoint.activities()) {
      list.push_back(activity->getId());
    }
    return list;
  }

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
  testing::LogCapture log_;
};

TEST_F(CsvImport, NothingToReadGivesTheSkeleton) {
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
    log_.clear();
    const Storepoint& storepoint = import(text);
    EXPECT_EQ(storepoint.activityCount(), static_cast<std::size_t>(rows / 2));
    logged.push_back(log_.texts().size());
    EXPECT_TRUE(log_.contains(LogLevel::error, std::to_string(rows / 2 - 100) +
                                                   " more records like this were not logged: CSV import error: {}"));
  }
  EXPECT_EQ(logged[0], logged[1]);
  EXPECT_LE(logged[1], 4 * LogRepeatLimit::written + 10);
}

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

TEST_F(CsvImport, AnEmptyIdCellKeepsTheGeneratedId) {
  const Storepoint& storepoint = import("\"\",Quoted empty,1\n");
  ASSERT_EQ(storepoint.activityCount(), 1u);
  EXPECT_EQ(storepoint.activities().front()->getId(), "10");
}

TEST_F(CsvImport, QuotedCellsAndDelimiters) {
  const Storepoint& storepoint = import("A1,\"a,b\",1\nA2,\"\"\"x\"\"\",1\nA3,\"open,1\n");
  EXPECT_EQ(storepoint.getActivityById("A1")->getDescription(), "a,b");
  EXPECT_EQ(storepoint.getActivityById("A2")->getDescription(), "\"x\"");
  EXPECT_EQ(storepoint.getActivityById("A3")->getDescription(), "\"open,1");
}

TEST_F(CsvImport, SpaceAndTabDelimiters) {
  options_.delimiter = 2;
  options_.column(CsvTarget::OriginalDuration) = 0;
  options_.column(CsvTarget::Description) = 3;
  EXPECT_EQ(import("A1  Design\n").getActivityById("A1")->getDescription(), "Design");
  options_.delimiter = 1;
  options_.column(CsvTarget::Description) = 2;
  EXPECT_EQ(import("A1\tDesign, phase 2\n").getActivityById("A1")->getDescription(), "Design, phase 2");
}

TEST_F(CsvImport, ATrailingDelimiterAddsNoCell) {
  const Storepoint& storepoint = import("A1,Design,\n");
  EXPECT_EQ(storepoint.getActivityById("A1")->getOriginalDuration(), (BaseSpan{1, BaseUnit::Days}));
  EXPECT_TRUE(log_.contains(LogLevel::warning, "csv column 2 out of bounds for exceeds row size 2"));
}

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
  EXPECT_EQ(planned->getOriginalDuration(), (BaseSpan{5, BaseUnit::Days}));
  EXPECT_EQ(storepoint.getStartDate(), at(2023, 12, 4));
  EXPECT_EQ(storepoint.getDataDate(), at(2023, 12, 4));

  options_.column(CsvTarget::StartDate) = 0;
  options_.column(CsvTarget::FinishType) = 0;
  options_.column(CsvTarget::FinishDate) = 0;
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
  EXPECT_EQ(spanned->currentNext(), at(2024, 1, 1));
  // Without a start the duration stays and the start moves.
  options_.column(CsvTarget::StartDate) = 0;
  const Activity* moved = import("A1,x,,12/28/23\n").getActivityById("A1");
  EXPECT_EQ(moved->getOriginalDuration(), (BaseSpan{1, BaseUnit::Days}));
  EXPECT_EQ(moved->currentStart(), at(2023, 12, 28));
  EXPECT_EQ(moved->currentNext(), at(2023, 12, 29));
}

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
                                        "X1,Bad,1,Task,1,1\n");
  EXPECT_EQ(ids(storepoint), (std::vector<std::string>{"M1", "T1"}));
  const Activity* gate = storepoint.getActivityById("M1");
  EXPECT_EQ(gate->getType(), ActivityType::FinishMilestone);
  EXPECT_EQ(gate->getBudgetedCost(), currency_t{1200500});
  const Activity* work = storepoint.getActivityById("T1");
  EXPECT_EQ(work->getType(), ActivityType::Task);
  EXPECT_EQ(work->getBudgetedCost(), currency_t{0});
  EXPECT_EQ(work->getRemainingDuration(), (BaseSpan{4, BaseUnit::Days}));
  EXPECT_TRUE(log_.contains(LogLevel::warning, "CSV Import: invalid currency format"));
  EXPECT_TRUE(log_.contains(LogLevel::info, "CSV import Error: Invalid milestone type on line 3"));
  const auto infos = log_.texts(LogLevel::info);
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Importing cost accounts from CSV files is not supported"), 2);
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Cost to date is a calculated value and is not imported"), 2);
}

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
  EXPECT_EQ(relationships(storepoint), (std::vector<std::string>{"A1->A2 FS 0", "A1->A3 SS 2", "A2->A3 FF 0"}));
}

TEST_F(CsvImport, ALoopIsRefusedAsItCloses) {
  options_.column(CsvTarget::Predecessors) = 4;
  const Storepoint& storepoint = import("A3,x,1,A2\nA2,x,1,A1\nA1,x,1,A3\nB1,x,1,A3\n");
  EXPECT_EQ(relationships(storepoint).size(), 3u);
  EXPECT_TRUE(storepoint.findLoop().empty());
  EXPECT_EQ(storepoint.getActivityById("B1")->getId(), "B1");
  EXPECT_EQ(storepoint.predecessorCount(*storepoint.getActivityById("B1")), 1u);
}

TEST_F(CsvImport, SuccessorsWhenNoPredecessorColumn) {
  options_.column(CsvTarget::Successors) = 4;
  const Storepoint& storepoint = import("A1,x,1,A2\nA2,x,1,\nA3,x,1,A1\n");
  EXPECT_EQ(relationships(storepoint), (std::vector<std::string>{"A1->A2 FS 0", "A3->A1 FS 0"}));
}

TEST_F(CsvImport, ARepeatedIdKeepsTheFirstActivityAndTheLastLinks) {
  options_.column(CsvTarget::Predecessors) = 4;
  const Storepoint& storepoint = import("A1,first,1,\nA2,x,1,\nA1,second,2,A2\n");
  EXPECT_EQ(storepoint.activityCount(), 2u);
  EXPECT_EQ(storepoint.getActivityById("A1")->getDescription(), "first");
  EXPECT_EQ(relationships(storepoint), (std::vector<std::string>{"A2->A1 FS 0"}));
}

TEST_F(CsvImport, AnOverlongRelationshipCellIsNotRead) {
  options_.column(CsvTarget::Predecessors) = 4;
  const std::string links = "\"A1" + std::string(70 * 1024, ' ') + "\"";
  const Storepoint& storepoint = import("A1,x,1,\nA2,x,1," + links + "\n");
  EXPECT_EQ(storepoint.activityCount(), 2u);
  EXPECT_TRUE(relationships(storepoint).empty());
}

TEST_F(CsvImport, ASignatureAndCarriageReturnsAreNotPartOfTheCells) {
  options_.column(CsvTarget::Predecessors) = 4;
  const Storepoint& storepoint = import("\xEF\xBB\xBF" "A1,x,1,\r\nA2,x,1,A1\r\n");
  EXPECT_EQ(ids(storepoint), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(relationships(storepoint), (std::vector<std::string>{"A1->A2 FS 0"}));
}

TEST_F(CsvImport, BadInputNeverFailsTheImport) {
  std::string binary;
  for (int i = 0; i < 4096; ++i) {
    binary.push_back(static_cast<char>((i * 7919) & 0xff));
  }
  EXPECT_NO_THROW(import(binary));
  EXPECT_NO_THROW(import(std::string("\0\0,\0,\0\n", 7)));

  const std::string long_line = "L1," + std::string(1 << 20, 'd') + ",3\n";
  const Storepoint& storepoint = import(long_line + "A2,x,1\n");
  EXPECT_EQ(ids(storepoint), (std::vector<std::string>{"L1", "A2"}));
  EXPECT_EQ(storepoint.getActivityById("L1")->getDescription().size(), std::size_t{1} << 20);
}

TEST_F(CsvImport, ControlCharactersLeaveTheDescription) {
  EXPECT_EQ(import("A1,\"a\x01" "b\x7f" "c\",1\n").getActivityById("A1")->getDescription(), "abc");
}

} // namespace
} // namespace tvx
