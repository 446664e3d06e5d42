#pragma once

// "Edit Filter Action": how one active filter acts on a chart (show only,
// show all from the project, hide, highlight rows, highlight cells). The
// caller reads filterAction() after wxID_OK.

#include "tvx/core/layout/filter_action.hpp"

#include <wx/dataview.h>
#include <wx/dialog.h>

#include <memory>
#include <optional>
#include <vector>

class wxBitmapButton;
class wxChoice;
class wxRadioButton;
class wxStaticText;

namespace tvx {
class Layout;
} // namespace tvx

namespace tvx::ui::wx {

class ColorButton;

// The highlighted cells: one row per entry of the dialog's working list,
// drawn in the entry's colours.
class HighlightedCellsDataViewModel : public wxDataViewIndexListModel {
public:
  HighlightedCellsDataViewModel(const std::vector<HighlightCell>* cells, const tvx::Layout* layout);
  unsigned int GetColumnCount() const override { return 3; }
  wxString GetColumnType(unsigned int column) const override;
  void GetValueByRow(wxVariant& variant, unsigned int row, unsigned int column) const override;
  bool SetValueByRow(const wxVariant&, unsigned int, unsigned int) override { return false; }
  bool GetAttrByRow(unsigned int row, unsigned int column, wxDataViewItemAttr& attributes) const override;
  unsigned int GetCount() const override { return static_cast<unsigned int>(cells_->size()); }

private:
  const std::vector<HighlightCell>* cells_;
  // Column labels as the layout names them for its storepoint.
  ColumnCaption caption_;
};

class EditFilterActionDlg : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int showOnlyId = 10001;
  static constexpr int showAllId = 10002;
  static constexpr int hideId = 10003;
  static constexpr int highlightRowsId = 10004;
  static constexpr int highlightCellsId = 10005;
  static constexpr int rowForegroundId = 10006;
  static constexpr int rowBackgroundId = 10007;
  static constexpr int cellListId = 10008;
  static constexpr int addCellId = 10009;
  static constexpr int removeCellId = 10010;
  static constexpr int columnChoiceId = 10011;
  static constexpr int cellForegroundId = 10012;
  // Its own id: 10000 is the dialog's.
  static constexpr int cellBackgroundId = 10013;

  EditFilterActionDlg(const FilterAction& action, tvx::Layout* layout, wxWindow* parent,
                      const wxString& caption = "Edit Filter Action", const wxSize& size = wxSize(267, 185));
  ~EditFilterActionDlg() override;

  FilterAction filterAction() const;
  const std::vector<HighlightCell>& cells() const { return cells_; }

  void onAddCellClick(wxCommandEvent& event);
  void onRemoveCellClick(wxCommandEvent& event);
  void updateEnabledControls();

  std::optional<wxString> lastError;
  bool showErrorTips = true;

  wxRadioButton* radios[5] = {};
  wxStaticText* rowLabels[2] = {};
  ColorButton* rowForeground = nullptr;
  ColorButton* rowBackground = nullptr;
  wxChoice* columnChoice = nullptr;
  wxStaticText* cellLabels[2] = {};
  ColorButton* cellForeground = nullptr;
  ColorButton* cellBackground = nullptr;
  wxBitmapButton* addCell = nullptr;
  wxDataViewCtrl* cellList = nullptr;
  wxBitmapButton* removeCell = nullptr;

private:
  void createControls();
  void loadAction();
  void onOkClick(wxCommandEvent& event);

  FilterAction action_;
  tvx::Layout* layout_;
  std::vector<HighlightCell> cells_;
  wxObjectDataPtr<HighlightedCellsDataViewModel> model_;
  // The tag of each column choice entry, in the choice's order.
  std::vector<ColumnDataTag> columnTags_;
};

} // namespace tvx::ui::wx
