// Dates at the edges of the years the model keeps (1 January 1400, and
// 31 December 9999, whose finish is the midnight after it) fed to every
// importer: no import ends the program or throws anything but its own
// refusal, and what it imports can be hashed and written as text, saved and
// loaded again with the same dates, and scheduled.

#include "p3/p3_fixture_tables.hpp"
#include "xer/xer_fixture.hpp"

#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/convert/csv/csv_import.hpp"
#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/convert/mpxml/mpxml_import.hpp"
#include "tvx/convert/p3/p3_import.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/date_time_hash.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::at;

// Returns both ends of the current, actual, early and late periods, eight dates in all. Nothing is
// filtered out, so whatever the getters give for a period the importer left unset goes through the
// hash and text checks too.
std::vector<DateTime> edge_dates_of(const Activity& activity) {
  return {activity.currentStart(), activity.currentNext(), activity.actualStart(), activity.actualNext(),
          activity.earlyStart(),   activity.earlyNext(),   activity.lateStart(),   activity.lateNext()};
}

// What an imported project must allow at the edges: its dates hashed and
// written, a save and load that keeps them, and a schedule run.
void expect_usable_at_the_edges(Project& project) {
  for (const auto& storepoint : project.storepoints()) {
    for (const auto& activity : storepoint->activities()) {
      for (const DateTime time : edge_dates_of(*activity)) {
        // Only the absence of an exception counts here; the results are thrown away.
        EXPECT_NO_THROW((void)DateTimeHash{}(time)) << activity->getId();
        EXPECT_NO_THROW((void)cached_ptime_to_string(time)) << activity->getId();
      }
    }
  }
  // The writer hands over its output in pieces, so the sink appends each one to the text and
  // answers with a default result. The overall result tests true on failure, hence ASSERT_FALSE.
  std::string text;
  ASSERT_FALSE(write_project_file(project, false, [&text](std::string_view bytes) {
    text.append(bytes);
    return ProjectFileWriteResult{};
  }));
  const auto loaded = load_tarvena_project_from_data(text, {});
  ASSERT_NE(loaded, nullptr);
  // The counts must match before the loop, because the same index is used in both lists. A failed
  // ASSERT leaves this function at once, so no element past the end of the shorter list is read.
  ASSERT_EQ(loaded->storepoints().size(), project.storepoints().size());
  for (std::size_t index = 0; index < project.storepoints().size(); ++index) {
    const Storepoint& saved = *project.storepoints()[index];
    const Storepoint& read = *loaded->storepoints()[index];
    // With equal counts, finding every saved id in the loaded storepoint also shows that no
    // activity was added or dropped, as long as the ids are unique.
    ASSERT_EQ(read.activityCount(), saved.activityCount());
    for (const auto& activity : saved.activities()) {
      const Activity* again = read.findActivityById(activity->getId());
      ASSERT_NE(again, nullptr) << activity->getId();
      // The current dates are the ones compared after loading. The actual, early and late dates
      // have been hashed and written as text above, but are not compared here.
      EXPECT_EQ(again->currentStart(), activity->currentStart()) << activity->getId();
      EXPECT_EQ(again->currentNext(), activity->currentNext()) << activity->getId();
    }
  }
  // Scheduling comes last, so the dates saved and compared above are those the importer gave,
  // whatever the run does to them.
  for (const auto& storepoint : project.storepoints()) {
    EXPECT_NO_THROW(schedule_cpm(*storepoint, storepoint->getDataDate()));
  }
}

// Runs an import that either gives a project or refuses the file with its
// own error (a std::runtime_error): anything else fails the test.
void expect_edge_import(const std::string& name, const std::function<std::unique_ptr<Project>()>& import) {
  // The trace puts the import's name on each failure below, including those raised inside
  // expect_usable_at_the_edges, which knows nothing of the format.
  SCOPED_TRACE(name);
  std::unique_ptr<Project> project;
  try {
    // Only std::runtime_error is caught. Boost's bad_year, for example, derives from
    // std::out_of_range, a logic_error, so a year outside its range that escapes an importer
    // passes this handler and GoogleTest reports it as a failure.
    project = import();
  } catch (const std::runtime_error& refusal) {
    // A refusal with a reason is a sound answer to a date it cannot hold.
    EXPECT_NE(std::string(refusal.what()), "") << name;
    // A refusal leaves no project to inspect, so the case ends here and counts as passed if the
    // message had text.
    return;
  }
  ASSERT_NE(project, nullptr);
  // Without a storepoint the loops of the next call would have nothing to visit and would pass
  // without testing a date.
  EXPECT_FALSE(project->storepoints().empty());
  expect_usable_at_the_edges(*project);
}

