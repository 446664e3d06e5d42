// The layout model at 10,000 and 100,000 activities, so that the growth with
// project size can be read off the two sizes: grouping into bands by two
// codes of 5,000 values each; the automatic lines of a network diagram whose
// activities overlap about a hundred at a time, one in ten touching a linked
// neighbour; and the graph series of a resource's original units over
// working days, in a storepoint in days and in one in hours.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/layout/graph_element_data.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/layout/network_lines.hpp"
#include "tvx/core/relationship/link.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/benchmark_goal.hpp"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using boost::posix_time::ptime;
namespace gr = boost::gregorian;

const ptime project_start(gr::date(2024, 1, 1));

struct Project {
  std::unique_ptr<tvx::Storepoint> storepoint;
  std::vector<const tvx::Activity*> activities;
};

// `count` activities in random ID order on the "5 Day" calendar, 1 to 10
// working days long (08:00 to 17:00), starting over a span that grows with the count so that about a
// hundred run at any time (or, when crowded, within 150 days whatever the
// count, so that the number running at once grows with it); every tenth is
// linked to the next one and starts when it finishes.
Project make_project(std::size_t count, tvx::BaseUnit unit, bool crowded = false) {
  Project project{std::make_unique<tvx::Storepoint>("Bench", unit, nullptr), {}};
  tvx::Storepoint& storepoint = *project.storepoint;
  auto calendars = tvx::default_calendars();
  tvx::Calendar* calendar = calendars.front().get();
  storepoint.addCalendar(std::move(calendars.front()));
  storepoint.setDefaultCalendar(calendar);
  std::mt19937 random(20240101);
  const auto span = crowded ? 150L : static_cast<long>(count / 18 + 1);
  tvx::Activity* previous = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    tvx::Activity activity("A" + std::to_string((i * 7919) % count), &storepoint);
    ptime first = project_start + gr::days(static_cast<long>(random() % span)) + boost::posix_time::hours(8);
    if (previous && i % 10 == 1) {
      first = previous->currentNext();
    }
    // Working days run from 08:00 to 17:00.
    const ptime next = first + gr::days(static_cast<long>(random() % 10)) + boost::posix_time::hours(9);
    activity.setCurrentDates(tvx::make_date_period(first, next));
    activity.setBudgetedCost(tvx::currency_t{static_cast<std::int64_t>(1000 * (1 + random() % 50))});
    tvx::Activity* created = storepoint.createActivity(std::move(activity));
    if (previous && i % 10 == 1) {
      previous->addSuccessor(tvx::Successor{created}, 0);
    }
    previous = created;
    project.activities.push_back(created);
  }
  return project;
}

const Project& shared_project(std::size_t count, tvx::BaseUnit unit = tvx::BaseUnit::Days, bool crowded = false) {
  static std::map<std::tuple<std::size_t, tvx::BaseUnit, bool>, Project> projects;
  Project& project = projects[{count, unit, crowded}];
  if (!project.storepoint) {
    project = make_project(count, unit, crowded);
  }
  return project;
}

struct CodedProject {
  Project project;
  std::vector<tvx::GroupLevel> levels;
};

// The project with two codes of 5,000 values each, every activity holding a
// random value of both.
const CodedProject& coded_project(std::size_t count) {
  static std::map<std::size_t, CodedProject> projects;
  CodedProject& coded = projects[count];
  if (coded.project.storepoint) {
    return coded;
  }
  coded.project = make_project(count, tvx::BaseUnit::Days);
  tvx::Storepoint& storepoint = *coded.project.storepoint;
  std::mt19937 random(7);
  for (const char* name : {"Area", "Work Package"}) {
    tvx::ActivityCode code(name, tvx::generate_uuid());
    std::vector<boost::uuids::uuid> values;
    for (int v = 0; v < 5000; ++v) {
      values.push_back(tvx::generate_uuid());
      code.addValue(tvx::ActivityCodeValue(std::string(name) + " " + std::to_string(v), values.back()));
    }
    const boost::uuids::uuid codeId = code.uuid();
    storepoint.addActivityCode(std::move(code));
    std::vector<tvx::CodeAssignment> assignments;
    for (const tvx::Activity* activity : coded.project.activities) {
      assignments.push_back(tvx::CodeAssignment{activity->getUuid(), codeId, values[random() % values.size()]});
    }
    storepoint.addCodeAssignments(assignments);
    coded.levels.push_back(tvx::GroupLevel{tvx::ActivityDataTag{tvx::CodeAssignmentTag{codeId}}, {}, {}, {}, 1});
  }
  return coded;
}

