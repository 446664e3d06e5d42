// Every sample XER file imports, with the counts its tables give and a few
// exact values per file.

#include "tvx/convert/xer/xer_import.hpp"

#include "xer_file_tables.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/values/user_defined_field.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/schedule_results.hpp"
#include "tvx/testing/test_data.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

using testing::FileRow;
using testing::FileTables;
using testing::read_tables;

// The levels of the deepest WBS path below a project node.
std::size_t wbs_depth(const std::vector<FileRow>& nodes) {
  // The pointers lead into the caller's vector, which stays unchanged while they are in use.
  std::map<std::string, const FileRow*> byId;
  for (const FileRow& node : nodes) {
    byId[node.at("wbs_id")] = &node;
  }
  std::size_t deepest = 0;
  for (const FileRow& node : nodes) {
    // The climb starts at 1 and adds one per step up to the project node, which is itself a level:
    // project, area, trade gives 3 for the trade.
    std::size_t depth = 1;
    const FileRow* at = &node;
    // The bound on depth ends the climb even if the parents in a file form a circle.
    while (at->at("proj_node_flag") != "Y" && depth <= nodes.size()) {
      const auto parent = byId.find(at->at("parent_wbs_id"));
      if (parent == byId.end()) {
        // A node whose chain breaks off before a project node counts as 0 and can't raise the
        // maximum.
        depth = 0;
        break;
      }
      at = parent->second;
      ++depth;
    }
    deepest = std::max(deepest, depth);
  }
  return deepest;
}

// Counts the log messages that tell of a relationship being refused. The phrases are parts of the
// importer's messages, so rewording one there has to be followed here, or the relationship count
// of the sample files no longer adds up. The break counts a message once even if it holds two
// phrases.
std::size_t refusals_logged(const testing::LogCapture& log) {
  std::size_t count = 0;
  for (const std::string& text : log.texts()) {
    for (const char* refusal : {"already exists for Activity", "Could not find compatible relationship type",
                                "Could not create compatible relationship type", "isn't valid for",
                                "Cannot add successors to hammock", "to itself"}) {
      if (text.find(refusal) != std::string::npos) {
        ++count;
        break;
      }
    }
  }
  return count;
}

// The file's raw rows next to the project imported from the same bytes, so that a test can work
// out what to expect from the rows.
struct Imported {
  FileTables tables;
  std::unique_ptr<Project> project;
};

// Reads the file in binary mode, so line ends and encoded characters reach both readers as they
// are stored.
Imported import_file(const std::filesystem::path& path, std::int32_t comparison = 0) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  Imported imported{read_tables(bytes.str()), nullptr};
  // read_tables worked on a copy of the text; the import reads the stream itself and has to begin
  // at its first byte.
  bytes.seekg(0);
  // The import asks for its options through a callback. Here it is answered at once, without a
  // look at the project list, and the second callback ignores what it is told.
  imported.project = import_xer(
      bytes,
      [comparison](const XerProjectList&) -> XerImportChoice {
        return XerImportOptions{comparison, XerMultipleProjectAction::None};
      },
      [](double, std::string_view) {});
  return imported;
}

const Storepoint& only_storepoint(const Imported& imported) {
  // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void. The
  // returned reference points into the project, so the Imported has to be kept in a variable for
  // as long as the storepoint is used.
  EXPECT_EQ(imported.project->storepoints().size(), 1u);
  return *imported.project->storepoints().front();
}

