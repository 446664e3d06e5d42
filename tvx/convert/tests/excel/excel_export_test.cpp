/*
 * Exports a plan of a few activities to workbooks in a temporary folder and reads them back to
 * compare captions, rows, cell types and values with the model. The usual path is to change the
 * storepoint, call export_excel, load the bytes and open them with WorkbookReader. Two tests call
 * write_activities_sheet instead, to choose rows and columns themselves, and let
 * expect_cells_as_shown hold each cell against cell_value. Defined names and text marks are taken
 * from the XML parts in the zip. Sheet 0 holds activities and sheet 1 relationships, with captions
 * in row 0.
 */
#include "tvx/convert/excel/excel_export.hpp"
#include "tvx/convert/excel/excel_export_sheets.hpp"
#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/convert/xlsx/workbook_reader.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/activity_data_kind.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/column/cell.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/values/user_defined_field.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>
#include <sstream>

namespace {

using tvx::testing::days;

// Returns the raw bytes, since the reader and the zip archive are opened from memory. A file that
// cannot be opened gives an empty string and no error here, so callers check the result of their
// own open call.
std::string read_whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Checks each row's cells of the columns against what the cells show: none
// where the cell has no value, the number of a number or an amount, the
// text of a text, the flag of a flag; the count of number cells.
std::size_t expect_cells_as_shown(const tvx::xl::Sheet& sheet, const std::vector<tvx::ColumnDataTag>& columns,
                                  const std::vector<const tvx::Activity*>& activities,
                                  const tvx::GanttLayout& layout) {
  // The context must be built on the layout the sheet was written with, or the expected values
  // could differ from the exported ones for reasons unrelated to the export.
  const tvx::CellContext context{layout, {layout.getStorepoint()}};
  std::size_t numbers = 0;
  for (std::size_t k = 0; k < activities.size(); ++k) {
    // Row 0 holds the captions, so the activity at index 0 is expected in row 1. The order of
    // activities must be the order in which the rows were written.
    const auto row = static_cast<int>(k + 1);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const auto column = static_cast<int>(i);
      SCOPED_TRACE(testing::Message() << activities[k]->getId() << ", column " << i);
      const tvx::Cell cell = tvx::cell_value(columns[i], *activities[k], context, tvx::with_cell_text);
      if (!cell.value) {
        EXPECT_EQ(sheet.cellType(row, column), tvx::xl::CellType::Empty);
      } else if (const auto* number = std::get_if<double>(&*cell.value)) {
        // Only plain numbers and amounts are counted. A date may be a number cell too, but it is
        // left out, so a caller's expected total must not include date columns.
        ++numbers;
        EXPECT_EQ(sheet.cellType(row, column), tvx::xl::CellType::Number);
        EXPECT_EQ(sheet.readNum(row, column, nullptr), *number);
      } else if (const auto* amount = std::get_if<tvx::currency_t>(&*cell.value)) {
        ++numbers;
        EXPECT_EQ(sheet.cellType(row, column), tvx::xl::CellType::Number);
        // An amount is held in thousandths: a value of 12'500 must appear in the sheet as 12.5.
        EXPECT_EQ(sheet.readNum(row, column, nullptr), static_cast<double>(amount->value) / 1000.0);
      } else if (std::holds_alternative<tvx::DateTime>(*cell.value)) {
        // A day's serial, or the text of a day before 1900: checked by the
        // callers.
        EXPECT_NE(sheet.cellType(row, column), tvx::xl::CellType::Empty);
      } else if (const auto* flag = std::get_if<bool>(&*cell.value)) {
        EXPECT_EQ(sheet.cellType(row, column), tvx::xl::CellType::Boolean);
        EXPECT_EQ(sheet.readBool(row, column, nullptr), *flag);
      } else {
        // The function returns a count, and ASSERT macros work only in functions returning void.
        // This check therefore does not stop the function, and value_or keeps the next comparison
        // defined when the cell has no text.
        EXPECT_TRUE(sheet.readStr(row, column));
        EXPECT_EQ(sheet.readStr(row, column).value_or(""), cell.text);
      }
    }
  }
  return numbers;
}

