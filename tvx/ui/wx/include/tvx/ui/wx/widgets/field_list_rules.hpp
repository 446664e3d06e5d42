#pragma once

// The window-free rules of the field list control: the texts of its lookup
// failures, fresh row ids and the row selected after a deletion.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::ui::wx {

enum class FieldListFailure {
  row,
  rowIndex,
  rowIndexId,
  columnIndexId,
  columnIndex,
  columnDefinition,
  locateControl,
  selectedId,
  selectedRow,
};

struct FieldListFailureText {
  std::string_view logged;
  std::string_view thrown;
};

const FieldListFailureText& field_list_failure_text(FieldListFailure failure);

// The counter formatted as a decimal number, moved on past every id that is
// taken. The counter stays at the id returned, so the next call moves on.
std::string fresh_row_id(unsigned& counter, const std::function<bool(std::string_view)>& taken);

// The index of the row to select when the selected row at `index` of `count`
// rows is deleted (counted before the deletion); none when it is the only row.
std::optional<std::size_t> selection_after_delete(std::size_t index, std::size_t count);

} // namespace tvx::ui::wx
