#include "tvx/convert/excel/excel_cell_reading.hpp"
#include "tvx/convert/excel/excel_column_mapping.hpp"
#include "tvx/convert/excel/excel_import.hpp"
#include "../xlsx/zip_builder.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using tvx::ImportMessageKind;
using tvx::testing::at;

bool has_message(const tvx::ImportResult& result, ImportMessageKind kind, const std::string& text, int column = -1) {
  for (const auto& message : result.messages) {
    if (message.kind == kind && message.text == text && (column < 0 || message.column == column)) {
      return true;
    }
  }
  return false;
}

std::string all_messages(const tvx::ImportResult& result) {
  std::string all;
  for (const auto& message : result.messages) {
    all += std::to_string(static_cast<int>(message.kind)) + " (" + std::to_string(message.row) + "," +
           std::to_string(message.column) + ") " + message.text + "\n";
  }
  return all;
}

// The workbook's first sheet imported through a cell reader over it, as a
// caller with a reader of its own imports a sheet; no project when the
// workbook cannot be read.
tvx::ImportResult import_through_cell_reader(const std::filesystem::path& path) {
  tvx::ImportResult result;
  const tvx::xl::BookPtr book = tvx::xl::create_xml_book();
  const tvx::xl::Sheet* sheet = book->load(path) ? book->getSheet(0) : nullptr;
  EXPECT_NE(sheet, nullptr) << book->errorMessage();
  if (sheet == nullptr) {
    return result;
  }
  const tvx::ExcelCellReader reader = [&](std::int32_t r, std::int32_t c, tvx::SpreadsheetCellType kind) {
    return tvx::read_excel_cell(*book, *sheet, r, c, kind);
  };
  tvx::import_excel_sheet(result, path, sheet->firstRow(), sheet->firstCol(), sheet->lastRow(), sheet->lastCol(),
                          reader, {}, {});
  return result;
}

class ExcelImport : public ::testing::Test {
protected:
  tvx::testing::ScopedFixedClock clock_{boost::gregorian::date(2024, 3, 1)};
  tvx::testing::TemporaryFolder folder_;
};

// A workbook as another program would write it: header in the third row.
std::filesystem::path write_plan_workbook(const std::filesystem::path& path) {
  lxw_workbook* workbook = workbook_new(path.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Plan");
  lxw_format* date = workbook_add_format(workbook);
  format_set_num_format_index(date, 14);
  lxw_format* percent = workbook_add_format(workbook);
  format_set_num_format_index(percent, 9);
  const char* headers[] = {"Id", "Description", "dur", "START", "Predecessors", "Activity Code Phase",
                           "Physical % Complete", "critical", "Budget"};
  for (lxw_col_t c = 0; c < 9; ++c) {
    worksheet_write_string(sheet, 2, c, headers[c], nullptr);
  }
  worksheet_write_number(sheet, 2, 9, 2024, nullptr);
  lxw_datetime start = {2024, 3, 4, 0, 0, 0};
  worksheet_write_string(sheet, 3, 0, "A100", nullptr);
  worksheet_write_string(sheet, 3, 1, "Design", nullptr);
  worksheet_write_number(sheet, 3, 2, 4.6, nullptr);
  worksheet_write_datetime(sheet, 3, 3, &start, date);
  worksheet_write_string(sheet, 3, 5, "Design", nullptr);
  worksheet_write_number(sheet, 3, 6, 0.4, percent);
  worksheet_write_number(sheet, 3, 8, 1234.5, nullptr);
  worksheet_write_string(sheet, 4, 0, "A200", nullptr);
  worksheet_write_string(sheet, 4, 1, "Build", nullptr);
  worksheet_write_number(sheet, 4, 2, 3, nullptr);
  worksheet_write_string(sheet, 4, 4, "A100FS+2d", nullptr);
  worksheet_write_string(sheet, 4, 5, "<none>", nullptr);
  worksheet_write_string(sheet, 4, 3, "not a date", nullptr);
  worksheet_write_number(sheet, 5, 0, 300, nullptr);
  worksheet_write_formula_num(sheet, 5, 1, "=1+1", nullptr, 2);
  worksheet_write_string(sheet, 5, 4, "A100+2d", nullptr);
  worksheet_write_string(sheet, 5, 2, "2d", nullptr);
  worksheet_write_string(sheet, 5, 5, "<unassigned>", nullptr);
  workbook_close(workbook);
  return path;
}

TEST_F(ExcelImport, ImportsAWorkbookOfAnotherProgram) {
  const auto path = write_plan_workbook(folder_ / "plan.XLSX");
  const tvx::ImportResult result = tvx::import_excel(path);
  ASSERT_TRUE(result.project) << all_messages(result);
  tvx::Project& project = *result.project;
  EXPECT_EQ(project.title(), "Excel import");
  EXPECT_EQ(project.description(), "plan.XLSX");
  // Created today, so that exports that carry a creation date write one.
  EXPECT_EQ(project.properties().creationDate, at(2024, 3, 1));
  ASSERT_EQ(project.storepoints().size(), 1u);
  tvx::Storepoint& storepoint = *project.storepoints().front();
  EXPECT_EQ(storepoint.getName(), "Excel Import");
  EXPECT_EQ(storepoint.calendars().size(), 3u);
  ASSERT_EQ(storepoint.activityCount(), 3u) << all_messages(result);

  const tvx::Activity* design = storepoint.findActivityById("A100");
  const tvx::Activity* build = storepoint.findActivityById("A200");
  const tvx::Activity* test = storepoint.findActivityById("300"); // a number cell as an ID
  ASSERT_TRUE(design && build && test) << all_messages(result);
  EXPECT_EQ(design->getDescription(), "Design");
  EXPECT_EQ(design->storedOriginalDuration().count, 5);
  EXPECT_EQ(design->currentStart(), at(2024, 3, 4));
  EXPECT_DOUBLE_EQ(design->getPhysicalPercentComplete().value, 0.4);
  EXPECT_EQ(design->getBudgetedCost().value, 1'234'500);
  EXPECT_EQ(test->getDescription(), "2");

  const auto links = storepoint.getPredecessors(*build);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].predecessor(), design);
  EXPECT_EQ(links[0].lag().count, 2);
  EXPECT_TRUE(storepoint.getPredecessors(*test).empty());

  const tvx::ActivityCode* phase = storepoint.getActivityCodeByName("Phase");
  ASSERT_NE(phase, nullptr);
  EXPECT_NE(phase->findValue("Design"), nullptr);
  for (const auto& option : tvx::get_code_options(project.layouts().front().get())->options()) {
    EXPECT_TRUE(option.shown);
  }

  EXPECT_TRUE(has_message(result, ImportMessageKind::Info, "Mapped column 3 'START' to activity target Current Start.", 3));
  EXPECT_TRUE(has_message(result, ImportMessageKind::Info,
                          "Mapped column 5 'Activity Code Phase' to activity code target Phase.", 5));
  EXPECT_TRUE(has_message(result, ImportMessageKind::Info,
                          "Could not find target mapping for column critical (column '7'). Skipping.", 7));
  EXPECT_TRUE(has_message(result, ImportMessageKind::Warning, "Header column could not be read as a string. Skipping.", 9));
  EXPECT_TRUE(has_message(result, ImportMessageKind::Warning,
                          "Could not set target Current Start using fallback data from string. Could not convert "
                          "string 'not a date' into usable data. Skipping.",
                          3))
      << all_messages(result);
  EXPECT_TRUE(has_message(result, ImportMessageKind::Warning,
                          "Could not set target Predecessors using data from string. Could not convert string "
                          "'A100+2d' into usable data. Skipping.",
                          4))
      << all_messages(result);
  EXPECT_TRUE(has_message(result, ImportMessageKind::Warning,
                          "Could not assign value <unassigned> for Activity Code Phase.", 5));
  EXPECT_EQ(phase->values().size(), 1u);
  EXPECT_EQ(storepoint.getStartDate(), at(2024, 3, 1));
}

