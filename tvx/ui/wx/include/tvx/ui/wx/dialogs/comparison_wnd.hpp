#pragma once

// Edits which storepoints a Gantt layout compares (order, colour, list
// name), how activities are matched and how compared rows are formatted.
// Works on copies; the caller writes the result after wxID_OK.

#include "tvx/ui/wx/dialogs/comparison_edits.hpp"

#include <wx/dialog.h>

#include <optional>

class wxButton;
class wxChoice;
class wxColourPickerEvent;
class wxRadioButton;
class wxSlider;
class wxStaticText;

namespace tvx::ui::wx {

class FieldListCtrl;

class ComparisonWnd : public wxDialog {
public:
  static constexpr int listId = 10001;
  static constexpr int storepointChoiceId = 10002;
  static constexpr int addId = 10003;
  static constexpr int moveUpId = 10004;
  static constexpr int moveDownId = 10005;
  static constexpr int removeId = 10006;
  static constexpr int clearId = 10007;
  static constexpr int rowColorId = 10009;
  static constexpr int textColorId = 10010;
  static constexpr int lightnessSliderId = 10011;
  static constexpr int tabFormatId = 10012;
  static constexpr int noneId = 10013;
  static constexpr int matchUuidId = 10014;
  static constexpr int matchIdId = 10015;
  static constexpr int displayNameId = 11001;

  // project and layout must outlive the window. The id and position are
  // not used.
  ComparisonWnd(const Project& project, const GanttLayout& layout, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxString& caption = "Comparisons", const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(267, 185));

  // The edited values; the list names are those of the last OK.
  const ComparisonEdits& edits() const { return edits_; }
  ComparisonRowFormatting rowFormatting() const;

  wxChoice* m_storepointChoice = nullptr;
  wxButton* m_addButton = nullptr;
  FieldListCtrl* m_fldList = nullptr;
  wxButton* m_moveUpButton = nullptr;
  wxButton* m_moveDownButton = nullptr;
  wxButton* m_removeButton = nullptr;
  wxButton* m_clearButton = nullptr;
  wxRadioButton* m_matchUuidRadio = nullptr;
  wxRadioButton* m_matchIdRadio = nullptr;
  wxRadioButton* m_tabFormatRadio = nullptr;
  wxRadioButton* m_rowColorRadio = nullptr;
  wxStaticText* m_minimumLightnessLabel = nullptr;
  wxSlider* m_minimumLightnessSlider = nullptr;
  wxRadioButton* m_textColorRadio = nullptr;
  wxRadioButton* m_noneRadio = nullptr;

private:
  void createControls();
  void addComparisonRow(std::size_t index);
  int nextControlId();
  void updateStorepointChoice();
  void updateButtons(std::optional<std::size_t> selected);
  std::optional<std::size_t> selectedIndex() const;
  void enableLightness(bool enable);
  void onAddClick(wxCommandEvent& event);
  void onMoveClick(wxCommandEvent& event);
  void onRemoveClick(wxCommandEvent& event);
  void onClearClick(wxCommandEvent& event);
  void onColorChanged(wxColourPickerEvent& event);
  void onOkClick(wxCommandEvent& event);

  ComparisonEdits edits_;
  int nextControlId_ = 12000;
};

// Shows the window modally; after OK its edits with the chosen matching and
// row formatting, which the opener writes into the layout
// (apply_comparison_edits), then marks the document modified and updates
// the views ("changing comparisons"). Nothing after Cancel.
std::optional<ComparisonEdits> run_comparison_window(const Project& project, const GanttLayout& layout,
                                                     wxWindow* parent);

} // namespace tvx::ui::wx
