/*
 * Works out the colours that replace a bar's own on its body, start and finish. The colour of the
 * activity's code value is applied first and the critical colour second, each to the parts whose
 * override flags allow it. That order matters, because the critical step may look at whether a
 * part already has a code fill, and may replace it. A colour left empty means no override.
 */
#include "tvx/render/diagram/bar_coloring.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/bar.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <cmath>

namespace tvx::render {
namespace {

bool allows(ColorOverrides overrides, ColorOverrides flag) {
  return (static_cast<std::uint8_t>(overrides) & static_cast<std::uint8_t>(flag)) != 0;
}

// f is the weight of a: 1 gives a, 0 gives b, and 0.25 gives a quarter of a with three quarters of
// b.
Color mix(const Color& a, const Color& b, float f) {
  return {a.red * f + b.red * (1 - f), a.green * f + b.green * (1 - f), a.blue * f + b.blue * (1 - f),
          a.alpha * f + b.alpha * (1 - f)};
}

// One part of the bar: its overrides and the two colours it may take.
struct PartOverride {
  ColorOverrides overrides;
  // These refer into the BarColors being built, so writing to a part writes the result.
  std::optional<Color>& fill;
  std::optional<Color>& outline;
};

} // namespace

std::optional<Color> code_color(const Activity& activity, const Timescaling& timescaling) {
  const Storepoint* storepoint = activity.getStorepoint();
  if (!timescaling.color_bars_by_code || storepoint == nullptr) return std::nullopt;
  const boost::uuids::uuid& code = *timescaling.color_bars_by_code;
  const boost::uuids::uuid value = storepoint->getAssignedValue(activity.getUuid(), code);
  if (value.is_nil()) return std::nullopt;
  // The assignment yields only a uuid; the colour sits on the code's value, and a code or value
  // that is not found means no override.
  const ActivityCode* found = storepoint->getActivityCode(code);
  const ActivityCodeValue* codeValue = found != nullptr ? found->getValue(value) : nullptr;
  return codeValue != nullptr ? codeValue->color() : std::nullopt;
}

bool critical_coloring_applies(const Activity& activity, const Timescaling& timescaling) {
  // Zero turns critical colouring off for every type. Types other than tasks and the two
  // milestones have no switch of their own and depend on this one alone.
  if (timescaling.critical_bars == 0) return false;
  switch (activity.getType()) {
  case ActivityType::Task:
    return timescaling.critical_tasks;
  case ActivityType::StartMilestone:
  case ActivityType::FinishMilestone:
    return timescaling.critical_milestones;
  default:
    return true;
  }
}

Color critical_color(const Activity& activity, const Layout& layout) {
  const Color& critical = layout.criticalColor();
  const Color& near = layout.nearCriticalColor();
  const std::optional<double> blend = layout.criticalBlend(activity);
  if (!blend) return layout.isCritical(activity) ? critical : near;
  // The size of the blend is the weight and its sign swaps the colours' roles. Without the cap at
  // 1, mix would go beyond both colours.
  const auto f = static_cast<float>(std::min(std::abs(*blend), 1.0));
  return *blend >= 0 ? mix(near, critical, f) : mix(critical, near, f);
}

BarColors bar_override_colors(const Bar& bar, const Activity& activity, const Layout& layout,
                              const Timescaling& timescaling, bool ofLayoutStorepoint) {
  BarColors colors;
  // A missing start or finish gets no flags, so both of its colours stay empty.
  PartOverride parts[] = {
      {bar.color_overrides, colors.bodyFill, colors.bodyOutline},
      {bar.start ? bar.start->color_overrides : ColorOverrides::None, colors.startFill, colors.startOutline},
      {bar.finish ? bar.finish->color_overrides : ColorOverrides::None, colors.finishFill, colors.finishOutline},
  };

  if (const std::optional<Color> byCode = code_color(activity, timescaling)) {
    for (PartOverride& part : parts) {
      if (allows(part.overrides, ColorOverrides::Code)) part.fill = *byCode;
    }
  }

  // Criticality is asked of the layout, so a bar that is not of the layout's storepoint gets a
  // code colour at most.
  if (!ofLayoutStorepoint || !critical_coloring_applies(activity, timescaling)) return colors;
  // An unknown near-critical state counts as not near-critical.
  if (!layout.isCritical(activity) && !layout.isNearCritical(activity).value_or(false)) return colors;
  const Color critical = critical_color(activity, layout);
  using Outlines = Timescaling::CriticalBarOutlines;
  for (PartOverride& part : parts) {
    if (!allows(part.overrides, ColorOverrides::Critical)) continue;
    // Here part.fill can only come from the code step. With YesIfBarColorOverridden a part filled
    // by code keeps that fill and shows the critical colour as its outline, while an unfilled part
    // takes the critical colour as its fill.
    const bool outline = timescaling.critical_bar_outlines == Outlines::Yes ||
                         (timescaling.critical_bar_outlines == Outlines::YesIfBarColorOverridden && part.fill);
    (outline ? part.outline : part.fill) = critical;
  }
  return colors;
}

} // namespace tvx::render
