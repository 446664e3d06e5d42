#pragma once

// The activity data fixture with a second storepoint for the columns that
// read another one: "Baseline", a copy of "Current" created a day earlier,
// the layout's baseline, its second comparison and the parent of "Current".
// In the baseline A100 starts early on Friday 1 March with 2 days of total
// float (5 and 4 March in "Current").

#include "tvx/core/column/cell.hpp"

#include "../activity_data/activity_data_fixture.hpp"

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

  Storepoint* baseline = nullptr;
};

} // namespace tvx::testing