TEST(XerSampleFiles, EveryFileImportsWithTheCountsOfItsTables) {
  TVX_REQUIRE_TEST_DATA();
  const auto files = testing::test_data_files("xer", ".xer");
  // Without this, an empty folder would let the loop run zero times and the test pass.
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    // Set up before the import, to catch its messages, and anew for each file, so that refusals of
    // one file aren't counted for the next.
    testing::LogCapture log;
    const Imported imported = import_file(path);
    ASSERT_TRUE(imported.project);
    const FileTables& tables = imported.tables;
    const auto rows = [&tables](const std::string& table) {
      const auto found = tables.find(table);
      // A table that the file doesn't have counts as one without rows.
      return found == tables.end() ? std::size_t{0} : found->second.size();
    };
    const Storepoint& storepoint = only_storepoint(imported);

    EXPECT_EQ(storepoint.activityCount(), rows("TASK"));
    std::size_t links = 0;
    for (const auto& activity : storepoint.activities()) {
      // A relationship is seen from both of its ends; counting the successor side alone counts it
      // once.
      links += activity->successorLinks().size();
    }
    // A TASKPRED row ends either as a link or as a logged refusal: of 10 rows with 2 refused, 8
    // links are expected.
    EXPECT_EQ(links + refusals_logged(log), rows("TASKPRED"));

    std::size_t calendars = 0;
    if (tables.contains("CALENDAR")) {
      for (const FileRow& row : tables.at("CALENDAR")) {
        const std::string type = row.contains("clndr_type") ? row.at("clndr_type") : "";
        // Base and project calendars count, and so do rows with no type. Calendars of other types
        // are not expected among the storepoint's calendars.
        calendars += type == "CA_Base" || type == "CA_Project" || type.empty() ? 1 : 0;
      }
    }
    // A file without a calendar that counts still gives a storepoint with one, so the expected
    // number is at least 1.
    EXPECT_EQ(storepoint.calendars().size(), std::max<std::size_t>(calendars, 1));
    ASSERT_NE(storepoint.getDefaultCalendar(), nullptr);

    std::set<std::string> types;
    if (tables.contains("ACTVTYPE")) {
      // A set, since rows that share a type name are expected as one activity code.
      for (const FileRow& row : tables.at("ACTVTYPE")) {
        types.insert(row.at("actv_code_type"));
      }
    }
    const std::size_t levels = tables.contains("PROJWBS") ? wbs_depth(tables.at("PROJWBS")) : 0;
    // Each WBS level becomes an activity code of its own, next to those of the file: 4 type names
    // and 3 levels make 7 codes.
    EXPECT_EQ(storepoint.activityCodes().size(), types.size() + levels);

    EXPECT_EQ(storepoint.resources().resources().size(), rows("RSRC"));
    // Rows that assign the same resource to the same task are expected as one assignment, hence
    // distinct pairs instead of the row count.
    std::set<std::pair<std::string, std::string>> pairs;
    if (tables.contains("TASKRSRC")) {
      for (const FileRow& row : tables.at("TASKRSRC")) {
        pairs.emplace(row.at("task_id"), row.at("rsrc_id"));
      }
    }
    EXPECT_EQ(storepoint.resources().assignmentsByActivity().size(), pairs.size());
    // Warnings may occur in the samples; errors may not.
    EXPECT_TRUE(log.texts(LogLevel::error).empty());
  }
}

// Takes the data folder's value without checking for it, so a test calls this after
// TVX_REQUIRE_TEST_DATA.
std::filesystem::path sample(const std::string& name) { return testing::test_data_folder().value() / "xer" / name; }

TEST(XerSampleFiles, ACompletedActivityOnAProjectCalendar) {
  TVX_REQUIRE_TEST_DATA();
  const Imported imported = import_file(sample("PredecessorCalendar.xer"));
  const Storepoint& storepoint = only_storepoint(imported);
  EXPECT_EQ(imported.project->title(), "TEST PROJECT");
  EXPECT_EQ(storepoint.getStartDate(), ptime(date(2019, 5, 6)));
  EXPECT_EQ(storepoint.getDataDate(), ptime(date(2019, 10, 2)));
  EXPECT_EQ(storepoint.getDefaultCalendar()->name(), "5 Day");
  const Activity& a = *storepoint.activities().front();
  EXPECT_EQ(a.getId(), "A1000");
  EXPECT_EQ(a.getDescription(), "Test");
  EXPECT_TRUE(a.isFinished());
  EXPECT_EQ(a.actualStart(), ptime(date(2019, 6, 10)));
  // The "next" dates are the day after the last day of work: three days from 10 June end on 12
  // June, and the next date is 13 June.
  EXPECT_EQ(a.actualNext(), ptime(date(2019, 6, 13)));
  EXPECT_EQ(a.currentStart(), ptime(date(2019, 6, 10)));
  EXPECT_EQ(a.getOriginalDuration(), (BaseSpan{3, BaseUnit::Days}));
  EXPECT_EQ(a.getAtCompletionDuration(), (BaseSpan{3, BaseUnit::Days}));
  EXPECT_EQ(a.getActualDuration(), (BaseSpan{3, BaseUnit::Days}));
}

