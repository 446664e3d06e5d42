/*
 * Exports a graph's data to .xlsx files and reads them back, cell by cell, to check values,
 * styles, merges and widths. The fixture builds a small project, a layout and a graph whose
 * figures can be worked out by hand, and most tests go through its exported helper, which writes a
 * workbook and returns what a probe finds in it. Combined export puts histograms and curves on one
 * sheet each, while per-activity export gives each timescaled element its own sheet with the
 * layout's rows. Rows and columns are counted from zero in the probe, but from one in merge names
 * such as A9:D9. Later tests cover size limits, failures and file names.
 */
#include "tvx/app/graph/graph_data_export.hpp"

#include "graph_workbook_probe.hpp"
#include "tvx/convert/xlsx/workbook.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace tvx::app {
namespace {

using T = ActivityDataTarget;
using testing::ProbeBook;
using testing::ProbeSheet;
using tvx::testing::at;

// An element that is not timescaled.
class ExportStubElement final : public GraphElement {
public:
  // The export is expected to pass over this element: it gets no row, no sheet and no number of
  // its own.
  std::unique_ptr<GraphElement> clone() const override { return std::make_unique<ExportStubElement>(); }
};

// Two activities on the default five-day calendar: A1 Monday 1 to Friday 5
// January 2024 (budget 5,000, 5 days), A2 8 to 19 January (budget 10,000,
// 10 days); a layout of four columns; a graph of a budget histogram, a
// duration histogram, a stub and a budget curve.
class GraphDataExportTest : public ::testing::Test {
protected:
  GraphDataExportTest() : layout(generate_uuid(), "Layout"), graph("Costs") {
    storepoint = project.createStorepoint("Current", true);
    // The second date is the first moment after the activity, so 6 January means a finish on the
    // 5th. Budgets are in thousandths: 5'000'000 is 5,000, or 1,000 for each of the five working
    // days. The description looks like a formula on purpose, to show that it is written as text.
    add("A1", "=SUM(A1)", at(2024, 1, 1), at(2024, 1, 6), 5'000'000, 5);
    add("A2", "Pour", at(2024, 1, 8), at(2024, 1, 20), 10'000'000, 10);
    layout.setStorepoint(storepoint);
    // This is a copy of the layout's columns, so the change takes effect only through setColumns
    // on the layout below. The line break in the first title is there to be turned into a space by
    // the export.
    GanttColumns columns = layout.columns();
    columns.setColumns({
        Column{ActivityDataTag{T::Id}, "Activity\nID", 60},
        Column{ActivityDataTag{T::Description}, "Description", 120},
        Column{ActivityDataTag{T::BudgetedCost}, "Budget", 80},
        Column{ActivityDataTag{T::CurrentStart}, "Start", 80},
    });
    layout.setColumns(columns);
    graph.addElement(histogram(T::BudgetedCost));
    graph.addElement(histogram(T::OriginalDuration));
    graph.addElement(std::make_unique<ExportStubElement>());
    graph.addElement(std::make_unique<TimescaledLineGraphElement>("Budget curve", T::CurrentStart, T::CurrentFinish,
                                                                  T::BudgetedCost, Color{}, true,
                                                                  std::vector<InheritedGraphElement>{}));
  }
  // Takes the start and the moment after the finish, so that whole days are covered without a time
  // of day. The activity is moved into the storepoint, and later changes have to go through that
  // one.
  const Activity* add(const char* id, const char* description, DateTime start, DateTime next, std::int64_t budget,
                      int days) {
    Activity activity(id, storepoint);
    activity.setDescription(description);
    activity.setCurrentDates(make_date_period(start, next));
    activity.setBudgetedCost(currency_t{budget});
    activity.setOriginalDurationValue(BaseSpan{days, BaseUnit::Days});
    return storepoint->createActivity(std::move(activity));
  }
  // The name "H" is not expected in any sheet: titles are made from the quantity and the two
  // dates, which is why several histograms can share it.
  static std::unique_ptr<GraphElement> histogram(T quantity) {
    return std::make_unique<TimescaledHistogramGraphElement>("H", T::CurrentStart, T::CurrentFinish, quantity,
                                                             std::nullopt, Color{}, std::vector<InheritedGraphElement>{});
  }
  // Each call writes to the same file, so the next one replaces it; the returned book holds the
  // values already read. A null graph here selects the fixture's own, so the test of a null graph
  // has to call export_graph_data itself. A failed export is reported but does not stop the test.
  ProbeBook exported(GraphExportKind kind, BaseUnit histogramUnit = BaseUnit::Days,
                     BaseUnit curveUnit = BaseUnit::Weeks, const Graph* which = nullptr) {
    const auto path = folder / "graph.xlsx";
    EXPECT_TRUE(export_graph_data(path, which != nullptr ? which : &graph, project, layout, histogramUnit, curveUnit,
                                  kind));
    ProbeBook book = testing::probe_workbook(path);
    EXPECT_EQ(book.error, "");
    return book;
  }

