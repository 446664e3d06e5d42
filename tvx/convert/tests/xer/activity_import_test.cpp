/*
 * Checks how the import turns staged TASK rows into activities: identity, type, calendar, dates,
 * durations, floats, constraints and WBS code values. Rows are built from a few named cells over
 * sensible defaults, staged in a SQLite database and passed to importActivities together with maps
 * that an earlier calendar and WBS import would have filled. The import in turn fills the maps
 * from task ids to activities, which the tests read back. Several tests run one input along two
 * routes, such as kept or freshly read dates and scanned or stepped rows, and compare storepoint,
 * log and progress. A fixed clock and masked UUIDs make such runs comparable.
 */
#include "tvx/convert/xer/activity_import.hpp"

#include "xer_fixture.hpp"

#include "tvx/convert/xer/calendar_data_parser.hpp"
#include "tvx/convert/xer/staged_value_check.hpp"
#include "tvx/convert/xer/wbs_import.hpp"
#include "tvx/convert/xer/xer_guid.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/code_assignment.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/storepoint_dump.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::microseconds;
using boost::posix_time::ptime;
using LogLevel::error;
using LogLevel::warning;
using testing::XerTable;

using Fields = std::map<std::string, std::string>;

// Serves both as the header of the TASK table and as the order in which task() writes its cells,
// so a column added here reaches both at once.
const std::vector<std::string> task_fields = {
    "task_id",          "proj_id",           "wbs_id",           "clndr_id",         "task_type",
    "task_code",        "task_name",         "total_float_hr_cnt", "free_float_hr_cnt", "remain_drtn_hr_cnt",
    "target_drtn_hr_cnt", "cstr_date",       "act_start_date",   "act_end_date",     "late_start_date",
    "late_end_date",    "early_start_date",  "early_end_date",   "restart_date",     "reend_date",
    "cstr_type",        "phys_complete_pct", "guid"};

// A TASK row of project 1 on calendar 5 with every column filled sensibly,
// then the given values.
std::vector<std::string> task(const Fields& values) {
  // The defaults give 40 hours, which is five days on calendar 5 with its 8 hours a day. No date
  // has a default, so a test that needs dates must give them.
  Fields row = {{"proj_id", "1"},          {"clndr_id", "5"},           {"task_type", "TT_Task"},
                {"task_name", "Activity"}, {"remain_drtn_hr_cnt", "40"}, {"target_drtn_hr_cnt", "40"},
                {"phys_complete_pct", "0"}};
  // An empty string replaces a default as well; this is how tests make a column NULL that would
  // otherwise be filled.
  for (const auto& [field, value] : values) {
    row[field] = value;
  }
  std::vector<std::string> fields;
  // Only names from the list are written out. A key that is not in task_fields is dropped
  // silently, so a mistyped column name leaves the default in place.
  for (const std::string& field : task_fields) {
    fields.push_back(row.contains(field) ? row.at(field) : "");
  }
  return fields;
}

// A default constructed ptime is not_a_date_time, which stands here for a missing date.
const ptime nadt;
using testing::at;

class ActivityImport : public ::testing::Test {
protected:
  // Sets up what the calendar import would have left behind. The calendar has to be entered in
  // three maps, by its id 5 and, for hours per day and working hours, by its pointer.
  ActivityImport() {
    auto standard = std::make_unique<Calendar>("Standard");
    // Days count from Sunday as 0 here, so 0 and 6 free the weekend. The calendar data further
    // down counts from Sunday as 1, where 2 to 6 are Monday to Friday.
    standard->addNonWork(std::make_unique<InternalWeekly>(0));
    standard->addNonWork(std::make_unique<InternalWeekly>(6));
    storepoint.addCalendar(std::move(standard));
    // The unique_ptr was moved into the storepoint and is empty now, so the pointer that serves as
    // map key has to be fetched by name.
    calendar = storepoint.getCalendar("Standard");
    storepoint.setDefaultCalendar(calendar);
    calendarsById[5] = calendar;
    hoursPerDay[calendar] = 8.0;
    workHours[calendar] = work_hours_of(parseCalendarData(testing::clndr_data({2, 3, 4, 5, 6}, "08:00", "16:00")));
  }

  bool run(const std::vector<std::vector<std::string>>& rows, std::string_view prefix = "") {
    database = testing::stage_xer({XerTable{"TASK", task_fields, rows}});
    // A test may run more than one import, and the reports of the earlier one must not be counted
    // again.
    progress.clear();
    return importActivities(XerImportContext{storepoint, database, options, 1, prefix, maps},
                            [this](double fraction, std::string_view text) {
                              // The text is copied, because the view is only known to be valid
                              // during the call.
                              progress.emplace_back(fraction, std::string(text));
                            });
  }

  Activity& only() {
    EXPECT_EQ(storepoint.activityCount(), 1u);
    return *storepoint.activities().front();
  }

  // Pins "now" to 15 May 2024, 10:00. Activities without dates are placed on that day and creation
  // times are compared with it.
  testing::ScopedFixedClock clock{ptime(date(2024, 5, 15), hours(10))};
  testing::LogCapture log;
  Storepoint storepoint{"S", BaseUnit::Days, nullptr};
  Calendar* calendar = nullptr;
  SqliteDatabase database;
  XerImportOptions options;
  XerImportMaps maps;
  // These references lead into maps, so entries made by the constructor or a test reach the
  // import, and what the import adds can be read here. They are declared after maps because they
  // bind to its members.
  XerTaskIdToUuid& taskIdToUuid = maps.taskIdToUuid;
  XerUuidToTaskId& uuidToTaskId = maps.uuidToTaskId;
  XerWbsCodeValues& wbsCodeValues = maps.wbsCodeValues;
  XerWbsParents& wbsParents = maps.wbsParents;
  XerHoursPerDay& hoursPerDay = maps.hoursPerDay;
  XerCalendarsById& calendarsById = maps.calendarsById;
  XerCalendarWorkHours& workHours = maps.workHours;
  std::vector<std::pair<double, std::string>> progress;
};

TEST_F(ActivityImport, IdentityTypeAndMaps) {
  // The project prefix goes in front of the task code to form the activity ID. The control
  // character in the name is expected to vanish while the blank after it stays.
  ASSERT_TRUE(run({task({{"task_id", "7"}, {"task_code", "A1000"}, {"task_name", "Pour\x01 slab"},
                         {"task_type", "TT_FinMile"}, {"guid", "AAECAwQFBgcICQoLDA0ODw"}})},
                  "P1 - "));
  const Activity& activity = only();
  EXPECT_EQ(activity.getId(), "P1 - A1000");
  EXPECT_EQ(activity.getDescription(), "Pour slab");
  EXPECT_EQ(activity.getType(), ActivityType::FinishMilestone);
  EXPECT_EQ(activity.getUuid(), *xer::xer_guid_to_uuid("AAECAwQFBgcICQoLDA0ODw"));
  // The two maps are inverses of each other, and both must be filled for a stored activity.
  EXPECT_EQ(taskIdToUuid.at(7), activity.getUuid());
  EXPECT_EQ(uuidToTaskId.at(activity.getUuid()), 7);
  EXPECT_EQ(activity.getOwnCalendar(), calendar);
}

