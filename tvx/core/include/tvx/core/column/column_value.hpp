#pragma once

#include "tvx/core/column/cell.hpp"

#include <optional>

namespace tvx {

// The value of the column's cell for the activity, exactly as cell_value
// gives it without text, read without making the cell (no text, alignment
// or style): what group folds and sort keys need of each activity.
std::optional<ActivityData> column_value(const ColumnDataTag& tag, const Activity& activity,
                                         const CellContext& context);

struct ActivityField;

// The values of one column for activity after activity, exactly as
// column_value gives them, with the column's way of reading chosen once: a
// built-in field is read through its row of the field table, without
// finding the row and the kind of tag again for every cell.
class ColumnValueReader {
public:
  // The tag must outlive the reader.
  explicit ColumnValueReader(const ColumnDataTag& tag);

  // The activity's value; `row` is cell_data_context(activity, context),
  // made once for all the columns of the activity's row.
  std::optional<ActivityData> read(const Activity& activity, const DataContext& row, const CellContext& context) const;

private:
  enum class Way : std::uint8_t { Field, Fetch, None, Generic };
  const ColumnDataTag& tag_;
  Way way_ = Way::Generic;
  // Of a built-in field, read by its row.
  const ActivityField* field_ = nullptr;
  // Of a field fetched through the getter.
  const ActivityDataTag* fetched_ = nullptr;
};

} // namespace tvx
