/*
 * Turns sightlines into the texts and the small preview that the sightline list shows, and
 * compares two of them for equality. A sightline is one of three kinds, a single dated line, a
 * repeating interval or a net with start and finish lines, and the functions here branch on that
 * variant. The preview is built in scene units as draw commands in a pack; nothing is painted
 * here.
 */
#include "tvx/ui/wx/dataview/sightline_rules.hpp"

#include "tvx/core/expression/stored_expression.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/render/display_list/draw_command.hpp"
#include "tvx/render/display_list/render_pack.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace tvx::ui::wx {

namespace {

struct SightlineUnitNames {
  std::string_view singular;
  std::string_view plural;
};

// Indexed by the numeric value of the sightline's unit, from 0 for seconds to 6 for years, so the
// order must match that enumeration.
constexpr std::array<SightlineUnitNames, 7> sightline_unit_names{{
    {"Second", "Seconds"},
    {"Minute", "Minutes"},
    {"Hour", "Hours"},
    {"Day", "Days"},
    {"Week", "Weeks"},
    {"Month", "Months"},
    {"Year", "Years"},
}};

// Compares colour, width and style; the fourth value of a pen, which the preview sets to 0, plays
// no part.
bool sightline_pens_equal(const Pen& a, const Pen& b) {
  return a.color == b.color && a.width == b.width && a.style == b.style;
}

bool expression_sightlines_equal(const ExpressionSightline& a, const ExpressionSightline& b) {
  return a.date == b.date && sightline_pens_equal(a.pen, b.pen) && a.label == b.label;
}

// Dotted, long dash, short dash and dot dash as they are; anything else
// (solid, transparent, unknown) solid.
Pen sightline_preview_pen(const Pen& pen) {
  // Style 3 stays 3, while 0, 5 or a negative style becomes 0, which is solid.
  Pen drawn{pen.color, pen.width, pen.style >= 1 && pen.style <= 4 ? pen.style : 0, 0};
  return drawn;
}

void push_sightline_line(render::RenderPack& pack, double x, const render::rect_di& area, const Pen& pen) {
  pack.push(render::DrawLine{{x, area.y}, {x, area.y + area.height}, sightline_preview_pen(pen)});
}

} // namespace

// Unit 3 with interval 1 gives "Every Day" and with interval 2 "Every 2 Days". A unit beyond the
// table gives "Every 2 Units" instead of reading past its end.
std::string sightline_interval_text(const IntervalSightline& sightline) {
  const auto unit = static_cast<std::size_t>(sightline.unit);
  if (unit >= sightline_unit_names.size()) {
    return fmt::format("Every {} Units", sightline.interval);
  }
  if (sightline.interval == 1) {
    return fmt::format("Every {}", sightline_unit_names[unit].singular);
  }
  return fmt::format("Every {} {}", sightline.interval, sightline_unit_names[unit].plural);
}

std::string sightline_date_text(const ExpressionSightline& sightline, const DateFormat& format) {
  const std::string& source = sightline.date.source();
  // An expression that is a plain date is shown in the given format; one that is not stays as its
  // source text.
  if (const auto day = date_from_expression_text(source)) {
    return std::string(format.formatDate(*day));
  }
  return source;
}

// A label wins over the date. For a net, two labels are joined with "to", a lone label stands by
// itself, and the dates of both lines appear when neither has one.
std::string sightline_description(const Sightline& sightline, const DateFormat& format) {
  if (const auto* line = std::get_if<ExpressionSightline>(&sightline.kind)) {
    return line->label ? sightline_label_source(*line->label) : sightline_date_text(*line, format);
  }
  if (const auto* interval = std::get_if<IntervalSightline>(&sightline.kind)) {
    return sightline_interval_text(*interval);
  }
  const auto& net = std::get<SightlineNet>(sightline.kind);
  if (net.start.label && net.finish.label) {
    return fmt::format("{} to {}", sightline_label_source(*net.start.label), sightline_label_source(*net.finish.label));
  }
  if (net.start.label) {
    return sightline_label_source(*net.start.label);
  }
  if (net.finish.label) {
    return sightline_label_source(*net.finish.label);
  }
  return fmt::format("{} to {}", sightline_date_text(net.start, format), sightline_date_text(net.finish, format));
}

// Gives the raw expression source, not the label or the formatted date that sightline_description
// prefers.
std::string sightline_start_text(const Sightline& sightline) {
  if (const auto* line = std::get_if<ExpressionSightline>(&sightline.kind)) {
    return line->date.source();
  }
  if (const auto* interval = std::get_if<IntervalSightline>(&sightline.kind)) {
    return sightline_interval_text(*interval);
  }
  return std::get<SightlineNet>(sightline.kind).start.date.source();
}

std::string sightline_finish_text(const Sightline& sightline) {
  if (const auto* net = std::get_if<SightlineNet>(&sightline.kind)) {
    return net->finish.date.source();
  }
  // Single lines and intervals have no finish, so their cell stays empty.
  return {};
}