// More activities than the storepoint takes WBS code values for at once:
// every activity holds its node's value, its ancestors' values and the
// "<none>" value of a code it has no value of, and the index lists every
// holder.
TEST_F(ActivityImport, WbsCodeValuesOfManyActivities) {
  wbsCodeValues[10] = {"WBS Level 1", "Project"};
  // A node that is its own parent is the top of the tree, where the walk to the ancestors ends.
  wbsParents[10] = 10;
  wbsCodeValues[11] = {"WBS Level 2", "East"};
  wbsParents[11] = 10;
  wbsCodeValues[12] = {"WBS Level 2", "West"};
  wbsParents[12] = 10;
  const boost::uuids::uuid discipline = generate_uuid();
  storepoint.addActivityCode(ActivityCode("Discipline", discipline));
  const int count = 9000;
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < count; ++i) {
    // Every third activity goes to node 12 (West), beginning with the first: 3000 of the 9000. The
    // other 6000 go to node 11 (East). Mixing the nodes puts both into each batch.
    rows.push_back(task({{"task_id", std::to_string(i + 1)},
                         {"task_code", "A" + std::to_string(i + 1)},
                         {"wbs_id", i % 3 == 0 ? "12" : "11"}}));
  }
  ASSERT_TRUE(run(rows));
  ASSERT_EQ(storepoint.activityCount(), static_cast<std::size_t>(count));
  const ActivityCode* level1 = storepoint.getActivityCodeByName("WBS Level 1");
  const ActivityCode* level2 = storepoint.getActivityCodeByName("WBS Level 2");
  ASSERT_TRUE(level1 && level2);
  const boost::uuids::uuid project = level1->findValue("Project")->uuid();
  const boost::uuids::uuid east = level2->findValue("East")->uuid();
  const boost::uuids::uuid west = level2->findValue("West")->uuid();
  const boost::uuids::uuid none = storepoint.findActivityCode(discipline)->noneUuid();
  for (int i = 0; i < count; ++i) {
    const boost::uuids::uuid activity = taskIdToUuid.at(i + 1);
    // WBS Level 1, WBS Level 2 and Discipline.
    EXPECT_EQ(storepoint.getAssignedCodes(activity).size(), 3u);
    EXPECT_EQ(storepoint.getAssignedValue(activity, level1->uuid()), project);
    EXPECT_EQ(storepoint.getAssignedValue(activity, level2->uuid()), i % 3 == 0 ? west : east);
    EXPECT_EQ(storepoint.getAssignedValue(activity, discipline), none);
  }
  // Asks the index from value to activities, which is kept separately from the assignments read in
  // the loop above. A pair that the index does not list counts as zero holders.
  const auto holders = [&](const boost::uuids::uuid& code, const boost::uuids::uuid& value) {
    const auto found = storepoint.codeValueIndex().find(CodeValuePair{code, value});
    return found == storepoint.codeValueIndex().end() ? std::size_t{0} : found->second.size();
  };
  EXPECT_EQ(holders(level1->uuid(), project), static_cast<std::size_t>(count));
  EXPECT_EQ(holders(level2->uuid(), west), static_cast<std::size_t>(count / 3));
  EXPECT_EQ(holders(level2->uuid(), east), static_cast<std::size_t>(count - count / 3));
  EXPECT_EQ(holders(discipline, none), static_cast<std::size_t>(count));
}

// Nodes at several depths, reached in an order that meets a node before
// its ancestors and after them, a node without a code of its own between
// others, and nodes the maps lack: each activity holds the values of its
// node's path and "<none>" of the codes the storepoint had before; an
// activity of a node the maps lack holds none and is named in a warning.
TEST_F(ActivityImport, WbsCodeValuesAlongPaths) {
  // Node 14 is the deepest: its path 14, 13, 12, 11, 10 gives L4 X, then nothing for 13, then L3
  // A1, L2 A and L1 Root. Node 15 is a second branch directly below the root.
  wbsCodeValues[10] = {"L1", "Root"};
  wbsParents[10] = 10;
  wbsCodeValues[11] = {"L2", "A"};
  wbsParents[11] = 10;
  wbsCodeValues[12] = {"L3", "A1"};
  wbsParents[12] = 11;
  // Node 13 has no code of its own.
  wbsParents[13] = 12;
  wbsCodeValues[14] = {"L4", "X"};
  wbsParents[14] = 13;
  wbsCodeValues[15] = {"L2", "B"};
  wbsParents[15] = 10;
  // In the parents only, and in the code values only.
  wbsParents[16] = 10;
  // Node 16 has a parent but no code value, node 17 a code value but no parent. Node 13 also lacks
  // a code value, but activities merely pass through it on the way up, whereas 16 is the own node
  // of an activity and so counts as missing.
  wbsCodeValues[17] = {"L2", "C"};
  const boost::uuids::uuid discipline = generate_uuid();
  storepoint.addActivityCode(ActivityCode("Discipline", discipline));
  struct Case {
    std::string wbs;
    // "code=value" of each code the activity holds, by code name.
    std::map<std::string, std::string> values;
  };
  const std::map<std::string, std::string> a1 = {{"L1", "Root"}, {"L2", "A"}, {"L3", "A1"}, {"Discipline", "<none>"}};
  const Case cases[] = {
      {"14", {{"L1", "Root"}, {"L2", "A"}, {"L3", "A1"}, {"L4", "X"}, {"Discipline", "<none>"}}},
      {"12", a1},
      {"11", {{"L1", "Root"}, {"L2", "A"}, {"Discipline", "<none>"}}},
      {"15", {{"L1", "Root"}, {"L2", "B"}, {"Discipline", "<none>"}}},
      {"10", {{"L1", "Root"}, {"Discipline", "<none>"}}},
      {"12", a1},
      {"16", {}},
      {"17", {}},
      {"99", {}},
      {"", {}},
      {"14", {{"L1", "Root"}, {"L2", "A"}, {"L3", "A1"}, {"L4", "X"}, {"Discipline", "<none>"}}},
  };
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    rows.push_back(task(
        {{"task_id", std::to_string(i + 1)}, {"task_code", "T" + std::to_string(i + 1)}, {"wbs_id", cases[i].wbs}}));
  }
  ASSERT_TRUE(run(rows));
  ASSERT_EQ(storepoint.activityCount(), std::size(cases));
  const auto held_of = [this](const boost::uuids::uuid& activity) {
    std::map<std::string, std::string> held;
    for (const auto& [code, value] : storepoint.getAssignedCodes(activity)) {
      const ActivityCode* found = storepoint.findActivityCode(code);
      const ActivityCodeValue* listed = found ? found->getValue(value) : nullptr;
      held[found ? found->name() : "unknown"] =
          found && value == found->noneUuid() ? "<none>" : listed ? listed->name() : "unknown";
    }
    return held;
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(held_of(taskIdToUuid.at(static_cast<std::int32_t>(i + 1))), cases[i].values)
        << "activity T" << i + 1 << " of node '" << cases[i].wbs << "'";
  }
  // The warning tells which map failed: T7 on node 16 lacks the code value, while T8 on node 17
  // and T9 on node 99 lack the parents. T10 has no node at all.
  EXPECT_TRUE(log.contains(warning, "XER import: could not look up WBS code and value (activity 'T7')"));
  EXPECT_TRUE(log.contains(warning, "XER import: could not look up WBS parents (activity 'T8')"));
  EXPECT_TRUE(log.contains(warning, "XER import: could not look up WBS parents (activity 'T9')"));
  EXPECT_TRUE(log.contains(warning, "XER import: NULL wbs id column (activity 'T10')"));
  // A later project's activities on the same nodes: the path's codes are
  // now among the codes before, so each holds a value of every code.
  const std::size_t first_count = storepoint.activityCount();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The task ids move up by 100 so that they do not overwrite the entries of the first run in
    // the maps. The activity IDs repeat, and the prefix "P2 " keeps them apart in the storepoint.
    rows[i] = task({{"task_id", std::to_string(i + 101)}, {"task_code", "T" + std::to_string(i + 1)},
                    {"wbs_id", cases[i].wbs}});
  }
  ASSERT_TRUE(run(rows, "P2 "));
  ASSERT_EQ(storepoint.activityCount(), first_count + std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::map<std::string, std::string> expected = cases[i].values;
    if (!expected.empty()) {
      for (const std::string code : {"L1", "L2", "L3", "L4", "Discipline"}) {
        expected.try_emplace(code, "<none>");
      }
    }
    EXPECT_EQ(held_of(taskIdToUuid.at(static_cast<std::int32_t>(i + 101))), expected)
        << "activity P2 T" << i + 1 << " of node '" << cases[i].wbs << "'";
  }
}

