/*
 * Checks two pairs of conversions between stored settings and what a dialog shows. Scheduling
 * options become a form and come back as a record, and the calculation settings of a project
 * become plain numbers and a flag that are written back. In both, a stored number outside the
 * known choices must turn into a valid one on the way through, so a round trip also repairs the
 * record.
 */
#include "tvx/ui/wx/dialogs/scheduling_options_form.hpp"

#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/dialogs/calculations_values.hpp"

#include "tvx/core/project/project.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

// Takes the enum fields as plain integers and casts them, so a case can hold numbers such as 7 or
// 9 that no enumerator names.
SchedulingOptions scheduling_options_case(int status, int logic, bool actuals, bool dataDate, bool constraints,
                                          int continuity, int lag) {
  SchedulingOptions options;
  options.statusOn = static_cast<StatusOn>(status);
  options.outOfSequenceLogic = static_cast<OutOfSequenceLogic>(logic);
  options.useActuals = actuals;
  options.useDataDate = dataDate;
  options.useConstraints = constraints;
  options.progressContinuity = static_cast<ProgressContinuity>(continuity);
  options.lagCalendar = static_cast<LagCalendar>(lag);
  return options;
}

TEST(SchedulingOptionsFormTest, ShowsAndReturnsTheRecord) {
  struct Case {
    const char* name;
    SchedulingOptions stored;
    bool current;
    bool master;
    int lagShown;
    SchedulingOptions back;
  };
  const SchedulingOptions fresh;
  // Status 0 selects master and 1 selects current. A status of 7 selects neither, and with neither
  // selected the form gives back 1. A continuity of 9 comes back as 1. A lag of 9 shows as -1,
  // meaning no selection, and comes back as 0.
  const Case cases[] = {
      {"new storepoint", fresh, true, false, 0, fresh},
      {"master, override, all ignored", scheduling_options_case(0, 1, false, false, false, 1, 3), false, true, 3,
       scheduling_options_case(0, 1, false, false, false, 1, 3)},
      {"predecessor, interruptible", scheduling_options_case(1, 0, true, true, true, 1, 1), true, false, 1,
       scheduling_options_case(1, 0, true, true, true, 1, 1)},
      {"out-of-range status", scheduling_options_case(7, 0, true, false, true, 0, 2), false, false, 2,
       scheduling_options_case(1, 0, true, false, true, 0, 2)},
      {"out-of-range continuity and lag", scheduling_options_case(1, 0, true, false, true, 9, 9), true, false, -1,
       scheduling_options_case(1, 0, true, false, true, 1, 0)},
  };
  for (const Case& test : cases) {
    const SchedulingOptionsForm form = scheduling_options_form_of(test.stored);
    EXPECT_EQ(form.statusOnCurrent, test.current) << test.name;
    EXPECT_EQ(form.statusOnMaster, test.master) << test.name;
    // The form asks what to ignore while the record says what to use, so both flags are inverted,
    // here and again on the way back.
    EXPECT_EQ(form.ignoreActuals, !test.stored.useActuals) << test.name;
    EXPECT_EQ(form.ignoreDataDate, !test.stored.useDataDate) << test.name;
    EXPECT_EQ(form.lagCalendar, test.lagShown) << test.name;
    EXPECT_EQ(scheduling_options_of_form(form), test.back) << test.name;
  }
  // The record's further field always comes back as 1.
  SchedulingOptions odd;
  // Set to 0 because a default record could not show whether the field is copied or fixed.
  odd.computedEarlyDates = 0;
  EXPECT_EQ(scheduling_options_of_form(scheduling_options_form_of(odd)).computedEarlyDates, 1);

  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  // This record differs from the default in its status, so a storepoint still holding default
  // options would fail the comparison.
  apply_scheduling_options(storepoint, cases[1].back);
  EXPECT_EQ(storepoint.getOptions(), cases[1].back);
}

TEST(CalculationsValuesTest, ShowsAndWritesTheThreeSettings) {
  struct Case {
    int costToDate;
    int statusing;
    int link;
    CalculationsValues shown;
  };
  // A link of 0 is shown as linked and 1 as unlinked. The numbers 5 and -1 lie outside the choices
  // and are both shown as 0.
  const Case cases[] = {
      {0, 0, 0, {0, 0, true}},
      {2, 1, 1, {2, 1, false}},
      {5, -1, 0, {0, 0, true}},
  };
  for (const Case& test : cases) {
    Project project;
    project.setCostToDateCalculation(static_cast<CostToDateCalculation>(test.costToDate));
    project.setResourceStatusing(static_cast<ResourceStatusing>(test.statusing));
    project.setRemainingDurationLink(static_cast<RemainingDurationLink>(test.link));
    const CalculationsValues shown = calculations_values_of(project);
    EXPECT_EQ(shown.costToDate, test.shown.costToDate);
    EXPECT_EQ(shown.resourceStatusing, test.shown.resourceStatusing);
    EXPECT_EQ(shown.linkRemainingDuration, test.shown.linkRemainingDuration);
    // Writing back what was shown replaces the stored 5 and -1 with 0, so the project itself is
    // checked again afterwards.
    apply_calculations(project, shown);
    EXPECT_EQ(static_cast<int>(project.costToDateCalculation()), test.shown.costToDate);
    EXPECT_EQ(static_cast<int>(project.resourceStatusing()), test.shown.resourceStatusing);
    EXPECT_EQ(project.remainingDurationLink() == RemainingDurationLink::UnstartedOriginalDurationLinked,
              test.shown.linkRemainingDuration);
  }
  Project project;
  // These values don't come from calculations_values_of, so the write has to map the numbers
  // itself: 7 ends as AtCompletionPercentComplete and 2 as Physical.
  apply_calculations(project, CalculationsValues{7, 2, false});
  EXPECT_EQ(project.costToDateCalculation(), CostToDateCalculation::AtCompletionPercentComplete);
  EXPECT_EQ(project.resourceStatusing(), ResourceStatusing::Physical);
  EXPECT_EQ(project.remainingDurationLink(), RemainingDurationLink::Unlinked);
}

} // namespace
} // namespace tvx::ui::wx
