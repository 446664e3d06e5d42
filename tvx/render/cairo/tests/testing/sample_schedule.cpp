/*
 * Prepares schedule data for chart tests: it finds a sample file, imports and schedules its
 * project, collects the activities and builds a cost graph. A test would take a path from
 * sample_file, pass it to scheduled_sample and hand a storepoint of the result to all_activities.
 * Absent files and failed imports come back as an empty optional or a null pointer, so callers
 * check before going on.
 */
#include "sample_schedule.hpp"

#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/convert/xer/xer_import_options.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"

#include <fstream>

namespace tvx::render::cairo::testing {

std::optional<std::filesystem::path> sample_file(const std::filesystem::path& relative) {
  // The full tvx::testing is needed, as a plain testing would name the namespace this code is in.
  const std::optional<std::filesystem::path> folder = tvx::testing::test_data_folder();
  if (!folder) return std::nullopt;
  std::filesystem::path path = *folder / relative;
  if (!std::filesystem::is_regular_file(path)) return std::nullopt;
  return path;
}

std::unique_ptr<Graph> labour_cost_graph() {
  const ActivityDataTag start{ActivityDataTarget::CurrentStart};
  const ActivityDataTag finish{ActivityDataTarget::CurrentFinish};
  const ActivityDataTag cost{ActivityDataTarget::LaborResourcesAtCompletionCost};
  auto graph = std::make_unique<Graph>("Labour cost");
  graph->setHistogramsStyle(Graph::HistogramsStyle::Stacked);
  graph->setShowNonWorkingDays(true);
  // Bars and line are given the same start, finish and cost tags, so both plot the same figures;
  // change a tag for both or the line stops being the bars' running total.
  graph->addElement(std::make_unique<TimescaledHistogramGraphElement>(
      "Cost per month", start, finish, cost, std::nullopt, Color{0.25f, 0.5f, 0.85f, 1.0f},
      std::vector<InheritedGraphElement>{}));
  graph->addElement(std::make_unique<TimescaledLineGraphElement>("Cumulative cost", start, finish, cost,
                                                                 Color{0.85f, 0.3f, 0.2f, 1.0f}, true,
                                                                 std::vector<InheritedGraphElement>{}));
  return graph;
}

std::unique_ptr<Project> scheduled_sample(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::unique_ptr<Project> project;
  {
    // The capture lives for this block alone, so records logged by the scheduling below are not
    // held back.
    const tvx::testing::LogCapture quiet;
    // The chooser ignores the project list and answers with default options; the progress callback
    // does nothing.
    project = import_xer(
        in, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{}; },
        [](double, std::string_view) {});
  }
  // The empty check must come before front(), which is undefined on an empty container.
  if (!project || project->storepoints().empty()) return nullptr;
  // A reference into the project, so scheduling changes the very object that is returned.
  Storepoint& storepoint = *project->storepoints().front();
  schedule_cpm(storepoint, storepoint.getDataDate());
  return project;
}

// The pointers are borrowed: the storepoint keeps ownership and must outlive the returned vector.
std::vector<const Activity*> all_activities(const Storepoint& storepoint) {
  std::vector<const Activity*> activities;
  activities.reserve(storepoint.activities().size());
  for (const auto& activity : storepoint.activities()) activities.push_back(activity.get());
  return activities;
}

} // namespace tvx::render::cairo::testing
