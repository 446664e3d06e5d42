/*
 * Builds a project with one storepoint of a requested number of activities and keeps it for later
 * callers. schedule_of runs make_schedule the first time a size is asked for and then returns the
 * same object, so a change made by one benchmark is seen by the next one using that size.
 * make_schedule creates accounts, resources and codes before the activities that refer to them,
 * and adds assignments and links last, because these need the stored activities. context_of then
 * joins one activity with its schedule for reading a field.
 */
#pragma once

// The generated schedule the benchmarks share: work packages of 100
// activities, each activity leading to the next, the one after and the
// seventh after within its package; a third complete, a third in progress;
// two labor and one material assignment per activity; a cost account tree,
// a code and schedule dates from a run. One schedule per size, built once.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tvx::bench {

using boost::posix_time::ptime;
using tvx::BaseSpan;
using tvx::BaseUnit;

// Day zero of the generated dates, which are all offsets from it.
inline const ptime start(boost::gregorian::date(2024, 1, 1));

// A prefix and a number; appended rather than concatenated, which GCC 12
// warns about wrongly at -O3.
inline std::string numbered(const char* prefix, std::size_t number) {
  std::string text = prefix;
  text += std::to_string(number);
  return text;
}
constexpr std::size_t package_size = 100;

// The storepoint is a plain pointer, obtained from the project and not deleted here, so the
// project must outlive its use. Members go in reverse order, so the layout, which is given the
// storepoint, goes before the project.
struct Schedule {
  std::unique_ptr<tvx::Project> project = std::make_unique<tvx::Project>();
  std::unique_ptr<tvx::GanttLayout> layout = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Bench");
  tvx::Storepoint* storepoint = nullptr;
};