  tvx::testing::TemporaryFolder folder;
  // Declared before the layout, so that it is destroyed after it: the layout is given a pointer to
  // a storepoint that this project created.
  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  Graph graph;
};

// Gives the number a spreadsheet stores for midnight of a day. The optional is dereferenced
// unchecked, so the date has to be a valid one.
double export_serial(int year, int month, int day) {
  return *xl::pack_date_serial(year, month, day, 0, 0, 0, 0);
}

TEST_F(GraphDataExportTest, CombinedSheetsHoldOneRowPerElementAndOneColumnPerPeriod) {
  const ProbeBook book = exported(GraphExportKind::Combined, BaseUnit::Days, BaseUnit::Days);
  ASSERT_EQ(book.names(), (std::vector<std::string>{"Histograms", "Curves"}));
  const ProbeSheet& histograms = book.sheets[0];
  EXPECT_EQ(histograms.text(0, 0), "Day Of");
  EXPECT_EQ(histograms.text(1, 0), "Budgeted Cost (Current Start, Current Finish)");
  EXPECT_EQ(histograms.text(2, 0), "Original Duration (Current Start, Current Finish)");
  // Two histograms below the header make rows 1 and 2; a row for the stub would make this 3.
  EXPECT_EQ(histograms.lastRow(), 2);
  // Periods run from the day before the first start; each date cell holds
  // the day's serial in the short date format.
  int firstWork = -1;
  double budget = 0;
  double days = 0;
  // Column 0 holds the row names, so periods start at column 1. The sums over the columns must
  // give back the whole of both activities: 5,000 + 10,000 for the budget and 5 + 10 for the days.
  for (int col = 1; col <= histograms.lastCol(); ++col) {
    const auto date = histograms.number(0, col);
    ASSERT_TRUE(date) << col;
    EXPECT_EQ(book.style(histograms.at(0, col)).numFmt, 14);
    if (*date == export_serial(2024, 1, 1)) {
      firstWork = col;
    }
    ASSERT_TRUE(histograms.number(1, col)) << col; // a period without a value shows 0
    budget += *histograms.number(1, col);
    days += *histograms.number(2, col);
    EXPECT_EQ(book.style(histograms.at(1, col)).numFmt, 7);
    EXPECT_EQ(book.style(histograms.at(2, col)).numFmt, 0);
  }
  ASSERT_GT(firstWork, 0);
  // The first Monday carries 5,000 / 5 = 1,000. Five columns on is the Saturday, where the
  // calendar has no work and the value is 0, not a gap.
  EXPECT_DOUBLE_EQ(*histograms.number(1, firstWork), 1000.0);
  EXPECT_DOUBLE_EQ(*histograms.number(1, firstWork + 5), 0.0); // Saturday 6 January
  EXPECT_NEAR(budget, 15000.0, 1e-6);
  EXPECT_NEAR(days, 15.0, 1e-6);

  const ProbeSheet& curves = book.sheets[1];
  EXPECT_EQ(curves.text(0, 0), "Day Of");
  EXPECT_EQ(curves.text(1, 0), "Budgeted Cost (Current Start, Current Finish)");
  double last = 0;
  int blanks = 0;
  // A curve adds up, so its numbers may never fall, and the last one is the full 15,000. Periods
  // without a value are bordered blanks here, unlike the zeros of the histograms; they are skipped
  // so that they do not disturb the running comparison.
  for (int col = 1; col <= curves.lastCol(); ++col) {
    const auto* cell = curves.at(1, col);
    ASSERT_NE(cell, nullptr) << col;
    if (cell->type == "blank") {
      ++blanks;
      EXPECT_EQ(book.style(cell).border, "thin");
      EXPECT_EQ(book.style(cell).borderColor, "FFC0C0C0");
      continue;
    }
    const double total = *curves.number(1, col);
    EXPECT_GE(total, last);
    last = total;
  }
  EXPECT_NEAR(last, 15000.0, 1e-6);
  EXPECT_GT(blanks, 0);
}

// The same workbook through the spreadsheet layer's reader: sheet order,
// cell kinds and number formats.
TEST_F(GraphDataExportTest, TheLayersReaderSeesTheCellsAndTheirKinds) {
  const auto path = folder / "read.xlsx";
  ASSERT_TRUE(export_graph_data(path, &graph, project, layout, BaseUnit::Days, BaseUnit::Days,
                                GraphExportKind::PerActivity));
  xl::BookPtr book = xl::create_xml_book();
  ASSERT_TRUE(book->load(path)) << book->errorMessage();
  xl::Sheet* sheet = book->getSheet(0);
  ASSERT_NE(sheet, nullptr);
  // Two histograms and the curve make three sheets, 0 to 2, and asking for one more gives null.
  EXPECT_NE(book->getSheet(2), nullptr);
  EXPECT_EQ(book->getSheet(3), nullptr);
  ASSERT_TRUE(sheet->readStr(1, 0));
  EXPECT_EQ(*sheet->readStr(1, 0), "Budgeted Cost");
  EXPECT_EQ(sheet->cellType(0, 0), xl::CellType::Blank);
  // Row 6 is the first activity, and column 1 its description "=SUM(A1)", which has to arrive as a
  // string and not as a formula.
  EXPECT_EQ(sheet->cellType(6, 1), xl::CellType::String);
  const xl::Format* format = nullptr;
  EXPECT_EQ(sheet->readNum(6, 2, &format), 5000.0);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->numFormat(), 7);
  EXPECT_EQ(sheet->readNum(6, 3, &format), export_serial(2024, 1, 1));
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->numFormat(), 14);
  xl::DateParts parts;
  // Unpacks the stored number again, so the date is also checked independently of export_serial.
  ASSERT_TRUE(book->dateUnpack(sheet->readNum(6, 3, nullptr), parts));
  EXPECT_EQ(parts.year, 2024);
  EXPECT_EQ(parts.month, 1);
  EXPECT_EQ(parts.day, 1);
}