// The activities take their nodes' code values at the places the WBS import
// kept, or by names when the code or value no longer bears the kept name or
// the storepoint is another: the same values, code library and counts as
// looking every node's names up.
TEST(ActivityImportWbsValues, KeptPlacesGiveWhatTheLookUpByNamesGives) {
  const XerTable wbs_table{"PROJWBS",
                           {"wbs_id", "proj_id", "seq_num", "proj_node_flag", "wbs_name", "parent_wbs_id"},
                           {{"1", "1", "0", "Y", "P", ""},
                            {"2", "1", "1", "N", "A", "1"},
                            {"3", "1", "2", "N", "B", "1"},
                            {"4", "1", "1", "N", "A", "2"},
                            {"5", "1", "1", "N", "", "3"}}};
  std::vector<std::vector<std::string>> rows;
  // Node 4 is named A like its parent 2, at another level, and node 5 has an empty name, so
  // neither can be told by the name in the file alone. Node 4 returns at the end to meet a path
  // that was already used.
  for (const char* node : {"4", "5", "2", "3", "1", "4"}) {
    const std::string id = std::to_string(rows.size() + 1);
    rows.push_back(task({{"task_id", id}, {"task_code", "T" + id}, {"wbs_id", node}}));
  }
  // What happens between the WBS import and the activities import: nothing, the loss of a value
  // that was already placed, or a change to a storepoint that has none of the codes.
  enum class Between { Nothing, ValueRemoved, OtherStorepoint };
  struct Result {
    std::vector<std::map<std::string, std::string>> held;
    std::map<std::string, std::vector<std::string>> library;
    std::uint32_t changes = 0;
    std::uint32_t revisions = 0;
    std::vector<std::string> log;
  };
  // Performs both imports from scratch and gathers what can be observed afterwards. The WBS import
  // has to come first because it fills the maps from which the activities take their nodes'
  // values.
  const auto import = [&](Between between, bool keep_places) {
    testing::ScopedFixedClock clock{ptime(date(2024, 5, 15), hours(10))};
    testing::LogCapture log;
    Storepoint walked{"S", BaseUnit::Days, nullptr};
    Storepoint other{"S", BaseUnit::Days, nullptr};
    XerImportOptions options;
    XerImportMaps maps;
    SqliteDatabase database = testing::stage_xer({wbs_table, XerTable{"TASK", task_fields, rows}});
    // The staging's own records tell its times.
    log.clear();
    EXPECT_TRUE(importWbs(XerImportContext{walked, database, options, 1, "", maps}));
    if (between == Between::ValueRemoved) {
      const ActivityCode* level2 = walked.getActivityCodeByName("WBS Level 2");
      // Value A of level 2 is on the paths of nodes 2 and 4. Its kept place no longer holds that
      // name afterwards, so the import has to notice this and go by the name.
      walked.removeCodeValue(level2->uuid(), level2->findValue("A")->uuid());
    }
    if (!keep_places) {
      // Emptying the kept places forces the look-up by names and gives the result to compare with.
      maps.wbsCodeValuePlaces = XerWbsCodeValuePlaces{};
    }
    // The maps still describe codes of the storepoint walked, so places taken from them do not fit
    // the other one.
    Storepoint& storepoint = between == Between::OtherStorepoint ? other : walked;
    EXPECT_TRUE(importActivities(XerImportContext{storepoint, database, options, 1, "", maps},
                                 [](double, std::string_view) {}));
    Result result;
    for (const auto& activity : storepoint.activities()) {
      std::map<std::string, std::string> held;
      for (const auto& [code, value] : storepoint.getAssignedCodes(activity->getUuid())) {
        const ActivityCode* found = storepoint.findActivityCode(code);
        const ActivityCodeValue* listed = found ? found->getValue(value) : nullptr;
        held[found ? found->name() : "unknown"] = listed ? listed->name() : "unknown";
      }
      result.held.push_back(std::move(held));
    }
    for (const ActivityCode& code : storepoint.activityCodes()) {
      for (const ActivityCodeValue& value : code.values()) {
        result.library[code.name()].push_back(value.name());
      }
    }
    result.changes = storepoint.changeCount();
    result.revisions = storepoint.revisionCount();
    result.log = log.texts();
    return result;
  };
  for (const Between between : {Between::Nothing, Between::ValueRemoved, Between::OtherStorepoint}) {
    const Result kept = import(between, true);
    const Result by_names = import(between, false);
    // An enum class cannot be streamed, so its number labels the failures.
    const auto name = static_cast<int>(between);
    ASSERT_EQ(kept.held.size(), rows.size()) << name;
    EXPECT_EQ(kept.held, by_names.held) << name;
    // The first row is on node 4, whose path is P, A, A. Fixing one known value shows that the two
    // results are not merely equal because both are empty.
    EXPECT_EQ(kept.held[0].at("WBS Level 3"), "A") << name;
    EXPECT_EQ(kept.library, by_names.library) << name;
    EXPECT_EQ(kept.changes, by_names.changes) << name;
    EXPECT_EQ(kept.revisions, by_names.revisions) << name;
    EXPECT_EQ(kept.log, by_names.log) << name;
  }
}

TEST_F(ActivityImport, TaskTypes) {
  // Resource dependent and WBS summary tasks have no type of their own and become plain tasks.
  const std::pair<std::string, ActivityType> cases[] = {
      {"TT_Task", ActivityType::Task},         {"TT_Mile", ActivityType::StartMilestone},
      {"TT_FinMile", ActivityType::FinishMilestone}, {"TT_LOE", ActivityType::Hammock},
      {"TT_Rsrc", ActivityType::Task},         {"TT_WBS", ActivityType::Task},
  };
  std::vector<std::vector<std::string>> rows;
  int id = 1;
  for (const auto& [word, type] : cases) {
    rows.push_back(task({{"task_id", std::to_string(id)}, {"task_code", "A" + std::to_string(id)}, {"task_type", word}}));
    ++id;
  }
  rows.push_back(task({{"task_id", "99"}, {"task_code", "A99"}, {"task_type", ""}}));
  ASSERT_TRUE(run(rows));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The storepoint lists the activities in the order of the rows, which lets the index of the
    // case serve here.
    EXPECT_EQ(storepoint.activities()[i]->getType(), cases[i].second) << cases[i].first;
  }
  // An empty type also gives a plain task, but with a warning.
  EXPECT_EQ(storepoint.activities().back()->getType(), ActivityType::Task);
  EXPECT_TRUE(log.contains(warning, "XER import: NULL task type column (activity 'A99')"));
}