class ExcelExport : public ::testing::Test {
protected:
  ExcelExport() {
    storepoint_ = project_.createStorepoint("Phase 1/2", true);
    // The IDs are created in an order that is neither natural (A1, A2, A10) nor plain text order
    // (A1, A10, A2), so a sheet in creation order or in text order would fail the row checks.
    for (const char* id : {"A10", "A2", "A1"}) {
      tvx::Activity activity(id, storepoint_);
      activity.setDescription(std::string("Work ") + id);
      activity.setBudgetedCost(tvx::currency_t{12'345});
      activity.setPhysicalPercentComplete(tvx::percent_t{1.5});
      storepoint_->createActivity(std::move(activity));
    }
    // These point at the activities the storepoint holds: tests change them in place and expect
    // the next export to show it.
    a1_ = storepoint_->findActivityById("A1");
    a2_ = storepoint_->findActivityById("A2");
    storepoint_->createRelationship(tvx::Relationship(a1_, a2_, tvx::RelationshipType::FinishToStart, days(2), false),
                                    true);
  }

  // Finds a column by its caption in row 0, because the list of columns depends on the codes and
  // resources the storepoint has. lastCol is one past the last column. The first match wins, and
  // -1 means the caption is absent, so a test should check the result before it relies on an empty
  // cell.
  int column_of(const tvx::xl::Sheet& sheet, std::string_view caption) const {
    for (int c = sheet.firstCol(); c < sheet.lastCol(); ++c) {
      if (const std::optional<std::string_view> text = sheet.readStr(0, c); text && *text == caption) {
        return c;
      }
    }
    return -1;
  }

  // Members are built in order of declaration, so the clock is already fixed when project_ is
  // created, and it is released only after the project is gone.
  tvx::testing::ScopedFixedClock clock_{boost::gregorian::date(2024, 3, 4)};
  tvx::testing::TemporaryFolder folder_;
  tvx::Project project_;
  tvx::Storepoint* storepoint_ = nullptr;
  tvx::Activity* a1_ = nullptr;
  tvx::Activity* a2_ = nullptr;
};

TEST_F(ExcelExport, WritesActivitiesAndRelationshipsSheets) {
  // The upper-case extension is deliberate input: the format check must accept it just as it
  // accepts the lower-case one.
  const auto path = folder_ / "plan.XLSX";
  ASSERT_TRUE(tvx::export_excel(*storepoint_, path));
  EXPECT_EQ(tvx::testing::file_count(folder_.path()), 1u); // no temporary file left

  tvx::xl::WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(read_whole_file(path), error)) << error;
  ASSERT_EQ(reader.sheetCount(), 2u);
  // The slash of "Phase 1/2" is not allowed in a sheet name and becomes a hyphen; the same stem
  // then starts both names.
  EXPECT_EQ(reader.sheetName(0), "Phase 1-2 activities");
  EXPECT_EQ(reader.sheetName(1), "Phase 1-2 relationships");

  const tvx::xl::Sheet& activities = *reader.sheet(0, error);
  // The expected captions come from the same column list and label function as the model offers,
  // so a new selectable column needs no change here. The layout serves only to supply the context
  // for the labels.
  const auto columns = tvx::selectable_data_tags(storepoint_);
  tvx::GanttLayout layout(tvx::generate_uuid(), "dummy");
  layout.setStorepoint(storepoint_);
  ASSERT_EQ(activities.lastCol(), static_cast<int>(columns.size()));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::optional<std::string_view> caption = activities.readStr(0, static_cast<int>(i));
    ASSERT_TRUE(caption) << i;
    EXPECT_EQ(*caption, tvx::column_default_label(columns[i], *storepoint_, layout));
  }
  // lastRow is one past the last used row: one caption row and three activities give 4.
  EXPECT_EQ(activities.lastRow(), 4);

  // Natural ID order: A1, A2, A10.
  const int id = column_of(activities, "Id");
  ASSERT_GE(id, 0);
  EXPECT_EQ(*activities.readStr(1, id), "A1");
  EXPECT_EQ(*activities.readStr(2, id), "A2");
  EXPECT_EQ(*activities.readStr(3, id), "A10");

  // Reads the row of A1 and pairs the cell's number with its number format. A cell without a
  // format gives -1, which matches none of the expected formats.
  const auto format_of = [&](std::string_view caption) {
    const int column = column_of(activities, caption);
    const tvx::xl::Format* format = nullptr;
    const double value = activities.readNum(1, column, &format);
    return std::pair{value, format ? format->numFormat() : -1};
  };
  // The budgeted cost of 12'345 thousandths set by the fixture must arrive as 12.345, together
  // with a format of its own.
  EXPECT_EQ(format_of("Budgeted Cost"), (std::pair{12.345, 7}));
  EXPECT_EQ(format_of("Physical Percent Complete").second, 9);
  // The percentage is written as the number the model holds: 1.5 stays 1.5, with no scaling by
  // 100.
  EXPECT_DOUBLE_EQ(format_of("Physical Percent Complete").first, 1.5);
  const auto start = format_of("Current Start");
  EXPECT_EQ(start.second, 14);
  tvx::xl::DateParts parts;
  // The start is stored as a serial number. Unpacking it shows that the whole part gives the day
  // and that no fraction for the hours was added.
  ASSERT_TRUE(tvx::xl::unpack_date_serial(start.first, false, parts));
  EXPECT_EQ(parts.year, 2024);
  EXPECT_EQ(parts.hour, 0) << "the time of day is not written";

  const tvx::xl::Sheet& relationships = *reader.sheet(1, error);
  EXPECT_EQ(*relationships.readStr(0, 6), "Driving");
  EXPECT_EQ(*relationships.readStr(1, 0), "A1");
  EXPECT_EQ(*relationships.readStr(1, 1), "Work A1");
  EXPECT_EQ(*relationships.readStr(1, 2), "A2");
  EXPECT_EQ(*relationships.readStr(1, 4), "Finish to Start");
  const tvx::xl::Format* format = nullptr;
  // The lag of days(2) is written as the plain number 2, in a column apart from the relationship
  // type.
  EXPECT_EQ(relationships.readNum(1, 5, &format), 2);
  EXPECT_EQ(relationships.cellType(1, 6), tvx::xl::CellType::Boolean);
  EXPECT_EQ(relationships.lastRow(), 2);

