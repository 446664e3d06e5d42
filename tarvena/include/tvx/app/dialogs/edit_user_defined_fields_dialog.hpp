#pragma once

// The user-defined fields pane (a panel despite its name): one row per field
// of the shown storepoint's library with the value the selected activities
// share; every edit is a command to the view's document.

#include "tvx/core/values/user_defined_value.hpp"

#include <boost/uuid/uuid.hpp>

#include <wx/panel.h>

#include <optional>
#include <vector>

class wxButton;
class wxCommand;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxStaticText;

namespace tvx {
class ActivitySelection;
class Storepoint;
} // namespace tvx

namespace tvx::app {

class CommandContext;

class EditUserDefinedFieldsDialog : public wxPanel {
public:
  static constexpr int paneId = 10008;
  static constexpr int addId = 10009;
  static constexpr int gridId = 10010;
  static constexpr int libraryId = 10011;
  static constexpr int clearFieldId = 10012;

  EditUserDefinedFieldsDialog();
  EditUserDefinedFieldsDialog(CommandContext* view, wxWindow* parent, const wxSize& size = wxSize(267, 185));
  bool Create(CommandContext* view, wxWindow* parent, const wxSize& size);
  // Makes the header, the rows and the buttons (once), filled from the
  // active chart; until then the pane syncs nothing and the members below
  // are null.
  void makeControls();

  // The rows again from the library of the storepoint the active chart shows.
  void rebuildFieldProperties();
  // The header and the row values from the active chart's selection.
  void syncSelectedActivityControls();
  void syncSelectedActivityControls(const ActivitySelection& selection);

  void OnClearFieldClick(wxCommandEvent& event);
  void OnAddClick(wxCommandEvent& event);
  void OnLibraryClick(wxCommandEvent& event);
  void OnPropertyGridChanging(wxPropertyGridEvent& event);

  wxStaticText* header = nullptr;
  wxPropertyGrid* grid = nullptr;
  wxButton* clearFieldButton = nullptr;
  wxButton* addButton = nullptr;
  wxButton* libraryButton = nullptr;

private:
  void CreateControls();
  Storepoint* shownStorepoint() const;
  std::vector<boost::uuids::uuid> selectedActivities() const;
  // Sets (or with no value clears) the field on the activities still in
  // the storepoint.
  void submitValue(const boost::uuids::uuid& storepoint, const boost::uuids::uuid& field,
                   const std::vector<boost::uuids::uuid>& activities, const std::optional<UserDefinedValue>& value);
  bool submit(wxCommand* command);
  void refuse(std::string_view text);

  CommandContext* view_ = nullptr;
  // The storepoint the rows were built for: another one (a project opened
  // into the view, a page of another storepoint) rebuilds them.
  boost::uuids::uuid rowsStorepoint_{};

  wxDECLARE_DYNAMIC_CLASS(EditUserDefinedFieldsDialog);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::app
