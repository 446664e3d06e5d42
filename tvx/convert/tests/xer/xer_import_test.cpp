/*
 * Runs whole XER imports through import_xer and checks the resulting project, the choices offered,
 * the progress reports, the log and the user errors. Small builders make PROJECT, CALENDAR,
 * PROJWBS, TASK and TASKPRED tables, which testing::xer_text turns into the text of a file.
 * import_tables and import_text feed that text to the importer and gather what its two callbacks
 * heard in an ImportRun. Tests of damage change single cells by table, row and field index, so the
 * order of tables and fields in the builders is part of what the tests rely on. A cancelled import
 * ends in a null project, a failed one in an xer_user_error.
 */
#include "tvx/convert/xer/xer_import.hpp"

#include "xer_fixture.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using testing::XerTable;

// Days 2 to 6 are Monday to Friday. 08:00 to 16:00 gives the eight hours that day_hr_cnt states in
// calendar_table, so 40 hours of a task come out as five days.
const std::string weekdays = testing::clndr_data({2, 3, 4, 5, 6}, "08:00", "16:00");

// Each row needs four values in this field order. The tests reach the id as field 0 and the short
// name as field 1.
XerTable projects(std::vector<std::vector<std::string>> rows) {
  return XerTable{"PROJECT", {"proj_id", "proj_short_name", "last_recalc_date", "plan_start_date"}, std::move(rows)};
}

// The calendar id 5 is the one task_row writes into clndr_id, so the two must change together.
XerTable calendar_table() {
  return XerTable{"CALENDAR",
                  {"clndr_id", "default_flag", "clndr_name", "clndr_type", "day_hr_cnt", "clndr_data"},
                  {{"5", "Y", "Standard", "CA_Base", "8", weekdays}}};
}

// An empty parent_wbs_id marks the root of a project's tree, and the root's name is what the
// imported storepoint is called.
XerTable wbs_table(std::vector<std::vector<std::string>> rows) {
  return XerTable{"PROJWBS", {"wbs_id", "proj_id", "seq_num", "proj_node_flag", "wbs_name", "parent_wbs_id"},
                  std::move(rows)};
}

// Tests damage cells by their position here: 0 task_id, 1 proj_id, 5 task_code, 6 task_name, 8
// remain_drtn_hr_cnt, 9 target_drtn_hr_cnt and 10 early_start_date. A field put in before these
// would shift the damage to another column and change the expected messages.
const std::vector<std::string> task_table_fields = {
    "task_id",          "proj_id",         "wbs_id",          "clndr_id",           "task_type",
    "task_code",        "task_name",       "free_float_hr_cnt", "remain_drtn_hr_cnt", "target_drtn_hr_cnt",
    "early_start_date", "early_end_date",  "late_start_date", "late_end_date",      "phys_complete_pct"};

// An unstarted five-day task of the project.
std::vector<std::string> task_row(std::string id, std::string project, std::string wbsId, std::string code,
                              std::string name = "Task") {
  // The fifteen values follow task_table_fields one for one. Early dates fill the week from Monday
  // 6 March 2023 and late dates the week after, which makes a total float of five working days;
  // the free float of 8 hours is one day.
  return {std::move(id),   std::move(project), std::move(wbsId),   "5",
          "TT_Task",       std::move(code),    std::move(name),    "8",
          "40",            "40",               "2023-03-06 08:00", "2023-03-10 16:00",
          "2023-03-13 08:00", "2023-03-17 16:00", "0"};
}

// Takes whole rows, so a test can mix rows from task_row with cells it has changed.
XerTable tasks(std::vector<std::vector<std::string>> rows) { return XerTable{"TASK", task_table_fields, std::move(rows)}; }

// task_id is the successor and pred_task_id the predecessor. The two project ids differ when a
// link crosses projects.
XerTable links(std::vector<std::vector<std::string>> rows) {
  return XerTable{"TASKPRED",
                  {"task_pred_id", "task_id", "pred_task_id", "proj_id", "pred_proj_id", "pred_type", "lag_hr_cnt"},
                  std::move(rows)};
}

// One project "P1" with the WBS root "Main" and tasks A1, A2 linked.
std::vector<XerTable> one_project() {
  return {projects({{"1", "P1", "2023-03-03 17:00", "2023-03-06 08:00"}}),
          calendar_table(),
          wbs_table({{"10", "1", "0", "Y", "Main", ""}, {"11", "1", "1", "N", "Civils", "10"}}),
          tasks({task_row("100", "1", "11", "A1", "Phase 1 \x96 Design"), task_row("101", "1", "11", "A2")}),
          links({{"1", "101", "100", "1", "1", "PR_FS", "0"}})};
}

