/*
 * Holds the parts of the field list that need no window: failure texts, fresh row ids and the
 * selection after a deletion.
 */
#include "tvx/ui/wx/widgets/field_list_rules.hpp"

#include <array>

namespace tvx::ui::wx {
namespace {

// Indexed by the value of FieldListFailure, so the order must match the enumeration; a value past
// the end throws.
constexpr std::array<FieldListFailureText, 9> field_list_failure_texts{{
    {"no row with the specified id exists in this FieldListCtrl", "no row with the specified id exists"},
    {"no row with the specified id exists in this FieldListCtrl", "no row with the specified id exists"},
    {"index requested higher than highest index in this FieldListCtrl", "index requested higher than highest index"},
    {"index requested higher than highest index in this FieldListCtrl", "index requested higher than highest index"},
    {"No column with the specified id exists in this FieldListCtrl", "no column with the specified id exists"},
    {"No column definition with the specified id in this FieldListCtrl", "no column definition with the specified id"},
    {"Could not locate control in this FieldListCtrl", "could not locate control"},
    {"No selected row in this FieldListCtrl", "no selected row"},
    {"The row marked as selected doesn't exist in this FieldListCtrl", "the row marked as selected doesn't exist"},
}};

} // namespace

const FieldListFailureText& field_list_failure_text(FieldListFailure failure) {
  return field_list_failure_texts.at(static_cast<std::size_t>(failure));
}

// Leaves the counter at the returned id: from 3, with "3" and "4" taken, both end at 5. Until that
// id is taken, another call returns it again.
std::string fresh_row_id(unsigned& counter, const std::function<bool(std::string_view)>& taken) {
  std::string id = std::to_string(counter);
  while (taken(id)) {
    ++counter;
    id = std::to_string(counter);
  }
  return id;
}

// Returns a position from before the deletion, or nothing for a lone row. Of 5 rows, 1 gives 2 and
// 4 gives 3.
std::optional<std::size_t> selection_after_delete(std::size_t index, std::size_t count) {
  if (count <= 1) {
    return std::nullopt;
  }
  return index + 1 == count ? index - 1 : index + 1;
}

} // namespace tvx::ui::wx
