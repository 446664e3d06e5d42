/*
 * Lists columns by icon and label for a wxDataViewCtrl, with a parallel vector that maps each row
 * back to a column position. Calling show replaces both vectors and resets the control, so items
 * obtained earlier no longer identify the same columns.
 */
#include "tvx/ui/wx/dataview/available_columns_model.hpp"

#include <utility>

namespace tvx::ui::wx {

AvailableColumnsModel::AvailableColumnsModel(wxBitmapBundle icon)
    : wxDataViewVirtualListModel(0), icon_(std::move(icon)) {}

void AvailableColumnsModel::show(std::vector<std::size_t> positions, std::vector<wxString> labels) {
  // Pads or cuts the labels to one per position, so that a row index fits both vectors.
  labels.resize(positions.size());
  positions_ = std::move(positions);
  labels_ = std::move(labels);
  Reset(rowCount());
}

std::optional<std::size_t> AvailableColumnsModel::positionOf(const wxDataViewItem& item) const {
  if (!item.IsOk()) {
    return std::nullopt;
  }
  const unsigned row = GetRow(item);
  // A row past the end yields no position.
  return row < positions_.size() ? std::optional<std::size_t>(positions_[row]) : std::nullopt;
}

wxString AvailableColumnsModel::labelOfRow(unsigned row) const {
  return row < labels_.size() ? labels_[row] : wxString();
}

wxString AvailableColumnsModel::GetColumnType(unsigned int) const { return "wxDataViewIconText"; }

void AvailableColumnsModel::GetValueByRow(wxVariant& value, unsigned int row, unsigned int) const {
  value << wxDataViewIconText(labelOfRow(row), icon_);
}

bool AvailableColumnsModel::SetValueByRow(const wxVariant&, unsigned int, unsigned int) { return false; }

} // namespace tvx::ui::wx