// Two projects: P1 (tasks A1, A2) and one without a short name (task A1,
// which follows P1's A2 across the projects).
std::vector<XerTable> two_projects() {
  // Both projects have a root "Main" and a task "A1" on purpose, so names and ids clash unless the
  // import keeps them apart. The code type 7 has no project and a global scope, and its single
  // value 70 is assigned to a task of each project.
  return {projects({{"1", "P1", "2023-03-03 17:00", "2023-03-06 08:00"}, {"2", "", "2023-03-03 17:00", ""}}),
          calendar_table(),
          wbs_table({{"10", "1", "0", "Y", "Main", ""}, {"20", "2", "0", "Y", "Main", ""}}),
          tasks({task_row("100", "1", "10", "A1"), task_row("101", "1", "10", "A2"), task_row("200", "2", "20", "A1")}),
          links({{"1", "101", "100", "1", "1", "PR_FS", "0"}, {"2", "200", "101", "2", "1", "PR_FS", "0"}}),
          XerTable{"ACTVTYPE",
                   {"actv_code_type_id", "proj_id", "seq_num", "actv_code_type", "actv_short_len",
                    "actv_code_type_scope"},
                   {{"7", "", "1", "Discipline", "3", "AS_Global"}}},
          XerTable{"ACTVCODE",
                   {"actv_code_id", "actv_code_type_id", "seq_num", "actv_code_name", "short_name"},
                   {{"70", "7", "1", "Civil", "CIV"}}},
          XerTable{"TASKACTV",
                   {"task_id", "actv_code_type_id", "actv_code_id", "proj_id"},
                   {{"100", "7", "70", "1"}, {"200", "7", "70", "2"}}}};
}

// What one import gave back and what its callbacks heard. choices has an entry per call of the
// chooser, so its size tells how often the user was asked; progress keeps the reports in the order
// they came.
struct ImportRun {
  std::unique_ptr<Project> project;
  std::vector<XerProjectList> choices;
  std::vector<std::pair<double, std::string>> progress;
};

ImportRun import_text(const std::string& text, XerImportChoice answer) {
  ImportRun run;
  std::istringstream stream(text);
  // Both callbacks write into run by reference, which is sound because they are called while
  // import_xer runs. This progress callback returns nothing and so cannot stop the import; the
  // cancel test passes one that returns a bool.
  run.project = import_xer(
      stream,
      [&run, answer](const XerProjectList& list) {
        run.choices.push_back(list);
        // The same answer is given whatever list is offered. It may be options or cancel_import_t,
        // as XerImportChoice holds either.
        return answer;
      },
      [&run](double fraction, std::string_view text) { run.progress.emplace_back(fraction, std::string(text)); });
  return run;
}

// A comparison of 0 asks for no comparison fields; ComparisonFieldsOnRequest passes 1 to get them.
ImportRun import_tables(const std::vector<XerTable>& tables, XerMultipleProjectAction action,
                  std::int32_t comparison = 0) {
  return import_text(testing::xer_text(tables), XerImportOptions{comparison, action});
}

// Keeps the storepoint's own order, so comparing the result checks the order of the activities as
// well as their ids.
std::vector<std::string> ids_of(const Storepoint& storepoint) {
  std::vector<std::string> ids;
  for (const auto& activity : storepoint.activities()) {
    ids.push_back(activity->getId());
  }
  return ids;
}

// GoogleTest builds a new fixture for each test, so the clock stands at the same moment in all of
// them and the log holds the lines of one test.
class XerImport : public ::testing::Test {
protected:
  testing::ScopedFixedClock clock{ptime(date(2024, 5, 15))};
  testing::LogCapture log;
};