TEST_F(GraphDataExportTest, PeriodsBeyondTheLastColumnAreLeftOutWithAWarning) {
  // 2024 and 2025 have 731 days, or 17,544 hours, which is more than the 16,384 columns a sheet
  // can have.
  add("Long", "x", at(2024, 1, 1), at(2026, 1, 1), 1000, 500);
  Graph one("One");
  one.addElement(histogram(T::BudgetedCost));
  tvx::testing::LogCapture log;
  const ProbeBook book = exported(GraphExportKind::Combined, BaseUnit::Hours, BaseUnit::Hours, &one);
  ASSERT_EQ(book.sheets.size(), 1u);
  // Columns count from zero, so a full sheet ends at the maximum less one. The warning must come
  // once for the sheet and not once for each period left out.
  EXPECT_EQ(book.sheets[0].lastCol(), xl::max_columns - 1);
  const auto warnings = log.texts(LogLevel::warning);
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& text) { return text.find("ends at column 16384") != std::string::npos; }),
            1);
}

TEST_F(GraphDataExportTest, AnExportOfMoreThanFiftyMillionCellsIsLoggedFirst) {
  add("Long", "x", at(2024, 1, 1), at(2026, 1, 1), 1000, 500);
  Graph one("One");
  one.addElement(histogram(T::BudgetedCost));
  auto warned = [](const tvx::testing::LogCapture& log) {
    const auto warnings = log.texts(LogLevel::warning);
    return std::any_of(warnings.begin(), warnings.end(),
                       [](const std::string& text) { return text.find("cells to write") != std::string::npos; });
  };
  {
    tvx::testing::LogCapture log;
    exported(GraphExportKind::PerActivity, BaseUnit::Days, BaseUnit::Days, &one);
    EXPECT_FALSE(warned(log));
  }
  // Seconds over two years: about 63 million periods for each row.
  tvx::testing::LogCapture log;
  // 731 days of 86,400 seconds are 63,158,400 periods, so a single row already passes fifty
  // million.
  exported(GraphExportKind::PerActivity, BaseUnit::Seconds, BaseUnit::Seconds, &one);
  EXPECT_TRUE(warned(log));
}