TEST(XerSampleFiles, PercentCompleteAndRemainingDurations) {
  TVX_REQUIRE_TEST_DATA();
  // Both files are expected to give the same values, so the damaged calendar data in the second
  // must not move a date or a duration.
  for (const char* name : {"percent-complete-8.4.xer", "invalid-8.4.xer"}) {
    SCOPED_TRACE(name);
    const Imported imported = import_file(sample(name));
    const Storepoint& storepoint = only_storepoint(imported);
    EXPECT_EQ(imported.project->title(), "Percent Complete Test");
    EXPECT_EQ(storepoint.getDataDate(), ptime(date(2015, 2, 24)));
    const Activity* unstarted = storepoint.findActivityById("A1000");
    ASSERT_NE(unstarted, nullptr);
    EXPECT_EQ(unstarted->currentStart(), ptime(date(2015, 2, 24)));
    // 24 February to 14 July is 140 days, or 20 weeks of five working days, which makes the 100
    // days of the original duration.
    EXPECT_EQ(unstarted->currentNext(), ptime(date(2015, 7, 14)));
    EXPECT_EQ(unstarted->getOriginalDuration(), (BaseSpan{100, BaseUnit::Days}));
    EXPECT_EQ(storepoint.findActivityById("A1010")->getRemainingDuration(), (BaseSpan{75, BaseUnit::Days}));
    EXPECT_EQ(storepoint.findActivityById("A1010")->actualStart(), ptime(date(2015, 2, 24)));
    EXPECT_EQ(storepoint.findActivityById("A1020")->getRemainingDuration(), (BaseSpan{25, BaseUnit::Days}));
    EXPECT_DOUBLE_EQ(storepoint.findActivityById("A1060")->getPhysicalPercentComplete().value, 0.75);
    EXPECT_DOUBLE_EQ(storepoint.findActivityById("A1070")->getPhysicalPercentComplete().value, 1.0);
  }
  // The three calendars of the damaged file are all flagged default; the
  // project names its own, which is the default. The last flagged one's cut
  // data leaves every day working, and a warning says so.
  testing::LogCapture log;
  // Imported again because the import in the loop ran before there was a capture to catch its
  // warning.
  const Imported invalid = import_file(sample("invalid-8.4.xer"));
  EXPECT_EQ(only_storepoint(invalid).getDefaultCalendar()->name(), "Corporate - Standard Full Time");
  const Calendar* cut = only_storepoint(invalid).getCalendar("Test - Invalid");
  ASSERT_NE(cut, nullptr);
  EXPECT_TRUE(cut->nonWork().empty());
  EXPECT_TRUE(log.contains(LogLevel::warning,
                           "Calendar data for 'Test - Invalid' [180] lists no days of the week (every day works)"));
}

