// The column getters of the XER export, case by case, on rows built by hand.

#include "tvx/convert/xer/xer_export_columns.hpp"

#include "tvx/convert/xer/xer_export_tables.hpp"
#include "xer_export_fixture.hpp"
#include "xer_file_tables.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tvx::xer {
namespace {

using testing::at;
using testing::days;
using testing::hours;

// One column's expected text for a row made by the case's set-up.
struct ColumnCase {
  const char* what;
  const Column* column;
  std::string written;
};

// Holds one project with a storepoint, a five-day calendar and a Gantt layout. Tests make
// activities with activity(), put them in a Row with taskRow() or row(), and compare the column
// getters' texts through check(). Nothing is scheduled here, so early and late dates exist only
// where a test sets them.
class XerExportColumnsTest : public ::testing::Test {
 protected:
  // Weekdays 0 and 6 are non-work, so the durations in the tests count Monday to Friday: from
  // January 9 to midnight of January 14, 2023, there are five working days.
  XerExportColumnsTest() {
    storepoint = project.createStorepoint("Columns", false);
    auto standard = std::make_unique<Calendar>("Standard");
    standard->addNonWork(std::make_unique<InternalWeekly>(0));
    standard->addNonWork(std::make_unique<InternalWeekly>(6));
    storepoint->addCalendar(std::move(standard));
    // Looked up by name, because the move above left the local pointer empty.
    storepoint->setDefaultCalendar(storepoint->getCalendar("Standard"));
    project.addDefaultLayoutIfNecessary();
    // The cast is not checked. It relies on the first layout being a GanttLayout, and on the call
    // above having made one, as front() needs a list that isn't empty.
    layout = static_cast<GanttLayout*>(project.layouts().front().get());
    layout->setStorepoint(storepoint);
  }

  // A stored activity with current period [start, next), original and
  // remaining duration in days.
  Activity& activity(ActivityType type, DateTime start, DateTime next, std::int32_t duration,
                     DateTime actualStart = DateTime(), DateTime actualNext = DateTime()) {
    // Names count up with the activities already stored: A1000, A1010, A1020.
    Activity a(fmt::format("A{}", 1000 + 10 * storepoint->activityCount()), storepoint);
    a.setType(type);
    a.setCurrentDates(make_date_period(start, next));
    // A default DateTime is not-a-date-time, which means "no actual date" for these two
    // parameters.
    if (!actualStart.is_special()) {
      a.setActualStart(actualStart);
    }
    if (!actualNext.is_special()) {
      a.setActualNext(actualNext);
    }
    a.setOriginalDurationValue(days(duration));
    // An actual finish leaves nothing to do, so the remaining duration is 0. Otherwise it is the
    // full duration, even with an actual start; tests of work in progress set it again themselves.
    a.setRemainingDuration(days(actualNext.is_special() ? duration : 0), 0);
    // From here on the local activity is moved from, and only the stored one may be changed. Tests
    // hold several of the returned references at a time, so they count on stored activities
    // keeping their address while more are created.
    Activity* stored = storepoint->createActivity(std::move(a));
    stored->updateDerivedDurations(*storepoint);
    return *stored;
  }

  // The row points to the fixture's project, storepoint and layout instead of copying them, so a
  // change made to these after the call shows in a row already built.
  Row row() {
    Row r = make_row(context, options);
    r.project = &project;
    r.storepoint = storepoint;
    r.layout = layout;
    r.calendar = storepoint->getDefaultCalendar();
    return r;
  }

  Row taskRow(const Activity& a) {
    Row r = row();
    r.activity = &a;
    return r;
  }

  // One row serves the whole list. A mismatch doesn't stop the loop, and the trace adds the case's
  // label and the column's name, without which a failure wouldn't tell which entry of the list it
  // belongs to.
  static void check(const std::vector<ColumnCase>& cases, const Row& r) {
    for (const ColumnCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " " + c.column->name);
      EXPECT_EQ(c.column->getter(r), c.written);
    }
  }

  Project project;
  // Both pointers lead to objects got from the project and are never deleted here.
  Storepoint* storepoint = nullptr;
  GanttLayout* layout = nullptr;
  ExportContext context;
  XerExportOptions options;
};

