#pragma once

#include "tvx/core/column/cell.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace tvx {

// Orders the activities by what the column shows, stably: direction 0
// ascending with the empty cells last, 1 descending with the empty cells
// first; any other direction leaves the order. Activities whose cells
// compare equal keep their order, so sorting by several keys is one call
// per key, the last key deciding first. The ID column compares IDs in
// their natural order; a finish milestone or flag sorts on its finish
// where the column shows a start, a start milestone or flag on its start
// where it shows a finish. Each activity's cell is computed once; values
// of different kinds, NaN and overlapping periods are ordered by the total
// order of activity_data_total_less.
void sort_by_data_tag(std::span<const Activity*> activities, const ColumnDataTag& tag, std::int32_t direction,
                      const CellContext& context);

// The column's values of the activities, each read once (values[i] is the
// cell of activities[i]), with the activities' positions in the ascending
// order of sort_by_data_tag cut into runs of tied sort keys: ends holds the
// end of each run in order. Within a run the order is unspecified, for
// the caller to settle where the tied cells differ. With `ordered_runs`
// less than the number of runs, only that many runs, from the first, need
// be in order (the others follow, each in one piece, in no particular
// order), which spares a sort of every cell where only the least values are
// wanted; `ordered` tells how many runs are in order.
//
// Where only some runs are asked for and the column's cells are read as
// keys that tell equal cells apart (a text the activity holds, viewed in
// place; a code's value by its number), no value is made per cell: `values`
// stays empty and `same` holds a number per cell instead, equal for two
// cells exactly when both hold a value and the values are equal
// (activity_data_equal), `no_value` for an empty cell. The caller reads the
// few cells it needs with column_value.
struct ColumnValueRuns {
  static constexpr std::uint32_t no_value = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::optional<ActivityData>> values;
  std::vector<std::uint32_t> order;
  std::vector<std::size_t> ends;
  std::size_t ordered = 0;
  std::vector<std::uint32_t> same;
};
ColumnValueRuns column_value_runs(std::span<const Activity* const> activities, const ColumnDataTag& tag,
                                  const CellContext& context,
                                  std::size_t ordered_runs = std::numeric_limits<std::size_t>::max());

// Three-way comparisons (-1, 0, +1) of lists, element by element, a
// prefix first: links by the natural ID order of the linked activities,
// assignments by the names of their resources.
int compare_activity_ids(std::span<const Predecessor> left, std::span<const Predecessor> right);
int compare_activity_ids(std::span<const Successor> left, std::span<const Successor> right);
int compare_resource_assignments(std::span<const ResourceAssignment> left, std::span<const ResourceAssignment> right);

} // namespace tvx
