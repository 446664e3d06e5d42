#pragma once

#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/network_layout.hpp"

#include <span>

namespace tvx {

class Activity;
class Project;
class Storepoint;

// The lines a new network diagram starts with. The activities are taken in
// natural ID order, grouped by the layout's shown code options, and within
// each group packed greedily: each goes to the first row where its current
// period neither overlaps nor touches another's (touching is allowed when a
// relationship links the two). Lines start at 2. Every subgroup of a node
// starts below the node's own rows, so sibling groups share line numbers;
// the diagram draws them apart by their time spans. Changes nothing.
NetworkLayout::LineMap assign_network_lines(NetworkLayout& layout, Storepoint& storepoint, Project* project,
                                            std::span<const Activity* const> activities);
// The same over every activity of the storepoint.
NetworkLayout::LineMap assign_network_lines(NetworkLayout& layout, Storepoint& storepoint, Project* project);

// Numbers the activities of the node from the first line, then those of its
// subgroups below its rows.
void assign_group_network_lines(const GroupNode& node, std::int32_t firstLine, NetworkLayout::LineMap& lines);

} // namespace tvx
