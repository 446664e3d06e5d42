/*
 * Assembles default bars from table rows. The free functions compile field texts into end points,
 * and DefaultBarList joins a row's shape with its points, labels and a filter owned by the
 * project. Building a list can therefore change the project, because a missing filter is copied
 * into it from the defaults. The bars gather in the order of the add() calls until take() moves
 * them out.
 */
#include "default_bar_parts.hpp"

#include "tvx/core/layout/bar_expression.hpp"
#include "tvx/core/project/default_filters.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/project/text_variable.hpp"

#include <algorithm>
#include <memory>

namespace tvx::default_bars {

ActivityExpression bar_expression(std::string_view text) {
  ActivityExpressionResult result = bar_expression_from_string(text);
  // The result is a variant, and get_if gives null when it holds something other than an
  // expression.
  if (auto* expression = std::get_if<ActivityExpression>(&result)) {
    return std::move(*expression);
  }
  // The fixed texts always compile; keep the bar drawable regardless.
  return std::get<ActivityExpression>(compile_activity_expression(text_variable_name(TextVariable::DataDate)));
}

BarPoint point(std::string_view text, std::initializer_list<BarTarget> targets, Relatable relatable,
               EndpointStyle endpoint) {
  BarPoint result(bar_expression(text));
  result.targets.assign(targets.begin(), targets.end());
  result.relatable = relatable;
  result.endpoint_style = endpoint;
  return result;
}

BarPoint symbol_point(std::string_view text, ActivityDataTarget target, EndpointStyle endpoint) {
  BarPoint result = point(text, {DateTarget{target}}, Relatable::Yes, endpoint);
  result.brush = SolidBrush{remaining_green};
  result.color_overrides = ColorOverrides::CriticalAndCode;
  return result;
}

// Only a reference is kept, so the project must outlive the list.
DefaultBarList::DefaultBarList(Project& project) : project_(project) {}

// Defined here because the header itself only declares Filter, while destroying the cached
// defaults needs the complete type.
DefaultBarList::~DefaultBarList() = default;

const Filter* DefaultBarList::findFilter(std::string_view name) {
  if (const Filter* own = project_.getFilterByName(name)) {
    return own;
  }
  // The defaults are built at the first name the project lacks and kept for later rows.
  if (!defaults_) {
    defaults_ = default_filters();
  }
  const auto it = std::find_if(defaults_->begin(), defaults_->end(),
                               [name](const Filter& filter) { return filter.getName() == name; });
  if (it == defaults_->end()) {
    return nullptr;
  }
  auto copy = std::make_unique<Filter>(*it);
  // Read before the move, which leaves copy empty. The id then fetches the filter held by the
  // project, so the bar never points into defaults_.
  const boost::uuids::uuid uuid = copy->getUuid();
  if (!project_.addFilter(std::move(copy))) {
    return nullptr;
  }
  return project_.getFilter(uuid);
}

void DefaultBarList::add(const BarShape& shape, std::optional<BarPoint> start, std::optional<BarPoint> finish,
                         std::vector<BarLabel> labels) {
  const Filter* filter = findFilter(shape.filter);
  // The row is dropped without a message, so a caller can get fewer bars than it added.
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
  bar.labels = std::move(labels);
  bar.start = std::move(start);
  bar.finish = std::move(finish);
  bars_.push_back(std::move(bar));
}

void add_float_bars(DefaultBarList& bars) {
  // The float bar runs from early to late finish, whereas the negative one below compares start
  // dates.
  bars.add({"Positive Float", "Float", 0, 0, 1, 4, BarStyle::Bar, hatch(9, Color{0.5f, 0.9f, 0.5f, 1.0f}, clear),
            ColorOverrides::None},
           point("[Early Finish]"), point("[Late Finish]"));
  bars.add({"Negative Float", "Negative Float", 1, 0, 1, 2, BarStyle::Bar,
            hatch(5, Color{0.9f, 0.5f, 0.5f, 1.0f}, clear), ColorOverrides::None},
           point("[Remaining Early Start]"), point("[Late Start]"));
}

void add_constraint_date_bar(DefaultBarList& bars) {
  BarPoint constraint = point("[Constraint Date]", {}, Relatable::No, EndpointStyle::Circle);
  // The symbol gets its own brush, because the shape's white one belongs to the bar and its style
  // is None.
  constraint.brush = SolidBrush{black};
  bars.add({"All", "Constraint Date", 1, 0, 1, 4, BarStyle::None, SolidBrush{white}, ColorOverrides::None},
           std::move(constraint), std::nullopt);
}

} // namespace tvx::default_bars
