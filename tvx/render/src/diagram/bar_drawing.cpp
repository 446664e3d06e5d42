#include "tvx/render/diagram/bar_drawing.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/bar_expression.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/values/color_models.hpp"
#include "tvx/render/diagram/bar_endpoint.hpp"
#include "tvx/render/diagram/bar_label_box.hpp"
#include "tvx/render/diagram/bar_label_text.hpp"
#include "tvx/render/diagram/bar_memo.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/geometry/rect_operations.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/render/platform/text_metrics.hpp"
#include "tvx/render/text/fitted_text.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <variant>

namespace tvx::render {
namespace {

constexpr std::string_view click_group = "bar_handle";
constexpr float hover_lightening = 0.07f;
constexpr double neck_fraction = 0.3 * 0.5;
constexpr Color halo_white{1.0f, 1.0f, 1.0f, 1.0f};

Brush with_base_color(const Brush& brush, const Color& color) {
  if (const auto* hatch = std::get_if<HatchBrush>(&brush)) {
    return HatchBrush{hatch->style, hatch->foreground, color};
  }
  return SolidBrush{color};
}

// A part's fill colour and outline: the definition's colour, or the
// override; the outline darkened from the fill, or the override drawn 2 px
// wide.
struct PartColors {
  Color fill;
  Pen outline;
};

PartColors part_colors(const Brush& brush, const std::optional<Color>& fill, const std::optional<Color>& outline,
                       float darkening) {
  const Color c = fill.value_or(brush_base_color(brush));
  if (outline) {
    return {c, Pen{*outline, 2.0, 0, 0}};
  }
  return {c, Pen{darken(c, darkening), 1.0, 0, 0}};
}

rect_di visible_area(const Pane& pane) { return {pane.scroll.x, pane.scroll.y, pane.rect.width, pane.rect.height}; }

void select_and_focus(const Activity* activity, UIActions& actions) {
  actions.emplace_back(SelectActivity{ActivityRef::of(activity)});
  actions.emplace_back(FocusActivity{ActivityRef::of(activity)});
}

// The hover, clicks and highlight of a body or an end symbol. Only the body
// answers the right button.
void interact(std::uint64_t id, const rect_di& r, bool rightClickable, bool selected, const Activity* activity,
              const Pane& pane, UIActions& actions, RenderPack& pack, PartColors& colors) {
  if (hoveredInPane(id, r, pane, pack)) {
    if (leftClicked(id, pack, click_group, click_group)) {
      actions.emplace_back(ClearSelection{});
      select_and_focus(activity, actions);
    }
    if (rightClickable && rightClicked(id, pack, click_group, click_group)) {
      if (!selected) {
        actions.emplace_back(ClearSelection{});
      }
      select_and_focus(activity, actions);
      actions.emplace_back(ContextMenu{DiagramBarSubject{}});
    }
    if (pack.active.id == 0) {
      colors.fill = lighten(colors.fill, hover_lightening);
      colors.outline.color = lighten(colors.outline.color, hover_lightening);
    }
  }
  if (!pack.mouse.leftDown && pack.active.id == id) {
    pack.active = Active{};
  }
}

void extend(std::optional<rect_di>& extent, const rect_di& r) { extent = extent ? rect_union(*extent, r) : r; }

// The pack's memo, current for the subject's project; none without a
// project, whose revisions would go unseen.
BarMemo* necked_memo(const BarSubject& subject, RenderPack& pack) {
  if (subject.project == nullptr) {
    return nullptr;
  }
  BarMemo& memo = bar_memo(pack);
  memo.revise(*subject.project, subject.layout);
  return &memo;
}

// The label's font: bold, without the platform descriptions, when the
// activity is selected.
Font label_font(const BarLabel& label, bool selected) {
  if (!selected) {
    return label.font;
  }
  const Font& f = label.font;
  return Font(f.face(), f.points(), f.family(), FontWeight::Bold, f.style(), f.underline());
}

std::string label_text(const BarLabel& label, const BarSubject& subject, BarMemo& memo) {
  if (subject.layout == nullptr) {
    return {};
  }
  const Activity& activity = *subject.activity;
  return memo.labelText(activity.getUuid(), activity.getStorepoint(), label.expression.source(), [&] {
    const std::optional<Value> value = evaluate_bar_expression(label.expression, activity, subject.layout);
    return value ? bar_label_text(*value, *subject.layout) : std::string();
  });
}

// What a cut label's text keeps clear of each end of its box or room.
constexpr double clipped_label_gap = 2.0;

// The widest text the label may show where its box's alignment holds it: a
// clipped label within its box, any label within the room; a gap short of
// their ends. None when nothing limits it.
std::optional<double> label_width_limit(const BarLabel& label, const BarLabelBox& box, const LabelRoom& room) {
  std::optional<double> limit;
  const auto take = [&limit](double width) { limit = limit ? std::min(*limit, width) : width; };
  const rect_di& r = box.box;
  if (label.clipping == 1) take(r.width - 2 * clipped_label_gap);
  switch (box.horizontal) {
  case 0: // from the box's left edge rightwards
    if (room.right) take(*room.right - clipped_label_gap - r.x);
    break;
  case 2: // from the box's right edge leftwards
    if (room.left) take(r.x + r.width - (*room.left + clipped_label_gap));
    break;
  default: { // both ways from the box's centre
    const double centre = r.x + r.width * 0.5;
    if (room.left) take(2 * (centre - (*room.left + clipped_label_gap)));
    if (room.right) take(2 * (*room.right - clipped_label_gap - centre));
  }
  }
  return limit;
}

// A label's text as it shows, cut to its limit, and where it stands.
struct PlacedLabel {
  std::string text;
  BarLabelBox box;
  NativeFont font;
  rect_di textRect;
};

// Where the label stands around the three anchors; nothing when it shows no
// text.
std::optional<PlacedLabel> place_label(const BarLabel& label, const rect_di& left, const rect_di& body,
                                       const rect_di& right, bool selected, const BarSubject& subject, BarMemo& memo,
                                       RenderPack& pack) {
  std::string text = label_text(label, subject, memo);
  if (text.empty()) {
    return std::nullopt;
  }
  const BarLabelBox box = bar_label_box(label.position, left, body, right);
  NativeFont font = memo.labelFont(label.font, selected, pack.platform.get(),
                                   [&] { return native_font(label_font(label, selected), pack); });
  if (const std::optional<double> width = label_width_limit(label, box, subject.labelRoom)) {
    // A clipped label is cut to its box, any label to the room, with "…"
    // a gap short of their ends, so that the texts of bars that meet
    // neither lose letters halfway nor run into each other.
    FittedText fitted = fit_text_to_width(text, *width, font, pack);
    if (fitted.shortened) {
      text = std::get<std::string>(std::move(fitted.text));
    }
    if (text.empty()) {
      return std::nullopt;
    }
  }
  const TextExtents extents = text_extents(text, font, pack);
  const rect_di textRect =
      aligned_in(box.horizontal, box.vertical, box.box, {extents.width + extents.yAdvance, extents.height});
  return PlacedLabel{std::move(text), box, std::move(font), textRect};
}

// The extent grown by the label's text; a clipped label keeps it within
// its box's width.
void extend_by_label(std::optional<rect_di>& extent, const BarLabel& label, const PlacedLabel& placed) {
  extend(extent, placed.textRect);
  if (label.clipping == 1) {
    extent->width = std::min(extent->width, placed.box.box.width);
  }
}

// Draws the labels around the three anchors; returns the grown extent.
void draw_labels(const Bar& bar, const rect_di& left, const rect_di& body, const rect_di& right, bool bodyVisible,
                 const BarState& state, const BarSubject& subject, DrawnLabelList& drawnLabels, const Pane& pane,
                 RenderPack& pack, std::optional<rect_di>& extent) {
  if (subject.activity == nullptr || subject.project == nullptr) {
    return;
  }
  BarMemo& memo = bar_memo(pack);
  memo.revise(*subject.project, subject.layout);
  const rect_di visible = visible_area(pane);
  for (const BarLabel& label : bar.labels) {
    const std::string_view source = label.expression.source();
    if (label.draw_condition == 1 && drawnLabels.contains(source)) {
      continue;
    }
    std::optional<PlacedLabel> placed = place_label(label, left, body, right, state.selected, subject, memo, pack);
    if (!placed) {
      continue;
    }
    extend_by_label(extent, label, *placed);
    const BarLabelBox& box = placed->box;
    if (intersects(box.box, visible)) {
      pack.push(DrawTextBox{box.box, box.vertical, box.horizontal, std::move(placed->text), placed->font, label.color,
                            Pen{halo_white, 3.0, 0, 0}, label.clipping == 1});
      drawnLabels.add(source);
    }
    if (bodyVisible) {
      drawnLabels.add(source);
    }
  }
}

// The body and the end symbols of a bar: where each stands, if it has one.
struct BarShape {
  std::optional<rect_di> body;
  // The start and the finish symbol.
  std::optional<rect_di> squares[2];
};

BarShape bar_shape(const Bar& bar, const BarPlacement& placement) {
  const double h = bar.height;
  const double half = static_cast<double>(bar.height / 2);
  const double mid = placement.slotTop + (placement.slotBottom - placement.slotTop) * 0.5;
  BarShape shape;
  if (placement.startX && placement.finishX && bar.style != BarStyle::None) {
    shape.body = rect_di{std::min(*placement.startX, *placement.finishX), mid - half,
                         std::abs(*placement.finishX - *placement.startX), h};
  }
  const std::optional<double>* xs[] = {&placement.startX, &placement.finishX};
  const std::optional<BarPoint>* points[] = {&bar.start, &bar.finish};
  for (std::size_t e = 0; e < 2; ++e) {
    const std::optional<BarPoint>& point = *points[e];
    if (*xs[e] && point && point->endpoint_style != EndpointStyle::None) {
      shape.squares[e] = rect_di{**xs[e] - half, mid - half, h, h};
    }
  }
  return shape;
}

// The three anchors the labels stand around: the left end, the body and
// the right end, each standing in for a missing one.
struct LabelAnchors {
  rect_di left;
  rect_di middle;
  rect_di right;
};

LabelAnchors label_anchors(const BarShape& shape) {
  const std::optional<rect_di>& body = shape.body;
  const std::optional<rect_di>& start = shape.squares[0];
  const std::optional<rect_di>& finish = shape.squares[1];
  return {start ? *start : left_edge(body ? *body : *finish), body ? *body : start ? right_edge(*start) : left_edge(*finish),
          finish ? *finish : right_edge(body ? *body : *start)};
}

// The calendar and the stretch of time under a necked body.
struct NeckedSpan {
  Calendar* calendar = nullptr;
  Period period;
};

std::optional<NeckedSpan> necked_span(const Activity* activity, const std::optional<DateTime>& startDate,
                                      const std::optional<DateTime>& finishDate) {
  Calendar* calendar = activity ? activity->getCalendar() : nullptr;
  const Storepoint* storepoint = activity ? activity->getStorepoint() : nullptr;
  if (calendar == nullptr || storepoint == nullptr || !startDate || !finishDate) {
    return std::nullopt;
  }
  const DateTime end = midnight_of(*finishDate + boost::posix_time::seconds(1));
  return NeckedSpan{calendar, Period(*startDate, end, storepoint->getBaseUnit())};
}

// The outline over the runs: full height over working units, narrowed over
// non-working ones.
std::vector<point_di> outline_of_runs(const rect_di& body, const WorkRuns& runs, BaseUnit unit,
                                      const TimeScale& timeScale) {
  std::vector<point_di> top;
  if (runs.size == 0) {
    return top;
  }
  const double y = body.y;
  const double neck = y + body.height * neck_fraction;
  const auto x_at = [&](std::size_t units) {
    return timeScale.toDayX(add_span(runs.start, BaseSpan{static_cast<std::int32_t>(units), unit}));
  };
  bool working = runs.firstWorking;
  top.push_back({x_at(0), working ? y : neck});
  for (const std::size_t flip : runs.flips) {
    working = !working;
    const double x = x_at(flip);
    top.push_back({x, working ? neck : y});
    top.push_back({x, working ? y : neck});
  }
  top.push_back({x_at(runs.size), working ? y : neck});

  std::vector<point_di> outline = top;
  for (auto it = top.rbegin(); it != top.rend(); ++it) {
    const bool full = std::abs(it->y - y) <= 0.0001;
    outline.push_back({it->x, full ? y + body.height : y + body.height - body.height * neck_fraction});
  }
  return outline;
}

// necked_bar_outline, with the runs taken from the memo when there is one.
std::optional<std::vector<point_di>> necked_outline(const rect_di& body, const Activity* activity,
                                                    const std::optional<DateTime>& startDate,
                                                    const std::optional<DateTime>& finishDate,
                                                    const std::optional<TimeScale>& timeScale, BarMemo* memo) {
  const std::optional<NeckedSpan> span = necked_span(activity, startDate, finishDate);
  if (!span || !timeScale) {
    return std::nullopt;
  }
  const BaseUnit unit = span->period.span.unit;
  if (memo) {
    return outline_of_runs(body, memo->workRuns(*span->calendar, span->period), unit, *timeScale);
  }
  return outline_of_runs(body, work_runs(*span->calendar, span->period), unit, *timeScale);
}

} // namespace

Color brush_base_color(const Brush& brush) {
  if (const auto* solid = std::get_if<SolidBrush>(&brush)) {
    return solid->color;
  }
  return std::get<HatchBrush>(brush).background;
}

DrawnLabelList& DrawnLabelList::shared_empty() {
  static DrawnLabelList empty(false);
  return empty;
}

bool DrawnLabelList::contains(std::string_view text) const {
  return std::find(texts_.begin(), texts_.end(), text) != texts_.end();
}

void DrawnLabelList::add(std::string_view text) {
  if (writable_) {
    texts_.push_back(text);
  }
}

std::optional<std::vector<point_di>> necked_bar_outline(const rect_di& body, const Activity* activity,
                                                        const std::optional<DateTime>& startDate,
                                                        const std::optional<DateTime>& finishDate,
                                                        const std::optional<TimeScale>& timeScale) {
  return necked_outline(body, activity, startDate, finishDate, timeScale, nullptr);
}

double selected_bar_rise(const Bar& bar, RenderPack& pack) {
  double rise = std::max(0.0, static_cast<double>(bar.height));
  for (const BarLabel& label : bar.labels) {
    const FontExtents font = font_extents(native_font(label_font(label, true), pack), pack);
    rise = std::max(rise, static_cast<double>(bar.height) + 1.0 + 2.0 * std::max(font.height, font.ascent + font.descent));
  }
  return rise;
}

std::optional<rect_di> draw_bar(const Bar& bar, const BarPlacement& placement, const BarState& state,
                                const BarColors& colors, const BarSubject& subject, DrawnLabelList& drawnLabels,
                                const Pane& pane, UIActions& actions, RenderPack& pack) {
  const rect_di visible = visible_area(pane);
  // Only a bar that answers the mouse needs its identifier (the bars of a
  // rolled-up heading line, thousands of them, do not).
  const bool reacts = subject.activity != nullptr && state.interactive;
  const std::uint64_t barId = reacts ? diagram_activity_id(subject.activity->getUuid(), bar.name) : 0;
  const BarShape shape = bar_shape(bar, placement);

  std::optional<rect_di> extent;
  bool bodyVisible = false;
  if (const std::optional<rect_di>& body = shape.body) {
    extent = body;
    PartColors c = part_colors(bar.brush, colors.bodyFill, colors.bodyOutline, 0.2f);
    if (reacts) {
      interact(make_id(barId, "bar"), *body, true, state.selected, subject.activity, pane, actions, pack, c);
    }
    bodyVisible = intersects(*body, visible);
    if (bodyVisible) {
      const Brush fill = with_base_color(bar.brush, c.fill);
      std::optional<std::vector<point_di>> necked;
      if (bar.style == BarStyle::NeckedBar) {
        necked = necked_outline(*body, subject.activity, subject.startDate, subject.finishDate, subject.timeScale,
                                necked_memo(subject, pack));
      }
      if (!necked) {
        pack.push(DrawRectangle{*body, c.outline, fill});
      } else if (!necked->empty()) {
        pack.push(DrawPolygon{std::move(*necked), c.outline, fill});
      }
    }
  }

  struct EndSpec {
    const std::optional<BarPoint>& point;
    const std::optional<Color>& fill;
    const std::optional<Color>& outline;
    float darkening;
    std::string_view part;
  };
  const EndSpec ends[] = {
      {bar.start, colors.startFill, colors.startOutline, 0.3f, "start_endpoint"},
      {bar.finish, colors.finishFill, colors.finishOutline, 0.2f, "finish_endpoint"},
  };
  for (std::size_t e = 0; e < 2; ++e) {
    const std::optional<rect_di>& square = shape.squares[e];
    if (!square) {
      continue;
    }
    const EndSpec& end = ends[e];
    extend(extent, *square);
    PartColors c = part_colors(end.point->brush, end.fill, end.outline, end.darkening);
    if (reacts) {
      interact(make_id(barId, end.part), *square, false, state.selected, subject.activity, pane, actions, pack, c);
    }
    if (intersects(*square, visible)) {
      if (auto symbol = endpoint_symbol(end.point->endpoint_style, *square, with_base_color(end.point->brush, c.fill),
                                        c.outline)) {
        pack.push(std::move(*symbol));
      }
    }
  }

  if (!extent || state.suppressLabels) {
    return std::nullopt;
  }
  const LabelAnchors anchors = label_anchors(shape);
  draw_labels(bar, anchors.left, anchors.middle, anchors.right, bodyVisible, state, subject, drawnLabels, pane, pack,
              extent);
  return extent;
}

BarExtentFrame bar_extent_frame(const Project* project, const Layout* layout, RenderPack& pack) {
  BarExtentFrame frame{project, layout, nullptr, nullptr};
  if (project == nullptr) {
    return frame;
  }
  frame.memo = &bar_memo(pack);
  frame.memo->revise(*project, layout);
  // The memo knows a bar by its address, which holds for the layout's own
  // definitions while its change count stays.
  if (const auto* gantt = dynamic_cast<const GanttLayout*>(layout)) {
    frame.defined = &gantt->timescaling().bars();
  }
  return frame;
}

std::optional<rect_di> bar_extent(const Bar& bar, const BarPlacement& placement, const BarState& state,
                                  const BarSubject& subject, RenderPack& pack) {
  return bar_extent(bar, placement, state, subject, pack, BarExtentFrame{});
}

std::optional<rect_di> bar_extent(const Bar& bar, const BarPlacement& placement, const BarState& state,
                                  const BarSubject& subject, RenderPack& pack, const BarExtentFrame& frame) {
  const BarShape shape = bar_shape(bar, placement);
  std::optional<rect_di> extent = shape.body;
  for (const std::optional<rect_di>& square : shape.squares) {
    if (square) {
      extend(extent, *square);
    }
  }
  if (!extent || state.suppressLabels) {
    return std::nullopt;
  }
  if (subject.activity == nullptr || subject.project == nullptr || bar.labels.empty()) {
    return extent;
  }
  // A frame of another project or layout, or none, is looked up afresh.
  const BarExtentFrame own = frame.memo != nullptr && frame.project == subject.project && frame.layout == subject.layout
                                 ? frame
                                 : bar_extent_frame(subject.project, subject.layout, pack);
  BarMemo& memo = *own.memo;
  const auto labelled = [&] {
    const LabelAnchors anchors = label_anchors(shape);
    // Out of view no label is drawn, so none suppresses an identical one.
    for (const BarLabel& label : bar.labels) {
      if (const std::optional<PlacedLabel> placed =
              place_label(label, anchors.left, anchors.middle, anchors.right, state.selected, subject, memo, pack)) {
        extend_by_label(extent, label, *placed);
      }
    }
    return extent;
  };
  const std::vector<Bar>* defined = own.defined;
  const std::less<const Bar*> before;
  if (defined == nullptr || defined->empty() || before(&bar, defined->data()) ||
      !before(&bar, defined->data() + defined->size())) {
    return labelled();
  }
  // The activity's part of the key is read from it only where needed.
  const BarMemo::ExtentKey rest{{},
                                nullptr,
                                &bar,
                                state.selected,
                                placement.startX,
                                placement.finishX,
                                placement.slotTop,
                                placement.slotBottom,
                                subject.labelRoom.left,
                                subject.labelRoom.right};
  return memo.labelledExtent(*subject.activity, rest, *subject.layout, pack.platform.get(), labelled);
}

bool bar_out_of_view(const Bar& bar, const BarPlacement& placement, const Pane& pane) {
  const double half = static_cast<double>(bar.height / 2);
  const double mid = placement.slotTop + (placement.slotBottom - placement.slotTop) * 0.5;
  const double h = bar.height;
  const double reach = bar.labels.empty() ? 0.0 : bar_label_box_reach;
  const double top = std::min(placement.slotTop, mid - half + std::min(0.0, h) - reach);
  const double bottom = std::max(placement.slotBottom, mid - half + std::max(0.0, h) + reach);
  return bottom < pane.scroll.y || top > pane.scroll.y + pane.rect.height;
}

} // namespace tvx::render