TEST_F(ActivityImport, DatesDurationsAndFloats) {
  // Starts lie at the beginning and finishes at the end of the working day, so no date has to move
  // to another day in this test.
  ASSERT_TRUE(run({task({{"task_id", "1"},
                         {"task_code", "A1"},
                         {"early_start_date", "2023-03-06 08:00"},
                         {"early_end_date", "2023-03-10 16:00"},
                         {"late_start_date", "2023-03-13 08:00"},
                         {"late_end_date", "2023-03-17 16:00"},
                         {"target_drtn_hr_cnt", "40"},
                         {"remain_drtn_hr_cnt", "20"},
                         {"free_float_hr_cnt", "12"},
                         {"phys_complete_pct", "45"}})}));
  const Activity& a = only();
  EXPECT_EQ(a.earlyStart(), at(2023, 3, 6));
  // The "next" dates are exclusive ends: a finish on 10 March at 16:00 closes that day and gives
  // midnight of the 11th.
  EXPECT_EQ(a.earlyNext(), at(2023, 3, 11));
  EXPECT_EQ(a.currentStart(), at(2023, 3, 6));
  EXPECT_EQ(a.currentNext(), at(2023, 3, 11));
  EXPECT_EQ(a.lateStart(), at(2023, 3, 13));
  EXPECT_EQ(a.lateNext(), at(2023, 3, 18));
  // 40 hours at 8 a day are 5 days. The duration at completion is also 5, counted over the working
  // days from 6 to 10 March.
  EXPECT_EQ(a.getOriginalDuration(), (BaseSpan{5, BaseUnit::Days}));
  EXPECT_EQ(a.getAtCompletionDuration(), (BaseSpan{5, BaseUnit::Days}));
  // 20 h and 12 h at 8 h a day: 2.5 and 1.5 round away from zero.
  EXPECT_EQ(a.getRemainingDuration(), (BaseSpan{3, BaseUnit::Days}));
  EXPECT_EQ(a.getFreeFloat(), (BaseSpan{2, BaseUnit::Days}));
  // Counted from the early to the late finish, 10 to 17 March: the five working days from Monday
  // the 13th to Friday the 17th. The row gives no total float of its own.
  EXPECT_EQ(a.getTotalFloat(), (BaseSpan{5, BaseUnit::Days}));
  EXPECT_DOUBLE_EQ(a.getPhysicalPercentComplete().value, 0.45);
}

TEST_F(ActivityImport, NegativeFloatWhenTheLateFinishLiesBefore) {
  ASSERT_TRUE(run({task({{"task_id", "1"},
                         {"task_code", "A1"},
                         {"early_start_date", "2023-03-06 08:00"},
                         {"early_end_date", "2023-03-17 16:00"},
                         {"late_end_date", "2023-03-14 16:00"}})}));
  // The late finish on Tuesday the 14th lies before the early finish on Friday the 17th. The 15th,
  // 16th and 17th are the three working days between them, counted as negative.
  EXPECT_EQ(only().getTotalFloat(), (BaseSpan{-3, BaseUnit::Days}));
}

TEST_F(ActivityImport, TimesOfDayAtTheEdgesOfTheWorkingDay) {
  // A start at the end of Friday's work is Monday; a finish at the start of
  // Monday's work is the end of Friday.
  ASSERT_TRUE(run({task({{"task_id", "1"},
                         {"task_code", "A1"},
                         {"early_start_date", "2023-03-10 16:00"},
                         {"early_end_date", "2023-03-20 08:00"},
                         {"late_start_date", "2023-03-10 15:59"},
                         {"late_end_date", "2023-03-20 08:01"}})}));
  const Activity& a = only();
  EXPECT_EQ(a.earlyStart(), at(2023, 3, 13));
  EXPECT_EQ(a.earlyNext(), at(2023, 3, 18));
  EXPECT_EQ(a.lateStart(), at(2023, 3, 10));
  EXPECT_EQ(a.lateNext(), at(2023, 3, 21));
}

TEST_F(ActivityImport, MidnightFinishesWithoutWorkingHoursEndThePreviousDay) {
  // Without working hours the import cannot tell when a working day begins or ends, and midnight
  // becomes the edge. A finish at 00:00 on the 11th ends the 10th, while one minute later the
  // whole 11th counts.
  workHours.clear();
  ASSERT_TRUE(run({task({{"task_id", "1"},
                         {"task_code", "A1"},
                         {"early_start_date", "2023-03-06 00:00"},
                         {"early_end_date", "2023-03-11 00:00"},
                         {"late_end_date", "2023-03-11 00:01"}})}));
  const Activity& a = only();
  EXPECT_EQ(a.earlyStart(), at(2023, 3, 6));
  EXPECT_EQ(a.earlyNext(), at(2023, 3, 11));
  EXPECT_EQ(a.lateNext(), at(2023, 3, 12));
}

TEST_F(ActivityImport, MilestonesTakeTheirOneDate) {
  // Milestone S1 has start and finish dates three days apart, to show that a start milestone
  // follows its start and ignores the finish. F1 is read as a finish.
  ASSERT_TRUE(run({task({{"task_id", "1"},
                         {"task_code", "F1"},
                         {"task_type", "TT_FinMile"},
                         {"early_start_date", "2023-03-10 17:00"},
                         {"early_end_date", "2023-03-10 17:00"}}),
                   task({{"task_id", "2"},
                         {"task_code", "S1"},
                         {"task_type", "TT_Mile"},
                         {"early_start_date", "2023-03-06 08:00"},
                         {"early_end_date", "2023-03-09 17:00"},
                         {"act_start_date", "2023-03-06 08:00"},
                         {"act_end_date", "2023-03-09 17:00"}})}));
  const Activity& finish = *storepoint.activities()[0];
  // A finish is the last microsecond of its day, one microsecond before the exclusive end checked
  // below.
  EXPECT_EQ(finish.earlyFinish(), at(2023, 3, 11) - microseconds(1));
  EXPECT_EQ(finish.earlyNext(), at(2023, 3, 11));
  EXPECT_EQ(finish.currentNext(), at(2023, 3, 11));
  const Activity& start = *storepoint.activities()[1];
  EXPECT_EQ(start.earlyNext(), at(2023, 3, 6));
  EXPECT_EQ(start.actualStart(), at(2023, 3, 6));
  // The actual finish still marks the milestone as finished, although its date is not used for the
  // position.
  EXPECT_TRUE(start.isFinished());
  EXPECT_EQ(start.currentStart(), at(2023, 3, 6));
  EXPECT_EQ(start.currentNext(), at(2023, 3, 6));
}

// A start milestone's late date is its late start, read as a start: from
// the late finish it would fall a day later (a Saturday after the end of
// Friday's work) and gain a day of float.
TEST_F(ActivityImport, StartMilestonesTakeTheirLateDateFromTheLateStart) {
  // Gives all four dates the same instant and no duration, so that a gap between the dates of the
  // activity could come only from the way they are read.
  const auto milestone = [](const char* id, const char* type, const char* when) {
    return task({{"task_id", id},       {"task_code", id},        {"task_type", type},
                 {"early_start_date", when}, {"early_end_date", when}, {"late_start_date", when},
                 {"late_end_date", when}, {"target_drtn_hr_cnt", "0"}, {"remain_drtn_hr_cnt", "0"}});
  };
  ASSERT_TRUE(run({milestone("1", "TT_Mile", "2023-03-07 15:00"), milestone("2", "TT_Mile", "2023-03-10 16:00"),
                   milestone("3", "TT_FinMile", "2023-03-10 16:00")}));
  // Milestones 2 and 3 share Friday 16:00. Read as a start it is Monday the 13th, read as a finish
  // it is the end of Friday, midnight of the 11th.
  const struct {
    const char* id;
    ptime late;
  } cases[] = {{"1", at(2023, 3, 7)}, {"2", at(2023, 3, 13)}, {"3", at(2023, 3, 11)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const Activity* a = storepoint.findActivityById(c.id);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->lateStart(), c.late);
    // Late start, late end and current end coincide for a milestone, and with them equal the total
    // float is zero.
    EXPECT_EQ(a->lateNext(), c.late);
    EXPECT_EQ(a->currentNext(), c.late);
    EXPECT_EQ(a->getTotalFloat(), (BaseSpan{0, BaseUnit::Days}));
  }
}