// GoogleTest builds a new fixture for each test, so the fixed clock, the log capture and the
// folder start afresh and are torn down in reverse order of declaration. The clock stands at 15
// May 2024, far from both edges.
class ImporterEdgeDates : public ::testing::Test {
protected:
  testing::ScopedFixedClock clock_{at(2024, 5, 15)};
  testing::LogCapture log_;
  testing::TemporaryFolder folder_;
};

TEST_F(ImporterEdgeDates, Xer) {
  using testing::XerTable;
  // Builds the whole set of tables anew for one data date, which goes into last_recalc_date. The
  // planned start stays on the first day the model keeps, whatever the data date is.
  const auto tables = [](const std::string& dataDate) {
    const std::vector<std::string> fields = {"task_id",          "proj_id",        "wbs_id",          "clndr_id",
                                             "task_type",        "task_code",      "task_name",       "remain_drtn_hr_cnt",
                                             "target_drtn_hr_cnt", "early_start_date", "early_end_date", "late_start_date",
                                             "late_end_date",    "act_start_date", "act_end_date",    "phys_complete_pct"};
    // The values must stay in the order of the field list above, sixteen of each. One start and
    // finish serve as both early and late dates, and one hours value as both remaining and target
    // duration. The actual dates are empty unless given, as only DONE does.
    const auto row = [](std::string id, std::string code, std::string start, std::string finish, std::string hours,
                        std::string actual_start = "", std::string actual_finish = "") {
      return std::vector<std::string>{id,     "1",    "10",   "5",    "TT_Task", code,          "Edge", hours,
                                      hours,  start,  finish, start,  finish,    actual_start,  actual_finish, "0"};
    };
    // WEEK runs from Monday 27 to Friday 31 December 9999, five days of 8 hours, hence 40. LAST
    // follows it finish to start although both finish at 16:00 on the 31st, so the link pushes a
    // schedule run past the last day the model keeps.
    return std::vector<XerTable>{
        XerTable{"PROJECT", {"proj_id", "proj_short_name", "last_recalc_date", "plan_start_date"},
                 {{"1", "P1", dataDate, "1400-01-01 08:00"}}},
        XerTable{"CALENDAR",
                 {"clndr_id", "default_flag", "clndr_name", "clndr_type", "day_hr_cnt", "clndr_data"},
                 {{"5", "Y", "Standard", "CA_Base", "8", testing::clndr_data({2, 3, 4, 5, 6}, "08:00", "16:00")}}},
        XerTable{"PROJWBS", {"wbs_id", "proj_id", "seq_num", "proj_node_flag", "wbs_name", "parent_wbs_id"},
                 {{"10", "1", "0", "Y", "Main", ""}}},
        XerTable{"TASK", fields,
                 {row("100", "LAST", "9999-12-31 08:00", "9999-12-31 16:00", "8"),
                  row("101", "WEEK", "9999-12-27 08:00", "9999-12-31 16:00", "40"),
                  row("102", "FIRST", "1400-01-01 08:00", "1400-01-01 16:00", "8"),
                  row("103", "DONE", "1400-01-01 08:00", "1400-01-03 16:00", "0", "1400-01-01 08:00",
                      "1400-01-03 16:00")}},
        XerTable{"TASKPRED",
                 {"task_pred_id", "task_id", "pred_task_id", "proj_id", "pred_proj_id", "pred_type", "lag_hr_cnt"},
                 {{"1", "100", "101", "1", "1", "PR_FS", "0"}}}};
  };
  // The same activities are tried with a data date far from the edges, with one equal to the
  // finish of LAST and WEEK, and with one equal to the start of FIRST.
  for (const std::string dataDate : {"2024-05-15 08:00", "9999-12-31 16:00", "1400-01-01 08:00"}) {
    expect_edge_import("XER, data date " + dataDate, [&] {
      // The choice callback ignores the list of projects and returns default options, so the
      // import goes on without a selection.
      std::istringstream input(testing::xer_text(tables(dataDate)));
      return import_xer(
          input, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{}; },
          [](double, std::string_view) {});
    });
  }
}

