/*
 * Checks the CSV export of activities byte for byte: the shape of the lines, the quoting, and the
 * apostrophe put before supplied text that a spreadsheet would run as a formula. A fixture builds
 * a small storepoint under a fixed clock, and its helpers turn a list of IDs and a list of columns
 * into the text of write_activities_csv. Other tests call the whole-storepoint, clipboard and file
 * exports directly. The last test works out the expected text from cell_value, which holds the
 * export to the cells of the grid.
 */
#include "tvx/convert/csv/activities_csv_export.hpp"
#include "tvx/convert/text/spreadsheet_formula_guard.hpp"

#include "tvx/core/calendar/calendar.hpp"

#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/column/cell.hpp"
#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/data_tag_shorthands.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace tvx {
namespace {

using testing::at;
using testing::plain;

// Three activities created out of ID order, on a five-day calendar, unscheduled.
class ActivitiesCsvExport : public ::testing::Test {
protected:
  // Creation order A10, A2, B1 is also plain string order, while natural order is A2, A10, B1, so
  // a sorted export can be told from an unsorted one. The descriptions carry what needs care in
  // CSV: quotes, a comma, a leading equals sign and a line break.
  ActivitiesCsvExport() : clock_(at(2024, 3, 4, 9)) {
    storepoint_ = project_.createStorepoint("Plan", true);
    add("A10", "Tenth \"quoted\", with comma", 3);
    add("A2", "=SUM(1)", 2);
    add("B1", "line\nbreak", 1);
  }

  // The start is set first, then the duration with the start locked, so the second call does not
  // move the activity off 4 March 2024. The local activity is moved from at the end; later changes
  // must go through the returned pointer.
  Activity* add(const std::string& id, const std::string& description, std::int32_t days) {
    Activity activity(id, storepoint_);
    activity.setDescription(description);
    CalendarActivity(activity).setCurrentStart(at(2024, 3, 4), LockMode::LockDuration);
    CalendarActivity(activity).setOriginalDuration(BaseSpan{days, BaseUnit::Days}, LockMode::LockStart);
    return storepoint_->createActivity(std::move(activity));
  }

  // Keeps the order of the IDs given, so the test decides the order of the rows.
  std::vector<const Activity*> activities(std::initializer_list<const char*> ids) const {
    std::vector<const Activity*> list;
    for (const char* id : ids) {
      list.push_back(storepoint_->getActivityById(id));
    }
    return list;
  }

  // The spans own nothing: the caller's lists must live until the call returns, which a temporary
  // vector in the argument list does. The layout is made anew for each call, after the test's
  // changes to the storepoint.
  std::string write(std::span<const Activity* const> list, std::span<const ColumnDataTag> columns) {
    const auto layout = make_export_layout(*storepoint_);
    std::ostringstream out;
    EXPECT_TRUE(write_activities_csv(list, *storepoint_, columns, *layout, out));
    return out.str();
  }