// The plain case that the damage tests start from: it shows that one_project imports without an
// error, so a failure elsewhere comes from the changed cell.
TEST_F(XerImport, OneProject) {
  const ImportRun run = import_tables(one_project(), XerMultipleProjectAction::None);
  ASSERT_TRUE(run.project);
  ASSERT_EQ(run.choices.size(), 1u);
  // The chooser is asked even when the file has a single project, and is given its short name with
  // its id.
  EXPECT_EQ(run.choices.front(), (XerProjectList{{"P1", 1}}));
  const Project& project = *run.project;
  EXPECT_EQ(project.title(), "Main");
  ASSERT_EQ(project.storepoints().size(), 1u);
  EXPECT_EQ(project.layouts().size(), 1u);
  const Storepoint& storepoint = *project.storepoints().front();
  EXPECT_EQ(storepoint.getName(), "Main");
  EXPECT_EQ(ids_of(storepoint), (std::vector<std::string>{"A1", "A2"}));
  // Windows-1252 text.
  EXPECT_EQ(storepoint.activities().front()->getDescription(), "Phase 1 \u2013 Design");
  EXPECT_EQ(storepoint.getRelationships().size(), 1u);
  // The data date at the end of Friday's work is Saturday.
  EXPECT_EQ(storepoint.getDataDate(), ptime(date(2023, 3, 4)));
  EXPECT_EQ(storepoint.getDefaultCalendar()->name(), "Standard");
  // The WBS path as codes.
  const ActivityCode* level2 = storepoint.getActivityCodeByName("WBS Level 2");
  ASSERT_NE(level2, nullptr);
  const auto held = storepoint.getAssignedValue(storepoint.activities().front()->getUuid(), level2->uuid());
  EXPECT_EQ(level2->getValue(held)->name(), "Civils");
  // No comparison was asked for, so none of the "(Imported)" fields may appear.
  EXPECT_TRUE(storepoint.userDefinedFields().empty());
}

// In one storepoint the ids of both projects must differ, so each gets a prefix: the short name,
// or the project id where there is none. The two tasks "A1" become "P1 - A1" and "2 - A1".
TEST_F(XerImport, CombinedProjectsShareOneStorepoint) {
  const ImportRun run = import_tables(two_projects(), XerMultipleProjectAction::Combine);
  ASSERT_TRUE(run.project);
  // The list shows a text in place of the missing short name, while the prefix of the activity ids
  // uses the number 2.
  EXPECT_EQ(run.choices.front(), (XerProjectList{{"P1", 1}, {"Unnamed project", 2}}));
  ASSERT_EQ(run.project->storepoints().size(), 1u);
  const Storepoint& storepoint = *run.project->storepoints().front();
  EXPECT_EQ(ids_of(storepoint), (std::vector<std::string>{"P1 - A1", "P1 - A2", "2 - A1"}));
  // The link across the projects.
  EXPECT_EQ(storepoint.getRelationships().size(), 2u);
  // The second project's global code values, made by the first.
  const ActivityCode* discipline = storepoint.getActivityCodeByName("Discipline");
  ASSERT_NE(discipline, nullptr);
  // One value, not two: the second project must find the global value the first one made and not
  // add its own copy.
  EXPECT_EQ(discipline->values().size(), 1u);
  const Activity* second = storepoint.findActivityById("2 - A1");
  EXPECT_EQ(storepoint.getAssignedValue(second->getUuid(), discipline->uuid()), discipline->values().front().uuid());
}

