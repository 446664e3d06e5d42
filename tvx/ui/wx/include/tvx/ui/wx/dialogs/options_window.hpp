#pragma once

// The modal "Format {} Layout" dialog on the active chart window's layout: a
// header with the layout kind's icon and name over a notebook of the format
// pages that apply to the layout. Each page edits a pending copy; OK writes
// them all back in a fixed order (format_layout_apply.hpp), with no undo.
// The project view keeps one and reuses it: synchronize, selectPage, then
// ShowModal. A page is made and synchronized when it is first shown after a
// synchronize (each tab holds an empty holder until then): a page never
// shown has nothing pending, so OK changes nothing of it, and its pointer
// below stays null until its tab was first shown.

#include "tvx/ui/wx/dialogs/format_layout_apply.hpp"

#include <wx/dialog.h>

#include <array>
#include <optional>
#include <string>

class wxBookCtrlEvent;
class wxNotebook;
class wxPanel;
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
  // Brings the page of the kind to the front (made and synchronized); the
  // first tab when the kind is not shown for the layout.
  void selectPage(int kind);
  // Makes and synchronizes the front page before the dialog shows; the
  // first showing centres the window, grown by that page, on its parent.
  bool Show(bool show = true) override;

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
  static constexpr std::size_t pageKinds = 7;

  void CreateControls();
  wxWindow* pageOfKind(int kind) const;
  // The kind whose holder is the notebook's page at `index`; -1 for none.
  int kindAtTab(int index) const;
  void createPage(int kind);
  void synchronizePage(int kind);
  // Makes the page of the kind when it is missing and synchronizes it with
  // the layout of the last synchronize when it has not been since.
  void ensurePage(int kind);
  void onPageChanged(wxBookCtrlEvent& event);
  void disengagePending();
  // The notebook's minimum width: its tab row's or its pages', the wider.
  void fitNotebookWidth();

  OptionsWindowHost* host_;
  // The width of the tabs of the last synchronize, side by side, and the
  // toolkit's look it was measured under.
  int tabRowWidth_ = 0;
  std::optional<std::string> tabRowLook_;
  // Which kinds had a tab when the row was last measured.
  std::array<bool, pageKinds> tabbed_{};
  // The tabs' holders by kind; a page is made inside its holder.
  std::array<wxPanel*, pageKinds> holders_{};
  std::array<bool, pageKinds> synchronized_{};
  tvx::Layout* layout_ = nullptr;
  // The "renderer.type" setting as the window was made; the pages made
  // later read it from here.
  std::string rendererType_;
  // Set while synchronize adds the tabs: adding selects one, which must
  // not make its page yet.
  bool addingTabs_ = false;
  // Whether the window was placed on its parent; later showings keep where
  // the user left it.
  bool placed_ = false;

  wxDECLARE_CLASS(OptionsWindow);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
