/*
 * Lets the user drag the row and column lines of a grid and returns the moved positions, leaving
 * the caller's splits as they were. Both directions share one routine, which takes the mouse in
 * area coordinates, updates pack.hot and pack.active, and draws a line only while it is hovered or
 * dragged. Rows are handled first, so a press where a row and a column cross goes to the row.
 */
#include "tvx/render/widgets/grid_split.hpp"

#include "tvx/render/display_list/pane_scope.hpp"
#include "tvx/render/interaction/interaction.hpp"

namespace tvx::render {
namespace {

constexpr Color hovered_color{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color dragged_color{0.0f, 0.467f, 0.832f, 1.0f};
constexpr ScopeNames grid_split_scope{"grid_split_clipping", "grid_split_translation"};

// One axis of split lines: rows move along y, columns along x.
struct SplitAxis {
  std::string_view name;
  MouseCursor cursor;
  bool vertical;
};

void split_grid_lines(const SplitAxis& axis, const rect_di& area, double thickness, std::uint64_t scope,
                 boost::container::small_vector<double, 4>& positions, std::optional<MouseCursor>& cursor,
                 RenderPack& pack) {
  const MouseState& mouse = pack.mouse;
  const point_di m{mouse.position.x - area.x, mouse.position.y - area.y};
  // Along the line and across it, in the area's coordinates.
  const double along = axis.vertical ? m.y : m.x;
  const double across = axis.vertical ? m.x : m.y;
  const double length = axis.vertical ? area.height : area.width;
  // The axis name goes into the id, which keeps row 0 and column 0 apart under the same scope.
  const std::uint64_t axisId = make_id(scope, axis.name);

  for (std::size_t i = 0; i < positions.size(); ++i) {
    const double p = positions[i];
    const std::uint64_t id = indexed_id(axisId, static_cast<std::int32_t>(i));
    // The grab band is centred on the line: position 100 with thickness 6 reacts from 97 to 103,
    // both ends included.
    const double bandStart = p - thickness * 0.5;
    const bool overLine = mouse.hasPosition && 0 <= along && along <= length && bandStart <= across &&
                          across <= bandStart + thickness;
    if (overLine && (pack.active.id == 0 || pack.active.id == id)) {
      pack.hot = id;
      cursor = axis.cursor;
    }
    // Where bands overlap, the lower index gets the press, because pack.active is already taken
    // when the next line is tested.
    if (overLine && pack.active.id == 0 && mouse.leftDown) {
      pack.active = new_press(id, ActiveButton::Left, {}, pack);
    }
    // The release is handled before the move below, so the line keeps its last dragged position.
    if (!mouse.leftDown && pack.active.id == id) {
      pack.active = Active{};
    }
    // Only the id is tested, so a fast pointer may leave the band and the line still follows. The
    // line's centre jumps to the pointer: pressing at 102 on a line at 100 returns 102, while this
    // call still draws it at 100.
    if (pack.active.id == id && mouse.hasPosition) {
      positions[i] = across;
    }

    std::optional<Color> color;
    if (pack.active.id == id) {
      color = dragged_color;
    } else if (pack.hot == id && pack.active.id == 0) {
      color = hovered_color;
    }
    if (color) {
      const Pen pen{*color, thickness, 0, 0};
      if (axis.vertical) {
        pack.push(DrawLine{{p, 0.0}, {p, area.height}, pen});
      } else {
        pack.push(DrawLine{{0.0, p}, {area.width, p}, pen});
      }
    }
  }
}

} // namespace

GridSplit grid_split(const rect_di& area, const GridSplit& splits, double thickness, std::string_view scope,
                     std::optional<MouseCursor>& cursor, RenderPack& pack) {
  GridSplit result = splits;
  const std::uint64_t scopeId = fnv1a_text(scope);
  begin_scope(pack, area, area.position(), grid_split_scope);
  split_grid_lines({"row", MouseCursor::SizeNS, false}, area, thickness, scopeId, result.rows, cursor, pack);
  split_grid_lines({"column", MouseCursor::SizeWE, true}, area, thickness, scopeId, result.columns, cursor, pack);
  end_scope(pack, grid_split_scope);
  return result;
}

} // namespace tvx::render
