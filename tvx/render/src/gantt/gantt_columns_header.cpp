/*
 * Draws the header strip above the columns of a gantt table and turns mouse input on it into
 * actions for the caller. For each frame the entry function paints the background and the nesting
 * area, then walks the columns from left to right, and each cell draws itself and handles its own
 * resize, sort and context menu presses. A press outlives the frame in the pack's active state,
 * recognised again through ids derived from the column index. Neither the layout nor the column
 * widths are changed here; changes are only reported. Whatever must lie above all cells is
 * collected during the walk and drawn after it.
 */
#include "tvx/render/gantt/gantt_columns_header.hpp"

#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/values/color_models.hpp"
#include "tvx/render/display_list/pane_scope.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/render/platform/text_metrics.hpp"
#include "tvx/render/text/fitted_text.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace tvx::render {
namespace {

constexpr ScopeNames header_scope{"gantt_columns_header_clipping", "gantt_columns_header_translation"};
constexpr float header_hover_shade = 0.05f;
constexpr float pressed_shade = 0.08f;
constexpr float indicator_fill_shade = 0.2f;
constexpr float indicator_outline_shade = 0.22f;
constexpr double resize_handle_width = 4.0;
// Lower limit for a dragged width, so a column cannot shrink to nothing or go negative.
constexpr double minimum_width = 5.0;
constexpr Color handle_color{0.0f, 0.0f, 0.0f, 1.0f};
// The space a label keeps from the column's edges, as a cell's text does.
constexpr double label_margin = 3.0;

// The header background moved in lightness away from its side: darker for
// near-white, lighter for dark, else a little darker.
Color separator_color(const Color& background) {
  HslColor hsl = rgb_to_hsl(background);
  const float l = hsl.lightness;
  // White (1.0) gives 0.8, a mid tone of 0.5 gives 0.4 and a dark 0.1 gives 0.3, so the result
  // stays within 0 to 1.
  hsl.lightness = l > 0.97f ? l - 0.2f : (l < 0.2f ? l + 0.2f : l - 0.1f);
  hsl.alpha = 1.0f;
  return hsl_to_rgb(hsl);
}

// The filled triangle over the column's left edge: pointing down for an
// ascending sort, up otherwise.
DrawPolygon sort_indicator(double left, double height, std::int32_t direction, const Color& base) {
  // Whole pixels keep the shape the same at fractional column positions. With left 100 and height
  // 30 the corners are x 102 and 112, the tip is at x 107, and y runs from 20 to 26.
  const double top = std::round(height - 10.0);
  const double bottom = std::round(height - 4.0);
  const double l = std::round(left + 2.0);
  const double r = std::round(left + 12.0);
  const double middle = std::round(left + 7.0);
  std::vector<point_di> points = direction == 0 ? std::vector<point_di>{{l, top}, {r, top}, {middle, bottom}}
                                                : std::vector<point_di>{{l, bottom}, {r, bottom}, {middle, top}};
  return DrawPolygon{std::move(points), Pen{shade_color(base, indicator_outline_shade), 1.0, 0, 0},
                     Brush{SolidBrush{shade_color(base, indicator_fill_shade)}}};
}

// The sort keys after a click on the column: the last key's direction turns
// from ascending to descending, a descending last key is dropped, and any
// other click sorts by the column alone, ascending.
std::vector<SortColumn> sort_after_click(std::vector<SortColumn> sort, const ColumnDataTag& tag) {
  // Only the last key counts as the clicked one. With keys A, B ascending, clicking B gives A, B
  // descending, and clicking it again leaves A; clicking A while B is last discards both and sorts
  // by A ascending.
  const bool lastKey = !sort.empty() && sort.back().tag == tag;
  if (lastKey && sort.back().order == 1) {
    sort.pop_back();
    return sort;
  }
  if (lastKey && sort.back().order == 0) {
    sort.back().order = 1;
    return sort;
  }
  sort.clear();
  sort.push_back(SortColumn{tag, 0});
  return sort;
}

// The strip owns the pixels above its bottom edge only: the line at that
// edge is the top pixel of the first row below, which a press there selects.
bool strip_owns_mouse(const MouseState& mouse, const Pane& pane) {
  // Tests the bottom edge alone; callers pair it with a hover test for the other sides. For a
  // strip at y 100 with height 30, y 129 belongs to it and 130 does not.
  return mouse.hasPosition && mouse.position.y < pane.rect.y + pane.rect.height;
}

// What the frame's columns leave to draw and report after the last one.
struct HeaderOverlay {
  // Held back because a handle reaches into the next column, whose frame and label are drawn
  // later.
  std::optional<DrawRectangle> handleHighlight;
  bool resizeCursor = false;
};

// Worked out once per frame and shared by all cells.
struct HeaderLook {
  Pen separator;
  Color hover;
  Color pressed;
  NativeFont font;
};

// The order of the steps matters: the handle comes before the cell so that it gets the mouse
// first, and releases come last so that the frame of the release still sees its press.
void column_cell(std::uint32_t index, const Column& column, double left, bool isLast, const GanttColumns& columns,
                 const GanttLayout& layout, const HeaderLook& look, const Pane& pane, RenderPack& pack,
                 HeaderOverlay& overlay, UIActions& actions) {
  const double height = pane.rect.height;
  const double width = column.width;
  const ColumnHeaderIds ids = column_header_ids(index);
  const MouseState& mouse = pack.mouse;
  const rect_di cell{left, 0.0, width, height};

  CommandList& list = pack.currentCommands();
  // Remembers the frame's place so that its fill can be set once hovering is known. An index stays
  // valid when later pushes make the list grow.
  const std::size_t frameIndex = list.size();
  pack.push(DrawRectangle{cell, look.separator, std::nullopt});
  // A label too wide for its column shows its start and an ellipsis, left
  // aligned inside the margins of a cell, rather than losing both ends.
  FittedText label = fit_text_to_width(column.label, width - 2 * label_margin, look.font, pack);
  const rect_di labelBox = label.shortened ? rect_di{left + label_margin, 0.0, width - 2 * label_margin, height} : cell;
  const auto alignment = static_cast<std::uint8_t>(label.shortened ? HAlign::Left : columns.horizontal_align);
  pack.push(DrawTextBox{labelBox, static_cast<std::uint8_t>(columns.vertical_align), alignment,
                        std::move(label.text), look.font, columns.font_color, std::nullopt, true});

  // The handle of the last column lies inside it, so it can be reached.
  const rect_di handle{isLast ? left + width - 6.0 : left + width - 2.0, 0.0, resize_handle_width, height};
  // A 100 pixel wide column starting at 0 has its handle from 98 to 102, or from 94 to 98 if it is
  // the last.
  if (strip_owns_mouse(mouse, pane) && hoveredInPane(ids.resizeHandle, handle, pane, pack)) {
    press(ids.resizeHandle, pack);
    overlay.handleHighlight = DrawRectangle{handle, std::nullopt, Brush{SolidBrush{handle_color}}};
    overlay.resizeCursor = true;
  }
  // No hover test here, so the drag continues when the mouse leaves the handle. For a column
  // starting at 200, content x 320 reports width 120, while 190 would give -10 and reports 5.
  if (pack.active.id == ids.resizeHandle && mouse.hasPosition) {
    const double x = pane.toContent(mouse.position).x;
    actions.emplace_back(ColumnResize{index, std::max(minimum_width, x - left)});
    overlay.handleHighlight = DrawRectangle{handle, std::nullopt, Brush{SolidBrush{pack.platform
                                                                                        ? pack.platform->highlightColor
                                                                                        : handle_color}}};
    overlay.resizeCursor = true;
  }
  // Cleared after the report above, so the frame of the release still sends the final width.
  if (!mouse.leftDown && pack.active.id == ids.resizeHandle) {
    pack.active = Active{};
  }

  bool pressedNow = false;
  // The cell reacts only while nothing is hot or active, which keeps it quiet during a resize or a
  // press on another column.
  if (pack.hot == 0 && pack.active.id == 0 && strip_owns_mouse(mouse, pane) &&
      hoveredInPane(ids.cell, cell, pane, pack)) {
    std::optional<Color> fill = look.hover;
    // A column that cannot be sorted still shows the hover shade but takes no left press, so no
    // sort is ever reported for it.
    if (mouse.leftDown && is_sortable_data_tag(column.data)) {
      pack.active = new_press(ids.leftClick, ActiveButton::Left, {}, pack);
    }
    if (pack.active.id == ids.leftClick) {
      fill = look.pressed;
      pressedNow = true;
    }
    // With both buttons down the right press replaces the left one, so the release opens a menu
    // and does not sort.
    if (mouse.rightDown) {
      pack.active = new_press(ids.rightClick, ActiveButton::Right, {}, pack);
      pressedNow = false;
    }
    // Filling the rectangle pushed earlier, instead of pushing a new one, keeps the shade beneath
    // the label.
    std::get<DrawRectangle>(pack.currentCommands()[frameIndex]).fill = Brush{SolidBrush{*fill}};
  }

  const std::vector<SortColumn>& sort = layout.sortColumns();
  const bool mouseOverStrip = mouse.hasPosition && contains(mouse.position, pane.rect);
  // Hides the indicator while some other press is active, such as a resize.
  const bool ownPressOrNone = pack.active.id == 0 || pack.active.id == ids.leftClick;
  if (mouseOverStrip && ownPressOrNone && !sort.empty() && sort.back().tag == column.data) {
    pack.push(sort_indicator(left, height, sort.back().order, pressedNow ? look.pressed : look.hover));
  }

  // The new sort goes out on release as a complete key list that replaces the old one.
  if (!mouse.leftDown && pack.active.id == ids.leftClick) {
    actions.emplace_back(ChangeSort{sort_after_click(sort, column.data)});
    pack.active = Active{};
  }
  if (!mouse.rightDown && pack.active.id == ids.rightClick) {
    actions.emplace_back(ContextMenu{ContextMenuSubject{column.data}});
    pack.active = Active{};
  }
}

} // namespace

