#pragma once

// Lets the user check which storepoints of a loaded project to import.
// Changes nothing; wxID_OK from "&Import" with the checked storepoints.

#include "tvx/ui/wx/dialogs/storepoint_dialog_rules.hpp"

#include <wx/dialog.h>

#include <vector>

class wxButton;
class wxDataViewEvent;
class wxDataViewListCtrl;
class wxStaticText;

namespace tvx::ui::wx {

class ImportStorepointsDlg : public wxDialog {
public:
  static constexpr int dialogId = 10008;
  static constexpr int listId = 10009;

  // project and layout must outlive the dialog.
  ImportStorepointsDlg(const Project* project, const tvx::Layout* layout, const wxString& path, wxWindow* parent,
                       const wxString& caption = "Import Storepoints", const wxSize& size = wxSize(267, 185));

  void populateList();
  void updateImportButton();
  // The checked storepoints, in the project's order.
  std::vector<const Storepoint*> selectedStorepoints() const;
  // A click on the header of a model column (0 check box, 1 name, 2 data
  // date, 3 creation date).
  void sortByColumn(int column);

  wxStaticText* titleText = nullptr;
  wxStaticText* fileText = nullptr;
  wxDataViewListCtrl* list = nullptr;
  wxButton* importButton = nullptr;

private:
  void createControls();

  const Project* project_;
  const tvx::Layout* layout_;
  wxString path_;
  StorepointListSort sort_;
};

} // namespace tvx::ui::wx
