#pragma once

// The sightlines of a timescaled diagram: each of the layout's sightlines
// turned into lines, labels and net bands, with the labels of nearby lines
// stacked so that they do not overlap; and the built-in pair of data-date
// lines shown while the project is being updated.

#include "tvx/core/layout/sightline.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <boost/container/small_vector.hpp>

namespace tvx {
class Layout;
}

namespace tvx::render {

// What the sightlines of one frame share: set up once per frame by the
// diagram, the label list growing as labels are drawn.
struct SightlineContext {
  const Layout& layout;
  const TimeScale& scale;
  const Pane& pane;
  RenderPack& pack;
  // The height of the label font, for both placements.
  double labelFontHeight = 0.0;
  // The rectangles of the labels drawn so far, in content coordinates.
  boost::container::small_vector<rect_di, 16> labels;
};

// Draws one sightline of the layout; nothing when it is hidden.
void gantt_diagram_sightline(SightlineContext& context, const Sightline& sightline);

// The data-date band: from the previous storepoint's data date to the data
// date, dotted blue edges without labels over a light hatch. Built on the
// first call and kept for the run. GUI thread only.
const Sightline& data_date_sightlines();

} // namespace tvx::render
