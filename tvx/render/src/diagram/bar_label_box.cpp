/*
 * Works out where a bar's label goes and to which sides it may spill. The label position selects a
 * table row, which names the rectangle to anchor on, a cell of the three by three grid around it,
 * a shift and an alignment. bar_label_box and bar_label_reach index the same table, so its rows
 * must keep the order of the BarLabelPosition values.
 */
#include "tvx/render/diagram/bar_label_box.hpp"

#include <array>

namespace tvx::render {
namespace {

constexpr double region_span = bar_label_region_span;

enum class LabelAnchor : std::uint8_t { Left, Body, Right };

struct PositionRow {
  LabelAnchor anchor;
  // Counted row by row from the top left, so 4 is the anchor rectangle itself.
  int cell;
  point_di offset;
  bool grow;
  std::uint8_t vertical;
  std::uint8_t horizontal;
};

// Indexed by the label position.
constexpr std::array<PositionRow, 15> positions{{
    {LabelAnchor::Left, 0, {-8, -1}, false, 2, 2},
    {LabelAnchor::Body, 1, {0, -1}, false, 2, 0},
    {LabelAnchor::Body, 1, {0, -1}, false, 2, 1},
    {LabelAnchor::Body, 1, {0, -1}, false, 2, 2},
    {LabelAnchor::Right, 2, {8, -1}, false, 2, 0},
    {LabelAnchor::Left, 3, {-8, -1}, true, 1, 2},
    {LabelAnchor::Body, 4, {8, -1}, true, 1, 0},
    {LabelAnchor::Body, 4, {0, -1}, true, 1, 1},
    {LabelAnchor::Body, 4, {-8, -1}, true, 1, 2},
    {LabelAnchor::Right, 5, {8, 0}, true, 1, 0},
    {LabelAnchor::Left, 6, {-8, 1}, false, 0, 2},
    {LabelAnchor::Body, 7, {0, 1}, false, 0, 0},
    {LabelAnchor::Body, 7, {0, 1}, false, 0, 1},
    {LabelAnchor::Body, 7, {0, 1}, false, 0, 2},
    {LabelAnchor::Right, 8, {8, 1}, false, 0, 0},
}};

// Start and length of the band `index` (0 before, 1 the range, 2 after).
std::pair<double, double> band(double start, double length, int index) {
  // The three bands together span region_span, centred on the range; a longer range would make the
  // outer ones negative. With a span of 1000, start 50 and length 200, they begin at -350, 50 and
  // 250.
  const double outside = (region_span - length) / 2;
  switch (index) {
  case 0:
    return {start - outside, outside};
  case 1:
    return {start, length};
  default:
    return {start + length, outside};
  }
}

} // namespace

rect_di outer_region(const rect_di& r, int cell) {
  // Cell 5 gives column 2 and row 1: to the right, level with r.
  const auto [x, width] = band(r.x, r.width, cell % 3);
  const auto [y, height] = band(r.y, r.height, cell / 3);
  return {x, y, width, height};
}

BarLabelBox bar_label_box(BarLabelPosition position, const rect_di& left, const rect_di& body, const rect_di& right) {
  const auto index = static_cast<std::int32_t>(position);
  // A value outside the table yields an empty default instead of reading past the array.
  if (index < 0 || index >= static_cast<std::int32_t>(positions.size())) {
    return {};
  }
  const PositionRow& row = positions[static_cast<std::size_t>(index)];
  const rect_di& anchor = row.anchor == LabelAnchor::Left ? left : row.anchor == LabelAnchor::Body ? body : right;
  rect_di box = outer_region(anchor, row.cell) + row.offset;
  // Extends equally up and down, so text centred vertically stays in place but is not limited to
  // the bar's height.
  if (row.grow) {
    box.y -= region_span;
    box.height += 2 * region_span;
  }
  return {box, row.vertical, row.horizontal};
}

BarLabelReach bar_label_reach(BarLabelPosition position, bool clipped) {
  const auto index = static_cast<std::int32_t>(position);
  if (index < 0 || index >= static_cast<std::int32_t>(positions.size())) {
    return {};
  }
  const PositionRow& row = positions[static_cast<std::size_t>(index)];
  switch (row.anchor) {
  case LabelAnchor::Left:
    return {true, false};
  case LabelAnchor::Right:
    return {false, true};
  default:
    if (clipped) {
      return {};
    }
    // Text aligned at the left (0) can run out only on the right, at the right (2) only on the
    // left, and centred text (1) on both sides.
    return {row.horizontal != 0, row.horizontal != 2};
  }
}

} // namespace tvx::render
