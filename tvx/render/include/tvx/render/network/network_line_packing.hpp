#pragma once

// "Organize activities by grouping": the network lines of a laid-out model
// packed afresh. In each group, children before their parent, the nodes
// take lines first fit by their start (a node goes on the first line free
// from its start, or opens a line), then the child groups, by start, each
// take the first run of as many lines as they use that are all free at
// their start. Lines are then numbered from 2 down the tree.

#include "tvx/core/layout/network_layout.hpp"

namespace tvx::render {

class NetworkModel;
struct NetworkGroup;

// Packs the group's tree in place: every node's line becomes its line
// within its group, every group's firstLine its first line within its
// parent (0 for the one packed) and its lastLine the number of lines it
// uses. The node vectors keep their order, so the model's node map stays
// valid; the model's line rows and tops no longer match the nodes.
void pack_network_lines(NetworkGroup& group);

// The layout line of every node of a packed tree: 2 + the first lines of
// its enclosing groups + its line.
NetworkLayout::LineMap number_network_lines(const NetworkGroup& packed);

// Both over the model's tree.
NetworkLayout::LineMap organize_network_lines(NetworkModel& model);

} // namespace tvx::render
