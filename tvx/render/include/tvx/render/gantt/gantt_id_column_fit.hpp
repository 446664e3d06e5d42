#pragma once

// The columns of a layout made for a project, widened to what they show:
// the ID column to the project's activity IDs (planners tell activities
// apart by ID, and the column's default width fits only its caption and
// short IDs), the date columns to their actual dates.

#include "tvx/render/display_list/render_pack.hpp"

#include <cstddef>

namespace tvx {
class GanttLayout;
class Project;
} // namespace tvx

namespace tvx::render {

// No ID column is widened past the width of this many "0" in the row font.
inline constexpr std::size_t id_column_widest_characters = 40;

// Widens each column of the layout that shows the activity's own ID so
// that the longest ID of the layout's storepoint shows whole in the
// layout's row font within the cell's text margins, the text no wider than
// id_column_widest_characters "0". A column at least that wide keeps its
// width: widths are never narrowed. Without a platform to measure with,
// nothing changes.
void widen_id_columns_to_ids(GanttLayout& layout, RenderPack& pack);

// The same for every Gantt layout of the project.
void widen_id_columns_to_ids(Project& project, RenderPack& pack);

// Widens each column of the layout that shows a date the grid marks actual
// ("A" after the day) so that the widest such date of the layout's date
// format shows whole in the row font; never narrows, and without a platform
// nothing changes. An imported project's default widths fit only the plain
// dates.
void widen_actual_date_columns(GanttLayout& layout, RenderPack& pack);
void widen_actual_date_columns(Project& project, RenderPack& pack);

} // namespace tvx::render