// A period ends at the first moment after the work, here midnight of January 14, and the finish
// columns give the end of the day before: January 13 at 17:00. Starts keep their day and are
// written at 08:00. Durations are in hours of an 8-hour day, so 5 days give 40.
TEST_F(XerExportColumnsTest, TaskDatesOfAnUnstartedTask) {
  Activity& a = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  a.setEarlyDates(make_date_period(at(2023, 1, 9), at(2023, 1, 14)));
  check({{"not started", &task::target_start_date, "2023-01-09 08:00"},
         {"not started", &task::early_end_date, "2023-01-13 17:00"},
         {"not started", &task::early_start_date, "2023-01-09 08:00"},
         {"not started", &task::target_end_date, "2023-01-13 17:00"},
         {"not started", &task::restart_date, "2023-01-09 08:00"},
         {"not started", &task::reend_date, "2023-01-13 17:00"},
         {"not started", &task::act_start_date, ""},
         {"not started", &task::act_end_date, ""},
         {"no late dates", &task::late_start_date, ""},
         {"no late dates", &task::late_end_date, ""},
         {"not started", &task::status_code, "TK_NotStart"},
         {"5 days", &task::target_drtn_hr_cnt, "40"},
         {"5 days", &task::remain_drtn_hr_cnt, "40"}},
        taskRow(a));
}

// Once an activity is finished, its float columns, target start and remaining dates are empty,
// while the target end is still written. A change that empties the target columns as a pair would
// break this.
TEST_F(XerExportColumnsTest, TaskDatesOfAFinishedTask) {
  Activity& a = activity(ActivityType::Task, at(2023, 1, 2), at(2023, 1, 7), 5, at(2023, 1, 2), at(2023, 1, 7));
  a.setEarlyDates(make_date_period(at(2023, 1, 2), at(2023, 1, 7)));
  a.setLateDates(make_date_period(at(2023, 1, 2), at(2023, 1, 7)));
  std::vector<ColumnCase> cases;
  for (const Column* empty : {&task::total_float_hr_cnt, &task::free_float_hr_cnt, &task::target_start_date,
                              &task::restart_date, &task::reend_date}) {
    cases.push_back({"finished", empty, ""});
  }
  // The early and late dates it holds: the import reads its float from them.
  cases.push_back({"finished", &task::early_start_date, "2023-01-02 08:00"});
  cases.push_back({"finished", &task::early_end_date, "2023-01-06 17:00"});
  cases.push_back({"finished", &task::late_start_date, "2023-01-02 08:00"});
  cases.push_back({"finished", &task::late_end_date, "2023-01-06 17:00"});
  cases.push_back({"finished", &task::remain_drtn_hr_cnt, "0"});
  cases.push_back({"finished", &task::target_end_date, "2023-01-06 17:00"});
  cases.push_back({"finished", &task::act_start_date, "2023-01-02 08:00"});
  cases.push_back({"finished", &task::act_end_date, "2023-01-06 17:00"});
  cases.push_back({"finished", &task::status_code, "TK_Complete"});
  check(cases, taskRow(a));
}

// Never scheduled, an activity has no early dates: those columns stay
// empty, and the remaining dates carry its current period.
TEST_F(XerExportColumnsTest, TaskDatesWithoutEarlyDates) {
  Activity& unstarted = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  check({{"unstarted", &task::early_start_date, ""},
         {"unstarted", &task::early_end_date, ""},
         {"unstarted", &task::restart_date, "2023-01-09 08:00"},
         {"unstarted", &task::reend_date, "2023-01-13 17:00"}},
        taskRow(unstarted));
  Activity& started = activity(ActivityType::Task, at(2023, 1, 2), at(2023, 1, 14), 10, at(2023, 1, 2));
  // Replaces the 10 days that activity() set. Without early dates the remaining work is counted
  // back from the finish: the last three working days before midnight of January 14 are the 11th,
  // 12th and 13th, so the restart is January 11.
  started.setRemainingDuration(days(3), 0);
  check({{"in progress", &task::early_start_date, ""},
         {"in progress", &task::restart_date, "2023-01-11 08:00"},
         {"in progress", &task::reend_date, "2023-01-13 17:00"}},
        taskRow(started));
}

// An activity in progress writes the early start it holds (where its
// remaining work starts), not its finish less the remaining duration: a
// duration rounded to whole days would move it.
TEST_F(XerExportColumnsTest, TaskDatesOfATaskInProgress) {
  Activity& a = activity(ActivityType::Task, at(2023, 1, 2), at(2023, 1, 21), 15, at(2023, 1, 2));
  // Counted back from January 21, eight working days would begin on January 11. The early start
  // set below is January 9, so the expected text shows which of the two is written. The remaining
  // hours follow from the duration alone: 8 times 8 is 64.
  a.setRemainingDuration(days(8), 0);
  a.setEarlyDates(make_date_period(at(2023, 1, 9), at(2023, 1, 21)));
  check({{"in progress", &task::act_start_date, "2023-01-02 08:00"},
         {"in progress", &task::early_start_date, "2023-01-09 08:00"},
         {"in progress", &task::early_end_date, "2023-01-20 17:00"},
         {"in progress", &task::remain_drtn_hr_cnt, "64"},
         {"in progress", &task::act_end_date, ""}},
        taskRow(a));
}