  // The two names, workbook-wide.
  tvx::xl::ZipArchive archive;
  // The defined names are read straight from the workbook part, so the check covers the exact
  // reference text, including the quotes that a sheet name with spaces needs.
  ASSERT_TRUE(archive.open(read_whole_file(path), error));
  std::string workbook;
  ASSERT_TRUE(archive.read("xl/workbook.xml", workbook, error));
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(workbook.data(), workbook.size()), tinyxml2::XML_SUCCESS);
  std::map<std::string, std::string> names;
  for (auto* name = document.RootElement()->FirstChildElement("definedNames")->FirstChildElement("definedName"); name;
       name = name->NextSiblingElement("definedName")) {
    names[name->Attribute("name")] = name->GetText();
  }
  // References count rows from 1, so the captions are in row 1 and the data starts in row 2. The
  // range ends one row below the data: the single relationship fills row 2 and the range runs to
  // row 3.
  EXPECT_EQ(names["Relationships"], "'Phase 1-2 relationships'!$A$2:$G$3");
  const std::string last = tvx::xl::column_letters(static_cast<int>(columns.size()) + 1);
  // Three activities fill rows 2 to 4, and the range runs to row 5. The last column letter is
  // computed from the number of columns, so it moves with the list of selectable columns.
  EXPECT_EQ(names["Activities"], "'Phase 1-2 activities'!$A$2:$" + last + "$5");
}

// The rows follow the IDs as they are at each export: an ID changed after
// one export moves its row in the next; equivalent IDs keep the
// storepoint's order.
TEST_F(ExcelExport, RowsFollowTheIdsOfEachExport) {
  // A01 and A1 are equivalent in natural order because their numeric parts are equal. A01 is
  // created last, so it must come after A1 in the sheet.
  storepoint_->createActivity(tvx::Activity("A01", storepoint_));
  // Collects the Id column from the first data row down. A cell without text becomes an empty
  // string, so a gap shows up as a mismatch in the compared lists and not as an invalid access.
  const auto ids_of = [&](const std::filesystem::path& path) {
    tvx::xl::WorkbookReader reader;
    std::string error;
    EXPECT_TRUE(reader.open(read_whole_file(path), error)) << error;
    const tvx::xl::Sheet& sheet = *reader.sheet(0, error);
    const int id = column_of(sheet, "Id");
    std::vector<std::string> ids;
    for (int row = 1; row < sheet.lastRow(); ++row) {
      ids.emplace_back(sheet.readStr(row, id).value_or(""));
    }
    return ids;
  };
  const auto first = folder_ / "first.xlsx";
  ASSERT_TRUE(tvx::export_excel(*storepoint_, first));
  EXPECT_EQ(ids_of(first), (std::vector<std::string>{"A1", "A01", "A2", "A10"}));

  // The change is made on a copy that keeps its UUID, and it is stored by UUID because the ID
  // itself is what changes. The row then moves from last place, as A10, to first place, as A0.
  tvx::Activity renamed = *storepoint_->findActivityById("A10");
  ASSERT_TRUE(renamed.setId("A0"));
  ASSERT_TRUE(storepoint_->setActivity(renamed, tvx::Storepoint::ByUuid));
  const auto second = folder_ / "second.xlsx";
  ASSERT_TRUE(tvx::export_excel(*storepoint_, second));
  EXPECT_EQ(ids_of(second), (std::vector<std::string>{"A0", "A1", "A01", "A2"}));
}