// Separate storepoints need no prefix, so both may hold an "A1". What they do not share is made
// once for each, as the calendars below show.
TEST_F(XerImport, OneStorepointPerProject) {
  const ImportRun run = import_tables(two_projects(), XerMultipleProjectAction::StorepointPerProject);
  ASSERT_TRUE(run.project);
  ASSERT_EQ(run.project->storepoints().size(), 2u);
  const Storepoint& first = *run.project->storepoints()[0];
  const Storepoint& second = *run.project->storepoints()[1];
  EXPECT_EQ(first.getName(), "Main");
  // Its root has the first's name, which another storepoint holds.
  EXPECT_EQ(second.getName(), "XER Import");
  EXPECT_EQ(ids_of(first), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(ids_of(second), (std::vector<std::string>{"A1"}));
  // Links across storepoints are not read.
  EXPECT_EQ(first.getRelationships().size(), 1u);
  EXPECT_TRUE(second.getRelationships().empty());
  EXPECT_EQ(first.calendars().size(), 1u);
  EXPECT_EQ(second.calendars().size(), 1u);
  // Both tasks name calendar 5 in the file, yet each storepoint has to use its own calendar made
  // from it.
  EXPECT_NE(first.activities().front()->getCalendar(), second.activities().front()->getCalendar());
  EXPECT_EQ(run.project->layouts().size(), 1u);
}

// Reading takes the first half of the bar, activities and relationships a quarter each. Two
// projects split each quarter, so a slice is 0.25 / 2 = 0.125 wide.
TEST_F(XerImport, ProgressTakesASliceOfTheBarPerStepAndProject) {
  const ImportRun run = import_tables(two_projects(), XerMultipleProjectAction::Combine);
  ASSERT_TRUE(run.project);
  const struct {
    std::string text;
    double low;
    double high;
  } slices[] = {
      {"Reading file", 0.0, 0.5},
      {"Creating activities (project 1)", 0.5, 0.625},
      {"Creating activities (project 2)", 0.625, 0.75},
      {"Creating relationships (project 1)", 0.75, 0.875},
      {"Creating relationships (project 2)", 0.875, 1.0},
  };
  for (const auto& slice : slices) {
    // Counts the reports of the slice, as the range checks alone would pass for a step that never
    // reported.
    std::size_t seen = 0;
    for (const auto& [fraction, text] : run.progress) {
      if (text == slice.text) {
        ++seen;
        EXPECT_GE(fraction, slice.low) << text;
        // The upper bound is open because that value belongs to the next slice: 0.625 is where the
        // activities of project 2 begin.
        EXPECT_LT(fraction, slice.high) << text;
      }
    }
    EXPECT_GT(seen, 0u) << slice.text;
  }
  // Equal neighbours are allowed; what may not happen is the bar going back, also from one step to
  // the next.
  for (std::size_t i = 1; i < run.progress.size(); ++i) {
    EXPECT_LE(run.progress[i - 1].first, run.progress[i].first);
  }
}

// Two projects of many rows each: the caller hears each step's first report,
// then only rises of at least a two-thousandth of the bar, each once and in
// order; the reports held back between never reach it.
TEST_F(XerImport, ProgressOfManyRowsIsThinnedToTheSameReports) {
  constexpr int per_project = 1'500;
  std::vector<std::vector<std::string>> task_rows;
  std::vector<std::vector<std::string>> link_rows;
  for (int p = 1; p <= 2; ++p) {
    for (int i = 0; i < per_project; ++i) {
      // Ids run from 10000 to 11499 for project 1 and from 20000 to 21499 for project 2, so they
      // stay unique across the file. The WBS id p * 10 matches the roots 10 and 20 staged below.
      const int id = p * 10'000 + i;
      task_rows.push_back(
          task_row(std::to_string(id), std::to_string(p), std::to_string(p * 10), "A" + std::to_string(i)));
      // Each task follows the one before it, so the first has no link and a project has 1,499
      // links for its 1,500 tasks.
      if (i > 0) {
        link_rows.push_back({std::to_string(id), std::to_string(id), std::to_string(id - 1), std::to_string(p),
                             std::to_string(p), "PR_FS", "0"});
      }
    }
  }
  const ImportRun run = import_tables(
      {projects({{"1", "P1", "2023-03-03 17:00", "2023-03-06 08:00"}, {"2", "P2", "2023-03-03 17:00", ""}}),
       calendar_table(), wbs_table({{"10", "1", "0", "Y", "Main", ""}, {"20", "2", "0", "Y", "Main", ""}}),
       tasks(task_rows), links(link_rows)},
      XerMultipleProjectAction::StorepointPerProject);
  ASSERT_TRUE(run.project);
  std::map<std::string, int> heard;
  for (std::size_t i = 0; i < run.progress.size(); ++i) {
    const auto& [fraction, text] = run.progress[i];
    ++heard[text];
    // The gap is checked within a step only, because a step's first report is always passed on.
    // From the last reading report at about 0.49975 to 0.5 the rise is just 0.00025.
    if (i > 0 && run.progress[i - 1].second == text) {
      EXPECT_GE(fraction - run.progress[i - 1].first, 0.0005) << i;
    }
  }
  // A link moves the bar by 0.125 / 1499, so the sixth row is the first to rise by 0.0005, and
  // reports at rows 0, 6, up to 1494 make 250. For tasks, six rows of 0.125 / 1500 land on the
  // threshold itself, where rounding of the doubles can leave the report to the seventh row; hence
  // 230. These counts move with any change to the file's size, the slices or the arithmetic.
  EXPECT_EQ(heard, (std::map<std::string, int>{{"Reading file", 859},
                                               {"Creating activities (project 1)", 230},
                                               {"Creating activities (project 2)", 230},
                                               {"Creating relationships (project 1)", 250},
                                               {"Creating relationships (project 2)", 250}}));
  // Reports pinned where the steps meet and in between.
  const std::vector<std::pair<std::size_t, std::pair<double, std::string>>> pinned = {
      {0, {0.00058178191489361699, "Reading file"}},
      {858, {0.49975066489361702, "Reading file"}},
      {859, {0.5, "Creating activities (project 1)"}},
      {999, {0.57633333333333336, "Creating activities (project 1)"}},
      {1818, {0.99958305537024683, "Creating relationships (project 2)"}},
  };
  // The sum of the counts above: 859 + 2 * 230 + 2 * 250. It is asserted before the loop because
  // that indexes up to 1818.
  ASSERT_EQ(run.progress.size(), 1819u);
  for (const auto& [i, report] : pinned) {
    // Compares the doubles exactly, so even a reordered calculation with the same mathematical
    // result can fail here. The last one is 0.875 + 0.125 * 1494 / 1499.
    EXPECT_EQ(run.progress[i], report) << i;
  }
}

TEST_F(XerImport, ComparisonFieldsOnRequest) {
  const ImportRun run = import_tables(two_projects(), XerMultipleProjectAction::Combine, 1);
  ASSERT_TRUE(run.project);
  const Storepoint& storepoint = *run.project->storepoints().front();
  std::vector<std::string> names;
  for (const auto& [id, field] : storepoint.userDefinedFields()) {
    names.push_back(field.name());
  }
  // The fields are not listed by name, so sorting makes the comparison independent of their order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Early Finish (Imported)", "Early Start (Imported)",
                                             "Free Float (Imported)", "Late Finish (Imported)",
                                             "Late Start (Imported)", "Total Float (Imported)"}));
  // Every activity of both projects has the six values.
  for (const auto& activity : storepoint.activities()) {
    // Six values on each activity means the second project filled the fields as well, and did not
    // add a second set.
    EXPECT_EQ(activity->userDefinedValues().size(), 6u) << activity->getId();
    for (const auto& [id, field] : storepoint.userDefinedFields()) {
      const auto value = activity->getUserDefinedValue(id);
      ASSERT_TRUE(value);
      if (field.name() == "Early Finish (Imported)") {
        // The file's early finish is Friday 10 March at 16:00, the end of the working day. In
        // whole days that is the last microsecond before 11 March.
        EXPECT_EQ(std::get<DateTime>(*value), ptime(date(2023, 3, 11)) - boost::posix_time::microseconds(1));
      } else if (field.name() == "Total Float (Imported)") {
        // From the early finish on 10 March to the late finish on 17 March lie five working days.
        EXPECT_EQ(std::get<BaseSpan>(*value), (BaseSpan{5, BaseUnit::Days}));
      }
    }
  }
}