TEST_F(ActivityImport, ProgressedActivitiesRunOnTheirActualDates) {
  // DONE has early dates a week after its actual ones to show which pair wins. HALF has started
  // and has remaining dates but no early ones. LATER has no dates.
  ASSERT_TRUE(run({task({{"task_id", "1"},
                         {"task_code", "DONE"},
                         {"act_start_date", "2023-03-06 08:00"},
                         {"act_end_date", "2023-03-08 16:00"},
                         {"early_start_date", "2023-03-13 08:00"},
                         {"early_end_date", "2023-03-13 16:00"},
                         {"remain_drtn_hr_cnt", "0"}}),
                   task({{"task_id", "2"},
                         {"task_code", "HALF"},
                         {"act_start_date", "2023-03-06 08:00"},
                         {"restart_date", "2023-03-13 08:00"},
                         {"reend_date", "2023-03-14 16:00"},
                         {"remain_drtn_hr_cnt", "16"}}),
                   task({{"task_id", "3"}, {"task_code", "LATER"}})}));
  const Activity& done = *storepoint.activities()[0];
  EXPECT_TRUE(done.isFinished());
  EXPECT_EQ(done.currentStart(), at(2023, 3, 6));
  // The actual finish on 8 March gives midnight of the 9th, and the three days from the 6th to the
  // 8th are both the duration at completion and the actual one.
  EXPECT_EQ(done.currentNext(), at(2023, 3, 9));
  EXPECT_EQ(done.getAtCompletionDuration(), (BaseSpan{3, BaseUnit::Days}));
  EXPECT_EQ(done.getActualDuration(), (BaseSpan{3, BaseUnit::Days}));
  EXPECT_EQ(done.getRemainingDuration(), (BaseSpan{0, BaseUnit::Days}));

  const Activity& half = *storepoint.activities()[1];
  EXPECT_TRUE(half.isStarted());
  EXPECT_FALSE(half.isFinished());
  EXPECT_EQ(half.currentStart(), at(2023, 3, 6));
  // Without an early finish the remaining finish ends the current period.
  EXPECT_EQ(half.currentNext(), at(2023, 3, 15));
  // From 6 to 14 March there are seven working days: five in the first week, then the 13th and
  // 14th. The 16 remaining hours are two of them, which leaves five as the actual duration.
  EXPECT_EQ(half.getAtCompletionDuration(), (BaseSpan{7, BaseUnit::Days}));
  EXPECT_EQ(half.getRemainingDuration(), (BaseSpan{2, BaseUnit::Days}));
  EXPECT_EQ(half.getActualDuration(), (BaseSpan{5, BaseUnit::Days}));

  // No dates at all: today.
  const Activity& later = *storepoint.activities()[2];
  EXPECT_EQ(later.currentStart(), at(2024, 5, 15));
  // The activity spans a single day, although its remaining hours would make five.
  EXPECT_EQ(later.currentNext(), at(2024, 5, 16));
}

TEST_F(ActivityImport, OriginalDurationFromTheEarlyDatesWhenHoursAreUnreadable) {
  ASSERT_TRUE(run({task({{"task_id", "1"},
                         {"task_code", "A1"},
                         {"target_drtn_hr_cnt", "forty"},
                         {"remain_drtn_hr_cnt", ""},
                         {"early_start_date", "2023-03-06 08:00"},
                         {"early_end_date", "2023-03-14 16:00"}})}));
  // "forty" is not a number, so the working days from 6 to 14 March are counted instead: five in
  // the first week and two in the second.
  EXPECT_EQ(only().getOriginalDuration(), (BaseSpan{7, BaseUnit::Days}));
  EXPECT_TRUE(log.contains(warning, "XER import: NULL remaining_drtn_hr_cnt (remaining duration) column (activity 'A1')"));
}

TEST_F(ActivityImport, HourCountsInAStorepointCountingHours) {
  // Set before the import, because durations are converted to the base unit as the rows are read.
  // The 12 hours then stay 12 and are not divided by the 8 hours of a day.
  storepoint.setBaseUnit(BaseUnit::Hours);
  ASSERT_TRUE(run({task({{"task_id", "1"}, {"task_code", "A1"}, {"target_drtn_hr_cnt", "12"},
                         {"remain_drtn_hr_cnt", "12"}, {"free_float_hr_cnt", "3"}})}));
  EXPECT_EQ(only().getOriginalDuration(), (BaseSpan{12, BaseUnit::Hours}));
  EXPECT_EQ(only().getFreeFloat(), (BaseSpan{3, BaseUnit::Hours}));
}

TEST_F(ActivityImport, Constraints) {
  // Start constraints follow the rules for starts: Friday 16:00 becomes Monday the 13th, and 10:00
  // falls back to the midnight that begins its day. Finish constraints follow those for finishes:
  // Monday 08:00 becomes the last microsecond of Friday the 10th. CS_MSO without a date keeps its
  // kind with a missing date, and an unknown word gives as soon as possible.
  const struct {
    std::string kind;
    std::string date;
    Constraint expected;
  } cases[] = {
      {"CS_ALAP", "2023-03-08 08:00", constraints::AsLateAsPossible{}},
      {"CS_MSO", "", constraints::MustStartOn{nadt}},
      {"CS_MANDSTART", "2023-03-08 08:00", constraints::MustStartOn{at(2023, 3, 8)}},
      {"CS_MSOA", "2023-03-10 16:00", constraints::StartNoEarlier{at(2023, 3, 13)}},
      {"CS_MSOB", "2023-03-08 10:00", constraints::StartNoLater{at(2023, 3, 8)}},
      {"CS_MEOB", "2023-03-13 08:00", constraints::FinishNoLater{at(2023, 3, 11) - microseconds(1)}},
      {"CS_MEOA", "2023-03-08 16:00", constraints::FinishNoEarlier{at(2023, 3, 9) - microseconds(1)}},
      {"CS_MEO", "2023-03-08 16:00", constraints::MustFinishOn{at(2023, 3, 9) - microseconds(1)}},
      {"CS_OTHER", "2023-03-08 16:00", constraints::AsSoonAsPossible{}},
  };
  std::vector<std::vector<std::string>> rows;
  int id = 1;
  for (const auto& c : cases) {
    rows.push_back(task({{"task_id", std::to_string(id)}, {"task_code", "C" + std::to_string(id)},
                         {"cstr_type", c.kind}, {"cstr_date", c.date}}));
    ++id;
  }
  ASSERT_TRUE(run(rows));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(storepoint.activities()[i]->getConstraint(), cases[i].expected) << cases[i].kind;
  }
}

