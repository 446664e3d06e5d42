/*
 * Chooses the colour that belongs to one end of a bar and paints highlights in darker shades of a
 * given colour.
 */
#include "tvx/render/diagram/bar_end_highlight.hpp"

#include "tvx/core/values/color_models.hpp"
#include "tvx/render/geometry/rect_operations.hpp"

namespace tvx::render {

Color bar_end_color(const Bar& bar, std::int32_t end, const BarColors& colors) {
  const std::optional<BarPoint>& point = end == 0 ? bar.start : bar.finish;
  // A visible symbol decides the end's colour, otherwise the bar's body does; either way an
  // override in colors wins over the brush.
  if (point && point->endpoint_style != EndpointStyle::None) {
    const std::optional<Color>& fill = end == 0 ? colors.startFill : colors.finishFill;
    return fill.value_or(brush_base_color(point->brush));
  }
  return colors.bodyFill.value_or(brush_base_color(bar.brush));
}

void draw_bar_end_highlight(const rect_di& r, const Color& color, RenderPack& pack) {
  pack.push(DrawRectangle{inflated(r, -2.0, -2.0), Pen{darken(color, 0.3f), 1.0, 0, 0},
                          SolidBrush{shade_color(color, -0.3f)}});
}

} // namespace tvx::render