// Every column of every row holds what its cell holds: a value where the
// cell has one (the texts of the kinds written as shown are the cell's
// texts), nothing where it has none; also the columns of resources that an
// activity has no assignment of, which the export does not evaluate.
TEST_F(ExcelExport, EveryCellIsWhatTheColumnShows) {
  tvx::ActivityCode phase("Phase", tvx::generate_uuid());
  const tvx::ActivityCodeValue design("Design", tvx::generate_uuid());
  ASSERT_TRUE(phase.addValue(design));
  // Both UUIDs are taken before the code is moved into the storepoint, since the local object must
  // not be relied on afterwards.
  const boost::uuids::uuid phaseUuid = phase.uuid();
  const boost::uuids::uuid phaseNone = phase.noneUuid();
  ASSERT_TRUE(storepoint_->addActivityCode(std::move(phase)));
  ASSERT_TRUE(storepoint_->assignCode(a1_->getUuid(), phaseUuid, design.uuid()));
  // A code's "<none>" held, and a code no activity holds a value of.
  ASSERT_TRUE(storepoint_->assignCode(a2_->getUuid(), phaseUuid, phaseNone));
  ASSERT_TRUE(storepoint_->addActivityCode(tvx::ActivityCode("Area", tvx::generate_uuid())));
  for (const char* name : {"Crane", "Crew", "Idle"}) {
    auto resource = std::make_shared<tvx::Resource>(name, tvx::ResourceType::Labor, "units", 8.0,
                                                    tvx::BaseUnit::Days, 0, tvx::currency_t{125'000},
                                                    tvx::currency_t{0});
    ASSERT_TRUE(storepoint_->resources().addResource(resource));
    // Crane goes to A1, Crew to A2, and Idle to nobody. A10 has no assignment at all, so the
    // resource columns meet both a row with another resource and a row with none.
    if (std::string_view(name) != "Idle") {
      tvx::ResourceAssignment assignment;
      assignment.activity = (std::string_view(name) == "Crane" ? a1_ : a2_)->getUuid();
      assignment.resource = resource;
      assignment.allocation = 16.0;
      ASSERT_TRUE(storepoint_->resources().addAssignment(assignment));
    }
  }
  a2_->setType(tvx::ActivityType::FinishMilestone);
  // Lists of several links, of other types, lags and driving flags.
  tvx::Activity* a10 = storepoint_->findActivityById("A10");
  storepoint_->createRelationship(tvx::Relationship(a10, a2_, tvx::RelationshipType::StartToStart, days(-1), true),
                                  true);
  storepoint_->createRelationship(tvx::Relationship(a1_, a10, tvx::RelationshipType::FinishToFinish, days(0), true),
                                  true);
  // The line break has to survive being written to XML and read back, as the text comparison below
  // is exact.
  ASSERT_TRUE(a1_->setNotes("Crane on site\nfrom 8:00"));

  const auto path = folder_ / "cells.xlsx";
  ASSERT_TRUE(tvx::export_excel(*storepoint_, path));
  tvx::xl::WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(read_whole_file(path), error)) << error;
  const tvx::xl::Sheet& sheet = *reader.sheet(0, error);

  const auto columns = tvx::selectable_data_tags(storepoint_);
  tvx::GanttLayout layout(tvx::generate_uuid(), "dummy");
  layout.setStorepoint(storepoint_);
  const tvx::CellContext context{layout, {storepoint_}};
  // The two counters keep the loop from passing without having checked much: more than 150 cells
  // must have a value, and at least 16 must have had their text compared.
  std::size_t values = 0;
  std::size_t shownTexts = 0;
  for (const auto& [row, id] : {std::pair{1, "A1"}, std::pair{2, "A2"}, std::pair{3, "A10"}}) {
    const tvx::Activity& activity = *storepoint_->findActivityById(id);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const auto column = static_cast<int>(i);
      const tvx::Cell cell = tvx::cell_value(columns[i], activity, context, tvx::with_cell_text);
      SCOPED_TRACE(testing::Message() << id << ", column " << i << " " << *sheet.readStr(0, column));
      // An absent value must leave no cell content, not an empty text or a zero. Such cells are
      // not counted.
      if (!cell.value) {
        EXPECT_EQ(sheet.cellType(row, column), tvx::xl::CellType::Empty);
        continue;
      }
      ++values;
      // Only the kinds written with the cell's own text are compared here. The other kinds add to
      // the count of values but are not compared, and neither is a value whose text is empty.
      switch (tvx::activity_data_kind(*cell.value)) {
      case tvx::ActivityDataKind::Text:
      case tvx::ActivityDataKind::Uuid:
      case tvx::ActivityDataKind::ConstraintType:
      case tvx::ActivityDataKind::ActivityType:
      case tvx::ActivityDataKind::CodeValue:
      case tvx::ActivityDataKind::Predecessors:
      case tvx::ActivityDataKind::Successors:
        if (!cell.text.empty()) {
          ++shownTexts;
          ASSERT_TRUE(sheet.readStr(row, column));
          EXPECT_EQ(*sheet.readStr(row, column), cell.text);
        }
        break;
      default:
        break;
      }
    }
  }
  // The assigned resources' columns were written, and the shown texts met.
  EXPECT_GT(values, 3 * 50u);
  // IDs, descriptions and the notes among them.
  EXPECT_GE(shownTexts, 9u + 7u);
  // The column shows three different states: A1 holds the value Design, A2 holds the code's none
  // value, which is written as a text, and A10 holds nothing, which leaves the cell empty.
  const int phaseColumn = column_of(sheet, "Activity Code Phase");
  ASSERT_GE(phaseColumn, 0);
  EXPECT_EQ(*sheet.readStr(1, phaseColumn), "Design");
  EXPECT_EQ(*sheet.readStr(2, phaseColumn), "<none>");
  EXPECT_EQ(sheet.cellType(3, phaseColumn), tvx::xl::CellType::Empty);
  const int crane = column_of(sheet, "Resource Crane Original Units");
  ASSERT_GE(crane, 0);
  EXPECT_EQ(sheet.cellType(1, crane), tvx::xl::CellType::Number);
  // A2 does have an assignment, but of Crew, so its Crane cell must stay empty.
  EXPECT_EQ(sheet.cellType(2, crane), tvx::xl::CellType::Empty);
}

// Each row's resource columns are of the row's own activity's assignments:
// several of one activity, one of another, none of the third, whatever
// order the activities' UUIDs take against their IDs.
TEST_F(ExcelExport, EachRowHoldsItsOwnActivitysAssignments) {
  tvx::Activity* a10 = storepoint_->findActivityById("A10");
  // Maps each resource to the activities that hold it, and serves both to create the assignments
  // and to derive the expected cells. A1 holds Crane and Crew, A10 holds Crew and Hoist, A2 holds
  // none, and Idle has a column but no holder.
  const std::map<std::string, std::vector<const tvx::Activity*>> assigned{
      {"Crane", {a1_}}, {"Crew", {a1_, a10}}, {"Hoist", {a10}}, {"Idle", {}}};
  for (const auto& [name, activities] : assigned) {
    auto resource = std::make_shared<tvx::Resource>(name, tvx::ResourceType::Labor, "units", 8.0,
                                                    tvx::BaseUnit::Days, 0, tvx::currency_t{125'000},
                                                    tvx::currency_t{0});
    ASSERT_TRUE(storepoint_->resources().addResource(resource));
    for (const tvx::Activity* activity : activities) {
      tvx::ResourceAssignment assignment;
      assignment.activity = activity->getUuid();
      assignment.resource = resource;
      assignment.allocation = 16.0;
      ASSERT_TRUE(storepoint_->resources().addAssignment(assignment));
    }
  }
  const auto path = folder_ / "assignments.xlsx";
  ASSERT_TRUE(tvx::export_excel(*storepoint_, path));
  tvx::xl::WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(read_whole_file(path), error)) << error;
  const tvx::xl::Sheet& sheet = *reader.sheet(0, error);
  for (const auto& [name, activities] : assigned) {
    const int column = column_of(sheet, "Resource " + name + " Original Units");
    ASSERT_GE(column, 0) << name;
    for (const auto& [row, id] : {std::pair{1, "A1"}, std::pair{2, "A2"}, std::pair{3, "A10"}}) {
      const std::string_view wanted = id; // clang before 16 captures no structured binding
      // Each of the twelve cells is checked both ways: a number where the activity holds the
      // resource and nothing elsewhere, so an assignment that slipped to a neighbouring row fails
      // in two places.
      const bool held = std::any_of(activities.begin(), activities.end(),
                                    [&](const tvx::Activity* activity) { return activity->getId() == wanted; });
      EXPECT_EQ(sheet.cellType(row, column), held ? tvx::xl::CellType::Number : tvx::xl::CellType::Empty)
          << name << ", " << id;
    }
  }
}

