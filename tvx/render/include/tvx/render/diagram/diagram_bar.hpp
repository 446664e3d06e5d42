#pragma once

// The steps a bar of a Gantt row and a bar of a network node share between
// placing it and drawing it: the x of its ends (following an animated end
// date while one runs), the drags of the two ends, the box selection, the
// drawing itself and the highlights of the grabbed ends.

#include "tvx/core/layout/bar.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/diagram/bar_drawing.hpp"
#include "tvx/render/diagram/box_selection.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <optional>

#include <string_view>

namespace tvx {
class Activity;
class Layout;
class Project;
class Storepoint;
class Timescaling;
} // namespace tvx

namespace tvx::render {

// The layout's bar of that name; null when none has it.
const Bar* find_layout_bar(const Timescaling& timescaling, std::string_view name);

// The storepoint whose activities the bar shows: the layout's for bars of
// the active storepoint, else the project's storepoint of the bar's UUID
// (null for the nil UUID or one the project does not hold).
const Storepoint* bar_storepoint(const Bar& bar, const Project& project, const Layout& layout);

// One bar of one activity in the storepoint it is shown for, placed in its
// slot (top..bottom) inside its row or line (rowTop..rowBottom).
struct DiagramBar {
  const Bar& bar;
  const Activity& activity;
  const Storepoint& storepoint;
  const Project& project;
  const Layout& layout;
  std::optional<DateTime> start;
  std::optional<DateTime> finish;
  double top = 0.0;
  double bottom = 0.0;
  double rowTop = 0.0;
  double rowBottom = 0.0;
  // The ends can be dragged and the body clicked.
  bool interactive = false;
  const TimeScale& scale;
  const Pane& pane;
  UIActions& actions;
  RenderPack& pack;
};

// Where the ends are drawn in this frame and which dates they show.
struct DiagramBarEnds {
  std::optional<double> startX;
  std::optional<double> finishX;
  std::optional<DateTime> startDate;
  std::optional<DateTime> finishDate;
  std::optional<rect_di> startHighlight;
  std::optional<rect_di> finishHighlight;
};

// The ends from the dates, or from the animated dates of the end handles
// while the pack holds one; then, for an interactive bar, the start end's
// and the finish end's drags, a dragged end kept from passing the other.
DiagramBarEnds diagram_bar_ends(const DiagramBar& bar);

// How the bar is drawn beyond its placement.
struct DiagramBarLook {
  BarColors colors;
  bool suppressLabels = false;
  bool selected = false;
  LabelRoom labelRoom;
};

// Applies the box selection, draws the bar and the highlights of its
// grabbed ends. Returns draw_bar's extent.
std::optional<rect_di> draw_diagram_bar(const DiagramBar& bar, const DiagramBarEnds& ends, const DiagramBarLook& look,
                                        const std::optional<BoxSelection>& box, DrawnLabelList& drawnLabels);

// The extent draw_diagram_bar would report, without drawing (bar_extent):
// for a bar out of view that neither the press nor the mouse can reach,
// where no box selects.
std::optional<rect_di> diagram_bar_extent(const DiagramBar& bar, const DiagramBarEnds& ends, const DiagramBarLook& look);
// The same for a bar of the frame's project and layout.
std::optional<rect_di> diagram_bar_extent(const DiagramBar& bar, const DiagramBarEnds& ends, const DiagramBarLook& look,
                                          const BarExtentFrame& frame);

} // namespace tvx::render
