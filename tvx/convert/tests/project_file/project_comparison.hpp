/*
 * Walks two projects side by side, from the settings down to storepoints, activities, links and
 * resource assignments. Lists are paired by position, so a changed order fails like a changed
 * value. The first argument is the expected side: the traces take their names from it, and a
 * link's driving flag is reduced on that side before it is compared. A size mismatch ends the
 * function it stands in while its callers go on with their next checks, so one run can report
 * differences in several places.
 */
#pragma once

// Field-by-field comparison of two projects over everything the project
// file reader reads back (settings and schedule data), reported as
// GoogleTest failures that name the field.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace tvx::testing {

inline std::string calendar_name(const Calendar* calendar) { return calendar ? calendar->name() : "<none>"; }

// Checks the account itself, then recurses into the children pair by pair. The assertion on the
// child count keeps the index valid for both sides; when it fails, this branch is left and the
// caller goes on with the next sibling.
inline void expect_same_cost_accounts(const CostAccount& a, const CostAccount& b) {
  EXPECT_EQ(a.uuid(), b.uuid());
  EXPECT_EQ(a.name(), b.name());
  ASSERT_EQ(a.children().size(), b.children().size()) << a.name();
  for (std::size_t i = 0; i < a.children().size(); ++i) {
    expect_same_cost_accounts(a.children()[i], b.children()[i]);
  }
}

// Takes the storepoint of each activity as well, because assigned codes are asked of the
// storepoint by the activity's uuid. The trace adds the first side's id to the failures below,
// which do not name the activity themselves.
inline void expect_same_activity(const Storepoint& sa, const Activity& a, const Storepoint& sb, const Activity& b) {
  SCOPED_TRACE("activity " + a.getId());
  EXPECT_EQ(a.getId(), b.getId());
  EXPECT_EQ(a.getUuid(), b.getUuid());
  EXPECT_EQ(a.getType(), b.getType());
  EXPECT_EQ(a.getDescription(), b.getDescription());
  EXPECT_EQ(a.getNotes(), b.getNotes());
  EXPECT_EQ(a.getCreationTime(), b.getCreationTime());
  EXPECT_EQ(a.currentPeriod(), b.currentPeriod());
  EXPECT_EQ(a.actualPeriod(), b.actualPeriod());
  EXPECT_EQ(a.earlyPeriod(), b.earlyPeriod());
  EXPECT_EQ(a.latePeriod(), b.latePeriod());
  EXPECT_EQ(a.getOriginalDuration(), b.getOriginalDuration());
  EXPECT_EQ(a.getAtCompletionDuration(), b.getAtCompletionDuration());
  EXPECT_EQ(a.getActualDuration(), b.getActualDuration());
  EXPECT_EQ(a.getRemainingDuration(), b.getRemainingDuration());
  EXPECT_EQ(a.getFreeFloat(), b.getFreeFloat());
  EXPECT_EQ(a.getTotalFloat(), b.getTotalFloat());
  EXPECT_EQ(a.getPathFloat(), b.getPathFloat());
  EXPECT_EQ(a.isPathFloatInvalid(), b.isPathFloatInvalid());
  EXPECT_EQ(a.getPhysicalPercentComplete(), b.getPhysicalPercentComplete());
  EXPECT_EQ(a.getBudgetedCost(), b.getBudgetedCost());
  EXPECT_EQ(a.isCostToDateEntered(), b.isCostToDateEntered());
  // The stored amount counts only where it was entered: with the flag off on the first side,
  // differing amounts are not reported.
  if (a.isCostToDateEntered()) {
    EXPECT_EQ(a.storedCostToDate(), b.storedCostToDate());
  }
  EXPECT_EQ(a.getCostAccount(), b.getCostAccount());
  EXPECT_EQ(a.getConstraint(), b.getConstraint());
  EXPECT_EQ(calendar_name(a.getOwnCalendar()), calendar_name(b.getOwnCalendar()));
  EXPECT_EQ(sa.getAssignedCodes(a.getUuid()), sb.getAssignedCodes(b.getUuid()));
  ASSERT_EQ(a.successorLinks().size(), b.successorLinks().size());
  for (std::size_t i = 0; i < a.successorLinks().size(); ++i) {
    // Link ends are compared by activity id, as the pointers lead into two different projects.
    const Successor& la = a.successorLinks()[i];
    const Successor& lb = b.successorLinks()[i];
    EXPECT_EQ(la.activity->getId(), lb.activity->getId());
    EXPECT_EQ(la.type, lb.type);
    EXPECT_EQ(la.lag, lb.lag);
    // The second side is expected to be driving only where both ends have early dates on the first
    // side. A link marked driving whose successor has no early dates must therefore be false on
    // the second side; a link not marked driving must be false in either case.
    EXPECT_EQ(la.driving && a.hasEarlyDates() && la.activity->hasEarlyDates(), lb.driving);
  }
}

