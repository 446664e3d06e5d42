#pragma once

// The rules of the "Sort Schedule" dialog, window-free: the sortable fields
// with their labels and the search over them, and the working sort keys as
// the dialog's rows show them (the most significant key, stored last, is
// the top row, "Primarily by").

#include "tvx/core/layout/gantt_layout.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::ui::wx {

struct SortField {
  ColumnDataTag tag;
  std::string label;
};

// The storepoint's selectable fields that activities can be sorted by, in
// that order, each with its label in the layout.
std::vector<SortField> sortable_fields(const GanttLayout& layout);

// Indexes into fields of those whose lowercased label contains every
// whitespace-separated, lowercased token of the search text; an empty or
// blank text keeps every field. Entries are identified by index, so two
// fields of one label stay apart.
std::vector<std::size_t> filter_sort_fields(const std::vector<SortField>& fields, std::string_view search);

// The widest of the labels of the fields as `measure` gives them, measured
// longest first until no label left could be wider; `glyphWidth` is at least
// the width of any printable ASCII character.
int widest_field_label(const std::vector<SortField>& fields, int glyphWidth,
                       const std::function<int(std::string_view)>& measure);

struct SortKeyRow {
  std::string rank;      // "Primarily by" or "then by"
  std::string label;     // the field's label
  std::string direction; // "Ascending" or "Descending"
};

// The texts a row's rank and direction take.
inline constexpr std::string_view sort_rank_first = "Primarily by";
inline constexpr std::string_view sort_rank_next = "then by";
inline constexpr std::string_view sort_ascending = "Ascending";
inline constexpr std::string_view sort_descending = "Descending";

class SortKeyList {
public:
  SortKeyList(std::vector<SortField> fields, std::vector<SortColumn> keys);

  const std::vector<SortField>& fields() const { return fields_; }
  // In the layout's order, least significant first: the dialog's result.
  const std::vector<SortColumn>& keys() const { return keys_; }
  std::size_t rowCount() const { return keys_.size(); }
  // Top to bottom; a key whose field is not available shows no label.
  std::vector<SortKeyRow> rows() const;

  // Adds the field as the new primary key (0 ascending, 1 descending),
  // even when it is a key already.
  void add(std::size_t fieldIndex, std::int32_t direction);
  // The row to select afterwards (the same position, or the new last row);
  // nothing happens to the last remaining key.
  std::optional<std::size_t> remove(std::size_t row);
  // The row to select afterwards; unchanged at the edges.
  std::size_t moveUp(std::size_t row);
  std::size_t moveDown(std::size_t row);

  bool canRemove(std::optional<std::size_t> row) const { return row && *row < rowCount() && rowCount() >= 2; }
  bool canMoveUp(std::optional<std::size_t> row) const { return row && *row > 0 && *row < rowCount(); }
  bool canMoveDown(std::optional<std::size_t> row) const { return row && *row + 1 < rowCount(); }

private:
  std::size_t keyIndex(std::size_t row) const { return keys_.size() - 1 - row; }

  std::vector<SortField> fields_;
  std::vector<SortColumn> keys_;
};

} // namespace tvx::ui::wx