TEST_F(ImporterEdgeDates, MpxAndMicrosoftProjectXml) {
  expect_edge_import("MPX", [] {
    // The 60 row names the columns that the 70 rows fill in the same order. Both tasks last one
    // day and carry dates without a time, starting and finishing on the same day.
    std::istringstream input("MPX,Writer,4.0,ANSI\n"
                             "10,$,1,2,\",\",.\n"
                             "11,2,0,1,8.00,40.00,$0.00/h,$0.00/h,1,1\n"
                             "12,1,1,480,/,:,,,9\n"
                             "20,Standard,0,1,1,1,1,1,0\n"
                             "30,Edges,,,Standard,12/31/9999\n"
                             "60,ID,Unique ID,Name,Duration,Start,Finish\n"
                             "70,1,1,Last,1d,12/31/9999,12/31/9999\n"
                             "70,2,2,First,1d,01/01/1400,01/01/1400\n");
    return import_mpx(input, "Edges", FileProgress{});
  });
  expect_edge_import("Microsoft Project XML", [] {
    // The milestone has no length and sits at 17:00 on the last day, exactly where its predecessor
    // Last finishes. First has an actual start but no actual finish, so a task in progress is
    // covered at the early edge.
    std::istringstream input(
        "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
        "<Title>Edges</Title><StartDate>1400-01-01T08:00:00</StartDate>"
        "<StatusDate>9999-12-31T17:00:00</StatusDate><CalendarUID>1</CalendarUID>"
        "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar></Calendar>"
        "</Calendars><Tasks>"
        "<Task><UID>1</UID><ID>1</ID><Name>Last</Name><Start>9999-12-31T08:00:00</Start>"
        "<Finish>9999-12-31T17:00:00</Finish><Duration>PT8H0M0S</Duration></Task>"
        "<Task><UID>2</UID><ID>2</ID><Name>First</Name><Start>1400-01-01T08:00:00</Start>"
        "<Finish>1400-01-01T17:00:00</Finish><Duration>PT8H0M0S</Duration>"
        "<ActualStart>1400-01-01T08:00:00</ActualStart></Task>"
        "<Task><UID>3</UID><ID>3</ID><Name>Milestone</Name><Start>9999-12-31T17:00:00</Start>"
        "<Finish>9999-12-31T17:00:00</Finish><Duration>PT0H0M0S</Duration><Milestone>1</Milestone>"
        "<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type></PredecessorLink></Task>"
        "</Tasks></Project>\n");
    return import_msxml(input, "Edges", FileProgress{});
  });
}