// A start milestone's end columns hold its one moment, as its start columns.
TEST_F(XerExportColumnsTest, StartMilestonesEndWhereTheyStart) {
  // The period is empty, with start and end at midnight of January 9. The finish rule of a task
  // would write that end as 17:00 on an earlier day, before the milestone's own start.
  Activity& open = activity(ActivityType::StartMilestone, at(2023, 1, 9), at(2023, 1, 9), 0);
  open.setEarlyDates(make_date_period(at(2023, 1, 9), at(2023, 1, 9)));
  open.setLateDates(make_date_period(at(2023, 1, 11), at(2023, 1, 11)));
  check({{"start milestone", &task::early_start_date, "2023-01-09 08:00"},
         {"start milestone", &task::early_end_date, "2023-01-09 08:00"},
         {"start milestone", &task::late_start_date, "2023-01-11 08:00"},
         {"start milestone", &task::late_end_date, "2023-01-11 08:00"},
         {"start milestone", &task::target_end_date, "2023-01-09 08:00"},
         {"start milestone", &task::reend_date, "2023-01-09 08:00"}},
        taskRow(open));
  // Only an actual start is passed. For a start milestone that is enough to be finished, and the
  // actual end column takes the same moment.
  Activity& done = activity(ActivityType::StartMilestone, at(2023, 1, 3), at(2023, 1, 3), 0, at(2023, 1, 3));
  // If this did not hold, the two columns below would be judged on an open milestone.
  ASSERT_TRUE(done.isFinished());
  check({{"finished start milestone", &task::act_start_date, "2023-01-03 08:00"},
         {"finished start milestone", &task::act_end_date, "2023-01-03 08:00"}},
        taskRow(done));
}

// Midnight of January 14 is the end of the 13th for a finish milestone, so even its target start
// is written at 17:00. The late columns go another way: late start has the day of the late end but
// the hour of a start, so January 18 gives January 17 at 08:00 and at 17:00.
TEST_F(XerExportColumnsTest, TaskDatesOfMilestonesAndHammocks) {
  Activity& finish = activity(ActivityType::FinishMilestone, at(2023, 1, 14), at(2023, 1, 14), 0);
  finish.setLateDates(make_date_period(at(2023, 1, 18), at(2023, 1, 18)));
  finish.setTotalFloat(days(2));
  check({{"finish milestone", &task::act_start_date, ""},
         {"finish milestone, no early dates", &task::early_start_date, ""},
         {"finish milestone, no early dates", &task::early_end_date, ""},
         {"finish milestone", &task::target_start_date, "2023-01-13 17:00"},
         {"finish milestone", &task::late_start_date, "2023-01-17 08:00"},
         {"finish milestone", &task::late_end_date, "2023-01-17 17:00"},
         {"finish milestone, no early dates", &task::restart_date, "2023-01-13 17:00"},
         {"finish milestone, no early dates", &task::reend_date, "2023-01-13 17:00"},
         {"finish milestone", &task::task_type, "TT_FinMile"},
         {"finish milestone", &task::total_float_hr_cnt, "16"}},
        taskRow(finish));

  Activity& start = activity(ActivityType::StartMilestone, at(2023, 1, 9), at(2023, 1, 9), 0);
  check({{"start milestone", &task::target_drtn_hr_cnt, "0"},
         {"start milestone", &task::remain_drtn_hr_cnt, "0"},
         {"start milestone", &task::task_type, "TT_Mile"},
         {"no early dates", &task::restart_date, "2023-01-09 08:00"},
         {"no early dates", &task::reend_date, "2023-01-09 08:00"}},
        taskRow(start));

  Activity& hammock = activity(ActivityType::Hammock, at(2023, 1, 9), at(2023, 1, 14), 5);
  // A float is set and still not written: for a hammock both float columns stay empty.
  hammock.setTotalFloat(days(3));
  check({{"hammock", &task::total_float_hr_cnt, ""},
         {"hammock", &task::free_float_hr_cnt, ""},
         {"hammock", &task::task_type, "TT_LOE"}},
        taskRow(hammock));
}

