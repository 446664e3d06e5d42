#pragma once

// What Edit > Cut and Copy put on the clipboard: copies of the selected
// activities with the relationships among them, their code assignments,
// the storepoint's code and user-defined-field libraries, the resources and
// assignments that concern them, the calendars they use (once per name) and
// their network lines or the CSV text of their Gantt cells.

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tvx {
class Activity;
class ActivityBundle;
class GanttLayout;
class NetworkLayout;
class Storepoint;
} // namespace tvx

namespace tvx::app {

struct GatheredActivities {
  std::unique_ptr<ActivityBundle> bundle;
  // The CSV text of the activities over the Gantt layout's columns; empty
  // without a Gantt layout.
  std::string csv;
};

// `order` is the order of the copies (Copy: the chart's rows, Cut: the
// selection's); `sources` the selected activities in selection order. A
// network layout gives the network lines, a Gantt layout the CSV text.
GatheredActivities gather_activity_bundle(const Storepoint& storepoint, std::span<const Activity* const> sources,
                                          std::span<const Activity* const> order, const NetworkLayout* network,
                                          const GanttLayout* gantt);

} // namespace tvx::app