// Goal: 150 ms at 100,000 activities (15 ms at 10,000), the tree freed
// outside the lap.
void grouping_two_levels_of_5000_values(benchmark::State& state) {
  const CodedProject& coded = coded_project(static_cast<std::size_t>(state.range(0)));
  const Project& project = coded.project;
  tvx::Storepoint& storepoint = *project.storepoint;
  const std::vector<tvx::GroupLevel>& levels = coded.levels;
  tvx::testing::BenchmarkGoal timer(state, 150.0 * static_cast<double>(state.range(0)) / 100'000);
  for (auto _ : state) {
    tvx::GroupNode root;
    timer.lap([&] { root = tvx::build_group_tree(project.activities, levels, nullptr, nullptr, &storepoint); });
    benchmark::DoNotOptimize(root.subgroups.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(grouping_two_levels_of_5000_values)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Complexity(benchmark::oN);

// The second argument 1 crowds the activities into 150 days.
void automatic_network_lines(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const Project& project = shared_project(count, tvx::BaseUnit::Days, state.range(1) != 0);
  tvx::NetworkLayout layout(tvx::generate_uuid(), "Network");
  std::int32_t highest = 0;
  for (auto _ : state) {
    const tvx::NetworkLayout::LineMap lines =
        tvx::assign_network_lines(layout, *project.storepoint, nullptr, project.activities);
    for (const auto& [activity, line] : lines) {
      highest = std::max(highest, line);
    }
  }
  state.counters["lines"] = highest;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(automatic_network_lines)
    ->Args({10'000, 0})
    ->Args({100'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 1})
    ->Unit(benchmark::kMillisecond);

// The series of one resource's original units, assigned to every activity,
// in days; the storepoint's base unit is the benchmark's second argument.
void resource_graph_series(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto unit = static_cast<tvx::BaseUnit>(state.range(1));
  const Project& project = shared_project(count, unit);
  tvx::Storepoint& storepoint = *project.storepoint;
  static std::map<const tvx::Storepoint*, boost::uuids::uuid> resources;
  if (!resources.contains(&storepoint)) {
    auto resource = std::make_shared<tvx::Resource>("Crane");
    std::vector<tvx::ResourceAssignment> assignments;
    for (const tvx::Activity* activity : project.activities) {
      tvx::ResourceAssignment assignment;
      assignment.activity = activity->getUuid();
      assignment.resource = resource;
      assignment.allocation = 8.0;
      assignments.push_back(assignment);
    }
    resources[&storepoint] = resource->uuid();
    storepoint.resources().addResource(resource);
    storepoint.resources().addAssignments(std::move(assignments));
  }
  const tvx::TimescaledHistogramGraphElement element(
      "Crane", tvx::ActivityDataTag{tvx::ActivityDataTarget::CurrentStart},
      tvx::ActivityDataTag{tvx::ActivityDataTarget::CurrentFinish},
      tvx::ActivityDataTag{
          tvx::ResourceAssignmentTag{resources[&storepoint], tvx::ResourceAssignmentDataTarget::OriginalUnits}},
      std::nullopt, tvx::Color{}, {});
  double highest = 0.0;
  std::size_t periods = 0;
  for (auto _ : state) {
    const tvx::TimescaledGraphElementData data(&element, project.activities, tvx::BaseUnit::Days, nullptr, nullptr);
    highest = data.highestTotal();
    periods = data.periods().size();
  }
  state.counters["periods"] = static_cast<double>(periods);
  state.counters["highest"] = highest;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(resource_graph_series)
    ->Args({10'000, static_cast<int>(tvx::BaseUnit::Days)})
    ->Args({100'000, static_cast<int>(tvx::BaseUnit::Days)})
    ->Args({10'000, static_cast<int>(tvx::BaseUnit::Hours)})
    ->Args({100'000, static_cast<int>(tvx::BaseUnit::Hours)})
    ->Unit(benchmark::kMillisecond);

} // namespace