// Cancelling is no error: nothing is thrown, and the null project is the whole answer.
TEST_F(XerImport, CancelledChooserLeavesNothing) {
  const ImportRun run = import_text(testing::xer_text(one_project()), cancel_import_t{});
  EXPECT_FALSE(run.project);
  EXPECT_EQ(run.choices.size(), 1u);
}

// The progress may stop the import at any step: reading, activities or
// relationships. Nothing is made, and the answer is that of a cancelled
// choice.
TEST_F(XerImport, CancelledProgressLeavesNothing) {
  // These are beginnings of report texts, since the later steps add "(project N)" to theirs.
  for (const std::string_view step : {"Reading file", "Creating activities", "Creating relationships"}) {
    SCOPED_TRACE(step);
    std::istringstream stream(testing::xer_text(two_projects()));
    int chosen = 0;
    const auto project = import_xer(
        stream,
        [&chosen](const XerProjectList&) {
          ++chosen;
          return XerImportChoice(XerImportOptions{0, XerMultipleProjectAction::Combine});
        },
        [step](double, std::string_view text) { return !text.starts_with(step); });
    EXPECT_FALSE(project);
    // The file is read before the user is asked, so stopping while reading means the chooser is
    // never called; the later steps run after one answer.
    EXPECT_EQ(chosen, step == "Reading file" ? 0 : 1);
    EXPECT_TRUE(log.contains(LogLevel::info, "XER import cancelled"));
  }
}

