#pragma once

// The strip of column titles above a Gantt chart's grid: the indentation
// block of the grouping levels, one titled cell per column, the indicator of
// the most recent sort key, the resize handles between columns, and the
// sort, resize and context-menu actions that clicks and drags on it produce.
// The layout is only read; every change comes back as an action.

#include "tvx/core/layout/gantt_columns.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tvx::render {

// The identifiers of the header items of the column at the index.
struct ColumnHeaderIds {
  std::uint64_t cell = 0;
  std::uint64_t resizeHandle = 0;
  std::uint64_t leftClick = 0;
  std::uint64_t rightClick = 0;
};
ColumnHeaderIds column_header_ids(std::uint32_t column);

// The width a column needs to show its whole label (each of its lines) in
// the header font, with the margins a cut label keeps.
std::uint16_t gantt_column_header_width(std::string_view label, const GanttColumns& columns, RenderPack& pack);

// Draws the header into the pane for one frame; the actions are cleared on
// entry and returned. groupingLevels is the number of grouping levels in
// effect.
UIActions& gantt_columns_header(UIActions& actions, std::size_t groupingLevels, const GanttColumns& columns,
                                const GanttLayout& layout, const Pane& pane, RenderPack& pack);

} // namespace tvx::render