TEST_F(GraphDataExportTest, MonthsAndYearsGetTheirOwnDateFormats) {
  // The two units are independent: the first goes to the histogram sheet and the second to the
  // curve sheet, so one export covers both formats.
  const ProbeBook book = exported(GraphExportKind::Combined, BaseUnit::Months, BaseUnit::Years);
  ASSERT_EQ(book.sheets.size(), 2u);
  EXPECT_EQ(book.sheets[0].text(0, 0), "Month Of");
  EXPECT_EQ(book.style(book.sheets[0].at(0, 1)).numFmtCode, "mmm-yy");
  EXPECT_EQ(book.style(book.sheets[1].at(0, 1)).numFmtCode, "yyyy");
}

TEST_F(GraphDataExportTest, ProfileSheetsRepeatTheGanttRowsWithPeriodsAndTotals) {
  const ProbeBook book = exported(GraphExportKind::PerActivity);
  // The stub leaves no gap in the numbering.
  ASSERT_EQ(book.names(), (std::vector<std::string>{"Profile 1", "Profile 2", "Profile 3"}));
  const ProbeSheet& sheet = book.sheets[0];
  // Title block.
  EXPECT_EQ(sheet.text(1, 0), "Budgeted Cost");
  // The title block takes rows 0 to 4, with the quantity, the dates and the unit in rows 1 to 3.
  // Row 5 holds the headers, rows 6 and 7 the activities and row 8 the total.
  EXPECT_EQ(sheet.text(2, 0), "Current Start, Current Finish");
  EXPECT_EQ(sheet.text(3, 0), "Daily");
  const auto& title = book.style(sheet.at(1, 0));
  EXPECT_TRUE(title.bold);
  EXPECT_EQ(title.size, 16);
  EXPECT_EQ(title.fontColor, "FFFFFFFF");
  EXPECT_EQ(title.fill, "solid");
  EXPECT_EQ(title.fillColor, "FF333333");
  EXPECT_EQ(title.indent, 1);
  EXPECT_EQ(book.style(sheet.at(2, 0)).size, 12);
  // The title rows are merged over the full width, so the last column has to be taken from the
  // sheet: it depends on the number of periods.
  const std::string lastLetters = xl::column_letters(sheet.lastCol());
  for (int row = 0; row < 5; ++row) {
    EXPECT_TRUE(sheet.merges.contains("A" + std::to_string(row + 1) + ":" + lastLetters + std::to_string(row + 1)))
        << row;
  }
  EXPECT_EQ(sheet.rowHeights.at(5), 40);
  // Column headers: the line break is a space; bold, wrapped.
  EXPECT_EQ(sheet.text(5, 0), "Activity ID");
  EXPECT_TRUE(book.style(sheet.at(5, 0)).bold);
  EXPECT_TRUE(book.style(sheet.at(5, 0)).wrap);
  // Rows: texts in the text format, a formula-like description as text,
  // money, dates.
  EXPECT_EQ(sheet.text(6, 0), "A1");
  EXPECT_EQ(book.style(sheet.at(6, 0)).numFmt, 49);
  EXPECT_EQ(book.style(sheet.at(6, 0)).border, "thin");
  EXPECT_EQ(book.style(sheet.at(6, 0)).borderColor, "FFC0C0C0");
  EXPECT_EQ(sheet.text(6, 1), "=SUM(A1)") << (sheet.at(6, 1) ? sheet.at(6, 1)->type + " " + sheet.at(6, 1)->value : "none");
  EXPECT_EQ(sheet.number(6, 2), 5000.0);
  EXPECT_EQ(book.style(sheet.at(6, 2)).numFmt, 7);
  EXPECT_EQ(sheet.number(7, 3), export_serial(2024, 1, 8));
  EXPECT_EQ(book.style(sheet.at(7, 3)).numFmt, 14);
  // The total row, merged across the layout's columns.
  EXPECT_EQ(sheet.text(8, 0), "Total");
  // A9:D9 is row 8 and columns 0 to 3, the four columns of the layout; the periods follow from
  // column 4.
  EXPECT_TRUE(sheet.merges.contains("A9:D9"));
  EXPECT_EQ(book.style(sheet.at(8, 0)).top, "medium");
  EXPECT_EQ(book.style(sheet.at(8, 0)).topColor, "FF000000");
  EXPECT_EQ(book.style(sheet.at(8, 0)).fillColor, "FFC0C0C0");
  // Period columns from column 4. A row has cells in its own periods only
  // (A1's working days); inside them a period without a value (A2's
  // weekend) is a thin-bordered blank.
  double rowTotal = 0;
  double sheetTotal = 0;
  int outside = 0;
  int blanks = 0;
  for (int col = 4; col <= sheet.lastCol(); ++col) {
    EXPECT_TRUE(sheet.number(5, col)) << col;
    // No cell at all and a blank cell mean different things here. A1 has no cell outside 1 to 5
    // January, while A2 has bordered blanks on 13 and 14 January, the weekend within its own span.
    const auto* cell = sheet.at(6, col);
    if (cell == nullptr) {
      ++outside;
    } else {
      ASSERT_EQ(cell->type, "n") << col;
      rowTotal += *sheet.number(6, col);
      EXPECT_EQ(book.style(cell).numFmt, 7);
    }
    if (const auto* later = sheet.at(7, col); later != nullptr && later->type == "blank") {
      ++blanks;
      EXPECT_EQ(book.style(later).border, "thin");
      EXPECT_EQ(book.style(later).borderColor, "FFC0C0C0");
    }
    // The total row has a cell in every period, even where no activity has a value, so that its
    // medium top border runs on without a gap.
    const auto* total = sheet.at(8, col);
    ASSERT_NE(total, nullptr);
    if (total->type == "n") {
      sheetTotal += *sheet.number(8, col);
      EXPECT_EQ(book.style(total).numFmt, 7);
    } else {
      EXPECT_EQ(book.style(total).top, "medium");
    }
  }
  EXPECT_NEAR(rowTotal, 5000.0, 1e-6);
  EXPECT_NEAR(sheetTotal, 15000.0, 1e-6);
  EXPECT_GT(outside, 0);
  EXPECT_GT(blanks, 0);
  // A small sheet has fitted widths.
  EXPECT_FALSE(sheet.widths.empty());

  // The duration sheet uses "0.00"; the curve sheet names its own unit.
  const ProbeSheet& durations = book.sheets[1];
  bool numberSeen = false;
  for (int col = 4; col <= durations.lastCol(); ++col) {
    if (const auto* cell = durations.at(6, col); cell != nullptr && cell->type == "n") {
      EXPECT_EQ(book.style(cell).numFmt, 2);
      numberSeen = true;
    }
  }
  EXPECT_TRUE(numberSeen);
  const ProbeSheet& curve = book.sheets[2];
  EXPECT_EQ(curve.text(3, 0), "Weekly");
  // Each row has a curve of its own, so the row of A2 ends at its budget of 10,000 and not at the
  // project's 15,000.
  double running = 0;
  for (int col = 4; col <= curve.lastCol(); ++col) {
    if (const auto value = curve.number(7, col)) {
      EXPECT_GE(*value, running);
      running = *value;
    }
  }
  EXPECT_NEAR(running, 10000.0, 1e-6);
}