// A clock that moves on a second at each read.
class TickingClock final : public tvx::Clock {
public:
  explicit TickingClock(boost::posix_time::ptime start) : next_(start) {}
  boost::posix_time::ptime localNow() const override { return read(); }
  boost::posix_time::ptime universalNow() const override { return read(); }
  boost::posix_time::ptime read() const {
    const boost::posix_time::ptime now = next_;
    next_ += boost::posix_time::seconds(1);
    return now;
  }

private:
  mutable boost::posix_time::ptime next_;
};

// Every row's activity is created at one time, read as the import ran, however
// long its rows take.
TEST_F(ExcelImport, RowsAreCreatedAtOneTimeOfTheImport) {
  const auto path = write_plan_workbook(folder_ / "plan.xlsx");
  const boost::posix_time::ptime start = at(2024, 3, 1);
  const auto clock = std::make_shared<TickingClock>(start);
  const auto previous = tvx::set_clock(clock);
  const tvx::ImportResult result = tvx::import_excel(path);
  const boost::posix_time::ptime after = clock->read();
  tvx::set_clock(previous);
  ASSERT_TRUE(result.project) << all_messages(result);
  const tvx::Storepoint& storepoint = *result.project->storepoints().front();
  ASSERT_EQ(storepoint.activityCount(), 3u);
  const boost::posix_time::ptime created = storepoint.activities().front()->getCreationTime();
  EXPECT_GE(created, start);
  EXPECT_LT(created, after);
  for (const auto& activity : storepoint.activities()) {
    EXPECT_EQ(activity->getCreationTime(), created) << activity->getId();
  }
}

// A code cell's new value is added to the code and counted as one revision
// of the storepoint (the saved project keeps the count); "<none>" stores the
// code as it is, one revision too; a name no value may have, none. Values
// assigned at all count one more.
TEST_F(ExcelImport, CodeValuesAddedCountARevisionEach) {
  struct Case {
    const char* first;
    const char* second;
    std::vector<std::string> values;
    std::uint32_t revisions; // beyond those of two rows without code texts
  };
  const std::vector<Case> cases = {
      {"", "", {}, 0},
      {"Design", "", {"Design"}, 2},
      {"Design", "Design", {"Design"}, 2},
      {"Design", "Build", {"Design", "Build"}, 3},
      {"<none>", "", {}, 2},
      {"<unassigned>", "Build", {"Build"}, 2},
  };
  std::optional<std::uint32_t> none;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "," + c.second);
    const auto path = folder_ / "codes.xlsx";
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Codes");
    worksheet_write_string(sheet, 0, 0, "Id", nullptr);
    worksheet_write_string(sheet, 0, 1, "Activity Code Phase", nullptr);
    worksheet_write_string(sheet, 1, 0, "A", nullptr);
    worksheet_write_string(sheet, 2, 0, "B", nullptr);
    worksheet_write_string(sheet, 1, 1, c.first, nullptr);
    worksheet_write_string(sheet, 2, 1, c.second, nullptr);
    workbook_close(workbook);

    const tvx::ImportResult result = tvx::import_excel(path);
    ASSERT_TRUE(result.project) << all_messages(result);
    const tvx::Storepoint& storepoint = *result.project->storepoints().front();
    const tvx::ActivityCode* phase = storepoint.getActivityCodeByName("Phase");
    ASSERT_NE(phase, nullptr);
    std::vector<std::string> values;
    for (const tvx::ActivityCodeValue& value : phase->values()) {
      values.push_back(value.name());
    }
    EXPECT_EQ(values, c.values);
    if (!none) {
      none = storepoint.ownRevision();
    }
    EXPECT_EQ(storepoint.ownRevision() - *none, c.revisions);
  }
}

