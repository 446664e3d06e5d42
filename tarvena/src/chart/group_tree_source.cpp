/*
 * Gathers what a group tree is built from into one value, with change counters beside the
 * pointers, so that comparing two values can show that a rebuild is due.
 */
#include "tvx/app/chart/group_tree_source.hpp"

#include "tvx/core/project/project.hpp"

namespace tvx::app {

GroupTreeSource group_tree_source(std::vector<const Activity*> activities, std::vector<GroupLevel> levels,
                                  const Project* project, const Layout* layout, const Storepoint* storepoint) {
  GroupTreeSource source;
  source.activities = std::move(activities);
  source.levels = std::move(levels);
  source.project = project;
  source.layout = layout;
  source.storepoint = storepoint;
  if (storepoint != nullptr) {
    source.mark = storepoint->changeMark();
  }
  if (project != nullptr) {
    source.projectChanges = project->changeCount();
    // Covers each storepoint the project holds, not just the shown one.
    for (const auto& held : project->storepoints()) {
      source.storepoints.emplace_back(held.get(), held->changeCount());
    }
  }
  return source;
}

} // namespace tvx::app