TEST(XerSampleFiles, AResourceWithRateHistory) {
  TVX_REQUIRE_TEST_DATA();
  testing::LogCapture log;
  const Imported imported = import_file(sample("resource-rates-test.xer"));
  const Storepoint& storepoint = only_storepoint(imported);
  ASSERT_EQ(storepoint.resources().resources().size(), 1u);
  const Resource& resource = *storepoint.resources().resources().front();
  EXPECT_EQ(resource.name(), "Resource 1");
  EXPECT_EQ(resource.type(), ResourceType::Labor);
  // Amounts are held in thousandths, so 1000 is a price of 1.00.
  EXPECT_EQ(resource.monetaryRate(), currency_t{1000});
  EXPECT_DOUBLE_EQ(resource.maximum(), 8.0);
  EXPECT_EQ(resource.monetaryUnitsPerBase(), 1);
  const auto assignments = storepoint.resources().assignmentsOfActivity(storepoint.activities().front()->getUuid());
  ASSERT_EQ(assignments.size(), 1u);
  // The file assigns the resource five times, 240 units each; the model
  // holds one assignment of them all.
  EXPECT_DOUBLE_EQ(assignments.front().allocation, 1200.0);
  // One warning for the whole file, not one for each repeated assignment.
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 1u);
}

// cost_per_qty is an hourly price: every resource keeps the price of its
// first rate row as an hourly rate, so that the exports write that price.
TEST(XerSampleFiles, ResourcesKeepTheirHourlyPrices) {
  TVX_REQUIRE_TEST_DATA();
  for (const char* name : {"resource-rates-test.xer", "sp10-cost-loaded.xer"}) {
    SCOPED_TRACE(name);
    const Imported imported = import_file(sample(name));
    std::map<std::string, std::string> firstPrice;
    // emplace leaves an existing entry alone, so the first rate row of a resource gives its price
    // and later rows are ignored.
    for (const FileRow& rate : imported.tables.at("RSRCRATE")) {
      firstPrice.emplace(rate.at("rsrc_id"), rate.at("cost_per_qty"));
    }
    // The import reads the rows by rsrc_seq_num; a later row of a name
    // already taken is kept as "{name} ({short name})".
    std::vector<const FileRow*> rows;
    for (const FileRow& row : imported.tables.at("RSRC")) {
      rows.push_back(&row);
    }
    // The order decides which of two namesakes keeps the plain name. Sequence numbers are compared
    // as numbers, since as text "10" would come before "9", and the stable sort keeps the file's
    // order where they are equal.
    std::stable_sort(rows.begin(), rows.end(), [](const FileRow* a, const FileRow* b) {
      return std::stoll(a->at("rsrc_seq_num")) < std::stoll(b->at("rsrc_seq_num"));
    });
    std::map<std::string, const FileRow*> rowByName;
    for (const FileRow* row : rows) {
      // A failed emplace means that an earlier row has the name, so this one goes under the longer
      // form, as in "Area Wide Support Team (AW1-D&B)".
      if (!rowByName.emplace(row->at("rsrc_name"), row).second) {
        rowByName.emplace(row->at("rsrc_name") + " (" + row->at("rsrc_short_name") + ")", row);
      }
    }
    std::size_t priced = 0;
    for (const auto& resource : only_storepoint(imported).resources().resources()) {
      EXPECT_EQ(resource->monetaryBase(), BaseUnit::Hours) << resource->name();
      const auto row = rowByName.find(resource->name());
      if (row == rowByName.end()) {
        continue; // numbered apart from two of the same name
      }
      const auto price = firstPrice.find(row->second->at("rsrc_id"));
      // A resource without a rate row is expected to cost nothing.
      const double expected = price == firstPrice.end() ? 0.0 : std::stod(price->second);
      EXPECT_DOUBLE_EQ(static_cast<double>(resource->monetaryRate().value) / 1000.0, expected) << resource->name();
      priced += expected != 0.0 ? 1 : 0;
    }
    // Makes sure that real prices were compared, not just zeros with zeros.
    EXPECT_GT(priced, 0u);
  }
}

