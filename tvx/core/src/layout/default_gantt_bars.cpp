#include "tvx/core/layout/default_gantt_bars.hpp"

#include "tvx/core/layout/bar_expression.hpp"
#include "tvx/core/project/default_filters.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/project/text_variable.hpp"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace tvx {

namespace {

using Target = ActivityDataTarget;

const Color white{1.0f, 1.0f, 1.0f, 1.0f};
const Color black{0.0f, 0.0f, 0.0f, 1.0f};
const Color remaining_green{0.404f, 1.0f, 0.0f, 1.0f};

// The filters of the bars: the project's by name, else copies of the
// default filters added to the project.
class BarFilters {
public:
  explicit BarFilters(Project& project) : project_(project) {}

  const Filter* find(std::string_view name) {
    if (const Filter* own = project_.getFilterByName(name)) {
      return own;
    }
    if (!defaults_) {
      defaults_ = default_filters();
    }
    const auto it = std::find_if(defaults_->begin(), defaults_->end(),
                                 [name](const Filter& filter) { return filter.getName() == name; });
    if (it == defaults_->end()) {
      return nullptr;
    }
    auto copy = std::make_unique<Filter>(*it);
    const boost::uuids::uuid uuid = copy->getUuid();
    if (!project_.addFilter(std::move(copy))) {
      return nullptr;
    }
    return project_.getFilter(uuid);
  }

private:
  Project& project_;
  std::optional<std::vector<Filter>> defaults_;
};

ActivityExpression bar_expression(std::string_view text) {
  ActivityExpressionResult result = bar_expression_from_string(text);
  if (auto* expression = std::get_if<ActivityExpression>(&result)) {
    return std::move(*expression);
  }
  // The fixed texts always compile; keep the bar drawable regardless.
  return std::get<ActivityExpression>(compile_activity_expression(text_variable_name(TextVariable::DataDate)));
}

BarPoint point(std::string_view text, std::initializer_list<BarTarget> targets = {}, Relatable relatable = Relatable::No,
               EndpointStyle endpoint = EndpointStyle::None) {
  BarPoint result(bar_expression(text));
  result.targets.assign(targets.begin(), targets.end());
  result.relatable = relatable;
  result.endpoint_style = endpoint;
  return result;
}

// A point whose symbol takes the remaining colour, overridden by the
// critical and code colours.
BarPoint symbol_point(std::string_view text, Target target, EndpointStyle endpoint) {
  BarPoint result = point(text, {DateTarget{target}}, Relatable::Yes, endpoint);
  result.brush = SolidBrush{remaining_green};
  result.color_overrides = ColorOverrides::CriticalAndCode;
  return result;
}

BarLabel description_label() {
  BarLabel label(bar_expression("[Description]"));
  label.color = black;
  label.font = Font("Segoe UI", 9, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false);
  label.position = BarLabelPosition::MiddleRight;
  label.draw_condition = 1;
  label.clipping = 0;
  return label;
}

struct BarShape {
  std::string_view filter;
  std::string_view name;
  std::int32_t visible;
  std::int32_t comparisonTemplate;
  std::int32_t row;
  std::int32_t height;
  BarStyle style;
  Brush brush;
  ColorOverrides overrides;
  bool labelled;
};

HatchBrush hatch(std::int32_t style, Color foreground, Color background) {
  return HatchBrush{style, foreground, background};
}

} // namespace