TEST_F(XerImport, FailuresEndInAUserErrorAndNoProject) {
  const std::string sound = testing::xer_text(one_project());
  std::vector<XerTable> bad_date = one_project();
  // Well formed but not a day of the calendar, so this tests the date itself and not its layout.
  bad_date[3].rows[0][10] = "2023-02-30 08:00";
  std::vector<XerTable> bad_number = one_project();
  bad_number[3].rows[1][8] = "forty";
  std::vector<XerTable> bad_row = one_project();
  // The id cannot be stored as an integer, so the row is refused while the tables are filled. That
  // is why the message carries the database's "datatype mismatch" and a line number, and not a
  // field name.
  bad_row[3].rows[1][0] = "x101";
  std::vector<XerTable> no_project = one_project();
  // Without PROJECT the file still reads without error, so the chooser is asked and the import
  // fails later, when there is nothing to build a layout from.
  no_project.erase(no_project.begin());

  // chooserAsked tells how far the import got: damage found in reading must be reported before the
  // user is asked to choose anything.
  const struct {
    std::string name;
    std::string text;
    std::string message;
    bool chooserAsked;
  } cases[] = {
      {"empty", "", "Could not read XER file. Contact Tarvena Support for assistance.", false},
      {"no header", "%T\tPROJECT\n%E\n", "Missing XER format file header. Contact Tarvena Support for assistance.",
       false},
      {"a UTF-8 signature", "\xEF\xBB\xBF" + sound,
       "Missing XER format file header. Contact Tarvena Support for assistance.", false},
      {"truncated", sound.substr(0, sound.size() * 2 / 3),
       "Import XER file failed: the file is incomplete (its end mark \"%E\" is missing). Contact Tarvena Support "
       "for assistance.",
       false},
      {"bad date", testing::xer_text(bad_date),
       "Import XER file failed: the value '2023-02-30 08:00' of early_start_date in table TASK (task A1) is not a "
       "date from 1900 to 2299. Contact Tarvena Support for assistance.",
       false},
      {"bad number", testing::xer_text(bad_number),
       "Import XER file failed: the value 'forty' of remain_drtn_hr_cnt in table TASK (task A2) is not a number. "
       "Contact Tarvena Support for assistance.",
       false},
      {"bad row", testing::xer_text(bad_row),
       "Import XER file failed: 1 row of the file could not be read (the first: table TASK, line 15: datatype "
       "mismatch). Contact Tarvena Support for assistance.",
       false},
      {"no PROJECT table", testing::xer_text(no_project),
       "Import XER file failed. Contact Tarvena Support for assistance.", true},
  };
  for (const auto& c : cases) {
    bool asked = false;
    std::istringstream stream(c.text);
    try {
      const auto project = import_xer(
          stream,
          [&asked](const XerProjectList&) -> XerImportChoice {
            asked = true;
            return XerImportOptions{};
          },
          [](double, std::string_view) {});
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const xer_user_error& error) {
      EXPECT_EQ(error.userMessage(), c.message) << c.name;
    }
    EXPECT_EQ(asked, c.chooserAsked) << c.name;
  }
  // The log has the technical reason where the user's message is general: this line belongs to the
  // empty file, the next one to the file without PROJECT.
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not read XER file into string"));
  EXPECT_TRUE(log.contains(LogLevel::error, "No layouts in imported project. Importing XER file failed."));
}

// A copy of the text with the first `from` replaced by `to`.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // EXPECT_NE records a failure but goes on, so a missing `from` must return here; replace at npos
  // would throw.
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Holds the fixed words around a reason, so the cases below state just the part that differs.
std::string failed_because(std::string_view reason) {
  return "Import XER file failed: " + std::string(reason) + ". Contact Tarvena Support for assistance.";
}

TEST_F(XerImport, DamagedIdsDurationsAndLinesAreUserErrors) {
  // The indexes are those of one_project and its field lists. Each call starts from fresh tables,
  // so cases cannot affect one another.
  const auto changed = [](std::size_t table, std::size_t row, std::size_t field, std::string value) {
    std::vector<XerTable> tables = one_project();
    tables[table].rows[row][field] = std::move(value);
    return testing::xer_text(tables);
  };
  const std::string sound = testing::xer_text(one_project());
  std::vector<XerTable> wide_project = one_project();
  // This is 2^32 + 100, which cut to 32 bits would read as 100. Used as a predecessor id below, it
  // would silently link to task 100, so ids have to be checked before they are narrowed.
  wide_project[0].rows[0][0] = "4294967396";
  // The tasks carry the same id as their project, which gives three damaged values: the message
  // names the first and counts the other 2.
  for (auto& row : wide_project[3].rows) {
    row[1] = "4294967396";
  }
  // Limits differ by field: ids go from 0 to 2147483647, durations from 0 to 10000000 hours, and a
  // lag may also be negative. Strings with a NUL inside are built with their length, because
  // otherwise they would end at the NUL; the message shows it as \x00.
  const struct {
    std::string name;
    std::string text;
    std::string reason;
  } cases[] = {
      {"project id beyond 32 bits", testing::xer_text(wide_project),
       "the value '4294967396' of proj_id in table PROJECT (project P1) is not a whole number from 0 to 2147483647 "
       "(and 2 more damaged values)"},
      {"task project id not a number", changed(3, 0, 1, "10O"),
       "the value '10O' of proj_id in table TASK (task A1) is not a whole number from 0 to 2147483647"},
      {"task id beyond 32 bits", changed(3, 1, 0, "4294967297"),
       "the value '4294967297' of task_id in table TASK (task A2) is not a whole number from 0 to 2147483647"},
      {"link to an id beyond 32 bits", changed(4, 0, 2, "4294967396"),
       "the value '4294967396' of pred_task_id in table TASKPRED (link to task 101) is not a whole number from 0 to "
       "2147483647"},
      {"negative duration", changed(3, 0, 9, "-80"),
       "the value '-80' of target_drtn_hr_cnt in table TASK (task A1) is not a duration from 0 to 10000000 hours"},
      {"duration beyond the date range", changed(3, 1, 8, "9000000000000000000"),
       "the value '9000000000000000000' of remain_drtn_hr_cnt in table TASK (task A2) is not a duration from 0 to "
       "10000000 hours"},
      {"lag beyond the date range", changed(4, 0, 6, "20000000"),
       "the value '20000000' of lag_hr_cnt in table TASKPRED (link to task 101) is not a duration from -10000000 to "
       "10000000 hours"},
      {"NUL in a damaged value", changed(3, 1, 8, std::string("fo\0rty", 6)),
       "the value 'fo\\x00rty' of remain_drtn_hr_cnt in table TASK (task A2) is not a number"},
      {"damaged table line", replaced(sound, "%T\tTASK", std::string("%T\tTA\0SK", 8)),
       "the table name 'TA\\x00SK' on line 12 is TASK damaged by control characters"},
      {"row outside any table", replaced(sound, "%T\tPROJECT", "%R\t1\r\n%T\tPROJECT"),
       "line 2 is a row outside any table"},
  };
  for (const auto& c : cases) {
    try {
      import_text(c.text, XerImportOptions{});
      ADD_FAILURE() << c.name << ": no error";
    } catch (const xer_user_error& error) {
      // The whole message is compared, so the table, the field and the name of the damaged row are
      // checked too.
      EXPECT_EQ(error.userMessage(), failed_because(c.reason)) << c.name;
    }
  }
}

