#pragma once

// The pieces the default bar sets of the Gantt and network layouts are made
// of: filters found by name, end points from field tokens, and one bar per
// table row.

#include "tvx/core/layout/bar.hpp"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace tvx {

class Filter;
class Project;

namespace default_bars {

using colors::white;
using colors::black;
inline const Color remaining_green{0.404f, 1.0f, 0.0f, 1.0f};
// The transparent background of the hatched float bars.
inline const Color clear{1.0f, 1.0f, 1.0f, 0.0f};

// The compiled expression of a field token text; a text that does not
// compile is logged and replaced by the data date, so the bar stays
// drawable.
ActivityExpression bar_expression(std::string_view text);

BarPoint point(std::string_view text, std::initializer_list<BarTarget> targets = {},
               Relatable relatable = Relatable::No, EndpointStyle endpoint = EndpointStyle::None);

// A point whose symbol takes the remaining colour, overridden by the
// critical and code colours.
BarPoint symbol_point(std::string_view text, ActivityDataTarget target, EndpointStyle endpoint);

inline HatchBrush hatch(std::int32_t style, Color foreground, Color background) {
  return HatchBrush{style, foreground, background};
}

// One row of a default bar table.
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
};

// The bars of a table, each drawing the activities of a project filter
// found by name: the project's own, else a copy of the default filter of
// that name, added to the project. A row whose filter is found in neither is
// left out.
class DefaultBarList {
public:
  explicit DefaultBarList(Project& project);
  ~DefaultBarList();

  void add(const BarShape& shape, std::optional<BarPoint> start, std::optional<BarPoint> finish,
           std::vector<BarLabel> labels = {});
  std::vector<Bar> take() { return std::move(bars_); }

private:
  const Filter* findFilter(std::string_view name);

  Project& project_;
  std::optional<std::vector<Filter>> defaults_;
  std::vector<Bar> bars_;
};

// "Float" (hidden) and "Negative Float", hatched, between the early or
// remaining early dates and the late ones.
void add_float_bars(DefaultBarList& bars);
// "Constraint Date": a black circle at the constraint date of every
// activity.
void add_constraint_date_bar(DefaultBarList& bars);

} // namespace default_bars
} // namespace tvx
