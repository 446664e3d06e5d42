#pragma once

#include "tvx/core/expression/layout_expression.hpp"
#include "tvx/core/layout/brush.hpp"
#include "tvx/core/layout/pen.hpp"
#include "tvx/core/time/base_unit.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tvx {

class Layout;

// The text beside a sightline: fixed, or a layout expression evaluated at
// each drawing. Side 0 stands left of the line, 1 right of it.
struct SightlineLabel {
  std::variant<std::string, LayoutExpression> text;
  std::int32_t side = 0;

  friend bool operator==(const SightlineLabel&, const SightlineLabel&) = default;
};

// A line at the date of a layout expression.
struct ExpressionSightline {
  LayoutExpression date;
  Pen pen;
  std::optional<SightlineLabel> label;

  friend bool operator==(const ExpressionSightline&, const ExpressionSightline&) = default;
};

// A line at every interval-th boundary of a calendar unit.
struct IntervalSightline {
  BaseUnit unit = BaseUnit::Months;
  std::int32_t interval = 1;
  Pen pen;

  friend bool operator==(const IntervalSightline&, const IntervalSightline&) = default;
};

// A band between two expression dates, each edge with its own pen and label.
struct SightlineNet {
  ExpressionSightline start;
  ExpressionSightline finish;
  Brush fill;

  friend bool operator==(const SightlineNet&, const SightlineNet&) = default;
};

// One entry of a layout's sightline list; a hidden one (visible 0) stays in
// the list.
struct Sightline {
  std::int32_t visible = 1;
  std::variant<ExpressionSightline, IntervalSightline, SightlineNet> kind;

  friend bool operator==(const Sightline&, const Sightline&) = default;
};

// The ten sightlines of a new layout: monthly and yearly lines, the project
// start, project finish and data date (shown), and today, a four-week
// look-ahead band from the data date and the baseline finish, previous data
// date and previous finish (hidden).
std::vector<Sightline> default_sightlines();

// The text to draw: the fixed text, or the expression's string (an optional
// string's text, empty when it has none) for the layout; empty for a value
// of another type or a failed evaluation.
std::string sightline_label_text(const SightlineLabel& label, const Layout& layout);

// The text as entered: the fixed text or the expression's source.
std::string sightline_label_source(const SightlineLabel& label);

} // namespace tvx
