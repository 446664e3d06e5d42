#pragma once

// "Import Layouts": tick the layouts of another project file to copy. The
// caller has read the file into its own project, which outlives the
// dialog; the dialog reads nothing from disk and changes no project.

#include <wx/dialog.h>

#include <functional>
#include <vector>

class wxBoxSizer;
class wxButton;
class wxDataViewEvent;
class wxDataViewListCtrl;
class wxStaticText;

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class ImportLayoutsDlg : public wxDialog {
public:
  static constexpr int selectAllId = 10000;
  static constexpr int selectNoneId = 10001;
  static constexpr int dialogId = 10012;
  static constexpr int layoutListId = 10013;

  ImportLayoutsDlg(const Project* source, wxString path, wxWindow* parent, wxWindowID id = dialogId,
                   const wxString& caption = "Import Layouts", const wxPoint& position = wxDefaultPosition,
                   const wxSize& size = wxSize(267, 185),
                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
  ~ImportLayoutsDlg() override;

  // The ticked layouts of the source project, each once, in the project's
  // own order.
  std::vector<const tvx::Layout*> getSelectedLayouts() const;

  void updateImportButton();
  void onSelectAll(wxCommandEvent& event);
  void onSelectNone(wxCommandEvent& event);

  wxBoxSizer* topSizer = nullptr;
  wxStaticText* titleText = nullptr;
  wxStaticText* fileNameText = nullptr;
  wxDataViewListCtrl* layoutList = nullptr;
  wxButton* importButton = nullptr;

private:
  void CreateControls();
  void populateLayouts();
  void tickAll(bool ticked);

  const Project* source_;
  wxString path_;
  std::function<bool(const tvx::Layout*, const tvx::Layout*)> nameLess_;
  bool ascending_ = true;
};

} // namespace tvx::ui::wx