TEST_F(GraphDataExportTest, GroupRowsShowTheirValueAcrossTheLayoutColumns) {
  ActivityCode phase("Phase", generate_uuid());
  const auto p1 = generate_uuid();
  phase.addValue(ActivityCodeValue("Foundations", p1));
  // Has to be read before the code is moved into the storepoint on the next line.
  const auto code = phase.uuid();
  ASSERT_TRUE(storepoint->addActivityCode(std::move(phase)));
  ASSERT_TRUE(storepoint->assignCode(storepoint->getActivityById("A1")->getUuid(), code, p1));
  // The new code shows up as one option of the layout, not shown at first as far as this test
  // relies on it. The options are changed in a copy and have to be set back before the export
  // groups by them.
  auto options = layout.codeOptions().options();
  ASSERT_EQ(options.size(), 1u);
  options[0].shown = true;
  layout.codeOptions().setOptions(options);

  const ProbeBook book = exported(GraphExportKind::PerActivity);
  const ProbeSheet& sheet = book.sheets.at(0);
  // Grouping adds two band rows, which moves everything down: the group in row 6, A1 in 7, the
  // band without a value in 8, A2 in 9 and the total in 10. Activities are indented one step below
  // their band.
  EXPECT_EQ(sheet.text(6, 0), "Foundations");
  EXPECT_TRUE(sheet.merges.contains("A7:D7"));
  EXPECT_EQ(book.style(sheet.at(6, 0)).indent, 0);
  EXPECT_EQ(sheet.text(7, 0), "A1");
  EXPECT_EQ(book.style(sheet.at(7, 0)).indent, 1);
  // The band of activities without a value.
  EXPECT_EQ(sheet.text(8, 0), "No value assigned");
  EXPECT_EQ(sheet.text(9, 0), "A2");
  EXPECT_EQ(sheet.text(10, 0), "Total");
  for (int col = 4; col <= sheet.lastCol(); ++col) {
    // The band row has bare cells in the period columns, with no sums for the group; the sums are
    // found in the total row.
    EXPECT_EQ(sheet.at(6, col)->type, "blank") << col;
  }
}