std::vector<Bar> default_gantt_bars(Project& project) {
  BarFilters filters(project);
  std::vector<Bar> bars;
  bars.reserve(14);

  const auto add = [&](const BarShape& shape, std::optional<BarPoint> start, std::optional<BarPoint> finish) {
    const Filter* filter = filters.find(shape.filter);
    if (filter == nullptr) {
      return;
    }
    Bar bar;
    bar.visible = shape.visible;
    bar.name = std::string(shape.name);
    bar.filter = filter;
    bar.comparison_template = shape.comparisonTemplate;
    bar.row = shape.row;
    bar.height = shape.height;
    bar.style = shape.style;
    bar.brush = shape.brush;
    bar.color_overrides = shape.overrides;
    if (shape.labelled) {
      bar.labels.push_back(description_label());
    }
    bar.start = std::move(start);
    bar.finish = std::move(finish);
    bars.push_back(std::move(bar));
  };

  const std::string dataDate(text_variable_name(TextVariable::DataDate));
  const HatchBrush slippage = hatch(26, white, Color{1.0f, 0.0f, 0.0f, 1.0f});
  const Color clear{1.0f, 1.0f, 1.0f, 0.0f};
  const BarTarget remainingDuration = WorkingDurationTarget{Target::RemainingDuration};

  add({"All", "Finish Slippage", 0, 0, 2, 2, BarStyle::Bar, slippage, ColorOverrides::None, false},
      point("Baseline.[Current Finish]"), point("[Current Finish]"));
  add({"All", "Start Slippage", 0, 0, 2, 2, BarStyle::Bar, slippage, ColorOverrides::None, false},
      point("Baseline.[Current Start]"), point("[Current Start]"));
  add({"Positive Float", "Float", 0, 0, 1, 4, BarStyle::Bar, hatch(9, Color{0.5f, 0.9f, 0.5f, 1.0f}, clear),
       ColorOverrides::None, false},
      point("[Early Finish]"), point("[Late Finish]"));
  add({"Negative Float", "Negative Float", 1, 0, 1, 2, BarStyle::Bar, hatch(5, Color{0.9f, 0.5f, 0.5f, 1.0f}, clear),
       ColorOverrides::None, false},
      point("[Remaining Early Start]"), point("[Late Start]"));
  add({"Open Finish Tasks", "Open Finish Task", 1, 0, 1, 10, BarStyle::None, SolidBrush{white}, ColorOverrides::None,
       false},
      std::nullopt, point("[Current Finish]", {}, Relatable::No, EndpointStyle::RightHalfCircle));
  add({"Open Start Tasks", "Open Start Task", 1, 0, 1, 10, BarStyle::None, SolidBrush{white}, ColorOverrides::None,
       false},
      point("[Current Start]", {}, Relatable::No, EndpointStyle::LeftHalfCircle), std::nullopt);
  add({"Hammocks", "Hammock", 1, 1, 1, 10, BarStyle::Bar, SolidBrush{Color{1.0f, 0.682f, 0.0f, 1.0f}},
       ColorOverrides::CriticalAndCode, true},
      point("[Remaining Early Start]", {}, Relatable::ToOnly), point("[Early Finish]", {}, Relatable::ToOnly));
  add({"Remaining Tasks", "Remaining", 1, 1, 1, 10, BarStyle::Bar, SolidBrush{remaining_green},
       ColorOverrides::CriticalAndCode, true},
      point("[Remaining Early Start]", {remainingDuration, DateTarget{Target::RemainingCurrentStart}}, Relatable::Yes),
      point("[Early Finish]", {remainingDuration, DateTarget{Target::CurrentFinish}}, Relatable::Yes));
  add({"Tasks (unscheduled)", "Remaining (unscheduled)", 1, 1, 1, 10, BarStyle::Bar,
       SolidBrush{Color{0.737f, 0.933f, 0.62f, 1.0f}}, ColorOverrides::None, true},
      point("[Remaining Current Start]", {remainingDuration, DateTarget{Target::RemainingCurrentStart}},
            Relatable::Yes),
      point("[Current Finish]", {remainingDuration, DateTarget{Target::CurrentFinish}}, Relatable::Yes));
  add({"Work In-Progress", "In-Progress", 1, 1, 1, 10, BarStyle::Bar, SolidBrush{Color{0.467f, 0.843f, 1.0f, 1.0f}},
       ColorOverrides::Code, true},
      point("[Actual Start]", {DateTarget{Target::ActualStart}, DateTarget{Target::RemainingCurrentStart}},
            Relatable::Yes),
      point(dataDate, {}, Relatable::Yes));
  add({"Spans", "Completed", 1, 1, 1, 10, BarStyle::Bar, SolidBrush{Color{0.0f, 0.682f, 0.98f, 1.0f}},
       ColorOverrides::Code, true},
      point("[Actual Start]", {DateTarget{Target::ActualStart}, DateTarget{Target::CurrentStart}}, Relatable::Yes),
      point("[Actual Finish]", {DateTarget{Target::ActualFinish}, DateTarget{Target::CurrentFinish}}, Relatable::Yes));
  add({"Milestones", "Milestone", 1, 1, 1, 10, BarStyle::None, SolidBrush{white}, ColorOverrides::None, true},
      symbol_point("[Current Start]", Target::CurrentStart, EndpointStyle::TriangleUp),
      symbol_point("[Current Finish]", Target::CurrentFinish, EndpointStyle::TriangleDown));
  add({"Flags", "Flag", 1, 1, 1, 10, BarStyle::None, SolidBrush{white}, ColorOverrides::None, false},
      symbol_point("[Current Start]", Target::CurrentStart, EndpointStyle::Circle),
      symbol_point("[Current Finish]", Target::CurrentFinish, EndpointStyle::Circle));
  BarPoint constraint = point("[Constraint Date]", {}, Relatable::No, EndpointStyle::Circle);
  constraint.brush = SolidBrush{black};
  add({"All", "Constraint Date", 1, 0, 1, 4, BarStyle::None, SolidBrush{white}, ColorOverrides::None, false},
      std::move(constraint), std::nullopt);
  return bars;
}

} // namespace tvx
