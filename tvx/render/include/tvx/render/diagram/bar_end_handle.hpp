#pragma once
// The mouse on one end of an interactive bar: dragging it to another day
// (writing the new date or durations into the end's target fields on
// release) or, dragged off the row, drawing a new relationship from it.
#include "tvx/core/layout/bar.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace tvx {
class Activity;
class Layout;
class Storepoint;
} // namespace tvx

namespace tvx::render {

struct BarEndHandleResult {
  // The end's new x while it is dragged to another day.
  std::optional<double> draggedX;
  // The handle's highlight, drawn by the caller.
  std::optional<rect_di> highlight;
};

// The bar's slot (barTop..barBottom) and its row (bandTop..bandBottom, in
// which a drag stays a date drag); end is 0 for the start end, 1 for the
// finish end.
struct BarEndGeometry {
  std::int32_t end = 0;
  std::optional<double> endX;
  double barTop = 0.0;
  double barBottom = 0.0;
  double bandTop = 0.0;
  double bandBottom = 0.0;
};

BarEndHandleResult bar_end_handle(const Bar& bar, const BarPoint* point, std::optional<DateTime> startDate,
                                  std::optional<DateTime> finishDate, const BarEndGeometry& geometry,
                                  const Activity& activity, const TimeScale& timeScale, const Pane& pane,
                                  std::vector<UIAction>& actions, const Storepoint& comparison,
                                  const Layout& layout, RenderPack& pack);

} // namespace tvx::render
