/*
 * Builds the default bar set of a network layout from the same parts as the Gantt set, one add()
 * call per table row. It leaves out the slippage and open end rows, and its labels are mostly
 * small texts above and below the bar instead of one at its right. Filters are looked up by name
 * and copied into the project where it lacks them, so the call can change the project. The bars
 * are returned in the order they were added.
 */
#include "tvx/core/layout/default_network_bars.hpp"

#include "default_bar_parts.hpp"

#include "tvx/core/project/text_variable.hpp"

#include <optional>
#include <string>

namespace tvx {

namespace {

using Target = ActivityDataTarget;

// GCC 12 at -O3 takes the move of the expression's inline buffer for a read past it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
// The text is a field token compiled by bar_expression(), so a text that fails to compile shows
// the data date instead. Size, position and clipping vary by caller; colour, font family and draw
// condition are fixed.
BarLabel label(std::string_view text, std::int32_t points, BarLabelPosition position, std::int32_t clipping) {
  using namespace default_bars;
  BarLabel result(bar_expression(text));
  result.color = black;
  result.font = Font("Segoe UI", points, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false);
  result.position = position;
  result.draw_condition = 1;
  result.clipping = clipping;
  return result;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The description above the bar's left end and a duration below it.
std::vector<BarLabel> description_and(std::string_view duration) {
  // The duration is a parameter because unfinished work shows the remaining duration and completed
  // work the actual one.
  return {label("[Description]", 6, BarLabelPosition::TopBarLeft, 1),
          label(duration, 6, BarLabelPosition::BottomBarLeft, 1)};
}

// Used for the rows that draw only symbols, where there is no left bar end to align a text with.
std::vector<BarLabel> centred_description() {
  return {label("[Description]", 6, BarLabelPosition::TopBarCenter, 0)};
}

} // namespace

std::vector<Bar> default_network_bars(Project& project) {
  using namespace default_bars;
  DefaultBarList bars(project);

  // Kept as a string of its own, since the In-Progress row passes it to point() as a view.
  const std::string dataDate(text_variable_name(TextVariable::DataDate));
  const BarTarget remainingDuration = WorkingDurationTarget{Target::RemainingDuration};

  add_float_bars(bars);
  // The start offers only the remaining duration as a target, while the finish offers the current
  // finish date as well.
  bars.add({"Remaining Tasks", "Remaining", 1, 1, 1, 10, BarStyle::Bar, SolidBrush{remaining_green},
            ColorOverrides::CriticalAndCode},
           point("[Remaining Early Start]", {remainingDuration}, Relatable::Yes),
           point("[Early Finish]", {remainingDuration, DateTarget{Target::CurrentFinish}}, Relatable::Yes),
           description_and("[Remaining Duration]"));
  // Takes the current dates in place of the early ones, with a fixed pale green that critical and
  // code colours do not override.
  bars.add({"Tasks (unscheduled)", "Remaining (unscheduled)", 1, 1, 1, 10, BarStyle::Bar,
            SolidBrush{Color{0.737f, 0.933f, 0.62f, 1.0f}}, ColorOverrides::None},
           point("[Remaining Current Start]", {remainingDuration}, Relatable::Yes),
           point("[Current Finish]", {remainingDuration, DateTarget{Target::CurrentFinish}}, Relatable::Yes),
           description_and("[Remaining Duration]"));
  // The one row here with a single larger label at the right: 9 points against 6 elsewhere. Its
  // right end is the data date, which has no targets.
  bars.add({"Work In-Progress", "In-Progress", 1, 1, 1, 10, BarStyle::Bar,
            SolidBrush{Color{0.467f, 0.843f, 1.0f, 1.0f}}, ColorOverrides::Code},
           point("[Actual Start]", {DateTarget{Target::ActualStart}, DateTarget{Target::CurrentStart}},
                 Relatable::Yes),
           point(dataDate, {}, Relatable::Yes), {label("[Description]", 9, BarLabelPosition::MiddleRight, 0)});
  // The finish comes from the completed finish field and lists no targets, so only the start of
  // this bar has any.
  bars.add({"Spans", "Completed", 1, 1, 1, 10, BarStyle::Bar, SolidBrush{Color{0.0f, 0.682f, 0.98f, 1.0f}},
            ColorOverrides::Code},
           point("[Actual Start]", {DateTarget{Target::ActualStart}, DateTarget{Target::CurrentStart}},
                 Relatable::Yes),
           point("[Completed Finish]", {}, Relatable::Yes), description_and("[Actual Duration]"));
  // The two triangles differ in direction, which tells a start milestone from a finish one.
  bars.add({"Milestones", "Milestone", 1, 1, 1, 10, BarStyle::None, SolidBrush{white}, ColorOverrides::None},
           symbol_point("[Current Start]", Target::CurrentStart, EndpointStyle::TriangleUp),
           symbol_point("[Current Finish]", Target::CurrentFinish, EndpointStyle::TriangleDown),
           centred_description());
  bars.add({"Flags", "Flag", 1, 1, 1, 10, BarStyle::None, SolidBrush{white}, ColorOverrides::None},
           symbol_point("[Current Start]", Target::CurrentStart, EndpointStyle::Circle),
           symbol_point("[Current Finish]", Target::CurrentFinish, EndpointStyle::Circle), centred_description());
  // The ends accept only the ToOnly relation and name no targets. The label still shows the
  // remaining duration.
  bars.add({"Hammocks", "Hammock", 1, 1, 1, 10, BarStyle::Bar, SolidBrush{Color{1.0f, 0.682f, 0.0f, 1.0f}},
            ColorOverrides::CriticalAndCode},
           point("[Remaining Early Start]", {}, Relatable::ToOnly), point("[Early Finish]", {}, Relatable::ToOnly),
           description_and("[Remaining Duration]"));
  // Added last, as in the Gantt set, which fixes its place at the end of the returned list.
  add_constraint_date_bar(bars);
  return bars.take();
}

} // namespace tvx
