#pragma once

// The network schedule the render and cairo benchmarks share.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/default_network_bars.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <fmt/format.h>

#include <cstdint>

namespace tvx::render::bench {

// `count` activities, three to a line, five days each, the i-th starting
// `i * dayStep` days (modulo 300) after 4 March 2024, under the bars of a new
// network layout; all in the root group.
struct NetworkBenchSchedule {
  NetworkBenchSchedule(std::int64_t count, std::int64_t dayStep) : layout(generate_uuid(), "Network") {
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    layout.timescaling().setBars(default_network_bars(project));
    const DateTime firstDay(boost::gregorian::date(2024, 3, 4));
    for (std::int64_t i = 0; i < count; ++i) {
      Activity activity(fmt::format("A{}", i), storepoint);
      const DateTime first = firstDay + boost::gregorian::days((i * dayStep) % 300);
      activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(5)));
      const Activity* created = storepoint->createActivity(std::move(activity));
      layout.setActivityLine(created->getUuid(), static_cast<std::int32_t>(i / 3 + 1));
      root.activities.push_back(GroupedActivity{created, DataContext{created, &project, storepoint, &layout, nullptr}});
    }
  }

  Project project;
  Storepoint* storepoint = nullptr;
  NetworkLayout layout;
  GroupNode root;
};

} // namespace tvx::render::bench