// The file's planned costs are its hours at the first hourly price; the
// imported assignments cost the same, whatever loading (def_qty_per_hr) a
// resource has. Each product is truncated to thousandths, hence the cent.
TEST(XerSampleFiles, AssignmentsCostWhatTheFilePlans) {
  TVX_REQUIRE_TEST_DATA();
  const Imported imported = import_file(sample("sp10-cost-loaded.xer"));
  double planned = 0.0;
  std::set<std::string> loadings;
  for (const FileRow& row : imported.tables.at("TASKRSRC")) {
    planned += std::stod(row.at("target_cost"));
  }
  for (const FileRow& row : imported.tables.at("RSRC")) {
    loadings.insert(row.at("def_qty_per_hr"));
  }
  // Checks the sample itself: with a single loading in it, the test couldn't show that costs don't
  // depend on the loading.
  EXPECT_GT(loadings.size(), 1u) << "resources of more than one loading";
  const Storepoint& storepoint = only_storepoint(imported);
  double costs = 0.0;
  for (const ResourceAssignment& assignment : storepoint.resources().assignmentsByActivity()) {
    const Activity* activity = storepoint.findActivity(assignment.activity);
    ASSERT_NE(activity, nullptr);
    // Brings thousandths to the whole currency units in which the file gives target_cost.
    costs += static_cast<double>(assignment.totalCost(*activity, imported.project->resourceStatusing()).value) / 1000.0;
  }
  // Keeps the comparison below from passing on costs that are all zero or nearly so.
  EXPECT_GT(planned, 1e8);
  // The tolerance grows with the number of assignments, as each may lose its own fraction: 2000 of
  // them allow a difference of 20.
  EXPECT_NEAR(costs, planned, 0.01 * static_cast<double>(storepoint.resources().assignmentsByActivity().size()));
}

// Every value of the file's user-defined fields of activities is the value
// of the activity's field of that label.
TEST(XerSampleFiles, UserDefinedValuesOfActivities) {
  TVX_REQUIRE_TEST_DATA();
  const Imported imported = import_file(sample("sp10-cost-loaded.xer"));
  const Storepoint& storepoint = only_storepoint(imported);
  std::map<std::string, std::string> labels;
  for (const FileRow& row : imported.tables.at("UDFTYPE")) {
    if (row.at("table_name") == "TASK") {
      labels.emplace(row.at("udf_type_id"), row.at("udf_type_label"));
    }
  }
  std::map<std::string, boost::uuids::uuid> fields;
  // Turns the storepoint's map from id to field around, because the file's labels lead to a field
  // by name.
  for (const auto& [id, field] : storepoint.userDefinedFields()) {
    fields.emplace(field.name(), id);
  }
  std::map<std::string, std::string> codes;
  for (const FileRow& row : imported.tables.at("TASK")) {
    codes.emplace(row.at("task_id"), row.at("task_code"));
  }
  std::size_t values = 0;
  for (const FileRow& row : imported.tables.at("UDFVALUE")) {
    SCOPED_TRACE(row.at("udf_type_id") + " " + row.at("fk_id"));
    // Two chains meet here: fk_id leads over the task's code to the activity, and udf_type_id over
    // its label to the field. at() throws on an id that isn't in its map, which fails the test
    // instead of skipping the value.
    const Activity* activity = storepoint.findActivityById(codes.at(row.at("fk_id")));
    ASSERT_NE(activity, nullptr);
    const auto value = activity->getUserDefinedValue(fields.at(labels.at(row.at("udf_type_id"))));
    ASSERT_TRUE(value);
    EXPECT_EQ(user_defined_value_to_string(*value), row.at("udf_text"));
    ++values;
  }
  // Guards against a table that was read as empty or nearly empty, which the loop would pass.
  EXPECT_GT(values, 1000u);
}

