/*
 * Draws a push button, a drop-down box and the list that opens from it, and reports clicks from
 * the same call that draws them. Each widget opens a pane scope, resolves the font, measures its
 * text to get a rectangle, hashes that rectangle into an id and tests the mouse against it while
 * pushing its shapes. What lasts between calls sits in RenderPack, chiefly pack.active, which
 * holds the current press or the open popup. The drop-down runs the list on a raised layer and
 * returns the row picked there.
 */
#include "tvx/render/widgets/button.hpp"

#include "tvx/core/values/color_models.hpp"
#include "tvx/render/display_list/pane_scope.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/render/platform/text_metrics.hpp"
#include "tvx/render/widgets/widget_id.hpp"

#include <algorithm>
#include <memory>
#include <utility>

namespace tvx::render {
namespace {

constexpr float button_hover_shade = 0.025f;
constexpr float press_shade = 0.05f;
constexpr float border_shade = 0.2f;
constexpr double button_margin = 5.0;
constexpr double arrow_width = 15.0;

constexpr ScopeNames button_scope{"button_clipping", "button_translation"};
constexpr ScopeNames dropdown_scope{"dropdown_clipping", "dropdown_translation"};
constexpr ScopeNames list_scope{"list_clipping", "list_translation"};

Pen outline(const Color& color) { return Pen{color, 1.0, 0, 0}; }

// An empty span gives 0, so the callers' boxes then shrink to their margins, arrow or minimum
// width.
double widest(std::span<const std::string_view> choices, const NativeFont& font, RenderPack& pack) {
  double width = 0.0;
  for (const std::string_view choice : choices) {
    width = std::max(width, text_width(choice, font, pack));
  }
  return width;
}

DrawTextBox label_box(const rect_di& box, std::uint8_t horizontal, Text text, const NativeFont& font,
                      const Color& color) {
  return DrawTextBox{box, 1, horizontal, std::move(text), font, color, std::nullopt, false};
}

} // namespace

bool button(std::string label, point_di point, const Pane& pane, RenderPack& pack, const Color& fill,
            const Color& text, NativeFont& font, rect_di* outRect) {
  begin_pane(pack, pane, button_scope);
  resolve_default_font(font, pack);
  const size_di size{text_width(label, font, pack) + 2 * button_margin,
                     font_extents(font, pack).height + 2 * button_margin};
  const rect_di r = anchored_rect(Anchor::BottomRight, point, size);
  if (outRect != nullptr) {
    *outRect = r;
  }
  // The label is hashed here because it is moved into the text box further down. The rectangle is
  // part of the id, so equal labels in different places stay apart, and a button that moves during
  // a press no longer matches that press.
  const std::uint64_t id = widget_id(fnv1a_text(label), r, Anchor::BottomRight);

  Color color = fill;
  bool wasClicked = false;
  if (hoveredInPane(id, r, pane, pack)) {
    color = shade_color(fill, button_hover_shade);
    // A press is taken only while nothing is active, so a drag begun on another widget does not
    // set this button off.
    if (pack.active.id == 0 && pack.mouse.leftDown) {
      pack.active = new_press(id, ActiveButton::Left, {}, pack);
    }
    if (pack.active.id == id) {
      if (pack.mouse.leftDown) {
        color = shade_color(fill, press_shade);
      } else {
        // Still active with the mouse up means the release came over the button, which is the
        // click. A release elsewhere never gets here, and pack.active is not reset by this
        // function.
        wasClicked = true;
      }
    }
  }
  pack.push(DrawRectangle{r, outline(shade_color(color, border_shade)), SolidBrush{color}});
  pack.push(
      label_box({r.x + button_margin, r.y + button_margin, r.width - 2 * button_margin, r.height - 2 * button_margin},
                1, std::move(label), font, text));
  end_scope(pack, button_scope);
  return wasClicked;
}

std::optional<int> dropdown(std::span<const std::string_view> choices, int index, point_di point, const Pane& pane,
                            RenderPack& pack, const Color& fill, const Color& text, NativeFont& font,
                            rect_di* outRect) {
  begin_pane(pack, pane, dropdown_scope);
  resolve_default_font(font, pack);
  const double lineHeight = font_extents(font, pack).height;
  // Example: a widest choice of 80 and a line height of 16 give 80 + 10 + 15 = 105 by 26.
  const size_di size{widest(choices, font, pack) + 2 * button_margin + arrow_width, lineHeight + 2 * button_margin};
  const rect_di r = anchored_rect(Anchor::BottomRight, point, size);
  if (outRect != nullptr) {
    *outRect = r;
  }
  const std::uint64_t id = widget_id(choices_seed(choices), r, Anchor::BottomRight);

  Color color = fill;
  if (hoveredInPane(id, r, pane, pack)) {
    color = shade_color(fill, button_hover_shade);
    if (clicked(0, id, pack)) {
      pack.active = new_press(id, ActiveButton::Popup, {}, pack);
    }
    if (pack.active.id == id && pack.mouse.leftDown) {
      color = shade_color(fill, press_shade);
    }
  }
  const Color border = shade_color(color, border_shade);
  pack.push(DrawRectangle{r, outline(border), SolidBrush{color}});
  const int count = static_cast<int>(choices.size());
  // With three choices, -1 becomes 0 and 7 becomes 2. The inner max keeps the upper bound from
  // falling below the lower one when there are no choices, and the count check then guards the
  // lookup.
  const int shown = std::clamp(index, 0, std::max(count - 1, 0));
  if (count > 0) {
    pack.push(
        label_box({r.x + button_margin, r.y + button_margin, r.width + button_margin, r.height - 2 * button_margin}, 0,
                  std::string(choices[static_cast<std::size_t>(shown)]), font, text));
  }
  const double cy = r.y + r.height / 2;
  const double right = r.x + r.width;
  // Two strokes form the arrow: with right = 200 and cy = 50 they run (185, 47.5) to (190, 52.5)
  // to (195, 47.5), inside the room that arrow_width reserved.
  pack.push(DrawLine{{right - 15, cy - 2.5}, {right - 10, cy + 2.5}, outline(border)});
  pack.push(DrawLine{{right - 10, cy + 2.5}, {right - 5, cy - 2.5}, outline(border)});
  end_scope(pack, dropdown_scope);

  std::optional<int> result;
  // The open popup is kept in a local while the list runs, so the list sees whatever pack.active
  // holds after this call. Unless the popup closes, it is put back at the end.
  std::optional<Active> open = takePopup(id, pack);
  if (!open) {
    return result;
  }
  // Below when the estimated list fits there inside the pane, else above
  // when it fits there, else below (clipped by the pane).
  const double listWidth = r.width + 15;
  // Slightly more than the list draws: five choices at line height 16 are estimated at 110 but
  // take 100. In a pane 400 high, a box from 274 to 300 fails below (410 > 400) and fits above
  // (164 >= 0).
  const double listHeight = (lineHeight + 4) * count + 10;
  const double listLeft = right - listWidth;
  const double paneWidth = pane.rect.width;
  const double paneHeight = pane.rect.height;
  const bool fitsAcross = listLeft >= 0 && listLeft + listWidth <= paneWidth;
  const double bottom = r.y + r.height;
  const bool fitsBelow = fitsAcross && bottom >= 0 && bottom + listHeight <= paneHeight;
  const bool fitsAbove = fitsAcross && r.y - listHeight >= 0 && r.y <= paneHeight;
  const bool above = !fitsBelow && fitsAbove;
  // The anchor names the corner of the list that sits on this point, so both cases line the list
  // up with the box's right edge.
  const point_di anchorPoint = above ? point_di{right, r.y} : point_di{right, bottom};
  const Anchor anchor = above ? Anchor::BottomRight : Anchor::TopRight;

  pack.raiseLayer();
  const std::optional<int> row =
      list(choices, shown, anchorPoint, pane, pack, anchor, fill, text, font, nullptr, r.width);
  pack.lowerLayer();

  // A picked row closes the popup, and so does a press that left nothing active: in both cases the
  // popup held in the local is simply not put back.
  if (row) {
    result = row;
    pack.active = Active{};
  } else if (pack.active.id == 0 && pack.mouse.leftDown) {
    pack.active = Active{};
  } else {
    // The popup becomes active again and the list's own press state is stored in its parent, so a
    // press on a row is still known when the mouse is released in a later call.
    Active listState = std::exchange(pack.active, std::move(*open));
    if (pack.active.parent) {
      *pack.active.parent = std::move(listState);
    } else {
      pack.active.parent = std::make_shared<Active>(std::move(listState));
    }
  }
  return result;
}

std::optional<int> list(std::span<const std::string_view> choices, int highlighted, point_di point, const Pane& pane,
                        RenderPack& pack, Anchor anchor, const Color& fill, const Color& text, NativeFont& font,
                        rect_di* outRect, double minimumWidth) {
  std::optional<int> result;
  begin_pane(pack, pane, list_scope);
  resolve_default_font(font, pack);
  const double rowHeight = font_extents(font, pack).height + 4;
  const int count = static_cast<int>(choices.size());
  const double width = std::max(minimumWidth, widest(choices, font, pack) + 2 * button_margin);
  const rect_di r = anchored_rect(anchor, point, {width, rowHeight * count});
  if (outRect != nullptr) {
    *outRect = r;
  }
  const std::uint64_t id = widget_id(choices_seed(choices), r, anchor);

  pack.push(DrawRectangle{r, std::nullopt, SolidBrush{lighten(fill, 0.1f)}});
  int shown = std::clamp(highlighted, 0, std::max(count - 1, 0));
  // The pointer takes over the highlight: once it is over the list, the current choice loses its
  // fill and only the hovered row gets one.
  if (hoveredInPane(id, r, pane, pack)) {
    shown = -1;
  }
  for (int i = 0; i < count; ++i) {
    const rect_di row{r.x, r.y + i * rowHeight, width, rowHeight};
    // Row ids come from the list id and the index, so two choices with the same text are still
    // told apart.
    const std::uint64_t rowId = indexed_id(id, i);
    const bool rowHovered = hoveredInPane(rowId, row, pane, pack);
    if (rowHovered) {
      shown = i;
      if (clicked(0, rowId, pack)) {
        result = i;
      }
    }
    if (rowHovered || i == shown) {
      pack.push(DrawRectangle{row, std::nullopt, SolidBrush{fill}});
    }
    pack.push(label_box(
        {r.x + button_margin, row.y + button_margin, width - 2 * button_margin, rowHeight - 2 * button_margin}, 0,
        std::string(choices[static_cast<std::size_t>(i)]), font, text));
  }
  // The border comes after the rows, whose fills would otherwise cover its inner edge.
  pack.push(DrawRectangle{r, outline(shade_color(fill, border_shade)), std::nullopt});
  end_scope(pack, list_scope);
  return result;
}

} // namespace tvx::render
