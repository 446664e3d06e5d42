#pragma once

// The window-free rules of the sightline list and its preview cells: the
// texts of a row, when two sightlines count as the same, and the display
// list that draws one preview.

#include "tvx/core/layout/sightline.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <string>
#include <vector>

namespace tvx {
class DateFormat;
}

namespace tvx::render {
class RenderPack;
}

namespace tvx::ui::wx {

// "Every Week", "Every 3 Days"; a unit outside seconds to years reads
// "Every {} Units".
std::string sightline_interval_text(const IntervalSightline& sightline);

// The date a date-call expression names, in the format; any other
// expression's source text.
std::string sightline_date_text(const ExpressionSightline& sightline, const DateFormat& format);

// Column 2 of the list: the label's text (an expression label's source),
// else the date text; an interval's text; a net's two labels "{} to {}",
// the one label it has, or its two date texts.
std::string sightline_description(const Sightline& sightline, const DateFormat& format);
// Column 3: the date expression's source, the interval text, the net
// start's source. Column 4: the net finish's source, else empty.
std::string sightline_start_text(const Sightline& sightline);
std::string sightline_finish_text(const Sightline& sightline);

// Equal in shown flag, kind and everything drawn; lines compare colour,
// width and style.
bool sightlines_equal(const Sightline& a, const Sightline& b);

// The preview area inside a cell (device pixels) at scale s: the cell
// inset by 4 s, narrowed by 4 more on the left and right.
render::rect_di sightline_preview_box(const render::rect_di& cell, double s);
render::rect_di sightline_preview_area(const render::rect_di& cell, double s);

// The x of each line of an interval sightline in the area: every
// interval-th of 9 − unit steps (an interval below 1 draws the first line
// only, a unit outside seconds to years is clamped).
std::vector<double> sightline_interval_xs(const IntervalSightline& sightline, const render::rect_di& area);

// Clears the pack and fills it with the preview of the sightline in the
// cell at scale s, shifted by the device origin: a white box with a light
// grey outline, and the line, the row of lines or the band in it.
void build_sightline_preview(render::RenderPack& pack, const Sightline& sightline, const render::rect_di& cell,
                             double s, render::point_di deviceOrigin);

} // namespace tvx::ui::wx