TEST(XerSampleFiles, ALargeProgressedSchedule) {
  TVX_REQUIRE_TEST_DATA();
  // Passes comparison 1 where the other tests leave it at 0; the nine user-defined fields further
  // down are counted with this choice.
  const Imported imported = import_file(sample("sp10-cost-loaded.xer"), 1);
  const Storepoint& storepoint = only_storepoint(imported);
  EXPECT_EQ(storepoint.activityCount(), 3994u);
  std::map<ActivityType, std::size_t> types;
  for (const auto& activity : storepoint.activities()) {
    ++types[activity->getType()];
  }
  // The four counts add up to the 3994 activities, so no activity has another type.
  EXPECT_EQ(types[ActivityType::Task], 2635u);
  EXPECT_EQ(types[ActivityType::StartMilestone], 319u);
  EXPECT_EQ(types[ActivityType::FinishMilestone], 1037u);
  EXPECT_EQ(types[ActivityType::Hammock], 3u);
  EXPECT_EQ(storepoint.getDataDate(), ptime(date(2017, 9, 16)));
  // The project's calendar, not the one most tasks use.
  EXPECT_EQ(storepoint.getDefaultCalendar()->name(), "#C 5day 8h Bank Hols");

  const Activity* a = storepoint.findActivityById("COST-1840");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getDescription(), "AW1-(2.Delivery)");
  EXPECT_TRUE(a->isStarted());
  EXPECT_FALSE(a->isFinished());
  EXPECT_EQ(a->actualStart(), ptime(date(2017, 3, 20)));
  // The activity has started, so its early start is that of the remaining work: the data date, 16
  // September 2017, is a Saturday, and the work goes on from Monday the 18th.
  EXPECT_EQ(a->earlyStart(), ptime(date(2017, 9, 18)));
  // The 45 remaining days fill nine working weeks from 18 September to Friday 17 November, so the
  // next date is the Saturday after.
  EXPECT_EQ(a->currentNext(), ptime(date(2017, 11, 18)));
  EXPECT_EQ(a->lateNext(), ptime(date(2023, 1, 14)));
  EXPECT_EQ(a->getRemainingDuration(), (BaseSpan{45, BaseUnit::Days}));
  EXPECT_EQ(a->getTotalFloat(), (BaseSpan{1345, BaseUnit::Days}));
  EXPECT_EQ(a->getFreeFloat(), (BaseSpan{0, BaseUnit::Days}));

  const ActivityCode* fusion = storepoint.getActivityCodeByName("Fusion - WPS");
  ASSERT_NE(fusion, nullptr);
  // The assignment gives a value's uuid, which has a name only within its code.
  const auto value = storepoint.getAssignedValue(a->getUuid(), fusion->uuid());
  ASSERT_NE(fusion->getValue(value), nullptr);
  EXPECT_EQ(fusion->getValue(value)->name(), "Area Wide Support Team");

  const auto assignments = storepoint.resources().assignmentsOfActivity(a->getUuid());
  ASSERT_EQ(assignments.size(), 1u);
  // The file has two resources of this name; this is the second.
  EXPECT_EQ(assignments.front().resource->name(), "Area Wide Support Team (AW1-D&B)");
  EXPECT_EQ(assignments.front().resource->type(), ResourceType::NonLabor);
  EXPECT_DOUBLE_EQ(assignments.front().allocation, 3383386.97);
  // The six fields of the file's own schedule and the file's three.
  EXPECT_EQ(storepoint.userDefinedFields().size(), 9u);

  // The file doubles the quotes of its texts: three WBS names hold 12".
  std::size_t inches = 0;
  for (const ActivityCode& code : storepoint.activityCodes()) {
    for (const ActivityCodeValue& wbs : code.values()) {
      if (wbs.name().find("Thames Water 12") != std::string::npos) {
        ++inches;
        // A name must hold the single quote of 12" and no doubled one left over from the file's
        // quoting.
        EXPECT_EQ(wbs.name().find("\"\""), std::string::npos) << wbs.name();
        EXPECT_NE(wbs.name().find("12\""), std::string::npos) << wbs.name();
      }
    }
  }
  EXPECT_EQ(inches, 3u);
}

