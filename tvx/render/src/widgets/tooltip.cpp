/*
 * Places a text bubble beside a target rectangle, with a pointer that touches the target, and
 * draws it above the other content. The text is measured first, then the requested placement and
 * after it the fallback list are tested against the visible part of the pane. The chosen placement
 * decides both the corner of the text and the outline of the box. If no placement fits, nothing is
 * drawn.
 */
#include "tvx/render/widgets/tooltip.hpp"

#include "tvx/core/utilities/text.hpp"
#include "tvx/render/platform/text_metrics.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace tvx::render {
namespace {

constexpr double tooltip_margin = 8.0;
// Equal to tooltip_margin plus pointer, which makes the tip meet the target. For a target ending
// at y = 120, text below starts at 133, the box at 125 and the tip is at 120. Change the three
// together.
constexpr double gap = 13.0;
constexpr double pointer = 5.0;
constexpr double radius = 3.0;
constexpr Color box_fill{0.2f, 0.2f, 0.2f, 1.0f};
using colors::white;

// Tried in this order when the requested placement does not fit.
constexpr std::array<TooltipPlacement, 8> fallback_order{
    TooltipPlacement::Below,     TooltipPlacement::Above,      TooltipPlacement::Left,
    TooltipPlacement::Right,     TooltipPlacement::BelowLeft,  TooltipPlacement::BelowRight,
    TooltipPlacement::AboveLeft, TooltipPlacement::AboveRight,
};

// Catches numbers cast to the enum; tooltip sends such a value straight to the fallback order.
bool is_placement(TooltipPlacement placement) {
  const auto value = static_cast<std::int32_t>(placement);
  return value >= 0 && value <= 7;
}

// The top-left corner of the text box for a placement.
point_di text_corner(TooltipPlacement placement, const rect_di& target, double w, double h) {
  const double cx = target.x + target.width / 2;
  const double cy = target.y + target.height / 2;
  // These four are positions of the text, not of the box, which reaches tooltip_margin further on
  // each side.
  const double leftOf = target.x - (w + gap);
  const double rightOf = target.x + target.width + gap;
  const double aboveOf = target.y - (h + gap);
  const double belowOf = target.y + target.height + gap;
  switch (placement) {
  case TooltipPlacement::Above:
    return {cx - w / 2, aboveOf};
  case TooltipPlacement::Below:
    return {cx - w / 2, belowOf};
  case TooltipPlacement::Left:
    return {leftOf, cy - h / 2};
  case TooltipPlacement::Right:
    return {rightOf, cy - h / 2};
  case TooltipPlacement::AboveLeft:
    return {leftOf, aboveOf};
  case TooltipPlacement::AboveRight:
    return {rightOf, aboveOf};
  case TooltipPlacement::BelowLeft:
    return {leftOf, belowOf};
  case TooltipPlacement::BelowRight:
    return {rightOf, belowOf};
  }
  return {cx - w / 2, aboveOf};
}

// The box traced clockwise from its top-left corner with the pointer on the
// side, or at the corner, that faces the target.
std::vector<PathElement> box_path(const rect_di& box, TooltipPlacement placement) {
  const double x0 = box.x;
  const double y0 = box.y;
  const double x1 = box.x + box.width;
  const double y1 = box.y + box.height;
  const double mx = x0 + box.width / 2;
  const double my = y0 + box.height / 2;
  // Angles are in radians with y growing downwards, so this arc runs from the left side (x0, y0 +
  // 3) to the top side (x0 + 3, y0). The others continue from there clockwise.
  const PathArc topLeft{{x0 + radius, y0 + radius}, radius, std::numbers::pi, 3 * std::numbers::pi / 2};
  const PathArc topRight{{x1 - radius, y0 + radius}, radius, 3 * std::numbers::pi / 2, 2 * std::numbers::pi};
  const PathArc bottomRight{{x1 - radius, y1 - radius}, radius, 0, std::numbers::pi / 2};
  const PathArc bottomLeft{{x0 + radius, y1 - radius}, radius, std::numbers::pi / 2, std::numbers::pi};
  const auto line = [](double x, double y) { return PathLineTo{{x, y}}; };

  // Straight sides have no element of their own: each element is expected to be joined to the end
  // of the one before. The order within each case is therefore the outline itself.
  std::vector<PathElement> path;
  switch (placement) {
  case TooltipPlacement::Below: // pointer up from the top side
    path = {topLeft, line(mx - pointer, y0), line(mx, y0 - pointer), line(mx + pointer, y0), topRight, bottomRight,
            bottomLeft};
    break;
  case TooltipPlacement::Above: // pointer down from the bottom side
    path = {topLeft, topRight, bottomRight, line(mx + pointer, y1), line(mx, y1 + pointer), line(mx - pointer, y1),
            bottomLeft};
    break;
  case TooltipPlacement::Left: // pointer right from the right side
    path = {topLeft, topRight, line(x1, my - pointer), line(x1 + pointer, my), line(x1, my + pointer), bottomRight,
            bottomLeft};
    break;
  case TooltipPlacement::Right: // pointer left from the left side
    path = {topLeft, topRight, bottomRight, bottomLeft, line(x0, my + pointer), line(x0 - pointer, my),
            line(x0, my - pointer)};
    break;
  case TooltipPlacement::BelowRight: // pointer at the top-left corner
    // Three points replace the rounded corner. For a box at (50, 50) they are (50, 55), (45, 45)
    // and (55, 50), with the tip on the target's corner.
    path = {line(x0, y0 + pointer), line(x0 - pointer, y0 - pointer), line(x0 + pointer, y0), topRight, bottomRight,
            bottomLeft};
    break;
  case TooltipPlacement::BelowLeft: // pointer at the top-right corner
    path = {topLeft, line(x1 - pointer, y0), line(x1 + pointer, y0 - pointer), line(x1, y0 + pointer), bottomRight,
            bottomLeft};
    break;
  case TooltipPlacement::AboveLeft: // pointer at the bottom-right corner
    path = {topLeft, topRight, line(x1, y1 - pointer), line(x1 + pointer, y1 + pointer), line(x1 - pointer, y1),
            bottomLeft};
    break;
  case TooltipPlacement::AboveRight: // pointer at the bottom-left corner
    path = {topLeft, topRight, bottomRight, line(x0 + pointer, y1), line(x0 - pointer, y1 + pointer),
            line(x0, y1 - pointer)};
    break;
  }
  // Closing supplies the last side, back to the first element.
  path.emplace_back(PathClose{});
  return path;
}

} // namespace