// A constraint's date isn't moved to the day before, as a period's end is. The finish constraint
// keeps February 1 and gets 17:00, and the start constraint keeps its own midnight. A path float
// of 0 sets the driving flag and one day clears it. Total float keeps its sign, so -2 days give
// -16 hours.
TEST_F(XerExportColumnsTest, TaskConstraintsFloatsAndNames) {
  Activity& a = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  a.setConstraint(constraints::MustFinishOn{at(2023, 2, 1)});
  a.setPathFloat(days(0));
  a.setTotalFloat(days(3));
  check({{"must finish on", &task::cstr_date, "2023-02-01 17:00"},
         {"must finish on", &task::cstr_type, "CS_MANDFIN"},
         {"path float 0", &task::driving_path_flag, "Y"},
         {"3 days of float", &task::total_float_hr_cnt, "24"}},
        taskRow(a));
  a.setConstraint(constraints::StartNoEarlier{at(2023, 2, 1)});
  a.setPathFloat(days(1));
  a.setTotalFloat(days(-2));
  check({{"start no earlier", &task::cstr_date, "2023-02-01 00:00"},
         {"start no earlier", &task::cstr_type, "CS_MSOA"},
         {"path float 1", &task::driving_path_flag, "N"},
         {"negative float", &task::total_float_hr_cnt, "-16"}},
        taskRow(a));
  // This constraint carries no date, and its type is left empty too instead of getting a code of
  // its own.
  a.setConstraint(constraints::AsSoonAsPossible{});
  check({{"as soon as possible", &task::cstr_date, ""}, {"as soon as possible", &task::cstr_type, ""}}, taskRow(a));

  // Names are cut at 120 characters. check() only calls getters, so the limit is tested through
  // write, the other way a column hands over its text.
  a.setDescription(std::string(130, 'x'));
  std::string written;
  task::task_name.write(taskRow(a), written);
  EXPECT_EQ(written, std::string(120, 'x'));
}

TEST_F(XerExportColumnsTest, DatesAtTheEndOfTheRangeAreWrittenEmptyOrWhole) {
  // The duration of 100 days is far longer than what is left of the calendar, so a date counted on
  // from the start would pass 9999-12-31, the last day a boost date can hold.
  Activity& late = activity(ActivityType::Task, at(9999, 12, 27), at(9999, 12, 31), 100);
  const Row r = taskRow(late);
  for (const Column* column : {&task::target_end_date, &task::early_start_date, &task::restart_date,
                               &task::target_start_date, &task::early_end_date}) {
    SCOPED_TRACE(column->name);
    // Asks only that the getter returns; the text itself isn't compared.
    EXPECT_NO_THROW(column->getter(r));
  }
}

TEST_F(XerExportColumnsTest, ProjectColumns) {
  layout->setCriticalThreshold(-2);
  storepoint->setDataDate(at(2023, 3, 1, 14, 30));
  storepoint->setStartDate(at(2023, 3, 1));
  // Needed only for its finish: the storepoint gets no finish date here, so the project's end
  // comes from the latest activity. Midnight of July 1 is written as June 30 at 17:00.
  activity(ActivityType::Task, at(2023, 6, 26), at(2023, 7, 1), 5);
  Row r = row();
  const WbsNode root{nullptr, "SN", "Name", {}, {}};
  // The project's short name is read from the row's WBS node. The row keeps only the address, so
  // the node has to live as long as the row is used.
  r.wbs = &root;
  check({{"threshold -2", &project::critical_drtn_hr_cnt, "-16"},
         {"total float", &project::critical_path_type, "CT_TotFloat"},
         {"data date 14:30", &project::last_recalc_date, "2023-03-01 08:00"},
         {"start", &project::plan_start_date, "2023-03-01 08:00"},
         // The latest current finish, at 17:00 like other finishes.
         {"no finish date", &project::scd_end_date, "2023-06-30 17:00"},
         {"root short name", &project::proj_short_name, "SN"},
         {"linked", &project::rem_target_link_flag, "Y"},
         {"retained logic", &schedoptions::sched_retained_logic, "Y"},
         {"retained logic", &schedoptions::sched_progress_override, "N"}},
        r);
  // The row isn't built again. The second check passes only if it sees the new layout, storepoint
  // and option values, so a Row that copied its options would fail here. The two logic flags are
  // opposites: one of them is Y and the other N in both checks.
  layout->setCriticalityMethod(CriticalityMethod::PathFloat);
  layout->setCriticalThreshold(0);
  options.durationLink = 1;
  storepoint->options().outOfSequenceLogic = OutOfSequenceLogic::ProgressOverride;
  check({{"threshold 0", &project::critical_drtn_hr_cnt, "0"},
         {"path float", &project::critical_path_type, "CT_DrivPath"},
         {"not linked", &project::rem_target_link_flag, "N"},
         {"progress override", &schedoptions::sched_retained_logic, "N"},
         {"progress override", &schedoptions::sched_progress_override, "Y"}},
        r);
}

