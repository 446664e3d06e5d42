#pragma once

// Sample schedule files for the chart picture tests.

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace tvx {
class Activity;
class Graph;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::render::cairo::testing {

// The sample file at `relative` inside the sample folder; empty when the
// folder or the file is absent (the test then skips).
std::optional<std::filesystem::path> sample_file(const std::filesystem::path& relative);

// The file's first project imported (its log records kept out of the test
// output) and its current storepoint scheduled at its data date; null when
// the file does not import.
std::unique_ptr<Project> scheduled_sample(const std::filesystem::path& path);

// The graph a planner makes for the cost-loaded sample: labour cost per
// month as stacked bars and its running total (an S-curve), from each
// activity's current start to its finish, over the non-working days.
std::unique_ptr<Graph> labour_cost_graph();

// The storepoint's activities in its own order, as a chart's group tree takes them.
std::vector<const Activity*> all_activities(const Storepoint& storepoint);

} // namespace tvx::render::cairo::testing
