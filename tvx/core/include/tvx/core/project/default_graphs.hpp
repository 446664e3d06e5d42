#pragma once

#include "tvx/core/layout/graph.hpp"

#include <vector>

namespace tvx {

// The two graphs of a new project, built anew on every call (fresh UUIDs,
// owned by the caller): "Durations S-Curve" and "Cost S-Curve", each with
// accumulating late, early and actual curves, sightlines shown and no curve
// unit.
std::vector<Graph> default_graphs();

} // namespace tvx