// A CR without LF must not end the line. If it did, the row would break after "Pour" and lose its
// durations and dates, which come after the name.
TEST_F(XerImport, ALoneCrStaysInItsField) {
  std::vector<XerTable> tables = one_project();
  tables[3].rows[0][6] = "Pour\rslab";
  const ImportRun run = import_tables(tables, XerMultipleProjectAction::None);
  ASSERT_TRUE(run.project);
  const Storepoint& storepoint = *run.project->storepoints().front();
  ASSERT_EQ(ids_of(storepoint), (std::vector<std::string>{"A1", "A2"}));
  const Activity& pour = *storepoint.activities().front();
  // The CR is kept while lines are split and taken out when the text is imported.
  EXPECT_EQ(pour.getDescription(), "Pourslab");
  // The rest of the row is read as from a sound file.
  const ImportRun sound = import_tables(one_project(), XerMultipleProjectAction::None);
  const Activity& sound_pour = *sound.project->storepoints().front()->activities().front();
  // Durations and dates lie behind the damaged field, so equality with an undamaged import shows
  // that no field moved.
  EXPECT_EQ(pour.storedOriginalDuration(), sound_pour.storedOriginalDuration());
  EXPECT_EQ(pour.earlyPeriod(), sound_pour.earlyPeriod());
  // Two unset dates would also be equal, so this makes sure there is a real one.
  EXPECT_FALSE(pour.earlyStart().is_special());
  EXPECT_EQ(storepoint.getRelationships().size(), 1u);
}

TEST_F(XerImport, ControlCharactersLeaveEveryImportedText) {
  std::vector<XerTable> tables = one_project();
  // The literal is split so that the digit is not read as part of the escape, and the length 3
  // keeps the NUL. The hex escapes below are split for the same reason.
  tables[0].rows[0][1] = std::string("P\0" "1", 3);
  tables[1].rows[0][2] = "Stan\x7F" "dard\x01";
  tables[2].rows[0][4] = "Ma\x02in";
  tables[3].rows[0][5] = "A\x1B" "1";
  const ImportRun run = import_tables(tables, XerMultipleProjectAction::StorepointPerProject);
  ASSERT_TRUE(run.project);
  // The short name loses its NUL before the chooser sees it, not just in the finished project.
  EXPECT_EQ(run.choices.front(), (XerProjectList{{"P1", 1}}));
  EXPECT_EQ(run.project->title(), "Main");
  const Storepoint& storepoint = *run.project->storepoints().front();
  EXPECT_EQ(storepoint.getName(), "Main");
  EXPECT_EQ(storepoint.getDefaultCalendar()->name(), "Standard");
  EXPECT_EQ(ids_of(storepoint), (std::vector<std::string>{"A1", "A2"}));
}

