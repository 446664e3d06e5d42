#pragma once

// The "Organization" page of the format layout dialog: the layout's
// activity-code options (font, colour, shown) on a pending copy, one list
// row per code, and how groups look in a Gantt chart (summary cells,
// headings) or a network diagram (labels, outlines, backgrounds). The
// dialog's OK writes the pending options and reads the group controls.

#include "tvx/core/layout/code_options.hpp"

#include <wx/panel.h>

#include <optional>
#include <vector>

class wxCheckBox;
class wxColourPickerEvent;
class wxRadioButton;
class wxSizer;
class wxStaticBox;

namespace tvx {
class ActivityCode;
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class FieldListCtrl;

class FormatOrganization : public wxPanel {
public:
  static constexpr int pageId = 10000;
  static constexpr int codeListId = 10001;
  static constexpr int labelsId = 10004;
  static constexpr int outlinesId = 10005;
  static constexpr int backgroundsId = 10006;
  static constexpr int alwaysId = 10007;
  static constexpr int rolledUpId = 10008;
  static constexpr int neverId = 10009;
  static constexpr int headingsId = 10010;
  static constexpr int firstRowControlId = 15000;

  struct Pending {
    tvx::Layout* layout = nullptr;
    CodeOptions* codeOptions = nullptr;
    std::vector<CodeOption> options;
    int nextControlId = firstRowControlId;
  };

  FormatOrganization(tvx::Project* project, wxWindow* parent, const wxSize& size);
  ~FormatOrganization() override;

  // Re-synchronizes the layout's code options with its storepoint (this
  // reaches the layout at once) and fills the page from them.
  void synchronize(tvx::Layout& layout);
  void setListControl();

  // The Gantt group-summary value the radio buttons stand for; empty when
  // none of the three is checked.
  std::optional<std::int32_t> groupSummaryCells() const;

  void OnShownClick(wxCommandEvent& event);
  void OnColorChanged(wxColourPickerEvent& event);
  void OnFontClick(wxCommandEvent& event);

  std::optional<Pending> pending;

  FieldListCtrl* codeList = nullptr;
  wxStaticBox* ganttBox = nullptr;
  wxRadioButton* alwaysRadio = nullptr;
  wxRadioButton* rolledUpRadio = nullptr;
  wxRadioButton* neverRadio = nullptr;
  // Hidden: GTK keeps one button of a group checked, so a stored value no
  // button names checks this one.
  wxRadioButton* noSummaryRadio = nullptr;
  wxCheckBox* headingsCheck = nullptr;
  wxStaticBox* networkBox = nullptr;
  wxCheckBox* labelsCheck = nullptr;
  wxCheckBox* outlinesCheck = nullptr;
  wxCheckBox* backgroundsCheck = nullptr;

private:
  void CreateControls();
  // The pending option of the row holding the control; null (logged by the
  // list) when no row does.
  CodeOption* optionOf(const wxWindow* control);
  // Binds the row handlers to the id, once for the page's life.
  void bindRowId(int id);
  // One row of the list: the option at the index, of the code.
  struct ListedRow {
    std::size_t index = 0;
    const ActivityCode* code = nullptr;
  };
  // The minimum sizes of the first row's font button and check box as the
  // list lays them out: every row's are alike, and the toolkit's measuring
  // of one costs more than the rest of its row.
  struct RowMeasures {
    wxSize font = wxDefaultSize;
    wxSize shown = wxDefaultSize;
  };
  // Appends the row with its controls, their ids the next three; the first
  // row of a fill takes the measures, the others are given them.
  void addOptionRow(const ListedRow& listed, RowMeasures& measures);
  // Shows the rows' options in the rows the list has when those are the
  // same codes in the same order (a page shown again); false when they are
  // not, and nothing changed.
  bool updateRowsInPlace(const std::vector<ListedRow>& rows);

  tvx::Project* project_;
  wxSizer* organizationSizer_ = nullptr;
  wxSizer* ganttSizer_ = nullptr;
  wxSizer* networkSizer_ = nullptr;
  int boundUpTo_ = firstRowControlId;
  // The options the list's rows show, row by row.
  std::vector<CodeOption> listedOptions_;

  wxDECLARE_CLASS(FormatOrganization);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
