#pragma once

// The "Bars" page of the format layout dialog: the bars of a layout's
// timescaling on a pending copy in a bars list model, the list shown
// last-stored first, and the controls that edit the selected bar (name,
// filter, height, row, start and finish with their end symbols and fills,
// body style and fill, first label). The dialog's OK hands the list back.

#include "tvx/core/layout/bar.hpp"

#include <wx/panel.h>

#include <functional>
#include <optional>
#include <vector>

class wxButton;
class wxChoice;
class wxDataViewCtrl;
class wxDataViewItem;
class wxDataViewEvent;
class wxFontPickerCtrl;
class wxFontPickerEvent;
class wxFocusEvent;
class wxGridBagSizer;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class BarsModel;
class ExpressionComboEntry;
class FillPicker;
class FillPickEvent;

class FormatBarsNg : public wxPanel {
public:
  static constexpr int pageId = 10000;
  static constexpr int listId = 10001;
  static constexpr int createId = 10002;
  static constexpr int deleteId = 10003;
  static constexpr int moveUpId = 10004;
  static constexpr int moveDownId = 10005;
  static constexpr int nameId = 10006;
  static constexpr int filterId = 10007;
  static constexpr int heightId = 10008;
  static constexpr int rowId = 10009;
  static constexpr int styleId = 10010;
  static constexpr int finishFillId = 10011;
  static constexpr int startEntryId = 10012;
  static constexpr int startFillId = 10013;
  static constexpr int barFillId = 10014;
  static constexpr int startEndpointId = 10015;
  static constexpr int advancedId = 10016;
  static constexpr int labelEntryId = 10017;
  static constexpr int labelPositionId = 10018;
  static constexpr int finishEntryId = 10019;
  static constexpr int finishEndpointId = 10020;
  static constexpr int labelFontId = 10021;
  static constexpr int resetMenuId = 9000;

  struct Pending {
    tvx::Layout* layout = nullptr;
    // Reference-counted: the list view holds the model too.
    BarsModel* model = nullptr;
  };

  FormatBarsNg(tvx::Project* project, wxWindow* parent, wxWindowID id = pageId,
               const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
               long style = wxTAB_TRAVERSAL);
  ~FormatBarsNg() override;

  void synchronize(tvx::Layout& layout);
  // The pending bars in stored order; empty without a pending copy.
  std::vector<Bar> getBars() const;
  // Drops the pending copy (after OK).
  void clearPending();
  const std::optional<Pending>& pending() const { return pending_; }
  BarsModel* model() const { return pending_ ? pending_->model : nullptr; }

  void populateFilterChoice();
  void updateEditControls();
  void updateEditBarStartExpression(bool focusLost);
  void updateEditBarFinishExpression(bool focusLost);
  void updateEditBarLabelExpression();
  std::optional<Bar> selectedBar() const;
  void updateSelectedBar(const Bar& bar);
  void resetToDefaults();

  // Shows an "Expression error" tip at the entry (tests record it).
  std::function<void(wxWindow& anchor, const wxString& title, const wxString& message)> errorTip;

  wxDataViewCtrl* barList = nullptr;
  wxGridBagSizer* grid = nullptr;
  wxStaticText* nameLabel = nullptr;
  wxTextCtrl* nameText = nullptr;
  wxStaticText* filterLabel = nullptr;
  wxChoice* filterChoice = nullptr;
  wxStaticText* heightLabel = nullptr;
  wxSpinCtrl* heightSpin = nullptr;
  wxStaticText* rowLabel = nullptr;
  wxSpinCtrl* rowSpin = nullptr;
  wxStaticText* startLabel = nullptr;
  ExpressionComboEntry* startEntry = nullptr;
  wxStaticText* startEndpointLabel = nullptr;
  wxChoice* startEndpointChoice = nullptr;
  FillPicker* startFillPicker = nullptr;
  wxStaticText* finishLabel = nullptr;
  ExpressionComboEntry* finishEntry = nullptr;
  wxStaticText* finishEndpointLabel = nullptr;
  wxChoice* finishEndpointChoice = nullptr;
  FillPicker* finishFillPicker = nullptr;
  wxStaticText* barStyleLabel = nullptr;
  wxChoice* barStyleChoice = nullptr;
  FillPicker* barFillPicker = nullptr;
  wxStaticText* labelLabel = nullptr;
  ExpressionComboEntry* labelEntry = nullptr;
  wxChoice* labelPositionChoice = nullptr;
  wxFontPickerCtrl* labelFontPicker = nullptr;
  // Under the picker: the label's stored face and the font drawn for it.
  wxStaticText* labelFontFaceText = nullptr;
  // Hidden; enabled with the bar controls. Opens the advanced form, whose
  // values are read by nothing.
  wxButton* advancedButton = nullptr;

private:
  // Gives the list the width of all its columns at the bars it shows.
  void fitListToColumns();
  void CreateControls();
  void updateEditBarPointExpression(bool start, bool focusLost);
  void enableBodyControls(const Bar& bar);
  void selectItem(const wxDataViewItem& item);
  // Lays the page out again (the picker and the face text change size)
  // unless told not to.
  void showLabelFont(const Font& font, bool layout = true);

  void OnCreateClick(wxCommandEvent& event);
  void OnDeleteClick(wxCommandEvent& event);
  void OnMoveUpClick(wxCommandEvent& event);
  void OnMoveDownClick(wxCommandEvent& event);
  void OnNameText(wxCommandEvent& event);
  void OnFilterSelected(wxCommandEvent& event);
  void OnHeightChanged(wxSpinEvent& event);
  void OnRowChanged(wxSpinEvent& event);
  void OnExpressionText(wxCommandEvent& event);
  void OnEndpointSelected(wxCommandEvent& event);
  void OnStyleSelected(wxCommandEvent& event);
  void OnFillPicked(FillPickEvent& event);
  void OnLabelPositionSelected(wxCommandEvent& event);
  void OnLabelFontChanged(wxFontPickerEvent& event);
  void OnAdvancedClick(wxCommandEvent& event);
  void OnResetToDefaults(wxCommandEvent& event);

  tvx::Project* project_;
  std::optional<Pending> pending_;
  wxColour normalTextColour_;

  wxDECLARE_CLASS(FormatBarsNg);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