// The large progressed schedule edited again and again (durations most, then
// constraints, a relationship, progress) and scheduled after each edit by a
// kept scheduler, which brings its run up to date where it can: every date,
// float and driving flag is what a fresh whole run of a second import edited
// alike gives.
TEST(XerSampleFiles, TheLargeScheduleEditedSchedulesAsAWholeRunDoes) {
  TVX_REQUIRE_TEST_DATA();
  const Imported kept_import = import_file(sample("sp10-cost-loaded.xer"));
  const Imported fresh_import = import_file(sample("sp10-cost-loaded.xer"));
  // only_storepoint hands out a const reference, and the edits need a mutable one. The file is
  // imported twice so that each scheduler writes its dates into a storepoint of its own.
  Storepoint& kept = const_cast<Storepoint&>(only_storepoint(kept_import));
  Storepoint& fresh = const_cast<Storepoint&>(only_storepoint(fresh_import));
  ASSERT_EQ(kept.activities().size(), fresh.activities().size());
  // Has to outlive all the steps, because it carries its last run from one to the next; a new one
  // per step would have nothing to bring up to date.
  CpmScheduler scheduler;
  const auto schedule_both = [&] {
    scheduler.schedule(kept, kept.getDataDate());
    schedule_cpm(fresh, fresh.getDataDate());
    return testing::first_schedule_difference(testing::schedule_results(kept), testing::schedule_results(fresh));
  };
  // Gives the kept scheduler its first run and shows that both sides agree before any edit.
  ASSERT_EQ(schedule_both(), "");
  // The seed is fixed, and the standard defines the generator's numbers, so a failing step comes
  // back on the next run. Taking remainders keeps to that; the library's distributions may differ
  // between platforms.
  std::mt19937 random(5);
  const std::size_t count = kept.activities().size();
  for (int step = 0; step < 40; ++step) {
    // Position and kind are drawn once per step, outside the loop over the storepoints, so both
    // get the same edit. The same index means the same activity, as both come from one file.
    const std::size_t at = random() % count;
    const unsigned kind = random() % 10;
    std::string edit;
    for (Storepoint* storepoint : {&kept, &fresh}) {
      Activity& activity = *storepoint->activities()[at];
      // Of ten kinds, 0 to 5 change a duration, 6 and 7 set a constraint, 8 removes a relationship
      // and 9 starts the activity. Kind 8 falls through to starting when there is no successor,
      // and a started activity then stays as it is, with the edit text empty.
      if (kind < 6) {
        // Goes through 0, 5, and so on up to 30 days and then begins again, so durations of zero
        // occur too.
        const BaseSpan duration{static_cast<std::int32_t>(step % 7) * 5, BaseUnit::Days};
        // Once an activity has started, its original duration is left alone and just the remaining
        // one changes.
        if (!activity.isStarted()) {
          activity.setOriginalDurationValue(duration);
        }
        activity.setRemainingDuration(duration, 0);
        edit = "duration";
      } else if (kind < 8) {
        // Moves on by 20 days a step, from 1 January 2018 to 20 February 2020 at step 39.
        const ptime date(boost::gregorian::date(2018, 1, 1) + boost::gregorian::days(step * 20));
        activity.setConstraint(kind == 6 ? Constraint{constraints::AsLateAsPossible{}}
                                         : Constraint{constraints::StartNoEarlier{date}});
        edit = "constraint";
      } else if (kind == 8 && !activity.successorLinks().empty()) {
        // Copied, not referred to, because deleting the relationship takes the entry out of the
        // list it came from.
        const Successor link = activity.successorLinks().front();
        storepoint->deleteRelationship(Relationship(&activity, link.activity, link.type, link.lag, false));
        edit = "relationship removed";
      } else if (!activity.isStarted()) {
        // A week before the data date, so that the actual start lies in the past.
        activity.setActualStart(storepoint->getDataDate() - boost::posix_time::hours(24 * 7));
        edit = "started";
      }
    }
    // Stops at the first difference, since later steps build on the same storepoints and would
    // only repeat it.
    ASSERT_EQ(schedule_both(), "") << "step " << step << ": " << edit << " of " << kept.activities()[at]->getId();
  }
  // Shows that the kept scheduler did bring earlier runs up to date; had it run everything anew
  // each time, the comparisons above would prove nothing about that path.
  EXPECT_GT(scheduler.changedRuns(), 10u);
}

} // namespace
} // namespace tvx
