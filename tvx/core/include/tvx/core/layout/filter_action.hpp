#pragma once

#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/values/color.hpp"

#include <cstdint>
#include <variant>
#include <vector>

namespace tvx {

class Filter;

// How the activities a filter matches combine with those a layout shows.
enum class FilterSetOperator : std::int32_t {
  Intersection = 0, // show only matching activities
  Union = 1,        // show all matching activities of the project
  Difference = 2,   // hide matching activities
};

// Show or hide the matching activities.
struct FilterVisibility {
  FilterSetOperator op = FilterSetOperator::Intersection;

  friend bool operator==(const FilterVisibility&, const FilterVisibility&) = default;
};

// Colour the rows of the matching activities.
struct HighlightRow {
  Color foreground;
  Color background;

  friend bool operator==(const HighlightRow&, const HighlightRow&) = default;
};

// Colour one column's cell of the matching activities.
struct HighlightCell {
  ColumnDataTag column;
  Color foreground;
  Color background;

  friend bool operator==(const HighlightCell&, const HighlightCell&) = default;
};

// Colour some cells of the matching activities, in display order.
struct HighlightCells {
  std::vector<HighlightCell> cells;

  friend bool operator==(const HighlightCells&, const HighlightCells&) = default;
};

// What an applied filter does to the display.
using FilterAction = std::variant<FilterVisibility, HighlightRow, HighlightCells>;

// A filter of the project applied by a layout (the project owns the
// filter), with its action.
struct ActiveFilter {
  const Filter* filter = nullptr;
  FilterAction mode;

  friend bool operator==(const ActiveFilter&, const ActiveFilter&) = default;
};

} // namespace tvx