  // Declared before the project, so the clock is fixed before the project is built and released
  // after it is gone.
  testing::ScopedFixedClock clock_;
  Project project_;
  Storepoint* storepoint_ = nullptr;
};

TEST_F(ActivitiesCsvExport, QuotesCaptionsAndCellsWithValues) {
  const std::vector<ColumnDataTag> columns = {plain(ActivityDataTarget::Id), plain(ActivityDataTarget::Description),
                                              plain(ActivityDataTarget::OriginalDuration),
                                              plain(ActivityDataTarget::CurrentStart),
                                              plain(ActivityDataTarget::EarlyStart), plain(ActivityDataTarget::Notes),
                                              ColumnDataTag{Blank{}}};
  // Rows follow the list, not the IDs. A cell without a value, as Early Start and Blank here,
  // leaves nothing between its commas, while empty Notes are a value and give a pair of quotes.
  // Quotes inside a text are doubled, and a line break stays as it is within the quotes.
  const std::string text = write(activities({"A2", "B1", "A10"}), columns);
  EXPECT_EQ(text, "\"Id\",\"Description\",\"Original Duration\",\"Current Start\",\"Early Start\",\"Notes\",\"Blank\"\n"
                  "\"A2\",\"'=SUM(1)\",\"2\",\"03/04/24\",,\"\",\n"
                  "\"B1\",\"line\nbreak\",\"1\",\"03/04/24\",,\"\",\n"
                  "\"A10\",\"Tenth \"\"quoted\"\", with comma\",\"3\",\"03/04/24\",,\"\",\n");
}

TEST_F(ActivitiesCsvExport, EmptyListsGiveEmptyLines) {
  // Without columns the header and both rows are still written, each as a bare line break: three
  // in all.
  EXPECT_EQ(write(activities({"A2", "B1"}), {}), "\n\n\n");
  const std::vector<ColumnDataTag> columns = {plain(ActivityDataTarget::Id)};
  EXPECT_EQ(write({}, columns), "\"Id\"\n");
}

TEST_F(ActivitiesCsvExport, FormulaGuardOnlyForTexts) {
  add("-X", "+1", 1);
  add("@Y", "\tTab", 1);
  const std::vector<ColumnDataTag> columns = {plain(ActivityDataTarget::Id), plain(ActivityDataTarget::Description),
                                              plain(ActivityDataTarget::TotalFloat)};
  Activity* activity = storepoint_->getActivityById("-X");
  // A negative number starts with a minus sign like the ID -X does, but it is not supplied text
  // and must stay a number, so no apostrophe is expected before -2.
  activity->setTotalFloat(BaseSpan{-2, BaseUnit::Days});
  EXPECT_EQ(write(activities({"-X", "@Y"}), columns), "\"Id\",\"Description\",\"Total Float\"\n"
                                                       "\"'-X\",\"'+1\",\"-2\"\n"
                                                       "\"'@Y\",\"'\tTab\",\"1\"\n");
}

// Calendar names and the IDs in link lists come from users and imported
// files as descriptions do: every cell of such words is guarded, in every
// column that shows them; numbers and durations keep their signs.
TEST_F(ActivitiesCsvExport, FormulaGuardForEveryCellOfSuppliedWords) {
  auto calendar = std::make_unique<Calendar>("=cmd|' /C calc'!CAL");
  // Taken before the move, which leaves the unique_ptr null; the storepoint owns the calendar from
  // then on.
  Calendar* hostile = calendar.get();
  ASSERT_TRUE(storepoint_->addCalendar(std::move(calendar)));
  Activity* at_id = add("@ID1", "plain", 1);
  Activity* a2 = storepoint_->getActivityById("A2");
  a2->setCalendar(hostile);
  // @ID1 is the predecessor, so its ID opens the Predecessors cell of A2 and needs the guard
  // there. The other end shows A2FS, which starts with a letter and gets none.
  ASSERT_EQ(storepoint_->createRelationship(Relationship(at_id, a2), true), 4);
  a2->setTotalFloat(BaseSpan{-3, BaseUnit::Days});
  const std::vector<ColumnDataTag> columns = {
      plain(ActivityDataTarget::Id), plain(ActivityDataTarget::Calendar), plain(ActivityDataTarget::Predecessors),
      plain(ActivityDataTarget::Successors), plain(ActivityDataTarget::TotalFloat)};
  EXPECT_EQ(write(activities({"A2", "@ID1"}), columns),
            "\"Id\",\"Calendar\",\"Predecessors\",\"Successors\",\"Total Float\"\n"
            "\"A2\",\"'=cmd|' /C calc'!CAL\",\"'@ID1FS\",\"\",\"-3\"\n"
            "\"'@ID1\",\"5 Day\",\"\",\"A2FS\",\"1\"\n");
}

TEST_F(ActivitiesCsvExport, WholeStorepointInNaturalIdOrderOverEveryColumn) {
  std::ostringstream out;
  EXPECT_TRUE(export_activities_csv(*storepoint_, out));
  std::istringstream lines(out.str());
  std::vector<std::string> rows;
  // A line break inside quotes cuts a row here too, so the three activities and the header make
  // five pieces, not four.
  for (std::string line; std::getline(lines, line);) {
    rows.push_back(line);
  }
  // The description of B1 holds a line break.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_TRUE(rows[0].starts_with("\"Uuid\",\"Id\","));
  EXPECT_TRUE(rows[0].ends_with(",\"Blank\""));
  // The commas on both sides tie the match to a whole cell after the Uuid column. A2 before A10
  // shows natural order.
  EXPECT_TRUE(rows[1].find(",\"A2\",") != std::string::npos);
  EXPECT_TRUE(rows[2].find(",\"A10\",") != std::string::npos);
  EXPECT_TRUE(rows[3].find(",\"B1\",") != std::string::npos);
  EXPECT_EQ(out.str().find('\r'), std::string::npos);
}

TEST_F(ActivitiesCsvExport, WithoutActivitiesOnlyTheHeader) {
  Storepoint* empty = project_.createStorepoint("Empty", true);
  std::ostringstream out;
  export_activities_csv(*empty, out);
  const std::string text = out.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  EXPECT_TRUE(text.ends_with("\"Blank\"\n"));
}

// The rows keep the order of the list, B1 before A2, unlike the export of a whole storepoint.
TEST_F(ActivitiesCsvExport, ClipboardTextOfGivenActivitiesAndColumns) {
  const std::vector<ColumnDataTag> columns = {plain(ActivityDataTarget::Id), plain(ActivityDataTarget::OriginalDuration)};
  EXPECT_EQ(activities_csv_text(activities({"B1", "A2"}), columns, *storepoint_),
            "\"Id\",\"Original Duration\"\n\"B1\",\"1\"\n\"A2\",\"2\"\n");
}

TEST_F(ActivitiesCsvExport, FileIsWrittenWhole) {
  const testing::TemporaryFolder folder;
  const auto path = folder.path() / "plan.csv";
  ASSERT_TRUE(export_activities_csv_file(*storepoint_, path));
  // Binary mode keeps the line breaks untranslated, so the size is that of the bytes on disk.
  std::ifstream file(path, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::ostringstream out;
  export_activities_csv(*storepoint_, out);
  EXPECT_EQ(written.size(), out.str().size());
  // A folder that does not exist is reported by the return value and is not created.
  EXPECT_FALSE(export_activities_csv_file(*storepoint_, folder.path() / "missing" / "plan.csv"));
}

} // namespace
} // namespace tvx