// Ids depend on the index alone, so they repeat from frame to frame and a press stays with the
// column's position, not with its data.
ColumnHeaderIds column_header_ids(std::uint32_t column) {
  const std::uint64_t base = hash_combine(fnv1a_text("column_header_stretch"), fnv1a_integer(column, 4));
  return {base, make_id(base, "column_header_stretch"), make_id(base, "column_header_left"),
          make_id(base, "column_header_right")};
}

std::uint16_t gantt_column_header_width(std::string_view label, const GanttColumns& columns, RenderPack& pack) {
  const NativeFont font = layout_native_font(columns.font, pack);
  double widest = 0.0;
  std::size_t start = 0;
  // Runs once more at the very end, so an empty label is measured as one empty line. For
  // "Start\nDate" the pieces are 0 to 5 and 6 to 10; start then becomes 11 and the loop ends.
  while (start <= label.size()) {
    const std::size_t end = std::min(label.find('\n', start), label.size());
    const TextExtents extents = text_extents(label.substr(start, end - start), font, pack);
    // The ink of a glyph can extend past its advance, as in slanted fonts, so the larger of the
    // two counts.
    widest = std::max({widest, extents.xAdvance, extents.xBearing + extents.width});
    start = end + 1;
  }
  // Adds the margins that column_cell takes off again: 41.2 becomes 47.2 and rounds up to 48,
  // leaving 42 for the text. The cap keeps the conversion within 16 bits.
  return static_cast<std::uint16_t>(std::min(std::ceil(widest + 2 * label_margin), 65535.0));
}

