#pragma once

// The rows of the Format window's available-columns list: the offered data
// tags that match the search, each shown as its label beside the column
// icon and known by its position in the offer. A virtual list, so that
// showing the rows costs the same for ten tags as for thousands: the
// control asks for the rows it draws.

#include <wx/bmpbndl.h>
#include <wx/dataview.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace tvx::ui::wx {

class AvailableColumnsModel : public wxDataViewVirtualListModel {
public:
  explicit AvailableColumnsModel(wxBitmapBundle icon);

  // The rows from here on, top to bottom: offer positions and their labels
  // (one for one). The control's selection is dropped.
  void show(std::vector<std::size_t> positions, std::vector<wxString> labels);

  unsigned rowCount() const { return static_cast<unsigned>(positions_.size()); }
  // The offer position of a row's item; none for an item of no row.
  std::optional<std::size_t> positionOf(const wxDataViewItem& item) const;
  // A row's label; empty beyond the rows.
  wxString labelOfRow(unsigned row) const;

  unsigned int GetColumnCount() const override { return 1; }
  wxString GetColumnType(unsigned int column) const override;
  void GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const override;
  bool SetValueByRow(const wxVariant& value, unsigned int row, unsigned int column) override;

private:
  wxBitmapBundle icon_;
  std::vector<std::size_t> positions_;
  std::vector<wxString> labels_;
};

} // namespace tvx::ui::wx