namespace tvx {
namespace {

// Every column's field, written as the cells of the grid show them.
TEST_F(ActivitiesCsvExport, EveryFieldIsTheTextItsCellShows) {
  // The code value starts with an equals sign, the notes hold quotes and a link joins A2 to A10,
  // so the code, text and link columns have something to show when every selectable column is
  // written.
  ActivityCode code("Phase", testing::uuid_ending(0x50));
  code.addValue(ActivityCodeValue("=Design", testing::uuid_ending(0x51)));
  ASSERT_TRUE(storepoint_->addActivityCode(code));
  Activity* a2 = storepoint_->getActivityById("A2");
  ASSERT_TRUE(storepoint_->assignCode(a2->getUuid(), code.uuid(), testing::uuid_ending(0x51)));
  a2->setNotes("notes, \"quoted\"");
  ASSERT_EQ(storepoint_->createRelationship(Relationship(a2, storepoint_->getActivityById("A10")), true), 4);

  const auto layout = make_export_layout(*storepoint_);
  const std::vector<ColumnDataTag> columns = selectable_data_tags(storepoint_);
  const auto list = activities({"A2", "A10", "B1"});
  std::ostringstream out;
  write_activities_csv(list, *storepoint_, columns, *layout, out);

  const CellContext context{*layout, {storepoint_}};
  std::string expected;
  for (std::size_t column = 0; column < columns.size(); ++column) {
    expected += column > 0 ? ",\"" : "\"";
    expected += column_default_label(columns[column], *storepoint_, *layout) + "\"";
  }
  expected += "\n";
  for (const Activity* activity : list) {
    for (std::size_t column = 0; column < columns.size(); ++column) {
      // The comma goes in before the cell is looked at, so a cell without a value still takes its
      // place and the columns stay aligned.
      if (column > 0) {
        expected += ",";
      }
      const Cell cell = cell_value(columns[column], *activity, context, with_cell_text);
      if (!cell.value) {
        continue;
      }
      std::string text(cell.text);
      const auto kind = activity_data_kind(*cell.value);
      // The guard is decided on the raw text, before quoting, and so lands inside the quotes. The
      // check for empty text must come first, as front() needs a character.
      if (holds_supplied_text(kind) && !text.empty() &&
          std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        text.insert(0, "'");
      }
      std::string quoted;
      for (char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      }
      expected += "\"" + quoted + "\"";
    }
    expected += "\n";
  }
  EXPECT_EQ(out.str(), expected);
  // Fixed texts beside the comparison: they prove that the code column was among those written and
  // that its value was guarded.
  EXPECT_NE(out.str().find("\"'=Design\""), std::string::npos);
  EXPECT_NE(out.str().find("\"A10\""), std::string::npos);
}

} // namespace
} // namespace tvx