// Costs of an assignment under each resource statusing, in thousandths:
// total, so far, remaining and daily.
inline std::vector<std::int64_t> assignment_costs(const ResourceAssignment& assignment, const Storepoint& storepoint) {
  // Holds four numbers for each statusing, in loop order, so statusing s starts at index 4 * s and
  // two results can be compared as whole vectors.
  std::vector<std::int64_t> costs;
  const Activity* activity = storepoint.getActivity(assignment.activity);
  if (activity == nullptr) {
    ADD_FAILURE() << "an assignment names no activity of its storepoint";
    return costs;
  }
  for (int s = 0; s < resource_statusing_count; ++s) {
    const auto statusing = static_cast<ResourceStatusing>(s);
    costs.insert(costs.end(), {assignment.totalCost(*activity, statusing).value,
                               assignment.cost(*activity, statusing).value,
                               assignment.remainingCost(*activity, statusing).value,
                               assignment.dailyCost(*activity, statusing).value});
  }
  return costs;
}

// Needs the storepoints and not just their resource libraries, since costing an assignment means
// finding its activity first.
inline void expect_same_resources(const Storepoint& sa, const Storepoint& sb) {
  const ResourceLibrary& a = sa.resources();
  const ResourceLibrary& b = sb.resources();
  ASSERT_EQ(a.resources().size(), b.resources().size());
  for (std::size_t i = 0; i < a.resources().size(); ++i) {
    const auto& ra = a.resources()[i];
    const auto& rb = b.resources()[i];
    SCOPED_TRACE("resource " + ra->name());
    EXPECT_EQ(ra->name(), rb->name());
    EXPECT_EQ(ra->uuid(), rb->uuid());
    EXPECT_EQ(ra->type(), rb->type());
    EXPECT_EQ(ra->unitsLabel(), rb->unitsLabel());
    EXPECT_EQ(ra->maximum(), rb->maximum());
    EXPECT_EQ(ra->monetaryBase(), rb->monetaryBase());
    EXPECT_EQ(ra->monetaryUnitsPerBase(), rb->monetaryUnitsPerBase());
    EXPECT_EQ(ra->monetaryRate(), rb->monetaryRate());
    EXPECT_EQ(ra->monetaryCostPerUse(), rb->monetaryCostPerUse());
    const auto assignments_a = a.assignmentsOf(ra);
    const auto assignments_b = b.assignmentsOf(rb);
    ASSERT_EQ(assignments_a.size(), assignments_b.size()) << ra->name();
    for (std::size_t k = 0; k < assignments_a.size(); ++k) {
      EXPECT_EQ(assignments_a[k].activity, assignments_b[k].activity);
      EXPECT_EQ(assignments_a[k].fixedType, assignments_b[k].fixedType);
      EXPECT_EQ(assignments_a[k].allocation, assignments_b[k].allocation);
      EXPECT_EQ(assignments_a[k].accrueAt, assignments_b[k].accrueAt);
      // Compares computed costs under each statusing, not just the one the project is set to. Each
      // assignment is costed with the activity of its own storepoint, so a difference in the
      // activity can show up here too.
      EXPECT_EQ(assignment_costs(assignments_a[k], sa), assignment_costs(assignments_b[k], sb))
          << "costs of the assignment on " << sa.getActivity(assignments_a[k].activity)->getId();
    }
  }
}

