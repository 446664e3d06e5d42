#pragma once

// XER WBS import: the project's WBS tree becomes activity codes "WBS Level
// 1", "WBS Level 2", ... whose values are the node names.

#include "tvx/convert/xer/xer_import_context.hpp"

#include <cstdint>

namespace tvx {

// The deepest WBS level that gets a code. Real WBS trees stop well above;
// a file that goes deeper would give every activity a value of thousands
// of codes.
inline constexpr int xer_max_wbs_levels = 50;

// Walks the project's WBS from its project nodes, depth first, siblings in
// ascending seq_num (then wbs_id), each node once: the code of the node's
// level gets a value of the node's name (" " when it has none; nodes of one
// level with one name share it). Fills wbsCodeValues (wbs_id to the code and
// value names) and wbsParents (wbs_id to its parent's). Nodes below level
// xer_max_wbs_levels stand for their ancestor at that level (its code value
// and ancestors), with one warning. Time and memory grow with the nodes.
// A node reached twice (parent links that form a loop) is logged and
// walked once. True when the WBS was walked, or when the root query cannot
// be prepared; false when a WBS row cannot be read.
bool importWbs(const XerImportContext& context);

} // namespace tvx