// The depth is far beyond the 50 levels kept as codes, so the import has to cut the path and still
// finish.
TEST_F(XerImport, AWbsChainDeeperThanTheLevelsImportsCut) {
  // 10,000 WBS nodes, each the only child of the one before, with a task
  // under the deepest.
  constexpr int depth = 10000;
  std::vector<std::vector<std::string>> chain;
  for (int node = 1; node <= depth; ++node) {
    // Node n is named "Wn" and has node n - 1 as its parent; only node 1 has none and is the root.
    chain.push_back({std::to_string(node), "1", "0", node == 1 ? "Y" : "N", "W" + std::to_string(node),
                     node == 1 ? "" : std::to_string(node - 1)});
  }
  const std::vector<XerTable> tables = {projects({{"1", "P1", "2023-03-03 17:00", "2023-03-06 08:00"}}), calendar_table(),
                                        wbs_table(chain), tasks({task_row("100", "1", std::to_string(depth), "A1")})};
  const ImportRun run = import_tables(tables, XerMultipleProjectAction::None);
  ASSERT_TRUE(run.project);
  const Storepoint& storepoint = *run.project->storepoints().front();
  EXPECT_EQ(storepoint.activityCodes().size(), 50u);
  const Activity& activity = *storepoint.activities().front();
  // The ends and the start of the kept range: level n must hold "Wn", so the path is counted from
  // the root and the cut falls at its deep end.
  for (const int level : {1, 2, 50}) {
    const ActivityCode* code = storepoint.getActivityCodeByName("WBS Level " + std::to_string(level));
    ASSERT_NE(code, nullptr) << level;
    const auto held = storepoint.getAssignedValue(activity.getUuid(), code->uuid());
    EXPECT_EQ(code->getValue(held)->name(), "W" + std::to_string(level));
  }
  // Of 10,000 nodes, 50 have a level of their own, which leaves 9,950. The task hangs under one of
  // these and so has W50 at level 50.
  EXPECT_TRUE(log.contains(LogLevel::warning, "XER import: the WBS of project 1 is deeper than 50 levels: its "
                                                "9950 deeper nodes take the code values of their ancestor at level 50"));
}

// A stream that can only be read forwards, as from a pipe.
class ForwardOnlyBuffer : public std::streambuf {
public:
  explicit ForwardOnlyBuffer(std::string text) : text_(std::move(text)) {
    // The whole text is the get area, so reading needs no underflow and ends with it. No seek
    // function is overridden, and those of std::streambuf report failure. The pointers lead into
    // text_, which must not change after this.
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

private:
  std::string text_;
};

// The importer may not measure the stream by seeking to its end and back.
TEST_F(XerImport, ReadsStreamsThatCannotSeek) {
  ForwardOnlyBuffer buffer(testing::xer_text(one_project()));
  std::istream stream(&buffer);
  const auto project = import_xer(
      stream, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{}; },
      [](double, std::string_view) {});
  ASSERT_TRUE(project);
  EXPECT_EQ(project->storepoints().front()->activityCount(), 2u);

  // Read from where the stream stands.
  std::istringstream prefixed("IGNORED" + testing::xer_text(one_project()));
  // Skips the seven letters of "IGNORED". An importer that went back to the start would meet them
  // in place of the file header.
  prefixed.seekg(7);
  EXPECT_TRUE(import_xer(
      prefixed, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{}; },
      [](double, std::string_view) {}));
}

TEST_F(XerImport, LoopsAreReported) {
  std::vector<XerTable> tables = one_project();
  // The first link makes A2 follow A1; this one makes A1 follow A2, which closes the loop.
  tables[4].rows.push_back({"2", "100", "101", "1", "1", "PR_FS", "0"});
  const ImportRun run = import_tables(tables, XerMultipleProjectAction::None);
  ASSERT_TRUE(run.project);
  // A loop is worth a warning but does not stop the import, and neither link is dropped.
  EXPECT_EQ(run.project->storepoints().front()->getRelationships().size(), 2u);
  // The warning names the loop's activities (in an order the loop search
  // chooses).
  const std::string start = "XER import: the relationships of storepoint 'Main' form a loop: ";
  const auto warnings = log.texts(LogLevel::warning);
  const auto warning = std::find_if(warnings.begin(), warnings.end(),
                                    [&](const std::string& text) { return text.starts_with(start); });
  // Asserted because the next line dereferences the iterator.
  ASSERT_NE(warning, warnings.end());
  EXPECT_TRUE(*warning == start + "'A1', 'A2'" || *warning == start + "'A2', 'A1'") << *warning;
}

} // namespace
} // namespace tvx