// A row's assignment columns, in whatever order the column list gives the
// resources' fields, are those the cells show: the activity's assignment of
// the column's resource, one of a copy of the storepoint's resource among
// them; none for a resource the storepoint lacks or a field out of range.
TEST_F(ExcelExport, AssignmentColumnsInAnyOrderAreWhatTheCellsShow) {
  const auto labor = [](const char* name) {
    return std::make_shared<tvx::Resource>(name, tvx::ResourceType::Labor, "units", 8.0, tvx::BaseUnit::Days, 0,
                                           tvx::currency_t{125'000}, tvx::currency_t{0});
  };
  const auto crane = labor("Crane");
  const auto crew = labor("Crew");
  const auto ghost = labor("Ghost"); // assigned, but not the storepoint's
  ASSERT_TRUE(storepoint_->resources().addResource(crane));
  ASSERT_TRUE(storepoint_->resources().addResource(crew));
  tvx::Activity* a10 = storepoint_->findActivityById("A10");
  struct Assigned {
    const tvx::Activity* activity;
    std::shared_ptr<tvx::Resource> resource;
    double allocation;
  };
  // A10 is assigned a copy of Crew, a separate object with the same UUID. Its cells are expected
  // to be filled, so the assignment has to be matched to the column by UUID and not by pointer.
  // Ghost is never added to the resources, yet an assignment of it is accepted.
  for (const Assigned& assigned : {Assigned{a1_, crane, 16.0}, Assigned{a1_, crew, 4.0},
                                   Assigned{a10, std::make_shared<tvx::Resource>(*crew), 2.5},
                                   Assigned{a2_, ghost, 3.0}}) {
    tvx::ResourceAssignment assignment;
    assignment.activity = assigned.activity->getUuid();
    assignment.resource = assigned.resource;
    assignment.allocation = assigned.allocation;
    ASSERT_TRUE(storepoint_->resources().addAssignment(assignment));
  }
  using Field = tvx::ResourceAssignmentDataTarget;
  // Builds the tag from the resource's UUID alone, which is what makes a column for Ghost possible
  // although the storepoint does not know that resource.
  const auto field = [](const std::shared_ptr<tvx::Resource>& resource, Field target) {
    return tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::ResourceAssignmentTag{resource->uuid(), target}}};
  };
  const auto target = [](tvx::ActivityDataTarget shown) { return tvx::ColumnDataTag{tvx::ActivityDataTag{shown}}; };
  // The resources' fields interleaved, with other columns between them.
  const std::vector<tvx::ColumnDataTag> columns{
      field(crew, Field::OriginalUnits),   target(tvx::ActivityDataTarget::Id),
      field(crane, Field::OriginalUnits),  field(crew, Field::AccrueAt),
      field(crane, Field::OriginalCost),   field(crew, Field::AtCompletionCost),
      field(ghost, Field::OriginalUnits),  field(crane, static_cast<Field>(13)),
      target(tvx::ActivityDataTarget::Description)};

  tvx::GanttLayout layout(tvx::generate_uuid(), "dummy");
  layout.setStorepoint(storepoint_);
  // The rows follow this list as given: A1 is row 1, A2 is row 2 and A10 is row 3.
  const std::vector<const tvx::Activity*> activities{a1_, a2_, a10};
  tvx::ExportBook made = tvx::create_export_book(true);
  // Calling the sheet writer directly makes it possible to pass a chosen column list; export_excel
  // takes none.
  ASSERT_TRUE(tvx::write_activities_sheet(*made.book, made.formats, activities, "Rows", *storepoint_, columns, layout));
  const auto path = folder_ / "assignment-columns.xlsx";
  ASSERT_TRUE(made.book->save(path));
  tvx::xl::WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(read_whole_file(path), error)) << error;
  const tvx::xl::Sheet& sheet = *reader.sheet(0, error);

  // A1's two fields of each resource and A10's two of the copied one.
  EXPECT_EQ(expect_cells_as_shown(sheet, columns, activities, layout), 2u + 2u + 2u);
  // The pairs are row and column. Columns 0 and 5 are Crew fields, 2 and 4 are Crane fields. A1 in
  // row 1 has all four, while A10 in row 3 has only the two of Crew. Column 3 is a Crew field too,
  // but it is not a number.
  const std::vector<std::pair<int, int>> written{{1, 0}, {1, 2}, {1, 4}, {1, 5}, {3, 0}, {3, 5}};
  for (const auto& [row, column] : written) {
    EXPECT_EQ(sheet.cellType(row, column), tvx::xl::CellType::Number) << row << ", " << column;
  }
  // Row 2 is A2, whose only assignment is of Ghost, and column 6 asks for that very field. It
  // stays empty because the storepoint lacks the resource.
  EXPECT_EQ(sheet.cellType(2, 6), tvx::xl::CellType::Empty);
}

