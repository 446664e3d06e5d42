/*
 * Carries a storepoint's new name over to the comparisons that were listed under its old one.
 * comparisons_following_names() must run before the rename, while equal names can still be
 * recognized; follow_storepoint_names() runs after it and updates the comparisons noted.
 */
#include "tvx/app/view/comparison_name_follow.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>

namespace tvx::app {

ComparisonNameFollow comparisons_following_names(Project& project) {
  ComparisonNameFollow follow;
  for (const auto& layout : project.layouts()) {
    auto* gantt = dynamic_cast<GanttLayout*>(layout.get());
    if (gantt == nullptr) {
      continue;
    }
    std::vector<boost::uuids::uuid> named;
    for (const Comparison& comparison : gantt->comparisons()) {
      const Storepoint* storepoint = project.getStorepoint(comparison.storepoint);
      // A comparison with a list name of its own is not noted, so a rename leaves it alone.
      if (storepoint != nullptr && comparison.list_name == storepoint->getName()) {
        named.push_back(comparison.storepoint);
      }
    }
    if (!named.empty()) {
      follow.emplace_back(gantt, std::move(named));
    }
  }
  return follow;
}

void follow_storepoint_names(Project& project, const ComparisonNameFollow& follow) {
  for (const auto& [gantt, storepoints] : follow) {
    // The layout may have been deleted in between, so its pointer is only compared until it is
    // found in the project.
    const bool present = std::any_of(project.layouts().begin(), project.layouts().end(),
                                     [gantt = gantt](const auto& layout) { return layout.get() == gantt; });
    if (!present) {
      continue;
    }
    for (const boost::uuids::uuid& uuid : storepoints) {
      const Storepoint* storepoint = project.getStorepoint(uuid);
      const Comparison* comparison = gantt->findComparison(uuid);
      // Storepoints or comparisons that have gone since are passed over.
      if (storepoint == nullptr || comparison == nullptr || comparison->list_name == storepoint->getName()) {
        continue;
      }
      Comparison renamed = *comparison;
      renamed.list_name = storepoint->getName();
      gantt->replaceComparison(uuid, renamed);
    }
  }
}

} // namespace tvx::app
