/*
 * Builds the default bar set of a Gantt layout, one add() call per table row, in a fixed order.
 * Each row names a project filter that selects the activities, the two end points between which
 * the bar runs, and the labels beside it. The float and constraint date bars come from helpers
 * shared with the network set. Missing filters are added to the project on the way, and a row
 * whose filter cannot be found or added is left out.
 */
#include "tvx/core/layout/default_gantt_bars.hpp"

#include "default_bar_parts.hpp"

#include "tvx/core/project/text_variable.hpp"

#include <optional>
#include <string>

namespace tvx {

namespace {

using Target = ActivityDataTarget;

// Built anew for each bar that carries it, since the bars own their labels.
BarLabel description_label() {
  using namespace default_bars;
  BarLabel label(bar_expression("[Description]"));
  label.color = black;
  label.font = Font("Segoe UI", 9, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false);
  label.position = BarLabelPosition::MiddleRight;
  label.draw_condition = 1;
  label.clipping = 0;
  return label;
}

} // namespace

std::vector<Bar> default_gantt_bars(Project& project) {
  using namespace default_bars;
  DefaultBarList bars(project);

  // An owned string, because point() takes a view of it for the In-Progress bar further down.
  const std::string dataDate(text_variable_name(TextVariable::DataDate));
  const HatchBrush slippage = hatch(26, white, Color{1.0f, 0.0f, 0.0f, 1.0f});
  const BarTarget remainingDuration = WorkingDurationTarget{Target::RemainingDuration};

  // The four numbers after the names are visible, comparison template, row and height. Here 0, 0,
  // 2, 2 means a hidden bar without the comparison flag, on row 2 with height 2. It spans the gap
  // between the baseline's finish and the current one.
  bars.add({"All", "Finish Slippage", 0, 0, 2, 2, BarStyle::Bar, slippage, ColorOverrides::None},
           point("Baseline.[Current Finish]"), point("[Current Finish]"));
  bars.add({"All", "Start Slippage", 0, 0, 2, 2, BarStyle::Bar, slippage, ColorOverrides::None},
           point("Baseline.[Current Start]"), point("[Current Start]"));
  add_float_bars(bars);
  // Only the end in question has a point: a half circle at the finish here and at the start in the
  // next row. The other end is nullopt and the bar style None, so no bar body is asked for.
  bars.add(
      {"Open Finish Tasks", "Open Finish Task", 1, 0, 1, 10, BarStyle::None, SolidBrush{white}, ColorOverrides::None},
      std::nullopt, point("[Current Finish]", {}, Relatable::No, EndpointStyle::RightHalfCircle));
  bars.add(
      {"Open Start Tasks", "Open Start Task", 1, 0, 1, 10, BarStyle::None, SolidBrush{white}, ColorOverrides::None},
      point("[Current Start]", {}, Relatable::No, EndpointStyle::LeftHalfCircle), std::nullopt);
  // Both ends are ToOnly and have an empty target list, unlike those of the task bars below.
  bars.add({"Hammocks", "Hammock", 1, 1, 1, 10, BarStyle::Bar, SolidBrush{Color{1.0f, 0.682f, 0.0f, 1.0f}},
            ColorOverrides::CriticalAndCode},
           point("[Remaining Early Start]", {}, Relatable::ToOnly), point("[Early Finish]", {}, Relatable::ToOnly),
           {description_label()});
  // Each end lists two targets, the remaining duration first and then the date of that end. The
  // list keeps this order in the point.
  bars.add(
      {"Remaining Tasks", "Remaining", 1, 1, 1, 10, BarStyle::Bar, SolidBrush{remaining_green},
       ColorOverrides::CriticalAndCode},
      point("[Remaining Early Start]", {remainingDuration, DateTarget{Target::RemainingCurrentStart}}, Relatable::Yes),
      point("[Early Finish]", {remainingDuration, DateTarget{Target::CurrentFinish}}, Relatable::Yes),
      {description_label()});
  // The same targets as the row above, but the ends read the current dates instead of the early
  // ones, and no critical or code colour replaces the paler green.
  bars.add({"Tasks (unscheduled)", "Remaining (unscheduled)", 1, 1, 1, 10, BarStyle::Bar,
            SolidBrush{Color{0.737f, 0.933f, 0.62f, 1.0f}}, ColorOverrides::None},
           point("[Remaining Current Start]", {remainingDuration, DateTarget{Target::RemainingCurrentStart}},
                 Relatable::Yes),
           point("[Current Finish]", {remainingDuration, DateTarget{Target::CurrentFinish}}, Relatable::Yes),
           {description_label()});
  // Covers the time from the actual start up to the data date. That end is computed rather than
  // stored, so it has no targets.
  bars.add({"Work In-Progress", "In-Progress", 1, 1, 1, 10, BarStyle::Bar,
            SolidBrush{Color{0.467f, 0.843f, 1.0f, 1.0f}}, ColorOverrides::Code},
           point("[Actual Start]", {DateTarget{Target::ActualStart}, DateTarget{Target::RemainingCurrentStart}},
                 Relatable::Yes),
           point(dataDate, {}, Relatable::Yes), {description_label()});
  bars.add(
      {"Spans", "Completed", 1, 1, 1, 10, BarStyle::Bar, SolidBrush{Color{0.0f, 0.682f, 0.98f, 1.0f}},
       ColorOverrides::Code},
      point("[Actual Start]", {DateTarget{Target::ActualStart}, DateTarget{Target::CurrentStart}}, Relatable::Yes),
      point("[Actual Finish]", {DateTarget{Target::ActualFinish}, DateTarget{Target::CurrentFinish}}, Relatable::Yes),
      {description_label()});
  // No bar body is drawn; the symbols at the two ends carry the picture. The white brush only
  // fills the shape's field, as symbol_point() gives each symbol a brush of its own.
  bars.add({"Milestones", "Milestone", 1, 1, 1, 10, BarStyle::None, SolidBrush{white}, ColorOverrides::None},
           symbol_point("[Current Start]", Target::CurrentStart, EndpointStyle::TriangleUp),
           symbol_point("[Current Finish]", Target::CurrentFinish, EndpointStyle::TriangleDown), {description_label()});
  bars.add({"Flags", "Flag", 1, 1, 1, 10, BarStyle::None, SolidBrush{white}, ColorOverrides::None},
           symbol_point("[Current Start]", Target::CurrentStart, EndpointStyle::Circle),
           symbol_point("[Current Finish]", Target::CurrentFinish, EndpointStyle::Circle));
  add_constraint_date_bar(bars);
  return bars.take();
}

} // namespace tvx
