#pragma once

// The Gantt schedule the render and cairo benchmarks share, and the
// relationships of the relationship-line benchmarks.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tvx::render::bench {

// Two and a half finish-to-start relationships per activity: to the next
// two (the first driving), and from every other activity a third to the
// fifth after it, one in fifty of those reaching 100 to 5,100 activities
// ahead instead. Relationships past the last activity are left out.
inline void relate_bench_activities(Storepoint& storepoint, const std::vector<Activity*>& activities) {
  const auto count = static_cast<std::int64_t>(activities.size());
  const auto relate = [&](std::int64_t from, std::int64_t to, bool driving) {
    if (to >= count) {
      return;
    }
    storepoint.createRelationship(Relationship(activities[static_cast<std::size_t>(from)],
                                               activities[static_cast<std::size_t>(to)],
                                               RelationshipType::FinishToStart, BaseSpan{0, BaseUnit::Days}, driving),
                                  false);
  };
  for (std::int64_t i = 0; i < count; ++i) {
    relate(i, i + 1, true);
    relate(i, i + 2, false);
    if (i % 2 == 0) {
      relate(i, i % 100 == 0 ? i + 100 + (i * 7919) % 5000 : i + 5, false);
    }
  }
}

// How the activities are spread over the subgroups.
enum class GanttBenchSpread {
  // The i-th activity to group i modulo 20, subgroup (i / 20) modulo 25.
  RoundRobin,
  // Consecutive activities share a subgroup, so that most relationships
  // join nearby rows, as in a planned schedule.
  Consecutive,
};

// A schedule of `count` activities under the default bars and columns,
// grouped two levels deep (20 groups of 25 subgroups) by description texts;
// the i-th starts i modulo 400 days after 1 January 2024 and lasts 1 + i
// modulo 9 days. When related, its early dates are its current dates and
// its activities are related by relate_bench_activities.
struct GanttBenchSchedule {
  GanttBenchSchedule(std::int64_t count, GanttBenchSpread spread, bool related) : layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    layout.timescaling().setBars(default_gantt_bars(project));
    constexpr int groups = 20;
    constexpr int subgroups = 25;
    const GroupLevel level{ActivityDataTag{ActivityDataTarget::Description}, layout.row_font,
                           Color{0, 0, 0, 1}, Color{0.9f, 0.9f, 0.9f, 1}, 1};
    levels.assign(2, level);
    for (int g = 0; g < groups; ++g) {
      GroupNode& group = root.subgroups.emplace_back();
      group.key = ActivityData{fmt::format("Area {}", g)};
      group.level = level;
      for (int s = 0; s < subgroups; ++s) {
        GroupNode& sub = group.subgroups.emplace_back();
        sub.key = ActivityData{fmt::format("Phase {}", s)};
        sub.level = level;
      }
    }
    const DateTime start(boost::gregorian::date(2024, 1, 1));
    activities.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
      Activity activity(fmt::format("A{}", i), storepoint);
      activity.setDescription(fmt::format("Activity {}", i));
      const DateTime first = start + boost::gregorian::days(i % 400);
      const DateTime next = first + boost::gregorian::days(1 + i % 9);
      activity.setCurrentDates(make_date_period(first, next));
      if (related) {
        activity.setEarlyDates(make_date_period(first, next));
      }
      Activity* created = storepoint->createActivity(std::move(activity));
      activities.push_back(created);
      const std::int64_t slot = spread == GanttBenchSpread::RoundRobin
                                    ? (i % groups) * subgroups + (i / groups) % subgroups
                                    : i * groups * subgroups / count;
      GroupNode& sub = root.subgroups[static_cast<std::size_t>(slot / subgroups)]
                           .subgroups[static_cast<std::size_t>(slot % subgroups)];
      sub.activities.push_back(GroupedActivity{created, DataContext{created, &project, storepoint, &layout}});
    }
    if (related) {
      relate_bench_activities(*storepoint, activities);
    }
  }

  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  GroupNode root;
  std::vector<GroupLevel> levels;
  std::vector<Activity*> activities;
};

} // namespace tvx::render::bench
