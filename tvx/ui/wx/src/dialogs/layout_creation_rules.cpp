/*
 * Builds ready-to-use layouts from a project's present state. Both builders need a current
 * storepoint and return null without one, before anything is created. Otherwise the layout gets a
 * fresh uuid, the default bars for its kind, the current storepoint to show and the project's
 * first storepoint as baseline, and it is set to track the newest storepoint.
 */
#include "tvx/ui/wx/dialogs/layout_creation_rules.hpp"

#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/default_network_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/layout/network_lines.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

namespace tvx::ui::wx {

std::unique_ptr<Layout> make_blank_gantt_layout(Project& project, std::string name) {
  Storepoint* current = project.currentStorepoint();
  if (current == nullptr) {
    return nullptr;
  }
  auto layout = std::make_unique<GanttLayout>(generate_uuid(), std::move(name));
  layout->timescaling().addMissingBars(default_gantt_bars(project));
  // The Gantt layout starts with one comparison, against the same storepoint that it shows.
  layout->addComparison(current->getUuid(), current->getName());
  layout->setTrackNewest(true);
  layout->setStorepoint(current);
  layout->setBaseline(project.firstStorepoint());
  return layout;
}

// The lines are assigned last because the assignment reads the layout itself, with its bars and
// storepoint already in place.
std::unique_ptr<Layout> make_blank_network_layout(Project& project, std::string name) {
  Storepoint* current = project.currentStorepoint();
  if (current == nullptr) {
    return nullptr;
  }
  auto layout = std::make_unique<NetworkLayout>(generate_uuid(), std::move(name));
  layout->timescaling().addMissingBars(default_network_bars(project));
  layout->setTrackNewest(true);
  layout->setStorepoint(current);
  layout->setBaseline(project.firstStorepoint());
  // The layout has no lines yet: take the map whole. Inserting a large map
  // entry by entry into another of the same hash clusters badly.
  layout->replaceActivityLines(assign_network_lines(*layout, *current, &project));
  return layout;
}

} // namespace tvx::ui::wx