TEST_F(XerExportColumnsTest, RelationshipLagsInHours) {
  Activity& a = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  Activity& b = activity(ActivityType::Task, at(2023, 1, 16), at(2023, 1, 21), 5);
  struct LagCase {
    RelationshipType type;
    BaseSpan lag;
    const char* pred_type;
    // Inside the struct this name hides the helper hours(); the table below is outside it and
    // still calls the helper.
    const char* hours;
  };
  // Lags are written in hours, 8 to a day, with their sign and any fraction kept: -1 day gives -8
  // and 30 minutes give 0.5. A week counts as seven days, not as the five working days of the
  // calendar, so it gives 7 times 8, or 56.
  for (const LagCase& c :
       std::vector<LagCase>{{RelationshipType::FinishToStart, days(2), "PR_FS", "16"},
                            {RelationshipType::FinishToStart, days(-1), "PR_FS", "-8"},
                            {RelationshipType::StartToStart, hours(4), "PR_SS", "4"},
                            {RelationshipType::FinishToFinish, BaseSpan{30, BaseUnit::Minutes}, "PR_FF", "0.5"},
                            {RelationshipType::StartToFinish, BaseSpan{1, BaseUnit::Weeks}, "PR_SF", "56"}}) {
    Row r = row();
    r.relationship = Relationship(&a, &b, c.type, c.lag, false);
    SCOPED_TRACE(c.hours);
    EXPECT_EQ(taskpred::pred_type.getter(r), c.pred_type);
    EXPECT_EQ(taskpred::lag_hr_cnt.getter(r), c.hours);
    // The order in which the two getters run isn't fixed by the language, so the test doesn't say
    // which activity has which id. It asks that the predecessor has the other id of the pair, and
    // that this still holds in later rounds with the same context.
    EXPECT_EQ(taskpred::pred_task_id.getter(r), taskpred::task_id.getter(r) == "1000" ? "1001" : "1000");
  }
}

// The whole text has to be one number that fits 32 bits, with at most one sign. A leading blank, a
// trailing letter, a lone sign or an overflow gives 0, not the digits read so far: "4a" is 0, not
// 4.
TEST(XerExportWbsColumns, SequenceNumbersFromShortNames) {
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"12", 12}, {"+7", 7}, {"-3", -3}, {" 4", 0}, {"4a", 0}, {"", 0}, {"99999999999", 0}, {"+-1", 0}, {"-", 0}};
  for (const auto& [shortName, sequence] : cases) {
    EXPECT_EQ(wbs::short_name_sequence(shortName), sequence) << shortName;
  }
}

TEST_F(XerExportColumnsTest, WbsColumns) {
  WbsNode root{nullptr, "GP", "Project", {}, {}};
  WbsNode child{&root, "1", "", {}, {}};
  Row r = row();
  // An empty entry is enough here, but the row keeps its address, so it has to outlive the getter
  // calls.
  const ObsEntry obs;
  r.obs = &obs;
  r.wbs = &root;
  check({{"root", &wbs::proj_node_flag, "Y"}, {"root", &wbs::parent_wbs_id, ""}, {"root", &wbs::seq_num, "0"}}, r);
  // Read before the row is turned to the child, whose parent column has to give this same id.
  const std::string rootId = wbs::wbs_id.getter(r);
  r.wbs = &child;
  check({{"child", &wbs::proj_node_flag, "N"},
         {"child", &wbs::parent_wbs_id, rootId},
         {"child", &wbs::wbs_name, " "},
         {"child", &wbs::seq_num, "1"}},
        r);
  // The row points to the child, so the new name shows without another row. WBS names are cut at
  // 100 characters, not at 120 like task names.
  child.name = std::string(110, 'n');
  std::string written;
  wbs::wbs_name.write(r, written);
  EXPECT_EQ(written, std::string(100, 'n'));
}

