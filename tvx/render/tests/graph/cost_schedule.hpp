#pragma once

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <cstdint>
#include <string>

namespace tvx::render::testing {

// A storepoint in days on the "5 Day" calendar (Saturday and Sunday off)
// whose activities each take one day of January 2024 (1 January is a
// Monday) and carry a budgeted cost, for graph data over it.
class CostSchedule {
public:
  CostSchedule() : storepoint("S", BaseUnit::Days, nullptr) {
    auto calendars = default_calendars();
    Calendar* calendar = calendars.front().get();
    storepoint.addCalendar(std::move(calendars.front()));
    storepoint.setDefaultCalendar(calendar);
  }

  // An activity on the given day of January costing the given whole units.
  const Activity* add(int day, double cost) {
    Activity activity("A" + std::to_string(storepoint.activities().size()), &storepoint);
    activity.setCurrentDates(make_date_period(tvx::testing::at(2024, 1, day), tvx::testing::at(2024, 1, day + 1)));
    activity.setBudgetedCost(currency_t{static_cast<std::int64_t>(cost * 1000)});
    return storepoint.createActivity(std::move(activity));
  }

  Storepoint storepoint;
};

} // namespace tvx::render::testing
