#pragma once

// The labels of a graph's value axis: the value scaled to a k, M, G, T, P,
// E, Z or Y prefix and written as the axis's value kind shows it. Labels are
// made once per (kind, value) and served from a bounded process-wide cache
// (GUI thread only).

#include "tvx/render/display_list/draw_command.hpp"
#include "tvx/render/graph/graph_value.hpp"

namespace tvx::render {

// "1.5k" for 1500, "2.5M" for 2500000, "40" for 40. Zero and values that
// are not finite take no prefix.
Text axis_label(const AxisValueKind& kind, double value);

} // namespace tvx::render
