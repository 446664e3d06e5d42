#pragma once

// Lists the project's storepoints as one layout sees them and creates,
// deletes, renames them and makes one the layout's active storepoint or
// baseline, or lets the layout follow the newest. Every change goes into
// the project at once; nothing is undoable and there is no cancel.

#include "tvx/ui/wx/dialogs/storepoint_dialog_rules.hpp"

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <vector>

class wxButton;
class wxCheckBox;
class wxListEvent;
class wxListView;

namespace tvx::ui::wx {

class ProgressDialog;

class ManageStorepointsDlg : public wxDialog {
public:
  static constexpr int listId = 10001;
  static constexpr int createId = 10002;
  static constexpr int deleteId = 10003;
  static constexpr int renameId = 10004;
  static constexpr int importId = 10005;
  static constexpr int baselineId = 10006;
  static constexpr int makeActiveId = 10007;
  static constexpr int trackNewestId = 10010;

  // project and layout must outlive the dialog; storepointSwitched runs
  // after Make Active (the caller marks the document and updates views).
  ManageStorepointsDlg(Project* project, tvx::Layout* layout, std::function<void()> storepointSwitched,
                       wxWindow* parent, const wxString& title = "Manage Storepoints",
                       const wxSize& size = wxSize(267, 185));

  void refreshList();
  void updateButtons();
  // The storepoint of the first selected row while it is in the project.
  Storepoint* selectedStorepoint() const;
  // The storepoints of the selected rows, in row order, still in the project.
  std::vector<Storepoint*> selectedStorepoints() const;

  wxListView* list = nullptr;
  wxButton* createButton = nullptr;
  wxButton* deleteButton = nullptr;
  wxButton* renameButton = nullptr;
  wxButton* makeActiveButton = nullptr;
  wxButton* baselineButton = nullptr;
  wxButton* importButton = nullptr;
  wxCheckBox* trackNewest = nullptr;

  // "Import": the files chosen, in the order given; none when the user
  // cancelled. The file dialog unless a test replaces it.
  std::function<std::vector<wxString>(wxWindow& parent)> chooseImportFiles;
  // Whether an import is running (the dialog is disabled meanwhile).
  bool importing() const { return importing_; }

private:
  void createControls();
  Storepoint* inProject(const Storepoint* shown) const;
  void onCreateClick(wxCommandEvent& event);
  void onDeleteClick(wxCommandEvent& event);
  void onEndLabelEdit(wxListEvent& event);
  void onMakeActiveClick(wxCommandEvent& event);
  void onBaselineClick(wxCommandEvent& event);
  void onTrackNewestClick(wxCommandEvent& event);
  void onImportClick(wxCommandEvent& event);
  void importStorepointsFrom(const wxString& path);
  // The file's project; null with `ended` set when its failure was shown
  // or its options dialog cancelled.
  std::unique_ptr<Project> loadForImport(const wxString& path, ProgressDialog& progress, bool& ended);
  void showImportBox(const wxString& text, const wxString& caption, long icon);

  Project* project_;
  tvx::Layout* layout_;
  std::function<void()> storepointSwitched_;
  StorepointListSort sort_;
  bool importing_ = false;
};

// Shows the dialog modally. Whatever closed it, the caller then marks the
// document modified and updates the views.
void run_manage_storepoints(Project& project, tvx::Layout& layout, std::function<void()> storepointSwitched,
                            wxWindow* parent);

} // namespace tvx::ui::wx
