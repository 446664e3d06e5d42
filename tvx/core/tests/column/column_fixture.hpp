#pragma once

// The activity data fixture with a second storepoint for the columns that
// read another one: "Baseline", a copy of "Current" created a day earlier,
// the layout's baseline, its second comparison and the parent of "Current".
// In the baseline A100 starts early on Friday 1 March with 2 days of total
// float (5 and 4 March in "Current").

#include "tvx/core/column/cell.hpp"

#include "../activity_data/activity_data_fixture.hpp"

#include <vector>

namespace tvx::testing {

class ColumnFixture : public ActivityDataFixture {
public:
  ColumnFixture() {
    baseline = project.duplicateStorepoint("Baseline", storepoint->getUuid());
    baseline->setCreationTime(march(1));
    storepoint->setCreationTime(march(2));
    storepoint->setParentUuid(baseline->getUuid());
    layout.setBaseline(baseline);
    layout.addComparison(baseline->getUuid(), "Baseline");
    Activity* old = baseline->getActivityById("A100");
    old->setEarlyDates(make_date_period(march(1), march(6)));
    old->setTotalFloat(days(2));
  }

  CellContext cells() const { return CellContext{layout, {storepoint, baseline}}; }

  // The fixture's activities, in the order they were added.
  std::vector<const Activity*> all_activities() const {
    return {complete, unstarted, inProgress, startMilestone, finishMilestone, hammock};
  }

  // A column of every kind: each built-in field, plain and of the
  // baseline; each field of Alice's assignments and one beyond them; the
  // code; the user-defined fields; each field's variance against the
  // baseline and the previous storepoint, some against the other compared
  // storepoints; a blank column.
  std::vector<ColumnDataTag> columns_of_every_kind() const {
    std::vector<ColumnDataTag> columns;
    for (int number = 0; number < activity_data_target_count; ++number) {
      const ActivityDataTag field{static_cast<ActivityDataTarget>(number)};
      columns.emplace_back(field);
      columns.emplace_back(AlternativeStorepointActivityDataTag{field, AlternativeStorepoint{false}});
      columns.emplace_back(Variance{field, VarianceStorepoint::BaselineStorepoint});
      columns.emplace_back(Variance{field, VarianceStorepoint::PreviousStorepoint});
    }
    for (const VarianceStorepoint compared : {VarianceStorepoint::AboveComparison, VarianceStorepoint::BelowComparison,
                                              VarianceStorepoint::NextStorepoint}) {
      for (const ActivityDataTarget target : {ActivityDataTarget::EarlyStart, ActivityDataTarget::TotalFloat,
                                              ActivityDataTarget::BudgetedCost}) {
        columns.emplace_back(Variance{ActivityDataTag{target}, compared});
      }
    }
    for (int number = 0; number <= resource_assignment_data_target_count; ++number) {
      columns.emplace_back(
          ActivityDataTag{ResourceAssignmentTag{alice->uuid(), static_cast<ResourceAssignmentDataTarget>(number)}});
    }
    columns.emplace_back(ActivityDataTag{CodeAssignmentTag{phase}});
    for (const UserDefinedField* field : {&textField, &numberField, &dateField}) {
      columns.emplace_back(ActivityDataTag{UserDefinedFieldTag{field->uuid()}});
    }
    columns.emplace_back(Blank{});
    return columns;
  }

  Storepoint* baseline = nullptr;
};

} // namespace tvx::testing