TEST_F(GraphDataExportTest, ALayoutWithoutColumnsOrRowsStillGetsItsTitleAndTotal) {
  Graph one("One");
  one.addElement(histogram(T::BudgetedCost));
  // Again a copy that has to be given back to the layout; an empty list leaves it with no columns.
  GanttColumns none = layout.columns();
  none.setColumns({});
  layout.setColumns(none);
  ProbeBook book = exported(GraphExportKind::PerActivity, BaseUnit::Days, BaseUnit::Days, &one);
  ASSERT_EQ(book.sheets.size(), 1u);
  // Periods start at column 0, the rows keep their series.
  EXPECT_TRUE(book.sheets[0].number(5, 0));
  EXPECT_EQ(book.style(book.sheets[0].at(5, 0)).numFmt, 14);
  double total = 0;
  for (int col = 0; col <= book.sheets[0].lastCol(); ++col) {
    // Row 8 is the total, as with columns. Periods without a value give no number, so they count
    // as 0 in the sum.
    total += book.sheets[0].number(8, col).value_or(0);
  }
  EXPECT_NEAR(total, 15000.0, 1e-6);

  // Without rows: the title block, the header row and the total row only.
  Project bare;
  Storepoint* empty = bare.createStorepoint("Empty", true);
  GanttLayout emptyLayout(generate_uuid(), "Empty");
  emptyLayout.setStorepoint(empty);
  const auto path = folder / "empty.xlsx";
  ASSERT_TRUE(export_graph_data(path, &one, bare, emptyLayout, BaseUnit::Days, BaseUnit::Days,
                                GraphExportKind::PerActivity));
  book = testing::probe_workbook(path);
  ASSERT_EQ(book.sheets.size(), 1u);
  EXPECT_EQ(book.sheets[0].text(1, 0), "Budgeted Cost");
  EXPECT_EQ(book.sheets[0].text(6, 0), "Total");
  EXPECT_EQ(book.sheets[0].lastRow(), 6);
}