inline void expect_same_storepoint(const Storepoint& a, const Storepoint& b) {
  SCOPED_TRACE("storepoint " + a.getName());
  EXPECT_EQ(a.getName(), b.getName());
  EXPECT_EQ(a.getUuid(), b.getUuid());
  EXPECT_EQ(a.getParentUuid(), b.getParentUuid());
  EXPECT_EQ(a.getCreationTime(), b.getCreationTime());
  EXPECT_EQ(a.getStartDate(), b.getStartDate());
  EXPECT_EQ(a.getFinishDate(), b.getFinishDate());
  EXPECT_EQ(a.getDataDate(), b.getDataDate());
  EXPECT_EQ(a.getIdIncrement(), b.getIdIncrement());
  EXPECT_EQ(a.getOptions(), b.getOptions());
  EXPECT_EQ(calendar_name(a.getDefaultCalendar()), calendar_name(b.getDefaultCalendar()));
  ASSERT_EQ(a.calendars().size(), b.calendars().size());
  for (std::size_t i = 0; i < a.calendars().size(); ++i) {
    // Compares the calendars by value. The checks of default and activity calendars look at names
    // alone and leave what lies behind the name to this step.
    EXPECT_TRUE(*a.calendars()[i] == *b.calendars()[i]) << a.calendars()[i]->name();
  }
  ASSERT_EQ(a.activityCodes().size(), b.activityCodes().size());
  for (std::size_t i = 0; i < a.activityCodes().size(); ++i) {
    const ActivityCode& ca = a.activityCodes()[i];
    const ActivityCode& cb = b.activityCodes()[i];
    EXPECT_EQ(ca.name(), cb.name());
    EXPECT_EQ(ca.uuid(), cb.uuid());
    EXPECT_EQ(ca.noneUuid(), cb.noneUuid());
    // This form of std::equal takes both ends and so compares the lengths too: a differing number
    // of values gives false and needs no assertion before it.
    EXPECT_TRUE(std::equal(ca.values().begin(), ca.values().end(), cb.values().begin(), cb.values().end()))
        << ca.name();
  }
  expect_same_cost_accounts(a.costAccounts(), b.costAccounts());
  ASSERT_EQ(a.activityCount(), b.activityCount());
  for (std::size_t i = 0; i < a.activityCount(); ++i) {
    expect_same_activity(a, *a.activities()[i], b, *b.activities()[i]);
  }
  expect_same_resources(a, b);
  for (const ExplanationType type :
       {ExplanationType::OpenStart, ExplanationType::OpenFinish, ExplanationType::ExcessiveDuration,
        ExplanationType::ExcessiveLag, ExplanationType::ExcessiveTotalFloat, ExplanationType::ExcessiveFreeFloat,
        ExplanationType::NonExemptConstraint}) {
    // The walk below visits the first side's explanations only, so the equal count is what reveals
    // an extra one on the second side.
    EXPECT_EQ(a.checker().explanations(type).size(), b.checker().explanations(type).size());
    for (const auto& [activity, explanation] : a.checker().explanations(type)) {
      EXPECT_EQ(b.checker().getExplanation(activity, type).text, explanation.text);
    }
  }
}

// Settings and every storepoint, in order.
inline void expect_same_schedule(const Project& a, const Project& b) {
  EXPECT_EQ(a.title(), b.title());
  EXPECT_EQ(a.description(), b.description());
  EXPECT_EQ(a.baseUnit(), b.baseUnit());
  EXPECT_EQ(a.costToDateCalculation(), b.costToDateCalculation());
  EXPECT_EQ(a.resourceStatusing(), b.resourceStatusing());
  EXPECT_EQ(a.remainingDurationLink(), b.remainingDurationLink());
  EXPECT_EQ(a.updateStorepoint(), b.updateStorepoint());
  EXPECT_EQ(a.autoScheduling(), b.autoScheduling());
  EXPECT_TRUE(a.sdefExportSettings() == b.sdefExportSettings());
  EXPECT_TRUE(a.properties() == b.properties());
  ASSERT_EQ(a.storepoints().size(), b.storepoints().size());
  for (std::size_t i = 0; i < a.storepoints().size(); ++i) {
    expect_same_storepoint(*a.storepoints()[i], *b.storepoints()[i]);
  }
}

} // namespace tvx::testing