TEST_F(ImporterEdgeDates, Excel) {
  const auto path = folder_ / "edges.xlsx";
  lxw_workbook* workbook = workbook_new(path.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Plan");
  lxw_format* date = workbook_add_format(workbook);
  // A workbook stores a date cell as a plain number; the number format is what marks it as a date.
  // Index 14 is a built-in date format.
  format_set_num_format_index(date, 14);
  const char* headers[] = {"Id", "Start", "Finish", "Original Duration"};
  for (lxw_col_t column = 0; column < 4; ++column) {
    worksheet_write_string(sheet, 0, column, headers[column], nullptr);
  }
  // 31 December 9999 is the last date a worksheet can hold as a number, 2958465. LAST has it in
  // real date cells.
  lxw_datetime last = {9999, 12, 31, 0, 0, 0};
  worksheet_write_string(sheet, 1, 0, "LAST", nullptr);
  worksheet_write_datetime(sheet, 1, 1, &last, date);
  worksheet_write_datetime(sheet, 1, 2, &last, date);
  worksheet_write_number(sheet, 1, 3, 1, nullptr);
  // TEXT and FIRST give their dates as strings, which takes the import through text instead of
  // numbers. For 1400 there is no other way, since worksheet date numbers start in 1900. Both rows
  // leave the duration cell blank.
  worksheet_write_string(sheet, 2, 0, "TEXT", nullptr);
  worksheet_write_string(sheet, 2, 1, "9999-12-31", nullptr);
  worksheet_write_string(sheet, 2, 2, "9999-12-31", nullptr);
  worksheet_write_string(sheet, 3, 0, "FIRST", nullptr);
  worksheet_write_string(sheet, 3, 1, "1400-01-01", nullptr);
  worksheet_write_string(sheet, 3, 2, "1400-01-01", nullptr);
  // Closing writes the file and frees the workbook with its sheet and format, so it must come
  // before the import and none of the three pointers may be used after it.
  workbook_close(workbook);
  expect_edge_import("Excel", [&] { return import_excel(path).project; });
}

TEST_F(ImporterEdgeDates, P3) {
  // The engine is not passed to the import; it only has to stay in scope until the import has run.
  const testing::P3FakeEngine engine;
  testing::P3FixtureTables tables = testing::P3FixtureTables::daily();
  // These two fields take a date as one number, year, month and day in turn: 14000101 is 1 January
  // 1400 and 99991231 is 31 December 9999.
  tables.tables["DIR.P3"].front().i32(12, 14000101).i32(60, 99991231);
  // LAST and FIRST give their dates as day, month and year, while DONE, with nothing remaining,
  // gives its two as single numbers. Both notations are thus tried at the late edge.
  tables.tables["ACT.P3"] = {
      testing::p3_fixture_activity(
          {.id = "LAST", .original = 1, .remaining = 1, .earlyStart = {31, 12, 9999}, .earlyFinish = {31, 12, 9999},
           .lateStart = {31, 12, 9999}, .lateFinish = {31, 12, 9999}}),
      testing::p3_fixture_activity(
          {.id = "FIRST", .original = 1, .remaining = 1, .earlyStart = {1, 1, 1400}, .earlyFinish = {1, 1, 1400},
           .lateStart = {1, 1, 1400}, .lateFinish = {1, 1, 1400}}),
      testing::p3_fixture_activity(
          {.id = "DONE", .original = 1, .remaining = 0, .startCode = 99, .finishCode = 99, .startNumber = 99991231,
           .finishNumber = 99991231})};
  tables.write(folder_.path(), "EDGE");
  expect_edge_import("P3", [&] {
    P3ImportResult result = import_p3("EDGE", folder_.path(), {}, [](int, int, const std::string&) {});
    // import_p3 reports failure in its result. Throwing the message turns it into the refusal that
    // expect_edge_import accepts, and an empty message still fails there.
    if (!result.ok()) {
      throw std::runtime_error(result.message);
    }
    // A plain return of a member would copy it, which an owning pointer does not allow, so it is
    // moved out.
    return std::move(result.project);
  });
}

TEST_F(ImporterEdgeDates, ClipboardBundle) {
  expect_edge_import("clipboard", [] {
    ActivityBundle copied;
    // LAST covers all of 31 December 9999. Its end is midnight plus 24 hours, 1 January 10000, a
    // moment in a year of which the model keeps no day.
    const DateTime last = at(9999, 12, 31);
    const std::vector<std::pair<const char*, DatePeriod>> periods = {
        {"LAST", make_date_period(last, last + boost::posix_time::hours(24))},
        {"FIRST", make_date_period(at(1400, 1, 1), at(1400, 1, 2))}};
    for (const auto& [id, period] : periods) {
      // The reference is used only until the next activity is added, since growing the container
      // may move its elements.
      Activity& activity = copied.activities.emplace_back(id, &copied.storepoint());
      activity.setCurrentDates(period);
      activity.setEarlyDates(period);
      activity.setLateDates(period);
    }
    // The first activity is LAST, so the late edge is also tried as actual dates.
    copied.activities.front().setActualDates(periods.front().second);
    ActivityBundle pasted;
    if (!read_activity_bundle(write_activity_bundle(copied), pasted)) {
      throw std::runtime_error("the bundle was not read");
    }
    EXPECT_EQ(pasted.activities.size(), 2u);
    // A bundle is not a project, so one is put together from the pasted activities for the shared
    // checks. Only ids and current dates are carried over.
    auto project = std::make_unique<Project>();
    Storepoint* storepoint = project->createStorepoint("Pasted", true);
    for (const Activity& activity : pasted.activities) {
      // The bundle holds just two ids, so whatever is not LAST is FIRST and must finish at
      // midnight on 2 January 1400.
      EXPECT_EQ(activity.currentNext(), activity.getId() == "LAST" ? last + boost::posix_time::hours(24)
                                                                   : at(1400, 1, 2));
      Activity copy(activity.getId(), storepoint);
      copy.setCurrentDates(make_date_period(activity.currentStart(), activity.currentNext()));
      storepoint->createActivity(std::move(copy));
    }
    return project;
  });
}

TEST_F(ImporterEdgeDates, Csv) {
  expect_edge_import("CSV", [] {
    CsvImportOptions options;
    // Columns count from 1: the id is the first value of a row, the start the second and the
    // finish the third.
    options.column(CsvTarget::ActivityId) = 1;
    options.column(CsvTarget::StartDate) = 2;
    options.column(CsvTarget::FinishDate) = 3;
    // The input has no heading row. NEAR finishes on 30 December, so the midnight after it still
    // falls inside the last year. The dates of ACT end in an A, so they are not plain
    // year-month-day text.
    std::istringstream input("LAST,9999-12-31,9999-12-31\nNEAR,9999-12-20,9999-12-30\nFIRST,1400-01-01,1400-01-01\n"
                             "ACT,1400-01-03A,1400-01-04A\n");
    return import_csv(input, "Edges", options);
  });
}

} // namespace
} // namespace tvx