TEST_F(ActivityImport, MissingAndRefusedRows) {
  // Refused rows do not make the import fail: it returns true and goes on with the rows that
  // follow.
  ASSERT_TRUE(run({
      task({{"task_id", "1"}, {"task_code", ""}}),
      task({{"task_id", "2"}, {"task_code", ""}}),
      task({{"task_id", ""}, {"task_code", "NOID"}}),
      task({{"task_id", "4"}, {"task_code", "DUP"}}),
      task({{"task_id", "5"}, {"task_code", "DUP"}}),
      task({{"task_id", "6"}, {"task_code", "OTHER"}, {"clndr_id", "77"}}),
      task({{"task_id", "7"}, {"task_code", "NOCAL"}, {"clndr_id", ""}, {"task_name", ""}, {"phys_complete_pct", ""}}),
  }));
  std::vector<std::string> ids;
  for (const auto& activity : storepoint.activities()) {
    ids.push_back(activity->getId());
  }
  // Activities without a code get the generated IDs 10 and 20. The second DUP is missing because
  // its ID is taken already.
  EXPECT_EQ(ids, (std::vector<std::string>{"10", "20", "NOID", "DUP", "OTHER", "NOCAL"}));
  EXPECT_TRUE(log.contains(warning, "XER import: NULL task code (id) column"));
  // The staging database numbers a task without task_id itself.
  EXPECT_EQ(taskIdToUuid.size(), 6u);
  // The row without an id follows tasks 1 and 2 and is numbered 3.
  EXPECT_EQ(taskIdToUuid.at(3), storepoint.findActivityById("NOID")->getUuid());
  EXPECT_EQ(taskIdToUuid.at(4), storepoint.findActivityById("DUP")->getUuid());
  // A refused row must leave no entry, or later imports would attach links and codes to an
  // activity that does not exist.
  EXPECT_FALSE(taskIdToUuid.contains(5));
  // The links find the stored activities by the same ids.
  EXPECT_EQ(maps.taskIdToActivity.size(), 6u);
  EXPECT_EQ(maps.taskIdToActivity.at(4), storepoint.findActivityById("DUP"));
  EXPECT_FALSE(maps.taskIdToActivity.contains(5));
  // An unknown calendar id gives the default calendar without a message.
  EXPECT_EQ(storepoint.findActivityById("OTHER")->getOwnCalendar(), nullptr);
  EXPECT_TRUE(log.contains(warning, "XER import: NULL calendar id column (activity 'NOCAL')"));
  EXPECT_TRUE(log.contains(warning, "XER import: NULL task name (description) column (activity 'NOCAL')"));
  EXPECT_TRUE(log.contains(warning, "XER import: NULL physical percent complete column (activity 'NOCAL')"));
}

// Each row reads its values against its own calendar, whatever calendar the
// row before had: neighbours of one, alternating, unknown and missing ids.
TEST_F(ActivityImport, EachRowOnItsOwnCalendar) {
  // A second calendar with 10 hours a day, so that the same 40 hours come to 4 days on it and to 5
  // on the standard one. A row read against the wrong calendar shows up in its duration.
  auto long_days = std::make_unique<Calendar>("Long days");
  long_days->addNonWork(std::make_unique<InternalWeekly>(0));
  storepoint.addCalendar(std::move(long_days));
  Calendar* const other = storepoint.getCalendar("Long days");
  calendarsById[6] = other;
  hoursPerDay[other] = 10.0;
  workHours[other] = work_hours_of(parseCalendarData(testing::clndr_data({1, 2, 3, 4, 5, 6}, "07:00", "17:00")));
  struct Case {
    const char* calendarId;
    Calendar* own;
    std::int32_t days;
  };
  // The unknown id 77 and the empty id give no calendar of their own and are read against the
  // default one, hence 5 days. They stand next to rows of calendar 6, so that a calendar carried
  // over from the row before would give 4.
  const Case cases[] = {
      {"5", calendar, 5}, {"5", calendar, 5}, {"6", other, 4},      {"6", other, 4},  {"5", calendar, 5},
      {"77", nullptr, 5}, {"77", nullptr, 5}, {"", nullptr, 5},     {"6", other, 4},  {"", nullptr, 5},
      {"5", calendar, 5}, {"6", other, 4},    {"77", nullptr, 5},   {"6", other, 4},
  };
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    rows.push_back(task({{"task_id", std::to_string(i + 1)},
                         {"task_code", "C" + std::to_string(i)},
                         {"clndr_id", cases[i].calendarId}}));
  }
  ASSERT_TRUE(run(rows));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Activity* activity = storepoint.findActivityById("C" + std::to_string(i));
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->getOwnCalendar(), cases[i].own);
    EXPECT_EQ(activity->getOriginalDuration(), (BaseSpan{cases[i].days, BaseUnit::Days}));
    // Compares two truth values: the warning has to be there for an empty id and must be absent
    // otherwise, also for the unknown 77.
    EXPECT_EQ(log.contains(warning, "XER import: NULL calendar id column (activity 'C" + std::to_string(i) + "')"),
              std::string_view(cases[i].calendarId).empty());
  }
}

// Each row's UUID comes from its GUID when the GUID reads as sixteen bytes,
// else it is a new random one; every activity is created at the import's
// time, whatever its ID and UUID came from.
TEST_F(ActivityImport, UuidsFromGuidsAndTheCreationTime) {
  const std::string counting = "AAECAwQFBgcICQoLDA0ODw";
  const std::string other = "EBESExQVFhcYGRobHB0eHw";
  struct Case {
    std::string taskCode;
    std::string guid;
    // The ID the activity gets; empty when the row is refused.
    std::string id;
    // The GUID whose UUID it gets; empty for a new random one.
    std::string uuidFrom;
  };
  // SHORTGUID is one character shorter than the first GUID and no longer gives sixteen bytes. The
  // two rows without a code are tasks 5 and 6 and yet get 10 and 20, so generated IDs do not
  // depend on the task id. The last row repeats the first GUID and is refused.
  const std::vector<Case> cases = {
      {"GUID", counting, "GUID", counting},
      {"NOGUID", "", "NOGUID", ""},
      {"BADGUID", "not a guid", "BADGUID", ""},
      {"SHORTGUID", "AAECAwQFBgcICQoLDA0OD", "SHORTGUID", ""},
      {"", other, "10", other},
      {"", "", "20", ""},
      {"SAMEGUID", counting, "", ""},
  };
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    rows.push_back(task({{"task_id", std::to_string(i + 1)}, {"task_code", cases[i].taskCode}, {"guid", cases[i].guid}}));
  }
  ASSERT_TRUE(run(rows));
  std::vector<boost::uuids::uuid> random;
  std::size_t stored = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.taskCode + " / " + c.guid);
    if (c.id.empty()) {
      // The row was read but not stored, and so may appear in neither map.
      EXPECT_FALSE(taskIdToUuid.contains(static_cast<std::int32_t>(i + 1)));
      EXPECT_FALSE(maps.taskIdToActivity.contains(static_cast<std::int32_t>(i + 1)));
      continue;
    }
    ++stored;
    const Activity* activity = storepoint.findActivityById(c.id);
    ASSERT_NE(activity, nullptr);
    if (c.uuidFrom.empty()) {
      EXPECT_FALSE(activity->getUuid().is_nil());
      // Collected from the rows without a usable GUID, to be compared with each other after the
      // loop.
      random.push_back(activity->getUuid());
    } else {
      EXPECT_EQ(activity->getUuid(), *xer::xer_guid_to_uuid(c.uuidFrom));
    }
    EXPECT_EQ(taskIdToUuid.at(static_cast<std::int32_t>(i + 1)), activity->getUuid());
    EXPECT_EQ(maps.taskIdToActivity.at(static_cast<std::int32_t>(i + 1)), activity);
    // The time of the fixed clock, the same for activities with and without a GUID.
    EXPECT_EQ(activity->getCreationTime(), ptime(date(2024, 5, 15), hours(10)));
  }
  EXPECT_EQ(storepoint.activityCount(), stored);
  // The new UUIDs differ from each other and from the GUIDs' ones.
  for (std::size_t i = 0; i < random.size(); ++i) {
    EXPECT_NE(random[i], *xer::xer_guid_to_uuid(counting));
    EXPECT_NE(random[i], *xer::xer_guid_to_uuid(other));
    for (std::size_t j = i + 1; j < random.size(); ++j) {
      EXPECT_NE(random[i], random[j]);
    }
  }
  EXPECT_TRUE(log.contains(error, "Activity 'SAMEGUID' (00010203-0405-0607-0809-0a0b0c0d0e0f) not created. An "
                                  "activity with this uuid already exists"));
}

