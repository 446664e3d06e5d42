/*
 * Checks how a project's title, description, storepoint name, start date and data date are taken
 * from the PROJECT and PROJWBS tables. Tables are built as rows, staged into a database and handed
 * to importProjectData together with the target storepoint and the import maps. The maps can carry
 * work hours by calendar, which decide when a data date moves to the next day, and WBS rows that
 * staging kept. The clock is fixed, since today's date is the last resort for both dates.
 */
#include "tvx/convert/xer/project_data_import.hpp"

#include "xer_fixture.hpp"

#include "tvx/convert/xer/calendar_data_parser.hpp"
#include "tvx/convert/xer/staged_value_check.hpp"
#include "tvx/convert/xer/staging_database.hpp"
#include "tvx/convert/xer/xer_work_hours.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time_io.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using testing::XerTable;

// The proj_id 7 matches the project number the tests put into the import context. An empty string
// leaves that date out.
XerTable project_row(std::string lastRecalc, std::string planStart) {
  return XerTable{"PROJECT",
                  {"proj_id", "proj_short_name", "last_recalc_date", "plan_start_date"},
                  {{"7", "P7", std::move(lastRecalc), std::move(planStart)}}};
}

// The root is the row with proj_node_flag "Y" and no parent. The child row is there to show that
// its name is not taken.
XerTable root_wbs(std::string name) {
  return XerTable{"PROJWBS",
                  {"wbs_id", "proj_id", "seq_num", "proj_node_flag", "wbs_name", "parent_wbs_id"},
                  {{"100", "7", "0", "Y", std::move(name), ""}, {"101", "7", "1", "N", "Child", "100"}}};
}

class ProjectDataImport : public ::testing::Test {
protected:
  // Stages the tables anew and starts with empty maps, so a test can run several imports into the
  // same storepoint. Hours are filed under the default calendar; without them the import has to
  // use its own end of the working day.
  bool run(const std::vector<XerTable>& tables, const XerWorkHours* hours = nullptr) {
    database = testing::stage_xer(tables);
    XerImportMaps maps;
    if (hours) {
      maps.workHours[storepoint->getDefaultCalendar()] = *hours;
    }
    return importProjectData(project, XerImportContext{*storepoint, database, options, 7, "", maps});
  }

  testing::ScopedFixedClock clock{ptime(date(2024, 5, 15), hours(10))};
  Project project;
  // Has to be declared after project, whose createStorepoint its initializer calls.
  Storepoint* storepoint = project.createStorepoint("XER Import", false);
  SqliteDatabase database;
  XerImportOptions options;
};

TEST_F(ProjectDataImport, TitleDatesAndStatusMode) {
  // Set to another mode first, so that Current at the end is the import's doing.
  storepoint->options().statusOn = StatusOn::Master;
  ASSERT_TRUE(run({project_row("2023-01-15 08:00", "2023-01-02 08:00"), root_wbs("Bridge works")}));
  EXPECT_EQ(project.title(), "Bridge works");
  EXPECT_EQ(project.description(), "Bridge works");
  EXPECT_EQ(storepoint->getName(), "Bridge works");
  // The dates lose their time of day: 08:00 becomes midnight of the same day.
  EXPECT_EQ(storepoint->getStartDate(), ptime(date(2023, 1, 2)));
  EXPECT_EQ(storepoint->getDataDate(), ptime(date(2023, 1, 15)));
  EXPECT_EQ(storepoint->options().statusOn, StatusOn::Current);
}

TEST_F(ProjectDataImport, StartFromTheRecalculationDateOrToday) {
  ASSERT_TRUE(run({project_row("2023-01-15 08:00", "")}));
  EXPECT_EQ(storepoint->getStartDate(), ptime(date(2023, 1, 15)));
  EXPECT_EQ(storepoint->getDataDate(), ptime(date(2023, 1, 15)));
  // Without WBS rows the title falls back to "XER import". The storepoint was created as "XER
  // Import", so the small i shows that it was renamed too.
  EXPECT_EQ(project.title(), "XER import");
  EXPECT_EQ(storepoint->getName(), "XER import");

  // The second run must replace the January dates of the first with the day of the fixed clock.
  ASSERT_TRUE(run({project_row("", "")}));
  EXPECT_EQ(storepoint->getStartDate(), ptime(date(2024, 5, 15)));
  EXPECT_EQ(storepoint->getDataDate(), ptime(date(2024, 5, 15)));
}