// Apart from the UUIDs, everything follows from the activity's index, so two schedules of one size
// have the same shape and figures.
inline std::unique_ptr<Schedule> make_schedule(std::size_t count) {
  auto schedule = std::make_unique<Schedule>();
  tvx::Storepoint* storepoint = schedule->project->createStorepoint("Bench", true);
  schedule->storepoint = storepoint;
  schedule->layout->setStorepoint(storepoint);
  storepoint->setStartDate(start);
  storepoint->setDataDate(start + boost::gregorian::days(200));

  std::vector<boost::uuids::uuid> accounts;
  for (int i = 0; i < 20; ++i) {
    // Only the 20 * 10 = 200 package accounts are collected; the areas get no activities directly.
    // Package names repeat from area to area, so the UUID is what tells them apart.
    tvx::CostAccount& area = storepoint->costAccounts().addChild(tvx::CostAccount(numbered("Area ", static_cast<std::size_t>(i))));
    for (int j = 0; j < 10; ++j) {
      accounts.push_back(area.addChild(tvx::CostAccount(numbered("Package ", static_cast<std::size_t>(j)))).uuid());
    }
  }
  std::vector<std::shared_ptr<tvx::Resource>> resources;
  for (int i = 0; i < 30; ++i) {
    // Every third resource is a material. Since 30 is a multiple of 3, three neighbouring indexes
    // hold exactly one material even where they wrap around, and each activity below takes three
    // neighbours.
    const auto type = i % 3 == 2 ? tvx::ResourceType::Material : tvx::ResourceType::Labor;
    resources.push_back(std::make_shared<tvx::Resource>(numbered("R", static_cast<std::size_t>(i)), type, "h", 10.0, BaseUnit::Hours,
                                                         8, tvx::currency_t{45000}, tvx::currency_t{10000}));
  }
  storepoint->resources().addResources(resources);
  tvx::ActivityCode code("Phase", tvx::generate_uuid());
  for (int i = 0; i < 10; ++i) {
    code.addValue(tvx::ActivityCodeValue(numbered("P", static_cast<std::size_t>(i)), tvx::generate_uuid()));
  }
  storepoint->addActivityCode(code);
  // Looked up again after adding, so the assignments use the storepoint's own code and values.
  const tvx::ActivityCode* phase = storepoint->findActivityCode(code.uuid());

  std::vector<tvx::ResourceAssignment> assignments;
  std::vector<tvx::CodeAssignment> codes;
  for (std::size_t i = 0; i < count; ++i) {
    tvx::Activity activity(numbered("A", i * 10), storepoint);
    const std::size_t package = i / package_size;
    const std::size_t step = i % package_size;
    // Packages start a day apart and begin again after 300, which keeps large schedules within a
    // bounded span. Activity 250 is step 50 of package 2 and starts 2 + 150 = 152 days in, on 1
    // June 2024. Steps are 3 days apart but last 5, so neighbours overlap.
    const ptime first = start + boost::gregorian::days(static_cast<long>(package % 300 + step * 3));
    const ptime next = first + boost::gregorian::days(5);
    activity.setCurrentDates(tvx::make_date_period(first, next));
    activity.setOriginalDurationValue(BaseSpan{5, BaseUnit::Days});
    activity.setAtCompletionDuration(BaseSpan{5, BaseUnit::Days});
    activity.setBudgetedCost(tvx::currency_t{static_cast<std::int64_t>(1000000 + i)});
    activity.setCostAccount(accounts[i % accounts.size()]);
    activity.setDescription(numbered("Work item ", i));
    // The remainder picks the progress: 0 is not started and gets no actual values, 1 is under way
    // with 2 of 5 days done, 2 is complete. The data date plays no part in the choice.
    if (i % 3 == 1) {
      activity.setActualStart(first);
      activity.setActualDuration(BaseSpan{2, BaseUnit::Days});
      activity.setRemainingDuration(BaseSpan{3, BaseUnit::Days});
    } else if (i % 3 == 2) {
      activity.setActualDates(tvx::make_date_period(first, next));
      activity.setActualDuration(BaseSpan{5, BaseUnit::Days});
      activity.setRemainingDuration(BaseSpan{0, BaseUnit::Days});
    }
    activity.setEarlyDates(tvx::make_date_period(first, next));
    activity.setLateDates(tvx::make_date_period(first + boost::gregorian::days(2), next + boost::gregorian::days(2)));
    // Reads back the early and late dates set just above, so these two calls must come after them.
    activity.setEarlyPathDates(activity.earlyPeriod());
    activity.setLatePathDates(activity.latePeriod());
    activity.setTotalFloat(BaseSpan{static_cast<std::int32_t>(i % 4), BaseUnit::Days});
    activity.setFreeFloat(BaseSpan{0, BaseUnit::Days});
    activity.setPathFloat(BaseSpan{static_cast<std::int32_t>(i % 5), BaseUnit::Days});
    // The index serves as a topological order because links only ever lead to a higher index.
    activity.setTopologicalIndex(static_cast<std::int32_t>(i));
    // The local activity is moved from here on; the assignments below take the UUID from the
    // stored one.
    tvx::Activity* stored = storepoint->createActivity(std::move(activity));
    // The 30 here, and the 10 for the code values below, must match the numbers created above, as
    // they index straight into those lists.
    for (std::size_t r : {i % 30, (i + 1) % 30, (i + 2) % 30}) {
      assignments.push_back(tvx::ResourceAssignment{stored->getUuid(), resources[r],
                                                    tvx::ResourceAssignment::FixedType::Base, 1.0 + double(r),
                                                    tvx::ResourceAssignmentAccrueAt::Prorated});
    }
    codes.push_back(tvx::CodeAssignment{stored->getUuid(), phase->uuid(), phase->values()[i % 10].uuid()});
  }
  // Collected over the whole loop and handed over in one call, rather than one call per activity.
  storepoint->resources().addAssignments(std::move(assignments));
  storepoint->addCodeAssignments(codes);

  const auto& activities = storepoint->activities();
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t step : {1u, 2u, 7u}) {
      // Keeps links inside the package and the schedule. Step 92 still reaches 99 with its link of
      // seven, step 93 has only the two short links, and step 99 has none.
      if (i % package_size + step < package_size && i + step < count) {
        activities[i]->addSuccessor(tvx::Successor{activities[i + step].get()}, 0);
      }
    }
    // The last activity of a package, or of the schedule, has no link 0 to mark. Elsewhere the
    // link to the next activity is added first.
    if (!activities[i]->successorLinks().empty()) {
      activities[i]->setSuccessorDriving(0, true);
    }
  }
  return schedule;
}

// One schedule per size, built once.
inline Schedule& schedule_of(std::size_t count) {
  static std::map<std::size_t, std::unique_ptr<Schedule>> schedules;
  // A size not seen before gets an empty pointer here, which the test below takes as the sign to
  // build. The schedules stay until the program ends, so the returned reference remains valid.
  auto& schedule = schedules[count];
  if (!schedule) {
    schedule = make_schedule(count);
  }
  return *schedule;
}

// The values are matched by position; the last one is null.
inline tvx::DataContext context_of(const Schedule& schedule, const tvx::Activity* activity) {
  return tvx::DataContext{activity, schedule.project.get(), schedule.storepoint, schedule.layout.get(), nullptr};
}

} // namespace tvx::bench