TEST_F(XerExportColumnsTest, ResourceQuantitiesAndCosts) {
  // Currency values are in thousandths: 12500 is a rate of 12.5, and 100000 is a fixed 100 added
  // once to an assignment's cost. The maximum of 8 is per day, which makes 1 per hour.
  auto resource = std::make_shared<Resource>("Crew", ResourceType::Labor, "Hours", 8.0, BaseUnit::Days, 1,
                                             currency_t{12500}, currency_t{100000});
  Row rate = row();
  rate.resource = resource.get();
  rate.rate = resource.get();
  check({{"maximum 8", &resource_rate::max_qty_per_hr, "1.000000"},
         {"rate 12.5", &resource_rate::cost_per_qty, "12.500000"},
         {"sequence", &resource::rsrc_seq_num, "0"}},
        rate);

  Activity& a = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  Row r = taskRow(a);
  r.resource = resource.get();
  // A Base allocation is meant per working day: 2 on 5 days make 10 units, and 10 units over 40
  // hours are 0.25 per hour.
  r.assignment = ResourceAssignment{a.getUuid(), resource, ResourceAssignment::FixedType::Base, 2.0,
                                    ResourceAssignmentAccrueAt::Prorated};
  check({{"base 2 on 5 days", &resource_assignment::target_qty, "10.000000"},
         {"base 2 on 5 days", &resource_assignment::target_qty_per_hr, "0.250000"},
         {"base 2 on 5 days", &resource_assignment::remain_qty_per_hr, "0.250000"}},
        r);
  // A Total allocation is the whole quantity, whatever the duration: 40 units stay 40, and over 40
  // hours they are 1 per hour.
  r.assignment.fixedType = ResourceAssignment::FixedType::Total;
  r.assignment.allocation = 40.0;
  check({{"total 40", &resource_assignment::target_qty, "40.000000"},
         {"total 40", &resource_assignment::target_qty_per_hr, "1.000000"}},
        r);
  // 3 units at 12.5 are 37.5, and the fixed 100 makes 137.50.
  r.assignment.allocation = 3.0;
  check({{"3 units", &resource_assignment::target_cost, "137.50"}}, r);
  // The fixed 100 is charged in full even for a tiny quantity; the 0.00125 from the rate is lost
  // in rounding to two places.
  r.assignment.allocation = 0.0001;
  check({{"0.0001 units", &resource_assignment::target_cost, "100.00"}}, r);

  Activity& done = activity(ActivityType::Task, at(2023, 1, 2), at(2023, 1, 7), 5, at(2023, 1, 2), at(2023, 1, 7));
  Row finished = taskRow(done);
  finished.resource = resource.get();
  finished.assignment = ResourceAssignment{done.getUuid(), resource, ResourceAssignment::FixedType::Total, 4.0,
                                           ResourceAssignmentAccrueAt::Prorated};
  // No hours remain to spread the 4 units over, so the remaining rate is the plain text "1", not a
  // quotient with six decimals.
  check({{"finished", &resource_assignment::remain_qty_per_hr, "1"},
         {"finished", &resource_assignment::rem_late_start_date, ""}},
        finished);

  Activity& milestone = activity(ActivityType::FinishMilestone, at(2023, 1, 14), at(2023, 1, 14), 0);
  milestone.setLateDates(make_date_period(at(2023, 1, 18), at(2023, 1, 18)));
  Row unstarted = taskRow(milestone);
  unstarted.resource = resource.get();
  unstarted.assignment = ResourceAssignment{milestone.getUuid(), resource, ResourceAssignment::FixedType::Total, 4.0,
                                            ResourceAssignmentAccrueAt::Prorated};
  // A milestone has no hours to divide by either, but while it is unstarted the rates are "0". The
  // two tables also write the same late date differently: the assignment's late start is January
  // 17 at 17:00, the task's is at 08:00.
  check({{"unstarted milestone", &resource_assignment::remain_qty_per_hr, "0"},
         {"unstarted milestone", &resource_assignment::target_qty_per_hr, "0"},
         {"finish milestone", &resource_assignment::rem_late_start_date, "2023-01-17 17:00"},
         {"finish milestone", &task::late_start_date, "2023-01-17 08:00"}},
        unstarted);
}

TEST_F(XerExportColumnsTest, UnknownResourceTypeIsWrittenAsLabor) {
  testing::LogCapture log;
  // The cast makes a value that the export doesn't know as a resource type. Both columns fall back
  // to labor instead of leaving the field empty.
  auto odd = std::make_shared<Resource>("Odd", static_cast<ResourceType>(9), "Hours", 8.0, BaseUnit::Days, 1,
                                        currency_t{0}, currency_t{0});
  Row r = row();
  r.resource = odd.get();
  EXPECT_EQ(resource::rsrc_type.getter(r), "RT_Labor");
  EXPECT_EQ(resource_assignment::rsrc_type.getter(r), "RT_Labor");
  // The whole list of errors is compared, so each getter has to log exactly one, in the order of
  // the calls above.
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{"Invalid resource type during XER resource export",
                                      "Invalid resource type during XER resource assignment export"}));
}