void tooltip(std::string text, const rect_di& target, const Pane& pane, RenderPack& pack,
             TooltipPlacement placement) {
  NativeFont font;
  resolve_default_font(font, pack);
  const double lineHeight = std::ceil(font_extents(font, pack).height);
  const LineList lines = split_lines(text);
  double widest = 0.0;
  for (const std::string_view line : lines) {
    widest = std::max(widest, text_width(line, font, pack));
  }
  const double w = widest + 4;
  // Two lines of height 15.3 are rounded up to 16 each, giving 34 for the text and 50 for the box
  // with its margins.
  const double h = lineHeight * static_cast<double>(lines.size()) + 2;

  // Scroll is added because the target is given in the pane's scrolled coordinates.
  const rect_di visible{pane.scroll.x, pane.scroll.y, pane.rect.width, pane.rect.height};
  const auto fits = [&](TooltipPlacement candidate) {
    const point_di corner = text_corner(candidate, target, w, h);
    // The box is tested with its margins but without the pointer, which lies between box and
    // target.
    return encloses(visible, {corner.x - tooltip_margin, corner.y - tooltip_margin, w + 2 * tooltip_margin,
                              h + 2 * tooltip_margin});
  };
  std::optional<TooltipPlacement> chosen;
  if (is_placement(placement) && fits(placement)) {
    chosen = placement;
  } else {
    // The first fit in the list wins, so a centred side is preferred to a corner.
    const auto found = std::find_if(fallback_order.begin(), fallback_order.end(), fits);
    if (found != fallback_order.end()) {
      chosen = *found;
    }
  }
  if (!chosen) {
    return;
  }
  const point_di corner = text_corner(*chosen, target, w, h);
  const rect_di box{corner.x - tooltip_margin, corner.y - tooltip_margin, w + 2 * tooltip_margin,
                    h + 2 * tooltip_margin};
  // The box goes before the text, which would otherwise be covered by the fill. The string is
  // moved only in the last push, after it has been split and measured.
  pack.pushOnTop(DrawPath{box_path(box, *chosen), Pen{white, 1.0, 0, 0}, SolidBrush{box_fill}});
  pack.pushOnTop(DrawTextBox{{corner.x, corner.y, w, h}, 0, 0, std::move(text), font, white, std::nullopt, false});
}

void tooltip_at(std::string text, point_di point, const Pane& pane, RenderPack& pack) {
  // A target without size makes its edges and centre the same point, so the tip lands exactly on
  // it: text bottom at y - 13, box bottom at y - 5.
  tooltip(std::move(text), {point.x, point.y, 0, 0}, pane, pack, TooltipPlacement::Above);
}

} // namespace tvx::render
