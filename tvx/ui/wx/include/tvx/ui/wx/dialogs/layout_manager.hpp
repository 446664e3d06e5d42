#pragma once

// "Manage Layouts": every layout of the project in one list with the
// layouts the view shows ticked; rename in place, delete, create and
// import. Nothing changes in the project: the pending state is read by the
// caller after OK (state(), shownLayoutUuids()).

#include "tvx/ui/wx/dialogs/layout_manager_state.hpp"

#include <wx/dialog.h>

#include <functional>
#include <optional>
#include <vector>

class wxButton;
class wxDataViewEvent;
class wxDataViewListCtrl;

namespace tvx::ui::wx {

class LayoutManager : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int layoutListId = 10001;
  static constexpr int showAllId = 10002;
  static constexpr int importId = 10003;
  static constexpr int createId = 10004;
  static constexpr int deleteId = 10005;
  static constexpr int renameId = 10006;
  static constexpr int showOnlySelectedId = 10007;

  LayoutManager(Project* project, tvx::Layout* activeLayout, wxWindow* parent,
                const wxString& caption = "Manage Layouts", const wxSize& size = wxSize(267, 185));
  ~LayoutManager() override;

  LayoutManagerState& state() { return state_; }
  tvx::Layout* selectedLayout() const;
  // The ticked layouts' UUIDs in the list's order.
  std::vector<boost::uuids::uuid> shownLayoutUuids() const;
  // Keeps the ticks when given none.
  void fillLayoutList(std::optional<std::vector<boost::uuids::uuid>> shown = std::nullopt);
  void updateButtons();
  void renameSelectedLayout(const std::string& name);
  void selectLayout(const tvx::Layout* layout);

  void OnShowAllClick(wxCommandEvent& event);
  void OnShowOnlySelectedClick(wxCommandEvent& event);
  void OnCreateClick(wxCommandEvent& event);
  void OnDeleteClick(wxCommandEvent& event);
  void OnRenameClick(wxCommandEvent& event);
  void OnImportClick(wxCommandEvent& event);
  void OnSelectionChanged(wxDataViewEvent& event);
  void OnItemEditingDone(wxDataViewEvent& event);
  void OnItemValueChanged(wxDataViewEvent& event);

  // Seams for what the toolkit shows outside the dialog; tests put their
  // own in place. The file to import (nothing when cancelled):
  std::function<std::optional<wxString>(wxWindow& parent)> chooseImportFile;
  std::function<void()> bell;
  // A warning tip at the "Shown" cell of the row.
  std::function<void(int row, const wxString& title, const wxString& message)> warningTip;
  // Opens the in-place editor on the selected row's name.
  std::function<void()> startRenameEditor;

  wxDataViewListCtrl* layoutList = nullptr;
  wxButton* showOnlySelectedButton = nullptr;
  wxButton* createButton = nullptr;
  wxButton* deleteButton = nullptr;
  wxButton* renameButton = nullptr;
  wxButton* importButton = nullptr;

private:
  void CreateControls();
  int selectedRow() const;
  void setShown(int row, bool shown);
  void importFrom(const wxString& path);

  LayoutManagerState state_;
  tvx::Layout* activeLayout_;
};

} // namespace tvx::ui::wx
