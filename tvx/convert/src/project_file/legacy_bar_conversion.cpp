/*
 * Converts one older bar group into a Bar, together with the filter it draws. The group's name
 * carries most of the meaning: its words select a kind, the kind selects a plan for the start and
 * finish points, and a comparison marker switches to simpler plans and to another storepoint.
 * Sizes, fills, end shapes and texts come from the group's own data. The returned filter points
 * into the caller's candidate list, which must therefore outlive the use of the result.
 */
#include "tvx/convert/project_file/legacy_bar_conversion.hpp"

#include "tvx/convert/project_file/legacy_bar_names.hpp"
#include "tvx/core/layout/bar_expression.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <algorithm>
#include <cmath>

namespace tvx {
namespace {

using Target = ActivityDataTarget;

// What an older bar draws, by the first word of its name.
enum class LegacyBarKind {
  BarActivity,
  StartMilestone,
  FinishMilestone,
  Completed,
  StartFlag,
  FinishFlag,
  Hammock,
  Other,
};

// The kind by the words of the name; comparison bars' dates skip the
// completed row (such a bar falls through to the words after it).
LegacyBarKind bar_kind(std::string_view name, bool skip_completed) {
  // The first match wins, so the order of these tests is part of the result: a name that contains
  // the activity bar name and also mentions a hammock is a BarActivity.
  if (name.find(legacy_activity_bar_name) != std::string_view::npos) {
    return LegacyBarKind::BarActivity;
  }
  if (legacy_bar_mentions_start_milestone(name)) {
    return LegacyBarKind::StartMilestone;
  }
  if (legacy_bar_mentions_finish_milestone(name)) {
    return LegacyBarKind::FinishMilestone;
  }
  if (!skip_completed && legacy_bar_mentions_completed_activity(name)) {
    return LegacyBarKind::Completed;
  }
  if (legacy_bar_mentions_start_flag(name)) {
    return LegacyBarKind::StartFlag;
  }
  if (legacy_bar_mentions_finish_flag(name)) {
    return LegacyBarKind::FinishFlag;
  }
  if (legacy_bar_mentions_hammock(name)) {
    return LegacyBarKind::Hammock;
  }
  return LegacyBarKind::Other;
}

// What one end of a bar should become. The expression views string literals, so a plan can be
// returned by value without dangling.
struct PointPlan {
  std::string_view expression; // empty: no point
  std::vector<BarTarget> targets;
};

// The defaults describe a bar with no points, no overrides and no relations, which is what the
// kind Other receives.
struct KindPlan {
  ColorOverrides overrides = ColorOverrides::None;
  PointPlan start;
  PointPlan finish;
  Relatable relatable = Relatable::No;
};

// The plan for ordinary bars. Milestones and flags get a single point, at the start or at the
// finish; activity, completed and hammock bars get both.
KindPlan plan_of(LegacyBarKind kind) {
  const BarTarget remaining = WorkingDurationTarget{Target::RemainingDuration};
  constexpr auto both = ColorOverrides::CriticalAndCode;
  switch (kind) {
  case LegacyBarKind::BarActivity:
    return {both,
            {"[Remaining Current Start]", {remaining}},
            {"[Current Finish]", {remaining, DateTarget{Target::CurrentFinish}}},
            Relatable::Yes};
  case LegacyBarKind::StartMilestone:
  case LegacyBarKind::StartFlag:
    return {both, {"[Current Start]", {DateTarget{Target::CurrentStart}}}, {}, Relatable::Yes};
  case LegacyBarKind::FinishMilestone:
  case LegacyBarKind::FinishFlag:
    return {both, {}, {"[Current Finish]", {DateTarget{Target::CurrentFinish}}}, Relatable::Yes};
  case LegacyBarKind::Completed:
    return {ColorOverrides::None, {"[Actual Start]", {}}, {"[Completed Finish]", {}}, Relatable::Yes};
  case LegacyBarKind::Hammock:
    return {both, {"[Remaining Current Start]", {}}, {"[Current Finish]", {}}, Relatable::ToOnly};
  case LegacyBarKind::Other:
    break;
  }
  return {};
}

// Comparison bars get expressions only; targets, relations and overrides keep their empty
// defaults. An activity bar starts at the current start here, not at the remaining current start
// as in plan_of.
KindPlan comparison_plan_of(LegacyBarKind kind) {
  KindPlan plan;
  switch (kind) {
  case LegacyBarKind::BarActivity:
  case LegacyBarKind::Hammock:
    plan.start.expression = "[Current Start]";
    plan.finish.expression = "[Current Finish]";
    break;
  case LegacyBarKind::StartMilestone:
  case LegacyBarKind::StartFlag:
    plan.start.expression = "[Current Start]";
    break;
  case LegacyBarKind::FinishMilestone:
  case LegacyBarKind::FinishFlag:
    plan.finish.expression = "[Current Finish]";
    break;
  case LegacyBarKind::Completed:
  case LegacyBarKind::Other:
    break;
  }
  return plan;
}

// The list name in "<list name> (comparison) <rest>": everything before the
// last " (comparison) ", provided no line break stands in the name (the
// pattern's "." matches none).
std::optional<std::string_view> comparison_list_name(std::string_view name) {
  constexpr std::string_view marker = " (comparison) ";
  if (name.find_first_of("\n\r") != std::string_view::npos) {
    return std::nullopt;
  }
  // "Plan (comparison) Hammock" yields "Plan". Searching from the end means "A (comparison) B
  // (comparison) C" yields "A (comparison) B". The marker includes both spaces, so a name that
  // ends in "(comparison)" has no list name.
  const std::size_t at = name.rfind(marker);
  if (at == std::string_view::npos) {
    return std::nullopt;
  }
  return name.substr(0, at);
}

// The extent an end adds to the bar's height: the larger side, rounded to the nearest integer with
// halves away from zero, so 6.5 by 4 gives 7. Kind 0 takes no room.
std::int32_t endpoint_size(const LegacyBarEndpoint& endpoint) {
  if (endpoint.kind == 0) {
    return 0;
  }
  return static_cast<std::int32_t>(std::round(std::max(endpoint.width, endpoint.height)));
}

// Only kind 1 has a visible shape; other kinds and unknown shape numbers become None.
EndpointStyle endpoint_style(const LegacyBarEndpoint& endpoint) {
  if (endpoint.kind != 1) {
    return EndpointStyle::None;
  }
  switch (endpoint.shape) {
  case 0:
    return EndpointStyle::Square;
  case 1:
    return EndpointStyle::Circle;
  case 2:
    return EndpointStyle::TriangleUp;
  case 3:
    return EndpointStyle::TriangleDown;
  default:
    return EndpointStyle::None;
  }
}

// Gives no point when the plan has none for this end or when its expression does not compile; the
// bar is then built without that end.
std::optional<BarPoint> make_point(const PointPlan& plan, const LegacyBarEndpoint& endpoint, Relatable relatable,
                                   ColorOverrides overrides) {
  if (plan.expression.empty()) {
    return std::nullopt;
  }
  std::optional<ActivityExpression> expression = activity_expression_if_valid(bar_expression_from_string(plan.expression));
  if (!expression) {
    return std::nullopt;
  }
  BarPoint point(std::move(*expression));
  point.targets = plan.targets;
  point.relatable = relatable;
  point.endpoint_style = endpoint_style(endpoint);
  point.brush = endpoint.fill;
  point.color_overrides = overrides;
  return point;
}

// Indexed by text slot, in the same order as slot_names in the groups reader. Reordering one
// without the other would move labels to the wrong places.
constexpr std::array<BarLabelPosition, legacy_bar_text_slot_count> slot_positions{
    BarLabelPosition::TopLeft,    BarLabelPosition::TopBarCenter, BarLabelPosition::TopRight,
    BarLabelPosition::MiddleLeft, BarLabelPosition::MiddleRight,  BarLabelPosition::BottomLeft,
    BarLabelPosition::BottomBarCenter, BarLabelPosition::BottomRight};

} // namespace

std::pair<const Filter*, Bar> legacy_bar_to_bar(const LegacyBarGroup& group, std::span<const Comparison> comparisons,
                                                const std::vector<Filter>& candidates) {
  const std::string_view filter_name = legacy_bar_filter_name(group.name);
  const auto candidate = std::find_if(candidates.begin(), candidates.end(),
                                      [filter_name](const Filter& f) { return f.getName() == filter_name; });
  // Stays null when no candidate has the name derived from the group; the bar is still built.
  const Filter* filter = candidate == candidates.end() ? nullptr : &*candidate;

  const bool comparison = group.name.find("(comparison)") != std::string::npos;
  const KindPlan plan = comparison ? comparison_plan_of(bar_kind(group.name, true)) : plan_of(bar_kind(group.name, false));
  // Depends only on the comparison marker, not on the kind: a completed bar has no overrides on
  // its body, yet its points use CriticalAndCode.
  const ColorOverrides point_overrides = comparison ? ColorOverrides::None : ColorOverrides::CriticalAndCode;

  Bar bar;
  bar.visible = 1;
  bar.name = group.name;
  bar.filter = filter;
  if (const std::optional<std::string_view> list_name = comparison_list_name(group.name)) {
    const auto compared = std::find_if(comparisons.begin(), comparisons.end(),
                                       [list_name](const Comparison& c) { return c.list_name == *list_name; });
    // A list name that matches no comparison gives the nil UUID, which keeps the bar from being
    // tied to the active storepoint like an ordinary one.
    bar.storepoint_filter = compared == comparisons.end() ? boost::uuids::nil_uuid() : compared->storepoint;
  } else {
    bar.storepoint_filter = ActiveStorepoint{};
  }
  bar.comparison_template = 1;
  bar.row = 1;
  // The row must fit the tallest part: a center of 10 with ends of 0 and 14 gives 14.
  bar.height = std::max({group.center.height, endpoint_size(group.left), endpoint_size(group.right)});
  // Only a center of kind 1 has a body; non_work 1 then selects the necked form.
  bar.style = group.center.kind != 1      ? BarStyle::None
              : group.center.non_work == 1 ? BarStyle::NeckedBar
                                           : BarStyle::Bar;
  bar.brush = group.center.fill;
  bar.color_overrides = comparison ? ColorOverrides::None : plan.overrides;
  for (std::size_t slot = 0; slot < group.texts.size(); ++slot) {
    const LegacyBarText& text = group.texts[slot];
    // Empty slots make no label. The position is looked up by slot number, so skipping one does
    // not shift the labels after it.
    if (!text.expression) {
      continue;
    }
    BarLabel label(*text.expression);
    label.color = text.color;
    label.font = text.font;
    label.position = slot_positions[slot];
    label.draw_condition = 1;
    label.clipping = 0;
    bar.labels.push_back(std::move(label));
  }
  bar.start = make_point(plan.start, group.left, plan.relatable, point_overrides);
  bar.finish = make_point(plan.finish, group.right, plan.relatable, point_overrides);
  return {filter, std::move(bar)};
}

} // namespace tvx