// The user-defined fields' columns are the values the cells show, of each
// kind; none of a field the storepoint lacks, though an activity holds a
// value of it.
TEST_F(ExcelExport, UserDefinedFieldColumnsAreWhatTheCellsShow) {
  const tvx::UserDefinedField note("Note", tvx::UserDefinedFieldType::Text);
  const tvx::UserDefinedField weight("Weight", tvx::UserDefinedFieldType::Number);
  const tvx::UserDefinedField checked("Checked", tvx::UserDefinedFieldType::Boolean);
  const tvx::UserDefinedField rate("Rate", tvx::UserDefinedFieldType::Currency);
  const tvx::UserDefinedField due("Due", tvx::UserDefinedFieldType::Date);
  const tvx::UserDefinedField stray("Stray", tvx::UserDefinedFieldType::Number); // not the storepoint's
  // The list leaves out stray on purpose, so its values have no definition in the storepoint.
  for (const tvx::UserDefinedField* field : {&note, &weight, &checked, &rate, &due}) {
    ASSERT_TRUE(storepoint_->addUserDefinedField(*field));
  }
  tvx::Activity* a10 = storepoint_->findActivityById("A10");
  a1_->setUserDefinedValue(note.uuid(), std::string("Crane & crew"));
  a1_->setUserDefinedValue(weight.uuid(), 2.5);
  a1_->setUserDefinedValue(stray.uuid(), 7.0);
  // False is a value, not an absence: it must give a flag cell, whereas A1, which has no value for
  // this field, gets an empty one.
  a2_->setUserDefinedValue(checked.uuid(), false);
  a10->setUserDefinedValue(checked.uuid(), true);
  a10->setUserDefinedValue(rate.uuid(), tvx::currency_t{12'500});
  // A cell shows the day, whatever the time of day; a day before 1900 is text.
  using boost::posix_time::ptime;
  using boost::posix_time::time_duration;
  // This is the last microsecond before midnight. Rounding the time of day, or writing it as a
  // fraction of the serial, would give something other than the whole number of that day.
  const time_duration lastTick = time_duration(23, 59, 59) + boost::posix_time::microseconds(999'999);
  a1_->setUserDefinedValue(due.uuid(), ptime({2024, 3, 1}, lastTick));
  a2_->setUserDefinedValue(due.uuid(), ptime({2024, 3, 2}));
  a10->setUserDefinedValue(due.uuid(), ptime({1899, 12, 31}, time_duration(12, 0, 0)));
  const auto tag = [](const tvx::UserDefinedField& field) {
    return tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::UserDefinedFieldTag{field.uuid()}}};
  };
  // The order sets the column numbers used below: 0 Note, 1 Weight, 2 Stray, 3 Checked, 4 Rate, 5
  // Due.
  const std::vector<tvx::ColumnDataTag> columns{tag(note), tag(weight), tag(stray), tag(checked), tag(rate), tag(due)};

  tvx::GanttLayout layout(tvx::generate_uuid(), "dummy");
  layout.setStorepoint(storepoint_);
  const std::vector<const tvx::Activity*> activities{a1_, a2_, a10};
  tvx::ExportBook made = tvx::create_export_book(true);
  ASSERT_TRUE(tvx::write_activities_sheet(*made.book, made.formats, activities, "Rows", *storepoint_, columns, layout));
  const auto path = folder_ / "user-fields.xlsx";
  ASSERT_TRUE(made.book->save(path));
  tvx::xl::WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(read_whole_file(path), error)) << error;
  const tvx::xl::Sheet& sheet = *reader.sheet(0, error);
  // The two number cells are A1's weight of 2.5 and A10's rate of 12.5. Flags and dates are not
  // counted, and A1's stray value of 7 must not appear.
  EXPECT_EQ(expect_cells_as_shown(sheet, columns, activities, layout), 2u);
  // The ampersand has to be escaped in the sheet's XML and restored on reading.
  EXPECT_EQ(*sheet.readStr(1, 0), "Crane & crew");
  EXPECT_EQ(sheet.cellType(1, 2), tvx::xl::CellType::Empty);
  EXPECT_EQ(sheet.cellType(2, 3), tvx::xl::CellType::Boolean);
  EXPECT_EQ(sheet.readNum(3, 4, nullptr), 12.5);
  // Serial 45'352 is 1 March 2024, so the late time of day was dropped and not rounded up to
  // 45'353, which is the next day and the value expected for A2.
  EXPECT_EQ(sheet.readNum(1, 5, nullptr), 45'352.0);
  EXPECT_EQ(sheet.readNum(2, 5, nullptr), 45'353.0);
  // Noon on the last day of 1899 lies before the serial range, so the cell holds the date as text,
  // again without the time.
  EXPECT_EQ(sheet.readStr(3, 5).value_or(""), "1899-12-31");
}

TEST_F(ExcelExport, CutsTextsLongerThanACellHolds) {
  // 40,000 characters of two bytes each: cut to 32,767 whole characters.
  std::string description;
  for (int k = 0; k < 40'000; ++k) {
    description += "\xC3\xA9";
  }
  a1_->setDescription(description);
  const auto path = folder_ / "long.xlsx";
  ASSERT_TRUE(tvx::export_excel(*storepoint_, path));
  tvx::xl::WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(read_whole_file(path), error)) << error;
  const tvx::xl::Sheet& activities = *reader.sheet(0, error);
  const std::optional<std::string_view> text = activities.readStr(1, column_of(activities, "Description"));
  ASSERT_TRUE(text);
  // The limit counts characters, not bytes: 32'767 characters of two bytes are 65'534 bytes. A cut
  // at 32'767 bytes would also have split a character, as that number is odd.
  EXPECT_EQ(text->size(), 2u * 32'767u);
  // A1 is the predecessor in the fixture's relationship, so its description appears on the second
  // sheet as well and must be cut at the same place.
  EXPECT_EQ(*reader.sheet(1, error)->readStr(1, 1), *text);
}

// Texts a user or a file gave that a spreadsheet would run as a formula
// once the cell is edited (descriptions, calendar names, IDs in the
// predecessor and successor lists) are marked as text; they read back as
// they were written.
TEST_F(ExcelExport, TextsThatLookLikeFormulasStayText) {
  auto calendar = std::make_unique<tvx::Calendar>("=cmd|' /C calc'!CAL");
  // The plain pointer is taken before ownership moves to the storepoint, because the activity
  // below still has to be given this calendar.
  tvx::Calendar* cal = calendar.get();
  ASSERT_TRUE(storepoint_->addCalendar(std::move(calendar)));
  tvx::Activity changed = *a1_;
  changed.setDescription("@SUM(1+1)");
  changed.setCalendar(cal);
  ASSERT_TRUE(storepoint_->setActivity(changed, tvx::Storepoint::ByUuid));
  tvx::Activity id = *storepoint_->findActivityById("A10");
  ASSERT_TRUE(id.setId("=ID1"));
  ASSERT_TRUE(storepoint_->setActivity(id, tvx::Storepoint::ByUuid));
  // A1 was replaced through setActivity, so it is looked up again before a relationship is built
  // on it.
  a1_ = storepoint_->findActivityById("A1");
  // This link without lag puts "=ID1FS" into the predecessor list of A1 and "A1FS" into the
  // successor list of =ID1, which gives one list text that needs the mark and one that does not.
  ASSERT_EQ(storepoint_->createRelationship(tvx::Relationship(storepoint_->findActivityById("=ID1"), a1_,
                                                                tvx::RelationshipType::FinishToStart, days(0), false),
                                            true),
            4);

  const auto path = folder_ / "formulas.xlsx";
  ASSERT_TRUE(tvx::export_excel(*storepoint_, path));
  tvx::xl::ZipArchive archive;
  std::string error;
  ASSERT_TRUE(archive.open(read_whole_file(path), error)) << error;
  std::string styles;
  std::string sheet;
  ASSERT_TRUE(archive.read("xl/styles.xml", styles, error)) << error;
  ASSERT_TRUE(archive.read("xl/worksheets/sheet1.xml", sheet, error)) << error;
  tinyxml2::XMLDocument stylesDocument;
  ASSERT_EQ(stylesDocument.Parse(styles.data(), styles.size()), tinyxml2::XML_SUCCESS);
  // Holds one entry for each cell format, in file order, because a cell names its format by
  // position. A format without the quotePrefix attribute counts as false.
  std::vector<bool> quoted;
  for (auto* xf = stylesDocument.RootElement()->FirstChildElement("cellXfs")->FirstChildElement("xf"); xf;
       xf = xf->NextSiblingElement("xf")) {
    quoted.push_back(xf->BoolAttribute("quotePrefix"));
  }
  // The texts of the string table, which cells of repeated texts name.
  std::vector<std::string> shared;
  // The string table is optional: when the part cannot be read, the list stays empty, and only
  // inline texts can be met below.
  if (std::string strings; archive.read("xl/sharedStrings.xml", strings, error)) {
    tinyxml2::XMLDocument stringsDocument;
    ASSERT_EQ(stringsDocument.Parse(strings.data(), strings.size()), tinyxml2::XML_SUCCESS);
    for (auto* si = stringsDocument.RootElement()->FirstChildElement("si"); si; si = si->NextSiblingElement("si")) {
      shared.emplace_back(si->FirstChildElement("t")->GetText());
    }
  }
  tinyxml2::XMLDocument sheetDocument;
  ASSERT_EQ(sheetDocument.Parse(sheet.data(), sheet.size()), tinyxml2::XML_SUCCESS);
  std::map<std::string, bool> texts; // text -> marked as text
  for (auto* row = sheetDocument.RootElement()->FirstChildElement("sheetData")->FirstChildElement("row"); row;
       row = row->NextSiblingElement("row")) {
    for (auto* c = row->FirstChildElement("c"); c; c = c->NextSiblingElement("c")) {
      // A cell without a style attribute gives 0, the first format. The bounds check turns an
      // index beyond the list into "not marked".
      const auto style = static_cast<std::size_t>(c->IntAttribute("s"));
      const bool marked = style < quoted.size() && quoted[style];
      // A text is stored in one of two ways: inline in the cell, or as an index into the string
      // table when the cell's type is "s". Both must be followed, or some texts would be missing
      // from the map. A text met in several cells keeps the mark of the last one.
      if (const auto* is = c->FirstChildElement("is")) {
        texts[is->FirstChildElement("t")->GetText()] = marked;
      } else if (c->Attribute("t", "s")) {
        // A value that is not a number becomes -1 and, once converted to an unsigned type, a huge
        // index that the next check rejects.
        const auto k = static_cast<std::size_t>(c->FirstChildElement("v")->IntText(-1));
        ASSERT_LT(k, shared.size());
        texts[shared[k]] = marked;
      }
    }
  }
  for (const char* text : {"@SUM(1+1)", "=cmd|' /C calc'!CAL", "=ID1", "=ID1FS"}) {
    // Presence is checked first because operator[] would add a missing text with the value false
    // and so hide that it was never written.
    ASSERT_TRUE(texts.contains(text)) << text;
    EXPECT_TRUE(texts[text]) << text;
  }
  // Ordinary texts must not carry the mark, or marking everything would pass as well. The at call
  // throws when the text is missing, so its absence also fails the test.
  EXPECT_FALSE(texts.at("A1FS"));
  EXPECT_FALSE(texts.at("Work A2"));

  tvx::xl::WorkbookReader reader;
  ASSERT_TRUE(reader.open(read_whole_file(path), error)) << error;
  const tvx::xl::Sheet& activities = *reader.sheet(0, error);
  // Natural ID order: =ID1, A1, A2.
  ASSERT_EQ(*activities.readStr(2, column_of(activities, "Id")), "A1");
  // The mark lives in the cell's format and not in its text, so the description comes back without
  // an added apostrophe.
  EXPECT_EQ(*activities.readStr(2, column_of(activities, "Description")), "@SUM(1+1)");
}

TEST_F(ExcelExport, DatesBefore1900AreWrittenAsText) {
  tvx::Activity early = *a1_;
  // The day is far below the first day a serial number can express, and the time of 8:00 shows
  // that the text form keeps the day only.
  early.setCurrentStartDate(tvx::testing::at(1850, 1, 2, 8));
  ASSERT_TRUE(storepoint_->setActivity(early, tvx::Storepoint::ByUuid));
  const auto path = folder_ / "early.xlsx";
  ASSERT_TRUE(tvx::export_excel(*storepoint_, path));
  tvx::xl::WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(read_whole_file(path), error)) << error;
  const tvx::xl::Sheet& activities = *reader.sheet(0, error);
  const std::optional<std::string_view> text = activities.readStr(1, column_of(activities, "Current Start"));
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "1850-01-02");
}