TEST_F(GraphDataExportTest, GraphsWithoutElementsGiveTheNoGraphsSheet) {
  const Graph empty("Empty");
  // Both kinds have to give a workbook with a readable message in place of one without sheets.
  for (const GraphExportKind kind : {GraphExportKind::PerActivity, GraphExportKind::Combined}) {
    const ProbeBook book = exported(kind, BaseUnit::Days, BaseUnit::Days, &empty);
    ASSERT_EQ(book.names(), std::vector<std::string>{"No graphs"});
    EXPECT_EQ(book.sheets[0].text(0, 0), "No graphs were defined in this graph layout");
  }
}

TEST_F(GraphDataExportTest, LargeSheetsKeepTheirDefaultWidths) {
  // 2,000 activities over a year of days: more than 562,500 cells.
  for (int i = 0; i < 2000; ++i) {
    // The end is exclusive, so the periods reach 30 December, 365 days. 2,000 rows by 365 columns
    // are 730,000 cells before the layout's own columns are counted.
    add(("B" + std::to_string(i)).c_str(), "x", at(2024, 1, 1), at(2024, 12, 31), 1000, 1);
  }
  Graph one("One");
  one.addElement(histogram(T::BudgetedCost));
  const ProbeBook book = exported(GraphExportKind::PerActivity, BaseUnit::Days, BaseUnit::Days, &one);
  ASSERT_EQ(book.sheets.size(), 1u);
  // The product is formed in 64 bits. This check comes first to prove that the sheet is over the
  // limit, as missing widths would otherwise say nothing.
  EXPECT_GE(static_cast<std::int64_t>(book.sheets[0].lastRow() + 1) * (book.sheets[0].lastCol() + 1),
            graph_export_fit_limit);
  EXPECT_TRUE(book.sheets[0].widths.empty());
}

