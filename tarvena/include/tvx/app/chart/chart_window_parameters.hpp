#pragma once

// What the project view hands to a new chart window and the window keeps
// up to date, alike for both kinds: the group tree of the layout's
// activities with its grouping levels, the day width and the height of the
// timescale band (logical pixels). The project view passes 7.0 and 40.0.

#include "tvx/core/layout/grouping.hpp"

#include <vector>

namespace tvx::app {

struct ChartWindowParameters {
  GroupNode groups;
  std::vector<GroupLevel> groupingKeys;
  double unitWidth = 7.0;
  double timescaleHeight = 40.0;
};

} // namespace tvx::app