// Rows A <- C, B <- A, C <- B in the given order: the link that closes the
// loop is the one of the last of the three rows, as when the links were
// made row by row.
TEST_F(ExcelImport, RefusesTheLinkOfTheRowThatClosesALoop) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> rows; // ID, predecessors
    std::vector<std::string> links;                        // predecessor-successor, by successor ID
  };
  const std::vector<Case> cases = {
      {"network order", {{"A", "C"}, {"B", "A"}, {"C", "B"}}, {"C-A", "A-B"}},
      {"reversed", {{"C", "B"}, {"B", "A"}, {"A", "C"}}, {"A-B", "B-C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder_ / (std::string(c.name) + ".xlsx");
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Loop");
    worksheet_write_string(sheet, 0, 0, "Id", nullptr);
    worksheet_write_string(sheet, 0, 1, "Predecessors", nullptr);
    for (std::size_t row = 0; row < c.rows.size(); ++row) {
      worksheet_write_string(sheet, static_cast<lxw_row_t>(row + 1), 0, c.rows[row].first, nullptr);
      worksheet_write_string(sheet, static_cast<lxw_row_t>(row + 1), 1, c.rows[row].second, nullptr);
    }
    workbook_close(workbook);

    const tvx::ImportResult result = tvx::import_excel(path);
    ASSERT_TRUE(result.project) << all_messages(result);
    tvx::Storepoint& storepoint = *result.project->storepoints().front();
    std::vector<std::string> links;
    for (const char* id : {"A", "B", "C"}) {
      const tvx::Activity* successor = storepoint.findActivityById(id);
      ASSERT_NE(successor, nullptr) << id;
      for (const tvx::Relationship& link : storepoint.getPredecessors(*successor)) {
        links.push_back(link.predecessor()->getId() + "-" + id);
      }
    }
    EXPECT_EQ(links, c.links);
  }
}

// Nothing the import leaves out or changes goes unsaid: a taken ID, an ID
// taken from the row number that an earlier row holds, a taken activity
// UUID, a predecessor of no activity, a link made twice and a negative
// duration each get a message naming the item (and its row), and the
// summary counts them.
TEST_F(ExcelImport, NamesAndCountsWhatItLeavesOutOrChanges) {
  const auto path = folder_ / "hostile.xlsx";
  lxw_workbook* workbook = workbook_new(path.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Plan");
  const char* headers[] = {"Uuid", "Id", "Predecessors", "Duration"};
  for (lxw_col_t c = 0; c < 4; ++c) {
    worksheet_write_string(sheet, 0, c, headers[c], nullptr);
  }
  const char* uuid = "0c40fc4e-39e0-634d-a131-120da2a31d16";
  // Row 1: A. Row 2: A again. Row 3: ID "3" is row 4's number. Row 4: no
  // ID. Row 5: row 1's UUID. Row 6: links to A twice and to X9.
  worksheet_write_string(sheet, 1, 0, uuid, nullptr);
  worksheet_write_string(sheet, 1, 1, "A", nullptr);
  worksheet_write_number(sheet, 1, 3, 5, nullptr);
  worksheet_write_string(sheet, 2, 1, "A", nullptr);
  worksheet_write_number(sheet, 2, 3, -3, nullptr);
  worksheet_write_string(sheet, 3, 1, "4", nullptr);
  worksheet_write_string(sheet, 3, 3, "-2d", nullptr);
  worksheet_write_string(sheet, 5, 0, uuid, nullptr);
  worksheet_write_string(sheet, 5, 1, "E", nullptr);
  worksheet_write_string(sheet, 6, 1, "F", nullptr);
  worksheet_write_string(sheet, 6, 2, "A, X9, A", nullptr);
  workbook_close(workbook);

  const tvx::ImportResult result = tvx::import_excel(path);
  ASSERT_TRUE(result.project) << all_messages(result);
  const tvx::Storepoint& storepoint = *result.project->storepoints().front();
  EXPECT_EQ(storepoint.activityCount(), 6u) << all_messages(result);
  ASSERT_TRUE(storepoint.findActivityById("2")) << "the second A keeps its row's number";
  ASSERT_TRUE(storepoint.findActivityById("4-2")) << "row 4's own number was taken";
  ASSERT_TRUE(storepoint.findActivityById("E"));
  EXPECT_NE(boost::uuids::to_string(storepoint.findActivityById("E")->getUuid()), uuid) << "row 5 repeats a UUID";
  EXPECT_EQ(storepoint.findActivityById("A")->getOriginalDuration().count, 5);
  // The refused durations leave the default of a row without one.
  const tvx::BaseSpan unset = storepoint.findActivityById("4-2")->getOriginalDuration();
  EXPECT_GE(unset.count, 0);
  EXPECT_EQ(storepoint.findActivityById("2")->getOriginalDuration(), unset);
  EXPECT_EQ(storepoint.findActivityById("4")->getOriginalDuration(), unset);
  EXPECT_EQ(storepoint.getPredecessors(*storepoint.findActivityById("F")).size(), 1u);

  const auto warned = [&](const std::string& text, int row) {
    for (const auto& message : result.messages) {
      if (message.kind == ImportMessageKind::Warning && message.text == text && message.row == row) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(warned("The ID 'A' is taken by an earlier row: the row's activity keeps the ID '2'.", 2))
      << all_messages(result);
  EXPECT_TRUE(warned("The ID '4' that the row takes from its number is taken by an earlier row: the row's "
                     "activity gets the ID '4-2'.",
                     4))
      << all_messages(result);
  EXPECT_TRUE(warned(std::string("The activity UUID ") + uuid +
                         " is taken by an earlier row: the row's activity gets a new one.",
                     5))
      << all_messages(result);
  EXPECT_TRUE(warned("The predecessor 'X9' names no activity: its link is dropped.", 6)) << all_messages(result);
  EXPECT_TRUE(warned("The link from 'A' to 'F' is not made: the same link exists already.", 6))
      << all_messages(result);
  EXPECT_TRUE(warned("Could not set target Original Duration: a duration cannot be negative (-3 days). Skipping.", 2))
      << all_messages(result);
  EXPECT_TRUE(warned("Could not set target Original Duration: a duration cannot be negative (-2 days). Skipping.", 3))
      << all_messages(result);
  ASSERT_FALSE(result.messages.empty());
  EXPECT_EQ(result.messages.back().kind, ImportMessageKind::Info);
  EXPECT_EQ(result.messages.back().text,
            "Excel import: 6 activities and 1 relationships from 6 rows; 3 IDs or UUIDs taken by earlier rows "
            "replaced, 0 rows not imported, 2 links dropped, 2 negative durations refused.");
}

TEST_F(ExcelImport, ReadsStoredZipsOfRichStringsAnd1904Dates) {
  const std::string rows =
      "<row><c t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>Start</t></is></c></row>"
      "<row><c t=\"s\"><v>1</v></c><c><v>43895</v></c></row>";
  const std::string strings =
      "<sst><si><t>Id</t></si><si><r><t>A</t></r><r><t>1</t></r><rPh><t>x</t></rPh></si></sst>";
  const auto path = folder_ / "dates.xlsx";
  {
    std::ofstream out(path, std::ios::binary);
    out << tvx::testing::build_zip(
        tvx::testing::workbook_parts(tvx::testing::sheet_xml(rows), strings, "<workbookPr date1904=\"true\"/>"));
  }
  const tvx::ImportResult result = tvx::import_excel(path);
  ASSERT_TRUE(result.project) << all_messages(result);
  const tvx::Activity* a1 = result.project->storepoints().front()->findActivityById("A1");
  ASSERT_NE(a1, nullptr) << all_messages(result);
  // 43895 days after 1 January 1904.
  EXPECT_EQ(a1->currentStart(), at(2024, 3, 6));
}

TEST_F(ExcelImport, FailsWithOneMessageAndNoProject) {
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream out(folder_ / name, std::ios::binary);
    out << bytes;
    return folder_ / name;
  };
  auto bomb = tvx::testing::workbook_parts(tvx::testing::sheet_xml(std::string(20'000'000, ' ')));
  bomb.back().deflate = true;
  auto twice = tvx::testing::workbook_parts(tvx::testing::sheet_xml("<row><c><v>1</v></c></row>"));
  twice.push_back({"xl/worksheets/SHEET1.xml", tvx::testing::sheet_xml("")});
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {write("twice.xlsx", tvx::testing::build_zip(twice)), "whose names differ only in case"},
      {write("old.xls", "\xD0\xCF\x11\xE0 binary"),
       "Could not read file as excel. Excel Error: binary .xls workbooks are not supported; save the workbook as "
       ".xlsx"},
      {write("corrupt.xlsx", "PK not really"), "Could not read file as excel. Excel Error: the file is not a zip archive"},
      {write("bomb.xlsx", tvx::testing::build_zip(bomb)), "beyond the reader's limit"},
      {folder_ / "absent.xlsx", "Could not read file as excel. Excel Error: the file could not be read"},
  };
  for (const auto& [path, text] : cases) {
    const tvx::ImportResult result = tvx::import_excel(path);
    EXPECT_FALSE(result.project) << path;
    ASSERT_EQ(result.messages.size(), 1u) << path;
    EXPECT_EQ(result.messages[0].kind, ImportMessageKind::Error);
    EXPECT_NE(result.messages[0].text.find(text), std::string::npos) << result.messages[0].text;
  }
}

TEST_F(ExcelImport, WorkbookWithoutSheetsFails) {
  auto parts = tvx::testing::workbook_parts(tvx::testing::sheet_xml(""));
  parts[1].bytes = "<workbook><sheets/></workbook>";
  {
    std::ofstream out(folder_ / "empty.xlsx", std::ios::binary);
    out << tvx::testing::build_zip(parts);
  }
  const tvx::ImportResult result = tvx::import_excel(folder_ / "empty.xlsx");
  EXPECT_FALSE(result.project);
  ASSERT_EQ(result.messages.size(), 1u);
  EXPECT_EQ(result.messages[0].text, "No sheet found in excel file.");
}

// A book whose cells and date system the test decides: what real files
// cannot give (a date before 1400, a number read that reports no format).
class FakeImportSheet final : public tvx::xl::Sheet {
public:
  struct FakeCell {
    tvx::xl::CellType type = tvx::xl::CellType::Empty;
    std::string text;
    double number = 0;
    bool reportsFormat = true;
  };
  std::map<std::pair<int, int>, FakeCell> cells;
  int rows = 0;
  int cols = 0;

  std::int32_t firstRow() const override { return 0; }
  std::int32_t lastRow() const override { return rows; }
  std::int32_t firstCol() const override { return 0; }
  std::int32_t lastCol() const override { return cols; }
  tvx::xl::CellType cellType(std::int32_t r, std::int32_t c) const override {
    const auto found = cells.find({r, c});
    return found == cells.end() ? tvx::xl::CellType::Empty : found->second.type;
  }
  std::optional<std::string_view> readStr(std::int32_t r, std::int32_t c) const override {
    const auto found = cells.find({r, c});
    if (found == cells.end() || found->second.type != tvx::xl::CellType::String) {
      return std::nullopt;
    }
    return found->second.text;
  }
  double readNum(std::int32_t r, std::int32_t c, const tvx::xl::Format** format) const override {
    static const struct FakeFormat final : tvx::xl::Format {
      void setNumFormat(std::int32_t) override {}
      std::int32_t numFormat() const override { return 0; }
    } general;
    const auto found = cells.find({r, c});
    const bool ok = found != cells.end() && found->second.type == tvx::xl::CellType::Number &&
                    found->second.reportsFormat;
    *format = ok ? &general : nullptr;
    return ok ? found->second.number : 0;
  }
  bool readBool(std::int32_t, std::int32_t, const tvx::xl::Format** format) const override {
    *format = nullptr;
    return false;
  }
  bool writeStr(std::int32_t, std::int32_t, std::string_view, const tvx::xl::Format*) override { return false; }
  bool writeNum(std::int32_t, std::int32_t, double, const tvx::xl::Format*) override { return false; }
  bool writeBool(std::int32_t, std::int32_t, bool) override { return false; }
  bool setNamedRange(std::string_view, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
    return false;
  }
};

// A book that loads at once and is only read: the fakes below give its sheets and dates.
class ReadOnlyBook : public tvx::xl::Book {
public:
  bool load(const std::filesystem::path&) override { return true; }
  const std::string& errorMessage() const override { return error_; }
  tvx::xl::Sheet* addSheet(std::string_view) override { return nullptr; }
  tvx::xl::Format* addFormat() override { return nullptr; }
  std::optional<double> datePack(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                 std::int32_t) const override {
    return std::nullopt;
  }
  bool save(const std::filesystem::path&) override { return false; }

private:
  std::string error_;
};

class FakeImportBook final : public ReadOnlyBook {
public:
  FakeImportSheet sheet;
  tvx::xl::Sheet* getSheet(std::int32_t index) override { return index == 0 ? &sheet : nullptr; }
  bool dateUnpack(double serial, tvx::xl::DateParts& parts) const override {
    // Serial 1 decomposes into a year the import does not take.
    parts = {serial == 1 ? 1399 : 2024, 3, 5, 8, 0, 0, 0};
    return true;
  }
};

// A book whose serials count their unpacking: serial N is day 1 + N % 28
// of March 2024 at N % 24 hours (its fraction left out), serial 0 none,
// serial 1 a year the import does not take.
class CountingDateBook final : public ReadOnlyBook {
public:
  mutable int unpacked = 0;
  tvx::xl::Sheet* getSheet(std::int32_t) override { return nullptr; }
  bool dateUnpack(double serial, tvx::xl::DateParts& parts) const override {
    ++unpacked;
    const int n = static_cast<int>(serial);
    parts = {n == 1 ? 1399 : 2024, 3, 1 + n % 28, n % 24, 0, 0, 0};
    return n != 0;
  }
};

// The memo gives each serial's date as the book gives it, none where the
// book gives none or a year the import does not take, and unpacks a serial
// again only when a serial of a day as many days away as the memo keeps,
// or another serial of its own day, was unpacked after it. Serials of no
// day are unpacked at every read (serial -1 is day 0 of March here, no
// date).
TEST(ExcelDateMemo, GivesTheBooksDatesUnpackingEachDaysSerialOnce) {
  CountingDateBook book;
  tvx::ExcelDateMemo memo;
  constexpr double far = tvx::ExcelDateMemo::days;
  struct Read {
    double serial;
    std::optional<boost::posix_time::ptime> date;
    int unpacked; // in all, after the read
  };
  const std::vector<Read> reads = {
      {2, at(2024, 3, 3, 2), 1},
      {2, at(2024, 3, 3, 2), 1},
      {0, std::nullopt, 2},
      {0, std::nullopt, 2},
      {1, std::nullopt, 3},
      {5, at(2024, 3, 6, 5), 4},
      {6, at(2024, 3, 7, 6), 5},
      {7, at(2024, 3, 8, 7), 6},
      {8, at(2024, 3, 9, 8), 7},
      // Kept however many others came after.
      {2, at(2024, 3, 3, 2), 7},
      {5, at(2024, 3, 6, 5), 7},
      // Another serial of the day of 2 takes its place, and back.
      {2.5, at(2024, 3, 3, 2), 8},
      {2.5, at(2024, 3, 3, 2), 8},
      {2, at(2024, 3, 3, 2), 9},
      // A day as far as the memo keeps takes the place of the first.
      {2 + far, at(2024, 3, 1 + static_cast<int>(2 + far) % 28, static_cast<int>(2 + far) % 24), 10},
      {2, at(2024, 3, 3, 2), 11},
      {6, at(2024, 3, 7, 6), 11},
      // No day: never kept.
      {-1, std::nullopt, 12},
      {-1, std::nullopt, 13},
  };
  for (std::size_t k = 0; k < reads.size(); ++k) {
    EXPECT_EQ(memo.date(book, reads[k].serial), reads[k].date) << k;
    EXPECT_EQ(book.unpacked, reads[k].unpacked) << k;
  }
}

TEST_F(ExcelImport, FakeBookCoversWhatFilesCannot) {
  using tvx::xl::CellType;
  FakeImportBook book;
  book.sheet.rows = 3;
  book.sheet.cols = 3;
  book.sheet.cells[{0, 0}] = {CellType::String, "Id"};
  book.sheet.cells[{0, 1}] = {CellType::String, "Start"};
  book.sheet.cells[{0, 2}] = {CellType::String, "Duration"};
  book.sheet.cells[{1, 0}] = {CellType::String, "A"};
  book.sheet.cells[{1, 1}] = {CellType::Number, "", 1};
  book.sheet.cells[{1, 2}] = {CellType::Number, "", 4, false};
  book.sheet.cells[{2, 0}] = {CellType::String, "B"};
  book.sheet.cells[{2, 1}] = {CellType::Number, "", 2};
  const tvx::ImportResult result = tvx::import_excel_book(book, "fake.xlsx", {}, {});
  ASSERT_TRUE(result.project);
  const tvx::Storepoint& storepoint = *result.project->storepoints().front();
  const tvx::Activity* a = storepoint.findActivityById("A");
  const tvx::Activity* b = storepoint.findActivityById("B");
  ASSERT_TRUE(a && b);
  // The year 1399 is no date: the start falls back to the cell's text,
  // which a number cell has not.
  EXPECT_EQ(a->currentStart(), at(2024, 3, 1));
  EXPECT_TRUE(has_message(result, ImportMessageKind::Warning,
                          "Could not set target Current Start using fallback data from string. Cell does not contain "
                          "string data. Skipping.",
                          1));
  EXPECT_TRUE(has_message(result, ImportMessageKind::Warning,
                          "Could not set target Original Duration using fallback data from string. Cell does not "
                          "contain string data. Skipping.",
                          2));
  EXPECT_EQ(b->currentStart(), at(2024, 3, 5, 8));
}

// A row's UUID cell gives its activity's UUID; a row whose cell gives
// none (empty, no UUID, the nil UUID, one an earlier row holds) gets a new
// one of its own, with a message where the cell held a text.
TEST_F(ExcelImport, RowsWithoutAUuidOfTheirOwnGetANewOne) {
  const char* uuid = "0c40fc4e-39e0-634d-a131-120da2a31d16";
  const char* nil = "00000000-0000-0000-0000-000000000000";
  struct Row {
    const char* id;
    const char* uuid; // none: no cell
    const char* message;
  };
  const std::vector<Row> rows = {
      {"A", uuid, nullptr},
      {"B", nullptr, nullptr},
      {"C", nil, "Could not set target Activity Uuid using fallback data from string. Could not convert string "
                 "'00000000-0000-0000-0000-000000000000' into usable data. Skipping."},
      {"D", "not a uuid", "Could not set target Activity Uuid using fallback data from string. Could not convert "
                          "string 'not a uuid' into usable data. Skipping."},
      {"E", uuid, "The activity UUID 0c40fc4e-39e0-634d-a131-120da2a31d16 is taken by an earlier row: the row's "
                  "activity gets a new one."},
  };
  const auto path = folder_ / "uuids.xlsx";
  lxw_workbook* workbook = workbook_new(path.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Plan");
  worksheet_write_string(sheet, 0, 0, "Uuid", nullptr);
  worksheet_write_string(sheet, 0, 1, "Id", nullptr);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const auto row = static_cast<lxw_row_t>(k + 1);
    if (rows[k].uuid) {
      worksheet_write_string(sheet, row, 0, rows[k].uuid, nullptr);
    }
    worksheet_write_string(sheet, row, 1, rows[k].id, nullptr);
  }
  workbook_close(workbook);

  const tvx::ImportResult result = tvx::import_excel(path);
  ASSERT_TRUE(result.project) << all_messages(result);
  const tvx::Storepoint& storepoint = *result.project->storepoints().front();
  EXPECT_EQ(storepoint.activityCount(), rows.size()) << all_messages(result);
  std::set<boost::uuids::uuid> seen;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(rows[k].id);
    const tvx::Activity* activity = storepoint.findActivityById(rows[k].id);
    ASSERT_TRUE(activity) << all_messages(result);
    EXPECT_FALSE(activity->getUuid().is_nil());
    EXPECT_TRUE(seen.insert(activity->getUuid()).second);
    EXPECT_EQ(boost::uuids::to_string(activity->getUuid()) == uuid, k == 0);
    if (rows[k].message) {
      EXPECT_TRUE(has_message(result, ImportMessageKind::Warning, rows[k].message, 0)) << all_messages(result);
    }
  }
  // A warning for each row that names one, and no other.
  const auto named = std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.message != nullptr; });
  const auto warnings = std::count_if(result.messages.begin(), result.messages.end(), [](const auto& message) {
    return message.kind == ImportMessageKind::Warning;
  });
  EXPECT_EQ(warnings, named) << all_messages(result);
}