TEST_F(XerExportColumnsTest, WbsLevelsSortByNumberAndNoneValuesStayAbove) {
  Activity& a = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  Activity& b = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  Activity& c = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  const auto assign = [this](Activity& activity, std::string_view code, std::string_view value) {
    // Mind the order: the lookup returns the value first and then the code, while assignCode takes
    // the code before the value.
    const auto [valueUuid, codeUuid] = storepoint->codeValueByNamesOrNew(code, value);
    storepoint->assignCode(activity.getUuid(), codeUuid, valueUuid);
  };
  // Layout order: level 10 first, then 2; level 10 sorts last.
  assign(a, "WBS Level 10", "Deep");
  assign(a, "WBS Level 2", "Top");
  assign(b, "WBS Level 2", "Top");
  const ActivityCode* level2 = storepoint->getActivityCodeByName("WBS Level 2");
  // Having the none value is not the same as having no value. With none at level 2, c stops at the
  // root even though it gets Deep at level 10 below. b has no value at level 10 and lands in a
  // node of its own with an empty name.
  storepoint->assignCode(c.getUuid(), level2->uuid(), level2->noneUuid());
  assign(c, "WBS Level 10", "Deep");
  assign(a, "WBS Levels", "Exported");
  options.shortName = "GP";
  options.projectName = "Project";
  // Compared as text, "WBS Level 10" would come before "WBS Level 2" and Deep would be the upper
  // node. Compared by number, Top is above Deep.
  const std::unique_ptr<WbsNode> root = build_wbs(project, *layout, options, 0);
  // "<none>" at a level: the activity sits in the node above, as an import
  // of a shallower WBS branch gives it.
  ASSERT_EQ(root->children.size(), 1u);
  EXPECT_EQ(root->activities, (std::vector<const Activity*>{&c}));
  const WbsNode& top = *root->children[0];
  EXPECT_EQ(top.name, "Top");
  ASSERT_EQ(top.children.size(), 2u);
  EXPECT_EQ(top.children[0]->name, "Deep");
  // The short name is a number in text form, so wbs::short_name_sequence can turn it back into a
  // sequence number.
  EXPECT_EQ(top.children[0]->shortName, "1");
  EXPECT_EQ(top.children[1]->name, "");
  EXPECT_EQ(top.children[1]->activities, (std::vector<const Activity*>{&b}));

  // With 2 as the last argument instead of 0, neither of the two levels becomes a node.
  EXPECT_EQ(build_wbs(project, *layout, options, 2)->children.size(), 0u);
  // A code that is a level of the tree isn't exported as an activity code as well. "WBS Levels"
  // has no number after the words, so it counts as an ordinary code.
  EXPECT_FALSE(is_exported_code(*storepoint->getActivityCodeByName("WBS Level 10")));
  EXPECT_TRUE(is_exported_code(*storepoint->getActivityCodeByName("WBS Levels")));
}

// A "WBS Level 1" of one value on every activity is the project node an
// import made: the root stands for it when the project keeps that name,
// else it is a node below the root.
TEST_F(XerExportColumnsTest, TheProjectNodeLevelIsTheRootUnderItsOwnName) {
  Activity& a = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  Activity& b = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  // The second round has to find the code and value that the first one made; with two separate
  // values the level would no longer be one node for the whole project.
  for (Activity* each : {&a, &b}) {
    const auto [value, code] = storepoint->codeValueByNamesOrNew("WBS Level 1", "Golden Project");
    storepoint->assignCode(each->getUuid(), code, value);
  }
  // As an import gives them: a sits in the project node, b one below.
  const auto [area, level2] = storepoint->codeValueByNamesOrNew("WBS Level 2", "Area");
  storepoint->assignCode(b.getUuid(), level2, area);
  storepoint->assignCode(a.getUuid(), level2, storepoint->findActivityCode(level2)->noneUuid());
  options.shortName = "GP";
  options.projectName = "Golden Project";
  // The value equals the project name, so the level gets no node: a sits at the root itself and
  // Area comes directly below it.
  const std::unique_ptr<WbsNode> same = build_wbs(project, *layout, options, 0);
  EXPECT_EQ(same->activities, (std::vector<const Activity*>{&a}));
  ASSERT_EQ(same->children.size(), 1u);
  EXPECT_EQ(same->children[0]->name, "Area");

  // Only the name in the options changes, not the codes. The tree grows by one node, a moves into
  // it, and the root is left without activities.
  options.projectName = "Renamed";
  const std::unique_ptr<WbsNode> renamed = build_wbs(project, *layout, options, 0);
  EXPECT_EQ(renamed->name, "Renamed");
  EXPECT_TRUE(renamed->activities.empty());
  ASSERT_EQ(renamed->children.size(), 1u);
  const WbsNode& node = *renamed->children[0];
  EXPECT_EQ(node.name, "Golden Project");
  EXPECT_EQ(node.activities, (std::vector<const Activity*>{&a}));
  ASSERT_EQ(node.children.size(), 1u);
  EXPECT_EQ(node.children[0]->name, "Area");
}