bool sightlines_equal(const Sightline& a, const Sightline& b) {
  // The kinds must match before the comparisons below, since std::get on b throws when it holds
  // another alternative.
  if (a.visible != b.visible || a.kind.index() != b.kind.index()) {
    return false;
  }
  if (const auto* line = std::get_if<ExpressionSightline>(&a.kind)) {
    return expression_sightlines_equal(*line, std::get<ExpressionSightline>(b.kind));
  }
  if (const auto* interval = std::get_if<IntervalSightline>(&a.kind)) {
    const auto& other = std::get<IntervalSightline>(b.kind);
    return interval->unit == other.unit && interval->interval == other.interval &&
           sightline_pens_equal(interval->pen, other.pen);
  }
  const auto& net = std::get<SightlineNet>(a.kind);
  const auto& other = std::get<SightlineNet>(b.kind);
  return expression_sightlines_equal(net.start, other.start) && expression_sightlines_equal(net.finish, other.finish) &&
         net.fill == other.fill;
}

// Leaves a margin of 4 on each side. At s = 1 a cell of 100 by 24 at (0, 0) gives a box at (4, 4)
// of 92 by 16.
render::rect_di sightline_preview_box(const render::rect_di& cell, double s) {
  return {cell.x / s + 4 * s, cell.y / s + 4 * s, cell.width / s - 8 * s, cell.height / s - 8 * s};
}

// Moves the lines a further 4 inwards at the left and right so that they stay off the frame; the
// box of 92 at x 4 becomes an area of 84 at x 8.
render::rect_di sightline_preview_area(const render::rect_di& cell, double s) {
  const render::rect_di box = sightline_preview_box(cell, s);
  return {box.x + 4, box.y, box.width - 8, box.height};
}

// Spaces the preview lines by the interval. With days (unit 3) there are 6 steps, so an area of 84
// at x 8 has steps of 14, and an interval of 2 gives lines at 8, 36, 64 and 92.
std::vector<double> sightline_interval_xs(const IntervalSightline& sightline, const render::rect_di& area) {
  const int unit = std::clamp(static_cast<int>(sightline.unit), 0, 6);
  // Coarser units get fewer steps, from 9 for seconds down to 3 for years; the clamp keeps the
  // divisor below at 3 or more.
  const int steps = 9 - unit;
  // An interval below 1 draws the first line only.
  const std::int64_t interval = sightline.interval >= 1 ? sightline.interval : steps + 1;
  std::vector<double> xs;
  // The bound is inclusive, so an interval of 1 draws one line more than there are steps. The
  // interval must be positive here or the loop would not end.
  for (std::int64_t k = 0; k <= steps; k += interval) {
    xs.push_back(std::round(area.width / steps * static_cast<double>(k) + area.x));
  }
  return xs;
}

void build_sightline_preview(render::RenderPack& pack, const Sightline& sightline, const render::rect_di& cell,
                             double s, render::point_di deviceOrigin) {
  // The pack is reused from cell to cell, so the commands of the previous preview have to go
  // first.
  pack.clear();
  const render::rect_di box = sightline_preview_box(cell, s);
  const render::rect_di area = sightline_preview_area(cell, s);
  // Shifts the drawing by the device origin, turned into scene units; the EndTranslate of the same
  // name closes the shift.
  pack.push(render::BeginTranslate{deviceOrigin.x / s, deviceOrigin.y / s, "sightline_cell"});
  pack.push(render::DrawRectangle{box, Pen{Color{0.9f, 0.9f, 0.9f, 1.0f}, 1.0, 0, 0},
                                  Brush{SolidBrush{Color{1.0f, 1.0f, 1.0f, 1.0f}}}});
  if (const auto* line = std::get_if<ExpressionSightline>(&sightline.kind)) {
    push_sightline_line(pack, area.x + area.width * 0.5, area, line->pen);
  } else if (const auto* interval = std::get_if<IntervalSightline>(&sightline.kind)) {
    for (const double x : sightline_interval_xs(*interval, area)) {
      push_sightline_line(pack, x, area, interval->pen);
    }
  } else {
    const auto& net = std::get<SightlineNet>(sightline.kind);
    // The net takes the middle third: an area of 84 at x 8 puts its lines at 36 and 64.
    const double x1 = area.x + std::round(area.width / 3);
    const double x2 = area.x + std::round(2 * (area.width / 3));
    // The fill is pushed before the two lines so that they are drawn on top of its edges.
    pack.push(render::DrawRectangle{{x1, area.y, x2 - x1, area.height}, std::nullopt, net.fill});
    push_sightline_line(pack, x1, area, net.start.pen);
    push_sightline_line(pack, x2, area, net.finish.pen);
  }
  pack.push(render::EndTranslate{"sightline_cell"});
  pack.endRoot();
}

} // namespace tvx::ui::wx