// Rows without dates give activities that start as a new one does at the
// import's day, each as the calendar gives it: the first row's, and the
// later ones, which are made alike.
TEST_F(ExcelImport, RowsWithoutDatesStartAsANewActivityAtTheImportsDay) {
  using tvx::xl::CellType;
  FakeImportBook book;
  const std::vector<std::string> ids = {"A", "B", "C"};
  book.sheet.rows = static_cast<int>(ids.size()) + 1;
  book.sheet.cols = 1;
  book.sheet.cells[{0, 0}] = {CellType::String, "Id"};
  for (std::size_t k = 0; k < ids.size(); ++k) {
    book.sheet.cells[{static_cast<int>(k) + 1, 0}] = {CellType::String, ids[k]};
  }
  const tvx::ImportResult result = tvx::import_excel_book(book, "fake.xlsx", {}, {});
  ASSERT_TRUE(result.project);
  tvx::Storepoint& storepoint = *result.project->storepoints().front();
  tvx::Activity expected("Expected", &storepoint);
  ASSERT_TRUE(tvx::CalendarActivity(expected).setCurrentStart(at(2024, 3, 1), tvx::LockMode::LockDuration));
  ASSERT_NE(expected.currentNext(), at(2024, 3, 1));
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    const tvx::Activity* activity = storepoint.findActivityById(id);
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->currentStart(), expected.currentStart());
    EXPECT_EQ(activity->currentNext(), expected.currentNext());
    EXPECT_EQ(activity->getAtCompletionDuration(), expected.getAtCompletionDuration());
  }
}