TEST_F(ActivityImport, ProgressPerRow) {
  // The third row is of project 2 and sits in the middle, so that it would disturb both the count
  // and the fractions if it were included.
  ASSERT_TRUE(run({task({{"task_id", "1"}, {"task_code", "A1"}}), task({{"task_id", "2"}, {"task_code", "A2"}}),
                   task({{"task_id", "3"}, {"task_code", "A3"}, {"proj_id", "2"}}),
                   task({{"task_id", "4"}, {"task_code", "A4"}}), task({{"task_id", "5"}, {"task_code", "A5"}})}));
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_EQ(progress.front(), (std::pair<double, std::string>{0.0, "Creating activities"}));
  // The fraction is reported before a row is done: with four rows it runs 0, 0.25, 0.5, 0.75 and
  // does not reach 1.
  EXPECT_DOUBLE_EQ(progress.back().first, 0.75);
  EXPECT_EQ(storepoint.activityCount(), 4u);

  Storepoint other("T", BaseUnit::Days, nullptr);
  // A table without rows: the import succeeds and reports nothing, so no fraction of zero rows is
  // formed.
  database = testing::stage_xer({XerTable{"TASK", task_fields, {}}});
  progress.clear();
  EXPECT_TRUE(importActivities(XerImportContext{other, database, options, 1, "", maps},
                               [this](double f, std::string_view t) { progress.emplace_back(f, std::string(t)); }));
  EXPECT_TRUE(progress.empty());
}

// Which task dates the check of the staged rows kept for the import.
enum class KeptDates { None, All, EveryOtherRow };

using ImportRows = bool (*)(const XerImportContext&, const FileProgress&);

// The rows imported with those dates kept: the storepoint's dump and the
// import's log lines, then its progress reports and outcome.
std::pair<std::vector<std::string>, std::vector<std::string>>
import_keeping(const std::vector<std::vector<std::string>>& rows, KeptDates kept, ImportRows import = importActivities) {
  // Two calls are compared with each other, so the clock must stand still: activities without
  // dates are placed on the current day. The rest repeats the fixture's calendar, because a fresh
  // storepoint is needed for every call.
  testing::ScopedFixedClock clock{ptime(date(2024, 5, 15), hours(10))};
  Storepoint storepoint{"S", BaseUnit::Days, nullptr};
  auto standard = std::make_unique<Calendar>("Standard");
  standard->addNonWork(std::make_unique<InternalWeekly>(0));
  standard->addNonWork(std::make_unique<InternalWeekly>(6));
  storepoint.addCalendar(std::move(standard));
  Calendar* calendar = storepoint.getCalendar("Standard");
  storepoint.setDefaultCalendar(calendar);
  XerImportMaps maps;
  maps.calendarsById[5] = calendar;
  maps.hoursPerDay[calendar] = 8.0;
  maps.workHours[calendar] = work_hours_of(parseCalendarData(testing::clndr_data({2, 3, 4, 5, 6}, "08:00", "16:00")));
  XerImportOptions options;
  options.createComparisonUdfs = 1;
  SqliteDatabase database = testing::stage_xer({XerTable{"TASK", task_fields, rows}});
  if (kept != KeptDates::None) {
    XerTaskDates all;
    // Has to run on the staged database before the import, because it is what reads the dates that
    // are then handed over in the maps.
    check_staged_values(database, &all, nullptr);
    // SQLite numbers the inserted rows from 1, so the rowids run up to the number of rows. A rowid
    // without kept dates is simply not found. With EveryOtherRow only even rowids are handed over,
    // which makes kept and freshly read dates alternate within one import.
    for (std::int64_t rowid = 1; rowid <= static_cast<std::int64_t>(rows.size()); ++rowid) {
      if (kept == KeptDates::All || rowid % 2 == 0) {
        // A row whose dates the check did not keep reads them itself.
        if (const auto* dates = all.find(rowid)) {
          maps.taskDates.add(rowid, *dates);
        }
      }
    }
  }
  // Begins only now, so that records of the staging and of the check, which runs in some of the
  // modes, do not enter the comparison.
  testing::LogCapture log;
  std::vector<std::string> reports;
  const bool read = import(XerImportContext{storepoint, database, options, 1, "", maps},
                           [&reports](double fraction, std::string_view text) {
                             reports.push_back(fmt::format("{} {}", fraction, text));
                           });
  std::vector<std::string> lines;
  for (const auto& record : log.records()) {
    lines.push_back(record.text);
  }
  // Log lines come first, then the progress reports, then the outcome as a last line, so a single
  // comparison covers them all.
  lines.insert(lines.end(), reports.begin(), reports.end());
  lines.push_back(read ? "read" : "not read");
  // The uuids are new ones each run: the lines without them, sorted.
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  const std::string dump = std::regex_replace(testing::storepoint_dump(Project(), storepoint), uuid, "#");
  std::vector<std::string> dumped;
  for (std::size_t from = 0; from < dump.size();) {
    // The last line may lack a line break; find then gives npos and min cuts it at the end of the
    // text. Moving to end + 1 finishes the loop in that case as well.
    const std::size_t end = std::min(dump.find('\n', from), dump.size());
    dumped.push_back(dump.substr(from, end - from));
    from = end + 1;
  }
  // With masked UUIDs equal activities give equal lines, but their order in the dump could still
  // depend on the UUIDs, so it is removed by sorting.
  std::sort(dumped.begin(), dumped.end());
  return {dumped, lines};
}