TEST_F(ExcelExport, RefusesOtherFormatsAndKeepsTheTargetOnFailure) {
  // Both the older extension and a name without an extension are refused, and the count of 0 shows
  // that nothing was left in the folder.
  EXPECT_FALSE(tvx::export_excel(*storepoint_, folder_ / "plan.xls"));
  EXPECT_FALSE(tvx::export_excel(*storepoint_, folder_ / "plan"));
  EXPECT_EQ(tvx::testing::file_count(folder_.path()), 0u);
  // The extension is valid here, so it is the missing folder that makes the export report failure.
  EXPECT_FALSE(tvx::export_excel(*storepoint_, folder_ / "missing folder" / "plan.xlsx"));
}

TEST(ExcelSheetNames, Stems) {
  EXPECT_EQ(tvx::sheet_name_stem("Phase 1/2"), "Phase 1-2");
  // A stem may have 17 characters. With " relationships", which has 14, that makes 31, the longest
  // sheet name Excel accepts.
  EXPECT_EQ(tvx::sheet_name_stem("Exactly seventeen"), "Exactly seventeen");
  // At 18 characters the name is one too long. Dropping the spaces brings it to 16, which fits, so
  // the vowels stay.
  EXPECT_EQ(tvx::sheet_name_stem("A storepoint name!"), "Astorepointname!");
  // Without spaces this still has 19 characters, so the lower-case vowels go too, while the
  // leading capital U is kept.
  EXPECT_EQ(tvx::sheet_name_stem("Update of the baseline"), "Updtfthbsln");
  // With neither spaces nor vowels to drop, the 21 letters are simply cut after the 17th.
  EXPECT_EQ(tvx::sheet_name_stem("QWRTYPSDFGHJKLZXCVBNM"), "QWRTYPSDFGHJKLZXC");
  EXPECT_EQ(tvx::sheet_name_stem("a[b]c:d*e?f\\g"), "a-b-c-d-e-f-g");
  // Apostrophes are replaced as well, since a sheet name must not begin or end with one.
  EXPECT_EQ(tvx::sheet_name_stem("'quoted'"), "-quoted-");
  // Cut at a character boundary: 16 letters and a two-byte character.
  EXPECT_EQ(tvx::sheet_name_stem("BCDFGHJKLMNPQRST\xC3\xA9X"), "BCDFGHJKLMNPQRST");
}

