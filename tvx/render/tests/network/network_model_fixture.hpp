#pragma once

// A small project for the network tests: one storepoint in days, a network
// layout showing it with bars of chosen rows and heights on the current
// dates, and activities added to a hand-built group tree.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/layout/bar.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/network/network_model.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace tvx::render::testing {

inline ActivityExpression activity_expression(std::string_view text) {
  std::optional<ActivityExpression> compiled = activity_expression_if_valid(compile_activity_expression(text));
  EXPECT_TRUE(compiled) << text;
  return compiled.value_or(ActivityExpression());
}

// A bar from the current start to the current finish.
inline Bar current_bar(std::string name, std::int32_t row, std::int32_t height) {
  Bar bar;
  bar.name = std::move(name);
  bar.row = row;
  bar.height = height;
  bar.start.emplace(activity_expression("[Current Start]"));
  bar.finish.emplace(activity_expression("[Current Finish]"));
  return bar;
}

class NetworkModelFixture : public ::testing::Test {
protected:
  NetworkModelFixture() : layout(generate_uuid(), "Network") {
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    layout.timescaling().setBars({current_bar("Remaining", 1, 20)});
  }

  // An activity of the storepoint on the given days of March 2024, placed
  // on a line (0: none yet) and added to the group.
  const Activity* add(GroupNode& group, const std::string& id, int firstDay, int lastDay, std::int32_t line = 0) {
    Activity activity(id, storepoint);
    activity.setCurrentDates(make_date_period(march(firstDay), march(lastDay + 1)));
    const Activity* created = storepoint->createActivity(std::move(activity));
    if (line > 0) {
      layout.setActivityLine(created->getUuid(), line);
    }
    group.activities.push_back(GroupedActivity{created, DataContext{created, &project, storepoint, &layout, nullptr}});
    return created;
  }

  static DateTime march(int day) { return DateTime(boost::gregorian::date(2024, 3, static_cast<unsigned short>(day))); }
  // The current finish of an activity whose last day is the day.
  static DateTime finish_on(int day) { return one_tick_before(march(day + 1)); }

  NetworkModel build(PlatformSpecifics* platform = nullptr) {
    NetworkModel model;
    NetworkModel::build(model, root, platform, project, layout);
    return model;
  }

  Project project;
  Storepoint* storepoint = nullptr;
  NetworkLayout layout;
  GroupNode root;
};

} // namespace tvx::render::testing