TEST_F(ProjectDataImport, ADataDateAtTheEndOfTheWorkingDayIsTheNextDay) {
  const XerWorkHours eight_to_four =
      work_hours_of(parseCalendarData(testing::clndr_data({2, 3, 4, 5, 6}, "08:00", "16:00")));
  // A time at or after the end of work counts as the next day. Without hours the end is 17:00, so
  // 16:59 stays on the 13th. With the calendar it is 16:00, so 15:30 stays and 16:00 moves to the
  // 14th. Midnight belongs to the day it begins.
  const struct {
    std::string recalculated;
    const XerWorkHours* hours;
    ptime dataDate;
  } cases[] = {
      {"2023-01-13 17:00", nullptr, ptime(date(2023, 1, 14))},
      {"2023-01-13 16:59", nullptr, ptime(date(2023, 1, 13))},
      {"2023-01-13 16:00", &eight_to_four, ptime(date(2023, 1, 14))},
      {"2023-01-13 15:30", &eight_to_four, ptime(date(2023, 1, 13))},
      {"2023-01-13 00:00", &eight_to_four, ptime(date(2023, 1, 13))},
      // A Saturday takes the latest end of work of the week.
      {"2023-01-14 16:00", &eight_to_four, ptime(date(2023, 1, 15))},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(run({project_row(c.recalculated, "")}, c.hours));
    EXPECT_EQ(storepoint->getDataDate(), c.dataDate) << c.recalculated;
  }
}

TEST_F(ProjectDataImport, AnotherStorepointsNameIsNotTaken) {
  // Its own (provisional) name does not count.
  storepoint->setName("Bridge works");
  ASSERT_TRUE(run({project_row("2023-01-15 08:00", ""), root_wbs("Bridge works")}));
  EXPECT_EQ(storepoint->getName(), "Bridge works");

  // The first storepoint now holds "Bridge works", so the second cannot take it from the same root
  // and ends up with the general name instead of "P8".
  Storepoint* second = project.createStorepoint("P8", false);
  database = testing::stage_xer({project_row("2023-01-15 08:00", ""), root_wbs("Bridge works")});
  XerImportMaps maps;
  ASSERT_TRUE(importProjectData(project, XerImportContext{*second, database, options, 7, "", maps}));
  EXPECT_EQ(second->getName(), "XER Import");
}

// The title of the project's first root in the table, the same whether
// staging stored the WBS rows or kept them.
TEST(ProjectDataImportTitle, TheFirstRootNamesTheProjectWhereverItsRowsAre) {
  const std::vector<std::string> fields = {"wbs_id", "proj_id", "seq_num", "proj_node_flag", "wbs_name", "parent_wbs_id"};
  // The first root of the project decides even when its name is empty; a later named root does not
  // step in. Without a PROJECT row the root's name is not used at all. The literal "A\x02" "B" is
  // split because B is a hex digit, and "\x02B" would be read as one character.
  const struct {
    const char* name;
    std::vector<std::vector<std::string>> nodes;
    bool withProject;
    std::string title;
  } cases[] = {
      {"two roots", {{"100", "7", "0", "Y", "First", ""}, {"101", "7", "9", "Y", "Second", ""}}, true, "First"},
      {"a root of another project first", {{"100", "8", "0", "Y", "Other", ""}, {"101", "7", "1", "Y", "Own", ""}},
       true, "Own"},
      {"a root without a name", {{"100", "7", "0", "Y", "", ""}, {"101", "7", "1", "Y", "Named", ""}}, true,
       "XER import"},
      {"a root with control characters", {{"100", "7", "0", "Y", "A\x02" "B", ""}}, true, "AB"},
      {"no root", {{"100", "7", "0", "N", "Node", ""}}, true, "XER import"},
      {"no project row", {{"100", "7", "0", "Y", "Root", ""}}, false, "XER import"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<XerTable> tables = {XerTable{"PROJWBS", fields, c.nodes}};
    if (c.withProject) {
      tables.push_back(project_row("2023-01-15 08:00", ""));
    }
    const std::string text = testing::xer_text(tables);
    // Both ways start from the same text, with a new project each time so that no title carries
    // over from the run before.
    for (const bool keep : {false, true}) {
      testing::ScopedFixedClock clock{ptime(date(2024, 5, 15), hours(10))};
      Project project;
      Storepoint* storepoint = project.createStorepoint("XER Import", false);
      XerBindingCheck check;
      SqliteDatabase database = xer_to_sqlite3(
          text, ":memory:", keep ? XerScope::ImportedColumnsRowsKept : XerScope::ImportedColumns, {}, nullptr, &check);
      XerImportMaps maps;
      // Hands the rows that staging kept to the import. The optional is empty when they were
      // stored in the database, and the check below makes sure each run really takes the way it is
      // meant to test.
      maps.keptWbsNodes = check.takeWbsNodes();
      EXPECT_EQ(maps.keptWbsNodes.has_value(), keep);
      const XerImportOptions options;
      ASSERT_TRUE(importProjectData(project, XerImportContext{*storepoint, database, options, 7, "", maps}));
      EXPECT_EQ(project.title(), c.title) << "kept " << keep;
    }
  }
}

} // namespace
} // namespace tvx