UIActions& gantt_columns_header(UIActions& actions, std::size_t groupingLevels, const GanttColumns& columns,
                                const GanttLayout& layout, const Pane& pane, RenderPack& pack) {
  // The caller's list is reused, so actions left from an earlier frame must go first.
  actions.clear();
  const Color& background = columns.background_color;
  const HeaderLook look{Pen{separator_color(background), 1.0, 0, 0}, shade_color(background, header_hover_shade),
                        shade_color(background, pressed_shade), layout_native_font(columns.font, pack)};
  const double nestWidth = static_cast<double>(groupingLevels) * static_cast<double>(columns.nest_padding);

  begin_pane(pack, pane, header_scope);
  // Placed at the scroll offset because the pane translates its content; the background thus fills
  // the visible strip at any scroll position.
  pack.push(DrawRectangle{{pane.scroll.x, pane.scroll.y, pane.rect.width, pane.rect.height}, std::nullopt,
                          Brush{SolidBrush{background}}});
  pack.push(DrawRectangle{{0.0, 0.0, nestWidth, pane.rect.height}, look.separator, std::nullopt});

  HeaderOverlay overlay;
  double left = nestWidth;
  const std::vector<Column>& list = columns.columns();
  for (std::size_t i = 0; i < list.size(); ++i) {
    column_cell(static_cast<std::uint32_t>(i), list[i], left, i + 1 == list.size(), columns, layout, look, pane,
                pack, overlay, actions);
    // Must add the same width the cell was drawn with, as hit tests and resizing measure from this
    // edge.
    left += list[i].width;
  }
  if (overlay.handleHighlight) {
    pack.push(std::move(*overlay.handleHighlight));
  }
  if (overlay.resizeCursor) {
    actions.emplace_back(MouseCursor::SizeWE);
  }
  // Closes the scope opened by begin_pane and must name the same one.
  end_scope(pack, header_scope);
  return actions;
}

} // namespace tvx::render