// With the dates kept the query leaves them out; a row without kept dates
// reads them by its rowid. Every way gives the same activities and log lines.
TEST(ActivityImportTaskDates, KeptOrReadFromTheRowsAlike) {
  // The rows together fill all the date columns: early, late, actual, remaining and constraint
  // dates. Row 6 has none of them, so empty dates also have to come out alike on both routes.
  const std::vector<std::vector<std::string>> rows = {
      task({{"task_id", "1"}, {"task_code", "A1"}, {"early_start_date", "2023-03-06 08:00"},
            {"early_end_date", "2023-03-10 16:00"}, {"late_start_date", "2023-03-13 08:00"},
            {"late_end_date", "2023-03-17 16:00"}, {"free_float_hr_cnt", "12"}}),
      task({{"task_id", "2"}, {"task_code", "A2"}, {"act_start_date", "2023-03-01 09:30"},
            {"act_end_date", "2023-03-03 12:00"}, {"early_start_date", "2023-03-01 09:30"},
            {"early_end_date", "2023-03-03 12:00"}, {"phys_complete_pct", "100"}}),
      task({{"task_id", "3"}, {"task_code", "A3"}, {"restart_date", "2023-04-03 08:00"},
            {"reend_date", "2023-04-07 16:00"}, {"cstr_type", "CS_MSOA"}, {"cstr_date", "2023-04-03 00:00"}}),
      task({{"task_id", "4"}, {"task_code", "A4"}, {"task_type", "TT_FinMile"},
            {"early_start_date", "2023-05-05 16:00"}, {"early_end_date", "2023-05-05 16:00"},
            {"cstr_type", "CS_MEOB"}, {"cstr_date", "2023-05-05 16:00"}}),
      task({{"task_id", "5"}, {"task_code", "A5"}, {"act_start_date", "2023-02-27 08:00"},
            {"restart_date", "2023-03-02 08:00"}, {"reend_date", "2023-03-09 16:00"},
            {"late_start_date", "2023-03-02 08:00"}, {"late_end_date", "2023-03-20 16:00"},
            {"remain_drtn_hr_cnt", "24"}}),
      task({{"task_id", "6"}, {"task_code", "A6"}}),
      task({{"task_id", "7"}, {"task_code", "A7"}, {"task_type", "TT_Mile"},
            {"early_start_date", "2023-06-01 08:00"}, {"cstr_type", "CS_MSO"}, {"cstr_date", "2023-06-01 08:00"}}),
  };
  const auto read = import_keeping(rows, KeptDates::None);
  // Makes sure that the dump really shows dates, here the early start of the first row. Without
  // this, dumps that left them out would be equal and prove nothing.
  EXPECT_NE(std::find(read.first.begin(), read.first.end(), "activity # Early Start=20230306"), read.first.end());
  for (const KeptDates kept : {KeptDates::All, KeptDates::EveryOtherRow}) {
    const auto got = import_keeping(rows, kept);
    EXPECT_EQ(got.first, read.first) << static_cast<int>(kept);
    EXPECT_EQ(got.second, read.second) << static_cast<int>(kept);
  }
}

// Rows handed over by one scan are imported as rows read one step each:
// the same activities, log lines, progress and outcome, whatever the rows
// hold, with the task dates kept or read from the rows.
TEST(ActivityImportRowReads, ScannedRowsAreImportedAsSteppedRows) {
  // Mostly awkward rows: a repeated code, a repeated GUID, another project, ids that are text or
  // exceed 32 bits (3000000000), numbers as text or as 1e2, and a date that is none. The literal
  // "A\x01" "3" is split because the 3 would otherwise be read as part of the hex escape.
  const std::vector<std::vector<std::string>> rows = {
      task({{"task_id", "1"}, {"task_code", "A1"}, {"early_start_date", "2023-03-06 08:00"},
            {"early_end_date", "2023-03-10 16:00"}, {"late_start_date", "2023-03-13 08:00"},
            {"late_end_date", "2023-03-17 16:00"}, {"free_float_hr_cnt", "12"}, {"guid", "AAECAwQFBgcICQoLDA0ODw=="}}),
      task({{"task_id", "2"}, {"task_code", "A2"}, {"act_start_date", "2023-03-01 09:30"},
            {"act_end_date", "2023-03-03 12:00"}, {"phys_complete_pct", "100"}, {"clndr_id", "77"}}),
      task({{"task_id", "3"}, {"task_code", "A\x01" "3"}, {"task_name", ""}, {"task_type", ""},
            {"cstr_type", "CS_MSOA"}, {"cstr_date", "2023-04-03 00:00"}, {"clndr_id", ""}}),
      task({{"task_id", "4"}, {"task_code", ""}, {"task_type", "TT_FinMile"}, {"remain_drtn_hr_cnt", ""},
            {"early_start_date", "2023-05-05 16:00"}, {"early_end_date", "2023-05-05 16:00"}}),
      task({{"task_id", "5"}, {"task_code", "A1"}, {"guid", "not a guid"}}),
      task({{"task_id", "6"}, {"task_code", "A6"}, {"guid", "AAECAwQFBgcICQoLDA0ODw=="}}),
      task({{"task_id", "7"}, {"task_code", "A7"}, {"proj_id", "2"}}),
      task({{"task_id", "x"}, {"task_code", "A8"}, {"clndr_id", "5.5"}, {"target_drtn_hr_cnt", "abc"},
            {"phys_complete_pct", ""}, {"free_float_hr_cnt", "-8"}}),
      task({{"task_id", "3000000000"}, {"task_code", "A9"}, {"wbs_id", "12"}, {"target_drtn_hr_cnt", "1e2"},
            {"restart_date", "2023-04-03 08:00"}, {"reend_date", "2023-04-07 16:00"}}),
      task({{"task_id", "10"}, {"task_code", "A10"}, {"task_type", "TT_Mile"}, {"early_start_date", "bad date"},
            {"cstr_type", "CS_MSO"}, {"cstr_date", "2023-06-01 08:00"}}),
  };
  // The uuid made for the row whose guid is not one differs each run.
  const auto without_uuids = [](std::vector<std::string> lines) {
    // The dump lines come back masked already, but the log lines do not, and a message may name a
    // UUID that was made during the run.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    for (std::string& line : lines) {
      line = std::regex_replace(line, uuid, "#");
    }
    return lines;
  };
  for (const KeptDates kept : {KeptDates::None, KeptDates::All, KeptDates::EveryOtherRow}) {
    const auto scanned = import_keeping(rows, kept);
    // The same rows and kept dates through the other entry point; its signature is the same, so it
    // can be passed as a function pointer.
    const auto stepped = import_keeping(rows, kept, importActivitiesRowByRow);
    EXPECT_EQ(scanned.first, stepped.first) << static_cast<int>(kept);
    EXPECT_EQ(without_uuids(scanned.second), without_uuids(stepped.second)) << static_cast<int>(kept);
    // Two failed imports would also be equal, so the outcome line is checked by itself. Ten rows
    // are given and one is of project 2; of the other nine the staging keeps eight.
    EXPECT_EQ(std::count(scanned.second.begin(), scanned.second.end(), "read"), 1) << static_cast<int>(kept);
    // A report for each row of project 1 the staging kept.
    EXPECT_EQ(std::count_if(scanned.second.begin(), scanned.second.end(),
                            [](const std::string& line) { return line.ends_with("Creating activities"); }),
              8)
        << static_cast<int>(kept);
  }
}

TEST(LastInstantOfFinishDay, NineOClockRule) {
  // The reference lies on the same day as the finish in the first three checks. A finish before
  // nine o'clock, at 08:00 or midnight, is then taken as the end of the 9th, while one at nine
  // exactly belongs to the 10th.
  const ptime reference = at(2023, 3, 10, 8);
  const ptime end_of_9th = at(2023, 3, 10) - microseconds(1);
  const ptime end_of_10th = at(2023, 3, 11) - microseconds(1);
  EXPECT_EQ(lastInstantOfFinishDay(reference, at(2023, 3, 10, 8)), end_of_9th);
  EXPECT_EQ(lastInstantOfFinishDay(reference, at(2023, 3, 10, 0)), end_of_9th);
  EXPECT_EQ(lastInstantOfFinishDay(reference, at(2023, 3, 10, 9)), end_of_10th);
  // With a reference on the day before, the same 08:00 finish stays on the 10th.
  EXPECT_EQ(lastInstantOfFinishDay(at(2023, 3, 9), at(2023, 3, 10, 8)), end_of_10th);
  // A missing reference does not move the finish back either.
  EXPECT_EQ(lastInstantOfFinishDay(nadt, at(2023, 3, 10, 8)), end_of_10th);
}

} // namespace
} // namespace tvx
