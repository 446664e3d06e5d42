#include "tvx/render/timescale/timescale_tier.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/values/color_models.hpp"
#include "tvx/render/display_list/pane_scope.hpp"
#include "tvx/render/platform/text_metrics.hpp"
#include "tvx/render/timescale/tier_label.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tvx::render {
namespace {

constexpr ScopeNames tier_scope{"timescale_clipping", "timescale_translation"};
constexpr std::string_view tier_group = "timescale_tier";
// Units at most this wide draw nothing.
constexpr double narrowest_unit = 2.0;
// Boundaries of visible parts at most this wide are left out.
constexpr double narrowest_boundary = 4.0;
constexpr double label_margin = 4.0;

// The background with its HSL lightness set by the rule, alpha 1.
Color with_lightness(const Color& background, float (*rule)(float)) {
  HslColor hsl = rgb_to_hsl(background);
  hsl.lightness = rule(hsl.lightness);
  hsl.alpha = 1.0f;
  return hsl_to_rgb(hsl);
}

float highlight_lightness(float l) { return l > 0.97f ? l - 0.03f : l + 0.03f; }
float shadow_lightness(float l) { return l > 0.97f ? l - 0.2f : (l < 0.2f ? l + 0.2f : l - 0.1f); }
float tick_lightness(float l) { return l > 0.975f ? l - 0.1f : (l < 0.2f ? l + 0.1f : l - 0.05f); }

std::optional<DateTime> plus(const DateTime& t, std::int32_t count, BaseUnit unit) {
  try {
    const DateTime result = add_span(t, BaseSpan{count, unit});
    return result.is_special() ? std::nullopt : std::optional<DateTime>(result);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

double unit_width(const TimeScale& timeScale, const DateTime& t0, BaseUnit unit) {
  const std::optional<DateTime> next = plus(t0, 1, unit);
  return next ? std::abs(timeScale.toDayX(*next) - timeScale.toDayX(t0)) : 0.0;
}

// The instant whose label is about the widest of the tier: the last second
// but one of the year of the project start (of 2000 without a start).
DateTime sample_time(const Layout& layout) {
  const Storepoint* storepoint = layout.getStorepoint();
  const DateTime start = storepoint ? storepoint->getStartDate() : DateTime(boost::posix_time::not_a_date_time);
  const int year = start.is_special() ? 2000 : static_cast<int>(start.date().year());
  return DateTime(Date(static_cast<unsigned short>(year), 12, 30), boost::posix_time::time_duration(23, 58, 58));
}

// The boundary lines of the tier's units, pushed as one command per look.
struct TierLines {
  std::vector<LineSegment> highlight;
  std::vector<LineSegment> shadow;
  std::vector<LineSegment> ticks;
};

void tier_units(const Tier& tier, const TimeScale& timeScale, const rect_di& rect, double scrollX,
                const Layout& layout, const DateTime& t0, double w1, TierLines& lines, RenderPack& pack) {
  const BaseUnit unit = tier_unit(tier.scale);
  const bool gregorian = std::holds_alternative<GregorianScale>(tier.scale);
  const NativeFont font = layout_native_font(tier.font, pack);
  // Read once for all the labels of the frame.
  const DateTime epoch = tier_epoch(tier.scale, layout);
  const double labelWidth = text_width(text_view(tier_label(tier.scale, sample_time(layout), epoch)), font, pack);
  const bool narrow = labelWidth + label_margin >= w1;
  const double h = rect.height;
  const double left = scrollX;
  const double right = scrollX + rect.width;
  const auto [first, last] = timeScale.unitRange(unit, left, right);

  for (std::int32_t i = first; i <= last; ++i) {
    const std::optional<DateTime> t = plus(t0, i, unit);
    if (!t) {
      continue;
    }
    const bool weekStep =
        gregorian && unit == BaseUnit::Days && t->date().day_of_week() == boost::date_time::Monday && narrow;
    const std::optional<DateTime> next = weekStep ? plus(*t, 7, BaseUnit::Days) : plus(t0, i + 1, unit);
    if (!next) {
      continue;
    }
    const double x0 = timeScale.toDayX(*t);
    const double x1 = timeScale.toDayX(*next);
    if (x0 > right || x1 < left) {
      // Wholly outside the view (the range reaches one unit past its right
      // end): its boundary and label would lie outside the clip.
      continue;
    }
    const double xs = std::max(left, x0);
    const double xe = std::min(right, x1);
    double visible = std::abs(xe - xs);
    if (unit == BaseUnit::Months) {
      // A month shows only what fits into its shortest length.
      visible = std::min(visible, 28.0 * timeScale.pixelsPerDay);
    }
    if (visible > narrowest_boundary) {
      if (narrow && !weekStep) {
        lines.ticks.push_back({{x0, h}, {x0, 0.0}});
      } else {
        lines.highlight.push_back({{x0, h - 1.0}, {x0, 0.0}});
        lines.shadow.push_back({{x0, h}, {x0, 0.0}});
      }
    }
    if (visible > labelWidth + label_margin) {
      pack.pushOnTop(DrawTextBox{{xs + 2.0, 0.0, (xe - xs) - 4.0, h},
                                 1,
                                 static_cast<std::uint8_t>(weekStep ? 0 : 1),
                                 tier_label(tier.scale, *t, epoch),
                                 font,
                                 tier.font_color,
                                 std::nullopt,
                                 true});
    }
  }
}

} // namespace

void draw_timescale_tier(const Tier& tier, const TimeScale& timeScale, const rect_di& rect, double scrollX,
                         const Layout& layout, RenderPack& pack) {
  const Color& background = tier.background_color;
  const Color highlight = with_lightness(background, highlight_lightness);
  const Color shadow = with_lightness(background, shadow_lightness);
  const Color tick = with_lightness(background, tick_lightness);
  pack.push(DrawRectangle{rect, std::nullopt, Brush{SolidBrush{background}}});
  pack.push(DrawRectangle{rect, Pen{shadow, 1.0, 0, 0}, std::nullopt});
  begin_scope(pack, rect, {rect.x - scrollX, rect.y}, tier_scope);
  pack.beginGroup(tier_group);

  const BaseUnit unit = tier_unit(tier.scale);
  const DateTime t0 = floor_to_unit(unit, timeScale.origin);
  const double w1 = t0.is_special() || !is_valid_base_unit(unit) ? 0.0 : unit_width(timeScale, t0, unit);
  // A day tier too narrow for days may still mark its weeks.
  const bool drawn = w1 > narrowest_unit || (unit == BaseUnit::Days && !t0.is_special() &&
                                             unit_width(timeScale, t0, BaseUnit::Weeks) > narrowest_unit);
  if (drawn) {
    TierLines lines;
    tier_units(tier, timeScale, rect, scrollX, layout, t0, w1, lines, pack);
    pack.push(DrawSnappedPolyline{std::move(lines.highlight), Pen{highlight, 2.3, 0, 0}});
    pack.push(DrawSnappedPolyline{std::move(lines.shadow), Pen{shadow, 1.0, 0, 0}});
    pack.push(DrawSnappedPolyline{std::move(lines.ticks), Pen{tick, 1.0, 0, 0}});
  }

  pack.endGroup(tier_group);
  end_scope(pack, tier_scope);
}

} // namespace tvx::render
