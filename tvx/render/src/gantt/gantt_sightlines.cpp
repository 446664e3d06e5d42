/*
 * Draws one sightline entry over a gantt pane: a dated line with an optional label, lines repeated
 * at an interval, or two dated lines with a filled area between them. Date expressions are
 * evaluated against the layout, the context's scale turns dates into x, and the primitives are
 * pushed to the context's pack. The context's label rectangles carry over from call to call: a
 * drawn label is added to them and later labels rise to clear it, so drawing order decides the
 * stacking.
 */
#include "tvx/render/gantt/gantt_sightlines.hpp"

#include "tvx/core/expression/value_date.hpp"
#include "tvx/render/display_list/pane_scope.hpp"
#include "tvx/render/widgets/sightline.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tvx::render {
namespace {

std::optional<DateTime> sightline_date(const ExpressionSightline& line, const Layout& layout) {
  return value_date(line.date.evaluate(layout));
}

// How far a new label at x must rise to clear the labels already drawn:
// it starts 5 pixels above the last label it would overlap. Only the two
// placements stack.
double label_offset(const SightlineContext& context, const SightlineLabel& label, double x) {
  // For side 0 the new label is tested as a strip one font height plus 5 pixels wide left of x.
  // With a font height of 12 and x = 100, a placed label from 80 to 90 overlaps, since 90 >= 83
  // and 100 >= 80.
  const double font = context.labelFontHeight;
  double offset = 0.0;
  for (const rect_di& placed : context.labels) {
    const double right = placed.x + placed.width;
    const bool overlaps = label.side == 0   ? right >= x - 5 - font && x >= placed.x
                          : label.side == 1 ? right >= x && x + font >= placed.x
                                            : false;
    if (overlaps) {
      // A later match replaces an earlier one, so the label added last decides. In a pane 400 high
      // with no scroll, a placed label whose top is at 300 gives an offset of 100.
      offset = context.pane.rect.height - placed.y + context.pane.scroll.y;
    }
  }
  return offset;
}

void draw_line_at(SightlineContext& context, const ExpressionSightline& line, double x) {
  const double offset = line.label ? label_offset(context, *line.label, x) : 0.0;
  if (const std::optional<rect_di> covered =
          sightline(x, line.label, offset, line.pen, &context.layout, context.pane, context.pack)) {
    context.labels.push_back(*covered);
  }
}

void draw_net(SightlineContext& context, const SightlineNet& net) {
  const std::optional<DateTime> first = sightline_date(net.start, context.layout);
  const std::optional<DateTime> second = sightline_date(net.finish, context.layout);
  const std::optional<double> xA = first ? std::optional(context.scale.toX(*first)) : std::nullopt;
  const std::optional<double> xB = second ? std::optional(context.scale.toX(*second)) : std::nullopt;
  // The fill needs both dates, while each line below needs just its own. It is pushed first so
  // that the lines lie on top, and min and abs let the finish come before the start.
  if (xA && xB) {
    const Pane& pane = context.pane;
    context.pack.push(BeginClip{pane.rect, "net_clipping"});
    context.pack.push(DrawRectangle{
        {pane.rect.x + std::min(*xA, *xB) - pane.scroll.x, pane.rect.y, std::abs(*xB - *xA), pane.rect.height},
        std::nullopt,
        net.fill});
    context.pack.push(EndClip{"net_clipping"});
  }
  if (xA) {
    draw_line_at(context, net.start, *xA);
  }
  if (xB) {
    draw_line_at(context, net.finish, *xB);
  }
}

// Text that does not compile yields a default-constructed expression instead of an error.
LayoutExpression compiled_or_empty(const std::string& text) {
  return layout_expression_if_valid(compile_layout_expression(text)).value_or(LayoutExpression());
}

Sightline make_data_date_sightlines() {
  const Pen pen{Color{0.0f, 0.682353f, 0.980392f, 1.0f}, 1.0, 1, 0};
  SightlineNet net;
  net.start = ExpressionSightline{compiled_or_empty(fmt::format("[{}].{}", "Previous Storepoint", "[Data Date]")),
                                  pen, std::nullopt};
  net.finish = ExpressionSightline{compiled_or_empty("[Data Date]"), pen, std::nullopt};
  net.fill = HatchBrush{3, Color{0.0f, 0.682353f, 0.980392f, 0.1f}, Color{0.0f, 0.170588f, 0.245098f, 0.05f}};
  return Sightline{1, std::move(net)};
}

} // namespace

void gantt_diagram_sightline(SightlineContext& context, const Sightline& sightline) {
  if (sightline.visible == 0) {
    return;
  }
  if (const auto* line = std::get_if<ExpressionSightline>(&sightline.kind)) {
    if (const std::optional<DateTime> date = sightline_date(*line, context.layout)) {
      draw_line_at(context, *line, context.scale.toX(*date));
    }
  } else if (const auto* interval = std::get_if<IntervalSightline>(&sightline.kind)) {
    interval_sightlines(interval->unit, interval->interval, interval->pen, context.scale, context.pane, context.pack);
  } else {
    // The last alternative is taken with std::get, which throws for a kind that is not handled
    // above.
    draw_net(context, std::get<SightlineNet>(sightline.kind));
  }
}

const Sightline& data_date_sightlines() {
  // Built on the first call and kept until the program exits, so the expressions are compiled once
  // and the reference stays valid.
  static const Sightline pair = make_data_date_sightlines();
  return pair;
}

} // namespace tvx::render
