/*
 * Holds the rules of the bar format dialog that need no window: label texts, starting values for
 * new bars, points and labels, expression checks, preview shapes and default bars. Most of the
 * functions build a value from their arguments and leave those unchanged. Text typed as an
 * expression passes through format_bars_label_expression, and format_bars_date_expression adds a
 * type check on top of it. Failures come back as a message, a null pointer or an empty optional.
 */
#include "tvx/ui/wx/dialogs/format_bars_rules.hpp"

#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/bar_expression.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/default_network_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace tvx::ui::wx {

// The array is static and its views point at string literals, so the returned reference and the
// texts stay valid for the whole run.
const std::array<std::string_view, 14>& format_bars_endpoint_labels() {
  static const std::array<std::string_view, 14> labels{"None",
                                                       "Square",
                                                       "Circle",
                                                       "Left Half Circle",
                                                       "Right Half Circle",
                                                       "Triangle Up",
                                                       "Triangle Down",
                                                       "Diamond",
                                                       "Flat Top Diamond",
                                                       "Flat Bottom Diamond",
                                                       "Left Half Flat Top Diamond",
                                                       "Right Half Flat Top Diamond",
                                                       "Left Half Flat Bottom Diamond",
                                                       "Right Half Flat Bottom Diamond"};
  return labels;
}

const std::array<std::string_view, 15>& format_bars_position_labels() {
  static const std::array<std::string_view, 15> labels{
      "Top Left",    "Top Bar Left",    "Top Bar Center",    "Top Bar Right",    "Top Right",
      "Middle Left", "Middle Bar Left", "Middle Bar Center", "Middle Bar Right", "Middle Right",
      "Bottom Left", "Bottom Bar Left", "Bottom Bar Center", "Bottom Bar Right", "Bottom Right"};
  return labels;
}

const std::array<std::string_view, 3>& format_bars_style_labels() {
  static const std::array<std::string_view, 3> labels{"None", "Bar", "Necked Bar"};
  return labels;
}

// The plain name is tried first, then numbered ones from 1 up, so the lowest free number wins.
// With "New Bar" and "New Bar 2" taken, the result is "New Bar 1". Names are compared exactly,
// including case.
std::string format_bars_new_name(const std::list<Bar>& bars) {
  auto taken = [&](const std::string& name) {
    return std::any_of(bars.begin(), bars.end(), [&](const Bar& bar) { return bar.name == name; });
  };
  std::string name = "New Bar";
  for (unsigned counter = 1; taken(name); ++counter) {
    name = fmt::format("{} {}", "New Bar", counter);
  }
  return name;
}

// The project keeps ownership of the filter. The result is null when the project has no filters at
// all, so a caller must allow for a bar without one.
const Filter* format_bars_new_filter(const Project& project) {
  if (const Filter* all = project.getFilterByName("All")) {
    return all;
  }
  return project.filters().empty() ? nullptr : project.filters().front().get();
}

// Members not set here, the start and finish points among them, keep what Bar's own initialisation
// gives them.
Bar format_bars_new_bar(std::string name, const Filter* filter) {
  Bar bar;
  bar.visible = 1;
  bar.name = std::move(name);
  bar.filter = filter;
  bar.storepoint_filter = ActiveStorepoint{};
  bar.comparison_template = 1;
  bar.row = 1;
  bar.height = 10;
  bar.style = BarStyle::Bar;
  bar.brush = SolidBrush{Color{1.0f, 1.0f, 1.0f, 1.0f}};
  bar.color_overrides = ColorOverrides::None;
  return bar;
}

BarPoint format_bars_new_point(ActivityExpression expression) {
  BarPoint point(std::move(expression));
  point.relatable = Relatable::No;
  point.endpoint_style = EndpointStyle::None;
  point.brush = SolidBrush{Color{0.0f, 0.0f, 0.0f, 1.0f}};
  point.color_overrides = ColorOverrides::None;
  return point;
}

