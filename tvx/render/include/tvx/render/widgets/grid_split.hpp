#pragma once

// The draggable split lines between the panes of a chart window. Nothing is
// drawn while no line is hovered or dragged; a dragged line is drawn where it
// stood at the start of the frame, one frame behind the mouse.

#include "tvx/render/actions/mouse_cursor.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <boost/container/small_vector.hpp>

#include <optional>
#include <string_view>

namespace tvx::render {

struct GridSplit {
  // y of the horizontal lines, relative to the area's top.
  boost::container::small_vector<double, 4> rows;
  // x of the vertical lines, relative to the area's left.
  boost::container::small_vector<double, 4> columns;

  friend bool operator==(const GridSplit&, const GridSplit&) = default;
};

// The positions after this frame's drag. The cursor becomes SizeNS over a
// row line and SizeWE over a column line and is left alone otherwise.
GridSplit grid_split(const rect_di& area, const GridSplit& splits, double thickness, std::string_view scope,
                     std::optional<MouseCursor>& cursor, RenderPack& pack);

} // namespace tvx::render