TEST_F(ExcelExport, RoundTripKeepsActivitiesAndRelationships) {
  const auto path = folder_ / "trip.xlsx";
  ASSERT_TRUE(tvx::export_excel(*storepoint_, path));
  const tvx::ImportResult result = tvx::import_excel(path);
  ASSERT_TRUE(result.project);
  // The reference points into the project held by result, so result has to stay alive for the rest
  // of the test.
  const tvx::Storepoint& imported = *result.project->storepoints().front();
  ASSERT_EQ(imported.activityCount(), 3u);
  for (const char* id : {"A1", "A2", "A10"}) {
    const tvx::Activity* activity = imported.findActivityById(id);
    ASSERT_NE(activity, nullptr) << id;
    EXPECT_EQ(activity->getDescription(), std::string("Work ") + id);
    // The amount leaves as 12.345 and must return as exactly 12'345 thousandths, so the import may
    // not lose a unit to rounding.
    EXPECT_EQ(activity->getBudgetedCost().value, 12'345);
    EXPECT_EQ(activity->currentStart(), storepoint_->findActivityById(id)->currentStart());
  }
  // Exactly one link is expected, which also catches a relationship imported twice, for instance
  // from both the relationships sheet and the lists in the activity rows.
  const auto links = imported.getPredecessors(*imported.findActivityById("A2"));
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].predecessor()->getId(), "A1");
  EXPECT_EQ(links[0].lag(), days(2));
}

} // namespace
