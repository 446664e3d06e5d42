#pragma once

#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/values/color.hpp"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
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

// The caption a column shows when the user typed none.
using ColumnCaption = std::function<std::string(const ColumnDataTag&)>;

// The one-line text the filter dialogs show for an action: "Show only
// matching activities", "Show all matching activities from project" or
// "Hide matching activities" by the operator (empty for another value),
// "Highlight matching activities", or the text of the highlighted cells.
std::string filter_display_mode_description(const FilterAction& action, const ColumnCaption& caption);
// "Highlight Start, Finish cells for matching activities": the captions in
// order; "cell" for exactly one column.
std::string highlight_cells_description(const HighlightCells& cells, const ColumnCaption& caption);

// Points each active filter at the filter of the list with the UUID of the
// filter it pointed at (the first such); the filters pointed at must still
// exist, so relink before the old list is destroyed. An entry without a counterpart
// never keeps its old pointer, which may point into a list that is gone: it
// takes the list's "All" filter, or is dropped (logged) when there is none.
void relink_active_filters(std::vector<ActiveFilter>& active, std::span<const Filter* const> filters);

} // namespace tvx