TEST_F(XerExportColumnsTest, NoneValueInUseGetsItsOwnCodeRow) {
  Activity& a = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  const auto [x, code] = storepoint->codeValueByNamesOrNew("Phase", "X");
  storepoint->codeValueByNamesOrNew("Phase", "Y");
  // Each call writes the table with a new context and reads it back, so the rows of one call can't
  // depend on an earlier one.
  const auto rows = [&] {
    std::ostringstream out;
    ExportContext fresh;
    write_actvcode_table(out, fresh, options, project, *storepoint);
    return testing::read_tables(out.str())["ACTVCODE"];
  };
  // Both values have rows though no activity uses them. The code's none value exists as well, but
  // stays out of the table while it is unused.
  ASSERT_EQ(rows().size(), 2u);
  storepoint->assignCode(a.getUuid(), code, storepoint->findActivityCode(code)->noneUuid());
  const auto withNone = rows();
  ASSERT_EQ(withNone.size(), 3u);
  // The added row comes last with the next free number, so the second row keeps its 2. Its empty
  // name is written as a blank.
  EXPECT_EQ(withNone[2].at("seq_num"), "3");
  EXPECT_EQ(withNone[2].at("actv_code_name"), " ");
  EXPECT_EQ(withNone[1].at("seq_num"), "2");
}

TEST_F(XerExportColumnsTest, LumpSumTakesBudgetsOfTheAccountTree) {
  CostAccount& civil = storepoint->costAccounts().addChild(CostAccount("Civil"));
  Activity& budgeted = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  budgeted.setBudgetedCost(currency_t{1234500});
  budgeted.setCostAccount(civil.uuid());
  Activity& zero = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  // This activity is in the account tree but has no budget, so it gets no assignment.
  zero.setCostAccount(civil.uuid());
  Activity& outside = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  outside.setBudgetedCost(currency_t{5000});
  // An account that isn't in the storepoint's tree: the activity has a budget and is still left
  // out.
  outside.setCostAccount(testing::uuid_ending(77));
  const ResourceLibrary library = make_lump_sum_library(*storepoint);
  ASSERT_EQ(library.resources().size(), 1u);
  EXPECT_EQ(library.resources().front()->name(), "Lump Sum");
  ASSERT_EQ(library.assignmentsByResource().size(), 1u);
  EXPECT_EQ(library.assignmentsByResource().front().activity, budgeted.getUuid());
  // The budget becomes the assigned quantity in whole currency units: 1234500 thousandths give
  // 1234.5.
  EXPECT_DOUBLE_EQ(library.assignmentsByResource().front().allocation, 1234.5);
}

TEST_F(XerExportColumnsTest, AssignmentOfAnUnknownActivityIsLeftOut) {
  Activity& a = activity(ActivityType::Task, at(2023, 1, 9), at(2023, 1, 14), 5);
  auto crew = std::make_shared<Resource>("Crew");
  storepoint->resources().addResource(crew);
  storepoint->resources().addAssignment(ResourceAssignment{a.getUuid(), crew, ResourceAssignment::FixedType::Total,
                                                           2.0, ResourceAssignmentAccrueAt::Prorated});
  // No activity with this uuid was created. That comes to light only when the table is written,
  // which is why the log capture may start after this set-up.
  storepoint->resources().addAssignment(ResourceAssignment{testing::uuid_ending(9), crew,
                                                           ResourceAssignment::FixedType::Total, 2.0,
                                                           ResourceAssignmentAccrueAt::Prorated});
  testing::LogCapture log;
  std::ostringstream out;
  // An empty library adds no assignments, so the one row expected below has to come from the
  // storepoint's own resources.
  const ResourceLibrary none;
  // One assignment without an activity doesn't fail the table: the call still returns true, the
  // other row is written, and a warning names the uuid that wasn't found.
  EXPECT_TRUE(write_taskrsrc_table(out, context, options, *storepoint, none, project));
  EXPECT_EQ(testing::read_tables(out.str())["TASKRSRC"].size(), 1u);
  EXPECT_TRUE(log.contains(LogLevel::warning, "Invalid Activity requested \"00000000-0000-0000-0000-000000000009\""));
}

} // namespace
} // namespace tvx::xer
