#pragma once

// The modal "Format {} Layout" dialog on the active chart window's layout: a
// header with the layout kind's icon and name over a notebook of the format
// pages that apply to the layout. Each page edits a pending copy; OK writes
// them all back in a fixed order (format_layout_apply.hpp), with no undo.
// The project view keeps one and reuses it: synchronize, selectPage, then
// ShowModal.

#include "tvx/ui/wx/dialogs/format_layout_apply.hpp"

#include <wx/dialog.h>

class wxNotebook;
class wxStaticBitmap;
class wxStaticText;

namespace tvx::ui::wx {

class FormatBarsNg;
class FormatColumns;
class FormatCritical;
class FormatDateDlg;
class FormatOrganization;
class FormatTimescalesDlg;
class OptionsWindowHost;
class SightlinesPanel;

class OptionsWindow : public wxDialog {
public:
  enum PageKind {
    Timescale = 0,
    Columns = 1,
    Bars = 2,
    Sightlines = 3,
    Organization = 4,
    Dates = 5,
    Critical = 6,
  };
  static constexpr int notebookId = 10000;

  OptionsWindow(OptionsWindowHost* host, wxWindow* parent, const wxString& title);
  ~OptionsWindow() override;

  // Fills the dialog from the host's active layout; false (nothing changed)
  // when there is none.
  bool synchronize();
  // Brings the page of the kind to the front; the first tab when the kind
  // is not shown for the layout.
  void selectPage(int kind);

  void OnOkClick(wxCommandEvent& event);
  void OnCancelClick(wxCommandEvent& event);

  // The pending values of the pages as OK writes them.
  FormatLayoutPending pendingValues() const;

  wxStaticBitmap* icon = nullptr;
  wxStaticText* layoutNameLabel = nullptr;
  wxNotebook* notebook = nullptr;
  FormatTimescalesDlg* timescalePage = nullptr;
  FormatDateDlg* datePage = nullptr;
  FormatCritical* criticalPage = nullptr;
  FormatColumns* columnsPage = nullptr;
  FormatBarsNg* barsPage = nullptr;
  FormatOrganization* organizationPage = nullptr;
  SightlinesPanel* sightlinesPage = nullptr;

private:
  void CreateControls();
  wxWindow* pageOfKind(int kind) const;
  void disengagePending();

  OptionsWindowHost* host_;

  wxDECLARE_CLASS(OptionsWindow);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
