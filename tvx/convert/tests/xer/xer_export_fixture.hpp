/*
 * Builds a complete project in one constructor, with dates and floats set by hand instead of by a
 * schedule, so a test knows which values the export has to write. Calendars come first, then the
 * activities through add, then the links, codes and resource assignments that refer to the stored
 * activities; the layout is pointed at the storepoint near the end. exported() writes the project
 * as it stands at the call, so a test can change activities, options or layout beforehand.
 */
#pragma once

// A small hand-built project for the XER export tests: two calendars, a
// two-level WBS from "WBS Level" codes, a code with values, links of every
// type with day and hour lags, a resource with assignments, a cost-account
// tree, and descriptions with "é", "€" and typographic quotes.

#include "tvx/convert/xer/xer_export.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/model_shorthands.hpp"

#include <memory>
#include <sstream>
#include <string>

namespace tvx::testing {

// Filled by position in the calls of add. The field next is the first day after the work: start 4
// March and next 9 March span the five days to 8 March, exported as 2024-03-08 17:00. A milestone
// has start and next equal. Durations are in days, and an actual date left at DateTime() means not
// started or not finished.
struct ExportFixtureActivity {
  const char* id;
  const char* uuid;
  const char* description;
  ActivityType type;
  DateTime start;
  DateTime next;
  std::int32_t original;
  std::int32_t remaining;
  DateTime actualStart = DateTime();
  DateTime actualNext = DateTime();
};

class XerExportProject {
 public:
  XerExportProject() {
    storepoint = project.createStorepoint("Golden", false);
    storepoint->setStartDate(at(2024, 3, 4));
    storepoint->setDataDate(at(2024, 3, 4));

    auto standard = std::make_unique<Calendar>("Standard");
    // Days count from Sunday as 0, so 0 and 6 make the weekend; the exported calendar shows them
    // as days 1 and 7 without hours.
    standard->addNonWork(std::make_unique<InternalWeekly>(0));
    standard->addNonWork(std::make_unique<InternalWeekly>(6));
    standard->addNonWork(
        std::make_unique<Daily>(boost::gregorian::date(2024, 3, 29), boost::gregorian::date(2024, 3, 30), 1, 1));
    storepoint->addCalendar(std::move(standard));
    storepoint->addCalendar(std::make_unique<Calendar>("7 Day"));
    standardCalendar = storepoint->getCalendar("Standard");
    sevenDay = storepoint->getCalendar("7 Day");
    // Set before the activities are added: only the handover gets a calendar of its own, and the
    // other four are exported with this one.
    storepoint->setDefaultCalendar(standardCalendar);

    CostAccount& civil = storepoint->costAccounts().addChild(CostAccount("Civil works"));
    const boost::uuids::uuid civilAccount = civil.uuid();

    survey = add({"A1000", "00000000-0000-0000-0000-000000000001",
                  "Site \xE2\x80\x9Csurvey\xE2\x80\x9D caf\xC3\xA9 \xE2\x82\xAC", ActivityType::Task, at(2024, 3, 4),
                  at(2024, 3, 9), 5, 5});
    survey->setEarlyDates(make_date_period(at(2024, 3, 4), at(2024, 3, 9)));
    survey->setLateDates(make_date_period(at(2024, 3, 6), at(2024, 3, 13)));
    survey->setTotalFloat(days(2));
    survey->setFreeFloat(days(0));
    survey->setPathFloat(days(0));
    // The amount is in thousandths: 1234500 is exported as 1234.50.
    survey->setBudgetedCost(currency_t{1234500});
    survey->setCostAccount(civilAccount);

    foundations = add({"A1010", "00000000-0000-0000-0000-000000000002", "Foundations", ActivityType::Task,
                       at(2024, 3, 13), at(2024, 3, 20), 5, 5});
    foundations->setEarlyDates(make_date_period(at(2024, 3, 13), at(2024, 3, 20)));
    foundations->setLateDates(make_date_period(at(2024, 3, 13), at(2024, 3, 20)));
    foundations->setTotalFloat(days(0));
    foundations->setFreeFloat(days(0));
    // The path float decides the exported driving_path_flag: the survey with 0 gets Y, this
    // activity with 1 gets N, and so does the handover, where none is set.
    foundations->setPathFloat(days(1));
    foundations->setConstraint(constraints::StartNoEarlier{at(2024, 3, 13)});

    handover = add({"M1020", "00000000-0000-0000-0000-000000000003", "Handover", ActivityType::FinishMilestone,
                    at(2024, 3, 22), at(2024, 3, 22), 0, 0});
    handover->setCalendar(sevenDay);
    handover->setEarlyDates(make_date_period(at(2024, 3, 22), at(2024, 3, 22)));
    handover->setLateDates(make_date_period(at(2024, 3, 25), at(2024, 3, 25)));
    handover->setTotalFloat(days(3));
    handover->setFreeFloat(days(3));
    // A constraint date is a day itself, not a next: 25 March is exported as 2024-03-25 17:00,
    // while the late finish of 25 March above becomes 2024-03-24 17:00.
    handover->setConstraint(constraints::FinishNoLater{at(2024, 3, 25)});

    // In progress: started on 1 March, before the data date, with 6 of 10 days left. The early
    // dates cover only the remaining work, 4 to 11 March, while the exported target end counts all
    // 10 working days from 1 March and lands on 14 March.
    commissioning = add({"A1030", "00000000-0000-0000-0000-000000000004", "Commissioning", ActivityType::Task,
                         at(2024, 3, 1), at(2024, 3, 12), 10, 6, at(2024, 3, 1)});
    commissioning->setEarlyDates(make_date_period(at(2024, 3, 4), at(2024, 3, 12)));
    commissioning->setLateDates(make_date_period(at(2024, 3, 5), at(2024, 3, 13)));
    commissioning->setPhysicalPercentComplete(percent_t{0.4});
    commissioning->setTotalFloat(days(1));
    commissioning->setFreeFloat(days(1));
    commissioning->setPathFloat(days(1));
    commissioning->setBudgetedCost(currency_t{250000});

    // Finished before the data date. No floats, early dates or late dates are set, so those
    // columns stay empty in its TASK row.
    mobilise = add({"A1040", "00000000-0000-0000-0000-000000000005", "Mobilise", ActivityType::Task, at(2024, 2, 26),
                    at(2024, 3, 1), 4, 0, at(2024, 2, 26), at(2024, 3, 1)});

    // In TASKPRED the first activity becomes pred_task_id and the second task_id. Lags are
    // exported in hours of an 8-hour day, so days(2) and hours(16) both give 16, and days(-1)
    // gives -8.
    const auto link = [this](Activity* from, Activity* to, RelationshipType type, BaseSpan lag) {
      storepoint->createRelationship(Relationship(from, to, type, lag, false), true);
    };
    link(survey, foundations, FS, days(2));
    link(survey, commissioning, SS, hours(16));
    link(foundations, handover, FF, days(0));
    link(mobilise, handover, SF, days(-1));

    // The lookup returns the value first and the code second, but assignCode takes the code first.
    // A name used again finds the existing value, so "North" is one ACTVCODE row although two
    // activities hold it.
    const auto code = [this](Activity* activity, std::string_view codeName, std::string_view value) {
      const auto [valueUuid, codeUuid] = storepoint->codeValueByNamesOrNew(codeName, value);
      storepoint->assignCode(activity->getUuid(), codeUuid, valueUuid);
    };
    // Level 1 is the project node, as an XER import makes it.
    for (Activity* activity : {survey, foundations, handover, commissioning, mobilise}) {
      code(activity, "WBS Level 1", "Golden Project");
    }
    code(survey, "WBS Level 2", "Civil");
    code(survey, "WBS Level 3", "Zone 1");
    code(foundations, "WBS Level 2", "Civil");
    code(foundations, "WBS Level 3", "Zone 2");
    code(handover, "WBS Level 2", "Mechanical");
    code(commissioning, "WBS Level 2", "Mechanical");
    // The same "Zone 1" value as the survey's, but below Mechanical instead of Civil, so the
    // export has to write two nodes of that name.
    code(commissioning, "WBS Level 3", "Zone 1");
    // "<none>" below a node, as an import marks a shallow branch; Mobilise
    // has no value at the lower levels at all.
    const ActivityCode* level3 = storepoint->getActivityCodeByName("WBS Level 3");
    // Puts the handover directly in the Mechanical node. The level 3 code exists by now because
    // the calls above created it.
    storepoint->assignCode(handover->getUuid(), level3->uuid(), level3->noneUuid());
    code(survey, "Area", "North");
    code(foundations, "Area", "South");
    code(commissioning, "Area", "North");

    // The fixed uuid keeps the exported guid the same in each run. The exported costs follow from
    // the numbers here: the survey's 40 units times 8 times a rate of 50.00, plus 100.00 once,
    // make 16100.00.
    crane =
        std::make_shared<Resource>("Crane", ResourceType::NonLabor, "Hours", 8.0, BaseUnit::Days, 8, currency_t{50000},
                                   currency_t{100000}, uuid_of("00000000-0000-0000-0000-0000000000c1"));
    storepoint->resources().addResource(crane);
    storepoint->resources().addAssignment(ResourceAssignment{
        survey->getUuid(), crane, ResourceAssignment::FixedType::Total, 40.0, ResourceAssignmentAccrueAt::Prorated});
    storepoint->resources().addAssignment(ResourceAssignment{commissioning->getUuid(), crane,
                                                             ResourceAssignment::FixedType::Base, 2.0,
                                                             ResourceAssignmentAccrueAt::Prorated});

    project.addDefaultLayoutIfNecessary();
    // The cast is unchecked and relies on the first layout of a new project being a Gantt layout.
    layout = static_cast<GanttLayout*>(project.layouts().front().get());
    layout->setStorepoint(storepoint);
    options.projectName = "Golden Project";
    options.shortName = "GP";
    // With 0, budgeted costs are exported as assignments of an added "Lump Sum" resource.
    options.costAccounts = 0;
  }