// What the import makes of a workbook's sheet, read directly, is what it
// makes of the same sheet through a cell reader: each kind of cell in the
// columns read as text (identity, text, predecessor and code columns) and
// in a date and a duration column.
TEST_F(ExcelImport, ReadsASheetDirectlyAsThroughACellReader) {
  const auto path = folder_ / "kinds.xlsx";
  {
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Kinds");
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format_index(date, 14);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    const char* headers[] = {"Id", "Description", "Notes", "Predecessors", "Activity Code Phase", "Start", "dur"};
    for (lxw_col_t c = 0; c < 7; ++c) {
      worksheet_write_string(sheet, 0, c, headers[c], nullptr);
    }
    // One kind of cell a row, written in every column.
    enum class Kind { Text, Whole, Fraction, Flag, Blank, Missing };
    const Kind kinds[] = {Kind::Text, Kind::Whole, Kind::Fraction, Kind::Flag, Kind::Blank, Kind::Missing, Kind::Text};
    lxw_row_t row = 1;
    for (const Kind kind : kinds) {
      for (lxw_col_t c = 0; c < 7; ++c) {
        switch (kind) {
        case Kind::Text:
          worksheet_write_string(sheet, row, c, c == 3 ? "1" : (c == 5 ? "2024-03-04" : "T"), nullptr);
          break;
        case Kind::Whole:
          worksheet_write_number(sheet, row, c, c == 5 ? 45'355 : 7, c == 5 ? date : nullptr);
          break;
        case Kind::Fraction:
          worksheet_write_number(sheet, row, c, 2.5, nullptr);
          break;
        case Kind::Flag:
          worksheet_write_boolean(sheet, row, c, 1, nullptr);
          break;
        case Kind::Blank:
          worksheet_write_blank(sheet, row, c, bold);
          break;
        case Kind::Missing:
          break;
        }
      }
      ++row;
    }
    workbook_close(workbook);
  }
  const tvx::ImportResult direct = tvx::import_excel(path);
  const tvx::ImportResult throughReader = import_through_cell_reader(path);
  ASSERT_TRUE(direct.project && throughReader.project);
  EXPECT_EQ(all_messages(direct), all_messages(throughReader));
  const auto fields = [](const tvx::ImportResult& result) {
    const tvx::Storepoint& storepoint = *result.project->storepoints().front();
    const tvx::ActivityCode* phase = storepoint.getActivityCodeByName("Phase");
    std::vector<std::string> shown;
    for (const auto& activity : storepoint.activities()) {
      std::string line = activity->getId() + "|" + activity->getDescription() + "|" + activity->getNotes() + "|" +
                         boost::posix_time::to_simple_string(activity->currentStart()) + "|" +
                         std::to_string(activity->storedOriginalDuration().count) + "|";
      for (const auto& link : storepoint.getPredecessors(*activity)) {
        line += link.predecessor()->getId() + ",";
      }
      if (phase) {
        for (const auto& value : phase->values()) {
          if (storepoint.hasCodeValue(activity->getUuid(), phase->uuid(), value.uuid())) {
            line += "|" + value.name();
          }
        }
      }
      shown.push_back(line);
    }
    return shown;
  };
  const std::vector<std::string> directFields = fields(direct);
  EXPECT_EQ(directFields, fields(throughReader));
  // Number and flag cells read as their texts, blank and missing cells as
  // empty ones (no code value); a number's text names no predecessor but
  // the row's own activity.
  ASSERT_EQ(directFields.size(), 7u);
  EXPECT_EQ(directFields[1], "7|7|7|2024-Mar-04 00:00:00|7||7");
  EXPECT_EQ(directFields[2].substr(0, 12), "2.5|2.5|2.5|");
  EXPECT_EQ(directFields[2].substr(directFields[2].size() - 5), "||2.5");
  EXPECT_EQ(directFields[3].substr(0, 15), "TRUE|TRUE|TRUE|");
  EXPECT_EQ(directFields[4], "5|||2024-Mar-01 00:00:00|1|");
  EXPECT_EQ(directFields[5], "6|||2024-Mar-01 00:00:00|1|");
  EXPECT_TRUE(has_message(direct, ImportMessageKind::Warning, "The link from '2.5' to '2.5' is not made: it would close a loop.", 3));
}

// Cells that hold nothing for a field (missing, blank, an empty shared or
// inline string, a style alone) in columns of each kind of value, and in a
// code column, set the same read from the sheet directly as through a cell
// reader, beside the rows whose cells do set the fields.
TEST_F(ExcelImport, EmptyFieldCellsOfEveryKindSetWhatACellReaderSets) {
  using tvx::ActivityDataTarget;
  // Start (a date), dur (a number), % Complete (a percent), Cost To Date
  // Calculated (a flag), Type (parsed from text only).
  const std::vector<std::pair<std::string, ActivityDataTarget>> columns{
      {"Start", ActivityDataTarget::CurrentStart},
      {"dur", ActivityDataTarget::OriginalDuration},
      {"% Complete", ActivityDataTarget::AtCompletionPercentComplete},
      {"Cost To Date Calculated", ActivityDataTarget::CostToDateCalculated},
      {"Type", ActivityDataTarget::ActivityType}};
  struct Row {
    std::string_view name;
    std::string cells; // the same cell in each field column
  };
  const std::vector<Row> table{
      {"values", ""},
      {"missing", ""},
      {"blank", "<c s=\"1\"/>"},
      {"blank without style", "<c/>"},
      {"empty shared string", "<c t=\"s\"><v>1</v></c>"},
      {"empty inline string", "<c t=\"inlineStr\"><is><t></t></is></c>"},
      {"inline string without text", "<c t=\"inlineStr\"/>"},
      {"value element without text", "<c><v/></c>"},
  };
  std::string rows = "<row><c t=\"s\"><v>0</v></c>";
  for (const auto& column : columns) {
    rows += "<c t=\"inlineStr\"><is><t>" + column.first + "</t></is></c>";
  }
  rows += "<c t=\"inlineStr\"><is><t>Activity Code Phase</t></is></c></row>";
  for (const Row& row : table) {
    rows += "<row><c t=\"inlineStr\"><is><t>" + std::string(row.name) + "</t></is></c>";
    if (row.name == "values") {
      rows += "<c><v>45356</v></c><c><v>3</v></c><c><v>0.25</v></c><c t=\"b\"><v>1</v></c>"
              "<c t=\"inlineStr\"><is><t>Milestone</t></is></c><c t=\"inlineStr\"><is><t>P1</t></is></c>";
    } else {
      for (std::size_t k = 0; k <= columns.size(); ++k) {
        rows += row.cells;
      }
    }
    rows += "</row>";
  }
  const auto path = folder_ / "empty-kinds.xlsx";
  {
    std::ofstream out(path, std::ios::binary);
    out << tvx::testing::build_zip(
        tvx::testing::workbook_parts(tvx::testing::sheet_xml(rows), "<sst><si><t>Id</t></si><si><t></t></si></sst>"));
  }
  const tvx::ImportResult direct = tvx::import_excel(path);
  const tvx::ImportResult throughReader = import_through_cell_reader(path);
  ASSERT_TRUE(direct.project && throughReader.project) << all_messages(direct);
  EXPECT_EQ(all_messages(direct), all_messages(throughReader));
  const auto fields = [&](const tvx::ImportResult& result, std::string_view id) {
    const tvx::Storepoint& storepoint = *result.project->storepoints().front();
    const tvx::Activity* activity = storepoint.findActivityById(id);
    std::vector<std::optional<tvx::ActivityData>> values;
    if (activity == nullptr) {
      return values;
    }
    const tvx::DataContext context{activity, result.project.get(), &storepoint};
    for (const auto& column : columns) {
      values.push_back(tvx::activity_data_get_target(column.second, context));
    }
    // The code's values the activity holds, by name.
    if (const tvx::ActivityCode* phase = storepoint.getActivityCodeByName("Phase")) {
      for (const auto& value : phase->values()) {
        if (storepoint.hasCodeValue(activity->getUuid(), phase->uuid(), value.uuid())) {
          values.emplace_back(tvx::ActivityData(value.name()));
        }
      }
    }
    return values;
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    const auto values = fields(direct, row.name);
    ASSERT_EQ(values.size(), columns.size() + (row.name == "values" ? 1 : 0));
    EXPECT_EQ(values, fields(throughReader, row.name));
  }
  // The columns are read: the row of values sets them.
  EXPECT_NE(fields(direct, "values"), fields(direct, "missing"));
}

// A duration typed as text is read in the row's activity as the passes
// before left it (its start and calendar), read from the sheet directly as
// through a cell reader, beside rows of empty and number cells, which need
// no activity to be read.
TEST_F(ExcelImport, ReadsATextOfTheRowsActivityDirectlyAsThroughACellReader) {
  const auto path = folder_ / "texts.xlsx";
  {
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Texts");
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format_index(date, 14);
    const char* headers[] = {"Id", "Start", "dur", "Remaining Duration"};
    for (lxw_col_t c = 0; c < 4; ++c) {
      worksheet_write_string(sheet, 0, c, headers[c], nullptr);
    }
    lxw_datetime friday = {2024, 3, 8, 0, 0, 0};
    for (lxw_row_t r = 1; r <= 4; ++r) {
      worksheet_write_string(sheet, r, 0, ("A" + std::to_string(r)).c_str(), nullptr);
      worksheet_write_datetime(sheet, r, 1, &friday, date);
    }
    worksheet_write_string(sheet, 1, 2, "1 week", nullptr);
    worksheet_write_string(sheet, 1, 3, "2 weeks", nullptr);
    worksheet_write_number(sheet, 2, 2, 3, nullptr);
    worksheet_write_string(sheet, 3, 3, "1 week", nullptr);
    workbook_close(workbook);
  }
  const tvx::ImportResult direct = tvx::import_excel(path);
  const tvx::ImportResult throughReader = import_through_cell_reader(path);
  ASSERT_TRUE(direct.project && throughReader.project);
  EXPECT_EQ(all_messages(direct), all_messages(throughReader));
  const auto durations = [](const tvx::ImportResult& result) {
    std::vector<std::string> shown;
    for (const auto& activity : result.project->storepoints().front()->activities()) {
      const tvx::BaseSpan original = activity->storedOriginalDuration();
      const tvx::BaseSpan remaining = activity->getRemainingDuration();
      shown.push_back(fmt::format("{} {} {} {} {} {}", activity->getId(),
                                  boost::posix_time::to_simple_string(activity->currentStart()), original.count,
                                  static_cast<int>(original.unit), remaining.count, static_cast<int>(remaining.unit)));
    }
    return shown;
  };
  EXPECT_EQ(durations(direct), durations(throughReader));
}

// A sheet of many bad rows keeps and logs a hundred messages of each kind
// and one line for the rest, whatever its size: the same at two sizes.
TEST_F(ExcelImport, ManyBadRowsKeepABoundedNumberOfMessages) {
  const std::vector<std::string> headers{"Id", "Start", "Duration"};
  const tvx::ExcelCellReader reader = [&headers](std::int32_t row, std::int32_t column,
                                                 tvx::SpreadsheetCellType kind) -> std::optional<tvx::ActivityData> {
    if (kind != tvx::SpreadsheetCellType::String) {
      return std::nullopt;
    }
    if (row == 0) {
      return tvx::ActivityData(headers[static_cast<std::size_t>(column)]);
    }
    // Start and duration cells of every row cannot be read.
    return column == 0 ? std::optional(tvx::ActivityData("A" + std::to_string(row))) : std::nullopt;
  };
  std::vector<std::size_t> messages;
  std::vector<std::size_t> logged;
  for (const std::int32_t rows : {2'000, 20'000}) {
    SCOPED_TRACE(rows);
    const tvx::testing::LogCapture log;
    tvx::ImportResult result;
    tvx::import_excel_sheet(result, "bad.xlsx", 0, 0, rows + 1, 3, reader, {}, {});
    ASSERT_TRUE(result.project);
    EXPECT_EQ(result.project->storepoints().front()->activityCount(), static_cast<std::size_t>(rows));
    messages.push_back(result.messages.size());
    logged.push_back(log.texts().size());
    // Start and duration cells are told from one place: one kind.
    EXPECT_TRUE(has_message(result, ImportMessageKind::Warning,
                            std::to_string(2 * rows - 100) +
                                " more messages like this were not kept: Could not set target Current Start using "
                                "fallback data from string. Cell does not contain string data. Skipping."))
        << all_messages(result);
  }
  EXPECT_EQ(messages[0], messages[1]);
  EXPECT_LE(messages[1], 2 * tvx::LogRepeatLimit::written + 10);
  EXPECT_EQ(logged[0], logged[1]);
  EXPECT_LE(logged[1], 2 * tvx::LogRepeatLimit::written + 10);
}

// A sheet of text cells given by (row, column); the rest is empty.
tvx::ExcelCellReader text_sheet_reader(const std::map<std::pair<int, int>, std::string>& cells) {
  return [&cells](std::int32_t row, std::int32_t column,
                  tvx::SpreadsheetCellType kind) -> std::optional<tvx::ActivityData> {
    if (kind != tvx::SpreadsheetCellType::String) {
      return std::nullopt;
    }
    const auto found = cells.find({row, column});
    return tvx::ActivityData(found == cells.end() ? std::string() : found->second);
  };
}

// Each row's activity is built in one go, but the messages still come in
// the order of the fields' dependence: every row's dates before any row's
// other fields.
TEST_F(ExcelImport, MessagesComeByTheOrderOfTheFieldsDependence) {
  const std::map<std::pair<int, int>, std::string> cells{
      {{0, 0}, "Budget"}, {{0, 1}, "Start"}, {{0, 2}, "Id"},    {{1, 0}, "cheap"},
      {{1, 1}, "soon"},   {{1, 2}, "A"},     {{2, 0}, "dear"},  {{2, 1}, "later"},
      {{2, 2}, "A"},      {{3, 2}, "C"}};
  tvx::ImportResult result;
  tvx::import_excel_sheet(result, "order.xlsx", 0, 0, 4, 3, text_sheet_reader(cells), {}, {});
  ASSERT_TRUE(result.project);
  std::vector<std::string> warnings;
  for (const auto& message : result.messages) {
    if (message.kind == ImportMessageKind::Warning) {
      warnings.push_back(std::to_string(message.row) + ": " + message.text);
    }
  }
  const std::string start = "Could not set target Current Start using fallback data from string. Could not convert "
                            "string '";
  const std::string budget = "Could not set target Budgeted Cost using fallback data from string. Could not convert "
                             "string '";
  const std::vector<std::string> expected{
      "2: The ID 'A' is taken by an earlier row: the row's activity keeps the ID '2'.",
      "1: " + start + "soon' into usable data. Skipping.",
      "2: " + start + "later' into usable data. Skipping.",
      "1: " + budget + "cheap' into usable data. Skipping.",
      "2: " + budget + "dear' into usable data. Skipping.",
  };
  EXPECT_EQ(warnings, expected) << all_messages(result);
  const tvx::Storepoint& storepoint = *result.project->storepoints().front();
  EXPECT_EQ(storepoint.activityCount(), 3u);
  EXPECT_TRUE(storepoint.findActivityById("A") && storepoint.findActivityById("2") && storepoint.findActivityById("C"));
}

// Code values are assigned in blocks of rows; a row's second cell of one
// code giving the value it already holds is refused, one giving another
// value replaces it.
TEST_F(ExcelImport, AssignsTheCodesOfEveryRowAndRefusesAValueHeldAlready) {
  constexpr int rows = 40'000;
  std::map<std::pair<int, int>, std::string> cells{
      {{0, 0}, "Id"}, {{0, 1}, "Activity Code Phase"}, {{0, 2}, "Activity Code Phase"}};
  for (int row = 1; row <= rows; ++row) {
    cells[{row, 0}] = "A" + std::to_string(row);
    cells[{row, 1}] = row % 2 == 0 ? "Design" : "Build";
  }
  cells[{1, 2}] = "Build";
  cells[{2, 2}] = "Test";
  tvx::ImportResult result;
  tvx::import_excel_sheet(result, "codes.xlsx", 0, 0, rows + 1, 3, text_sheet_reader(cells), {}, {});
  ASSERT_TRUE(result.project);
  const tvx::Storepoint& storepoint = *result.project->storepoints().front();
  const tvx::ActivityCode* phase = storepoint.getActivityCodeByName("Phase");
  ASSERT_TRUE(phase);
  const auto value_of = [&](const std::string& id) {
    const tvx::ActivityCodeValue* value =
        phase->getValue(storepoint.getAssignedValue(storepoint.findActivityById(id)->getUuid(), phase->uuid()));
    return value ? value->name() : std::string();
  };
  EXPECT_EQ(value_of("A1"), "Build");
  EXPECT_EQ(value_of("A2"), "Test");
  EXPECT_EQ(value_of("A39999"), "Build");
  EXPECT_EQ(value_of("A40000"), "Design");
  std::size_t refused = 0;
  for (const auto& message : result.messages) {
    if (message.text == "Could not assign value Build for Activity Code Phase.") {
      EXPECT_EQ(message.row, 1);
      EXPECT_EQ(message.column, 2);
      ++refused;
    }
  }
  EXPECT_EQ(refused, 1u) << all_messages(result);
}

// Runs of one value down a code column: each row gets the run's value, and
// a second column of the code repeating the row's value is refused however
// the value was found: through a cell reader, and in a workbook, whose
// texts are each held once, a run's cells sharing it.
TEST_F(ExcelImport, RunsOfOneCodeValueAreAssignedToEachRow) {
  const char* const first[] = {"X", "X", "X", "Y", "Y", "X", "", "X"};
  const char* const second[] = {"", "Z", "X", "Y", "Y", "", "", "X"};
  std::map<std::pair<int, int>, std::string> cells{
      {{0, 0}, "Id"}, {{0, 1}, "Activity Code Area"}, {{0, 2}, "Activity Code Area"}};
  for (int row = 1; row <= 8; ++row) {
    cells[{row, 0}] = "A" + std::to_string(row);
    cells[{row, 1}] = first[row - 1];
    cells[{row, 2}] = second[row - 1];
  }
  const auto path = folder_ / "runs.xlsx";
  lxw_workbook* workbook = workbook_new(path.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Runs");
  for (const auto& [place, text] : cells) {
    if (!text.empty()) {
      worksheet_write_string(sheet, static_cast<lxw_row_t>(place.first), static_cast<lxw_col_t>(place.second),
                             text.c_str(), nullptr);
    }
  }
  workbook_close(workbook);
  for (const bool fromWorkbook : {false, true}) {
    tvx::ImportResult result;
    if (fromWorkbook) {
      result = tvx::import_excel(path);
    } else {
      tvx::import_excel_sheet(result, "runs.xlsx", 0, 0, 9, 3, text_sheet_reader(cells), {}, {});
    }
    ASSERT_TRUE(result.project) << fromWorkbook;
    const tvx::Storepoint& storepoint = *result.project->storepoints().front();
    const tvx::ActivityCode* area = storepoint.getActivityCodeByName("Area");
    ASSERT_TRUE(area) << fromWorkbook;
    std::vector<std::string> values;
    for (int row = 1; row <= 8; ++row) {
      const tvx::ActivityCodeValue* value = area->getValue(
          storepoint.getAssignedValue(storepoint.findActivityById("A" + std::to_string(row))->getUuid(), area->uuid()));
      values.push_back(value ? value->name() : std::string());
    }
    EXPECT_EQ(values, (std::vector<std::string>{"X", "Z", "X", "Y", "Y", "X", "", "X"})) << fromWorkbook;
    std::vector<int> refused;
    for (const auto& message : result.messages) {
      if (message.text.starts_with("Could not assign value ")) {
        EXPECT_EQ(message.column, 2);
        refused.push_back(message.row);
      }
    }
    EXPECT_EQ(refused, (std::vector<int>{3, 4, 5, 8})) << fromWorkbook << all_messages(result);
  }
}

// A workbook's code column of texts (each held once by the book) and
// numbers (whose texts are made as they are read): each row gets the value
// of its own cell, a run of one text or one number as much as a change.
TEST_F(ExcelImport, CodeCellsOfTextsAndNumbersGiveTheirOwnValues) {
  struct Cell {
    const char* text; // null for the number
    double number;
  };
  const std::vector<Cell> column = {{"X", 0}, {"X", 0}, {nullptr, 1}, {nullptr, 1}, {nullptr, 2},
                                    {"2", 0}, {"X", 0}, {nullptr, 3}, {"Y", 0}, {"X", 0}};
  const auto path = folder_ / "mixed codes.xlsx";
  lxw_workbook* workbook = workbook_new(path.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Codes");
  worksheet_write_string(sheet, 0, 0, "Id", nullptr);
  worksheet_write_string(sheet, 0, 1, "Activity Code Phase", nullptr);
  for (std::size_t k = 0; k < column.size(); ++k) {
    const auto row = static_cast<lxw_row_t>(k + 1);
    worksheet_write_string(sheet, row, 0, ("A" + std::to_string(k + 1)).c_str(), nullptr);
    if (column[k].text) {
      worksheet_write_string(sheet, row, 1, column[k].text, nullptr);
    } else {
      worksheet_write_number(sheet, row, 1, column[k].number, nullptr);
    }
  }
  workbook_close(workbook);

  const tvx::ImportResult result = tvx::import_excel(path);
  ASSERT_TRUE(result.project) << all_messages(result);
  const tvx::Storepoint& storepoint = *result.project->storepoints().front();
  const tvx::ActivityCode* phase = storepoint.getActivityCodeByName("Phase");
  ASSERT_TRUE(phase);
  std::vector<std::string> values;
  for (std::size_t k = 0; k < column.size(); ++k) {
    const tvx::Activity* activity = storepoint.findActivityById("A" + std::to_string(k + 1));
    ASSERT_TRUE(activity) << k;
    const tvx::ActivityCodeValue* value = phase->getValue(storepoint.getAssignedValue(activity->getUuid(), phase->uuid()));
    values.push_back(value ? value->name() : std::string());
  }
  EXPECT_EQ(values, (std::vector<std::string>{"X", "X", "1", "1", "2", "2", "X", "3", "Y", "X"}))
      << all_messages(result);
}

// A row's cell of one code repeating the value the row holds is refused
// only for a code that another column fills too: a code of one column with
// values of the same names as another code's is assigned at every row.
TEST_F(ExcelImport, OnlyACodeOfTwoColumnsRefusesAValueTheRowHolds) {
  struct Row {
    const char* area;
    const char* zone;
    const char* areaAgain;
  };
  const Row rows[] = {{"X", "X", "X"}, {"X", "Y", ""}, {"Y", "Y", "X"}, {"", "X", "X"}};
  std::map<std::pair<int, int>, std::string> cells{{{0, 0}, "Id"},
                                                   {{0, 1}, "Activity Code Area"},
                                                   {{0, 2}, "Activity Code Zone"},
                                                   {{0, 3}, "Activity Code Area"}};
  for (int row = 1; row <= 4; ++row) {
    cells[{row, 0}] = "A" + std::to_string(row);
    cells[{row, 1}] = rows[row - 1].area;
    cells[{row, 2}] = rows[row - 1].zone;
    cells[{row, 3}] = rows[row - 1].areaAgain;
  }
  tvx::ImportResult result;
  tvx::import_excel_sheet(result, "zones.xlsx", 0, 0, 5, 4, text_sheet_reader(cells), {}, {});
  ASSERT_TRUE(result.project);
  const tvx::Storepoint& storepoint = *result.project->storepoints().front();
  const auto values_of = [&](const char* name) {
    const tvx::ActivityCode* code = storepoint.getActivityCodeByName(name);
    std::vector<std::string> values;
    for (int row = 1; code && row <= 4; ++row) {
      const tvx::ActivityCodeValue* value = code->getValue(
          storepoint.getAssignedValue(storepoint.findActivityById("A" + std::to_string(row))->getUuid(), code->uuid()));
      values.push_back(value ? value->name() : std::string());
    }
    return values;
  };
  EXPECT_EQ(values_of("Area"), (std::vector<std::string>{"X", "X", "X", "X"}));
  EXPECT_EQ(values_of("Zone"), (std::vector<std::string>{"X", "Y", "Y", "X"}));
  std::vector<std::pair<int, int>> refused;
  for (const auto& message : result.messages) {
    if (message.text.starts_with("Could not assign value ")) {
      refused.emplace_back(message.row, message.column);
    }
  }
  EXPECT_EQ(refused, (std::vector<std::pair<int, int>>{{1, 3}})) << all_messages(result);
}

TEST(ExcelColumnMapping, HeaderAliasesAndTargets) {
  EXPECT_EQ(tvx::excel_header_alias("START"), "Current Start");
  EXPECT_EQ(tvx::excel_header_alias(" Start"), " Start");
  EXPECT_EQ(tvx::excel_header_alias("% Complete"), "At Completion Percent Complete");
  std::vector<std::pair<tvx::ActivityDataTarget, std::string>> targets;
  tvx::excel_import_targets(targets);
  EXPECT_EQ(targets.size(), 49u);
  EXPECT_EQ(targets.front().second, "Activity Uuid");
  EXPECT_EQ(targets.back().second, "Notes");
}

TEST(ExcelColumnMapping, CodeHeaders) {
  tvx::Project project;
  tvx::Storepoint* storepoint = project.createStorepoint("S", true);
  const std::map<int, std::string> headers{{0, "activity code Phase"}, {1, "Activity Code  Area"},
                                           {2, "Activity Code "},     {3, "Activity Code \t"},
                                           {4, "Activity Code Phase"}, {5, ""}};
  const tvx::ExcelCellReader reader = [&](std::int32_t, std::int32_t column,
                                          tvx::SpreadsheetCellType) -> std::optional<tvx::ActivityData> {
    return tvx::ActivityData(headers.at(column));
  };
  std::vector<tvx::ImportMessage> messages;
  const auto mappings = tvx::map_excel_columns(reader, 0, 0, 6, *storepoint, messages);
  ASSERT_EQ(mappings.size(), 3u);
  EXPECT_EQ(std::get<std::string>(mappings[0].target), "Phase");
  EXPECT_EQ(std::get<std::string>(mappings[1].target), " Area");
  EXPECT_EQ(mappings[2].column, 4);
  EXPECT_EQ(storepoint->activityCodes().size(), 2u);
  EXPECT_EQ(messages.back().text, "Could not find target mapping for column  (column '5'). Skipping.");
}

} // namespace