Font format_bars_label_font() {
  return Font{"Segoe UI", 9, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
}

BarLabel format_bars_new_label(ActivityExpression expression) {
  BarLabel label(std::move(expression));
  label.color = Color{0.0f, 0.0f, 0.0f, 1.0f};
  label.font = format_bars_label_font();
  label.position = BarLabelPosition::MiddleRight;
  label.draw_condition = 1;
  label.clipping = 0;
  return label;
}

// Returns either the expression or the message to show. Both error kinds have to be ruled out
// before the last line, because std::get throws when the variant holds something else.
std::variant<ActivityExpression, std::string> format_bars_label_expression(std::string_view text) {
  ActivityExpressionResult result = bar_expression_from_string(text);
  if (const auto* parse = std::get_if<ExpressionParseError>(&result)) {
    return parse->typedText();
  }
  if (const auto* semantic = std::get_if<ExpressionSemanticError>(&result)) {
    return semantic->text;
  }
  return std::move(std::get<ActivityExpression>(result));
}

// A message from the label check passes through unchanged; only a parsed expression has its type
// looked at. Both "date" and "date?" are accepted.
std::variant<ActivityExpression, std::string> format_bars_date_expression(std::string_view text) {
  auto result = format_bars_label_expression(text);
  if (const auto* expression = std::get_if<ActivityExpression>(&result)) {
    const std::string_view type = node_type_name(*expression);
    if (type != "date" && type != "date?") {
      return std::string("Expression must evaluate to date value");
    }
  }
  return result;
}

// Isolates one part of the bar by stripping the others from a copy. The result is empty when the
// bar lacks the point whose fill is asked for; a body preview is always possible.
std::optional<Bar> format_bars_fill_preview(const Bar& bar, FormatBarsFill kind, const Brush& fill) {
  Bar copy = bar;
  switch (kind) {
  case FormatBarsFill::Start:
    if (!copy.start) {
      return std::nullopt;
    }
    copy.start->brush = fill;
    copy.finish.reset();
    // Without a body style and the other point, only this point's shape is left to draw.
    copy.style = BarStyle::None;
    break;
  case FormatBarsFill::Finish:
    if (!copy.finish) {
      return std::nullopt;
    }
    copy.finish->brush = fill;
    copy.start.reset();
    copy.style = BarStyle::None;
    break;
  case FormatBarsFill::Body:
    copy.start.reset();
    copy.finish.reset();
    copy.brush = fill;
    break;
  }
  return copy;
}

// Keeps both values at zero or above, and the first never exceeds the second. Height 20 and width
// 100 give 20 and 80; width 30 gives 10 and 10; width 10 gives 0 and 0.
FormatBarsPreviewExtent format_bars_preview_extent(double height, double width) {
  return {std::max(0.0, std::min(height, width - height)), std::max(0.0, width - height)};
}

// An empty optional means the layout is neither a Gantt nor a network layout, which differs from a
// list without bars.
std::optional<std::vector<Bar>> format_bars_defaults(Project& project, Layout& layout) {
  if (auto* gantt = dynamic_cast<GanttLayout*>(&layout)) {
    std::vector<Bar> bars = default_gantt_bars(project);
    const boost::uuids::uuid active =
        gantt->getStorepoint() != nullptr ? gantt->getStorepoint()->getUuid() : boost::uuids::uuid{};
    // Made from the default bars alone, before anything is appended, and kept in a vector of their
    // own, since a vector must not insert a range of itself.
    const std::vector<Bar> copies = comparison_bars(gantt->comparisons(), active, bars);
    bars.insert(bars.end(), copies.begin(), copies.end());
    return bars;
  }
  if (dynamic_cast<NetworkLayout*>(&layout) != nullptr) {
    return default_network_bars(project);
  }
  return std::nullopt;
}

} // namespace tvx::ui::wx