  // Returns the activity as the storepoint holds it, since the local one is moved away; later
  // changes must go through that pointer. The derived durations are updated last, once the dates
  // and both durations they may draw on are in place.
  Activity* add(const ExportFixtureActivity& data) {
    Activity activity(data.id, uuid_of(data.uuid), storepoint);
    activity.setDescription(data.description);
    activity.setType(data.type);
    activity.setCurrentDates(make_date_period(data.start, data.next));
    if (!data.actualStart.is_special()) {
      activity.setActualStart(data.actualStart);
    }
    if (!data.actualNext.is_special()) {
      activity.setActualNext(data.actualNext);
    }
    activity.setOriginalDurationValue(days(data.original));
    activity.setRemainingDuration(days(data.remaining), 0);
    Activity* stored = storepoint->createActivity(std::move(activity));
    stored->updateDerivedDurations(*storepoint);
    return stored;
  }

  std::string exported() {
    std::ostringstream out(std::ios::binary);
    EXPECT_TRUE(export_xer(project, *layout, out, options));
    return out.str();
  }

  Project project;
  // The raw pointers refer to objects held within project and own nothing, so they are good only
  // as long as the fixture lives.
  Storepoint* storepoint = nullptr;
  GanttLayout* layout = nullptr;
  Calendar* standardCalendar = nullptr;
  Calendar* sevenDay = nullptr;
  Activity* survey = nullptr;
  Activity* foundations = nullptr;
  Activity* handover = nullptr;
  Activity* commissioning = nullptr;
  Activity* mobilise = nullptr;
  std::shared_ptr<Resource> crane;
  XerExportOptions options;
};

} // namespace tvx::testing