TEST_F(GraphDataExportTest, FailuresAreLoggedAndLeaveWhatWasThere) {
  struct Case {
    std::string name;
    std::function<bool()> run;
    std::string logged;
  };
  const auto blocker = folder / "plain-file";
  std::ofstream(blocker) << "x";
  const auto directory = folder / "taken.xlsx";
  std::filesystem::create_directory(directory);
  // The file inside shows afterwards that the folder was not emptied or replaced to make room for
  // the workbook.
  std::ofstream(directory / "inside") << "kept";
  // The lambdas hold references to locals and to the fixture, and run later in the loop, so those
  // have to outlive this list.
  const std::vector<Case> cases = {
      {"null graph",
       [&] {
         return export_graph_data(folder / "null.xlsx", nullptr, project, layout, BaseUnit::Days, BaseUnit::Days,
                                  GraphExportKind::Combined);
       },
       "Null graph data during graph export"},
      {"folder that is a file",
       [&] {
         return export_graph_data(blocker / "graph.xlsx", &graph, project, layout, BaseUnit::Days, BaseUnit::Days,
                                  GraphExportKind::Combined);
       },
       "Could not write the graph data to"},
      {"target that is a folder",
       [&] {
         return export_graph_data(directory, &graph, project, layout, BaseUnit::Days, BaseUnit::Days,
                                  GraphExportKind::PerActivity);
       },
       "Could not write the graph data to"},
  };
  for (const Case& test : cases) {
    tvx::testing::LogCapture log;
    EXPECT_FALSE(test.run()) << test.name;
    const auto errors = log.texts(LogLevel::error);
    // One failure gives one error in the log, not a further one from each layer it passes through.
    // The search with position 0 tests that the message starts with the expected text.
    ASSERT_EQ(errors.size(), 1u) << test.name;
    EXPECT_EQ(errors[0].rfind(test.logged, 0), 0u) << test.name << ": " << errors[0];
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "null.xlsx"));
  EXPECT_EQ(tvx::testing::read_file_text(blocker), "x");
  EXPECT_EQ(tvx::testing::read_file_text(directory / "inside"), "kept");
  // Nothing half-written stays beside them.
  EXPECT_EQ(tvx::testing::file_count(folder.path()), 2u);
}

TEST_F(GraphDataExportTest, AnExistingWorkbookIsReplacedWhole) {
  const auto path = folder / "graph.xlsx";
  // The old content is not a workbook, so an export that tried to open or extend it would fail; it
  // has to be replaced.
  std::ofstream(path) << "old";
  ASSERT_TRUE(export_graph_data(path, &graph, project, layout, BaseUnit::Days, BaseUnit::Days,
                                GraphExportKind::Combined));
  EXPECT_EQ(testing::probe_workbook(path).names(), (std::vector<std::string>{"Histograms", "Curves"}));
  EXPECT_EQ(tvx::testing::file_count(folder.path()), 1u);
}

TEST_F(GraphDataExportTest, ANameNotEndingInXlsxIsRefusedAndNothingWritten) {
  // Only .xlsx workbooks are written; .xls content is never claimed.
  for (const char* name : {"graph.xls", "graph.XLS", "graph.csv", "graph.xlsx.bak"}) {
    const auto path = folder / name;
    tvx::testing::LogCapture log;
    EXPECT_FALSE(export_graph_data(path, &graph, project, layout, BaseUnit::Days, BaseUnit::Days,
                                   GraphExportKind::Combined))
        << name;
    // The same explanation follows the name in each case, also for .csv. The last name shows that
    // the ending decides: .xlsx further inside is not enough.
    EXPECT_TRUE(log.contains(LogLevel::error, "Graph data export: '" + path.string() + "' is not an .xlsx name; " +
                                                  std::string(tvx::xl::binary_book_error)))
        << name;
  }
  EXPECT_EQ(tvx::testing::file_count(folder.path()), 0u);
  // Upper case is still .xlsx.
  EXPECT_TRUE(export_graph_data(folder / "graph.XLSX", &graph, project, layout, BaseUnit::Days, BaseUnit::Days,
                                GraphExportKind::Combined));
}

TEST_F(GraphDataExportTest, AGraphNamedLikeAPathWritesOnlyTheChosenFile) {
  // Taken as a path from the inner folder, this name would lead to a file x one level up. Both
  // counts have to be one, so nothing was written beside the workbook or above it.
  graph.setName("../x");
  const auto inner = folder / "inner";
  std::filesystem::create_directory(inner);
  ASSERT_TRUE(export_graph_data(inner / "graph.xlsx", &graph, project, layout, BaseUnit::Days, BaseUnit::Days,
                                GraphExportKind::PerActivity));
  EXPECT_EQ(tvx::testing::file_count(folder.path()), 1u);
  EXPECT_EQ(tvx::testing::file_count(inner), 1u);
}

} // namespace
} // namespace tvx::app
