#pragma once

// "Add Resource Assignment": one resource of the library and how its new
// assignment is measured. It changes nothing; the caller reads choice()
// after OK and checks for an assignment that exists already.

#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/ui/wx/dialogs/assign_resources_state.hpp"

#include <wx/dialog.h>

#include <memory>
#include <optional>
#include <vector>

class wxButton;
class wxListView;
class wxPanel;
class wxRadioButton;
class wxTextCtrl;

namespace tvx {
class Resource;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

// The picker's answers: an assignment without its activity, as the
// resource pane adds it.
using ResourceAssignmentChoice = AddedAssignmentChoice;

class AddResourceAssignmentDialog : public wxDialog {
public:
  static constexpr int dialogId = 10002;
  static constexpr int listId = 10003;
  static constexpr int totalId = 10004;
  static constexpr int dailyId = 10006;
  static constexpr int allocationId = 10008;
  static constexpr int proratedId = 10011;
  static constexpr int startId = 10012;
  static constexpr int endId = 10013;
  static constexpr int panelId = 10014;

  // The storepoint must outlive the dialog.
  AddResourceAssignmentDialog(const Storepoint& storepoint, wxWindow* parent,
                              const wxString& title = "Add Resource Assignment", const wxSize& size = wxSize(267, 185));

  std::shared_ptr<Resource> selectedResource() const;
  // The allocation text as a number; none while it does not read as one.
  std::optional<double> allocation() const;
  ResourceAssignment::FixedType fixedType() const;
  ResourceAssignmentAccrueAt accrueAt() const;
  // All four; empty while OK is not possible.
  std::optional<ResourceAssignmentChoice> choice() const;

  void fillResourceList(int column);

  wxListView* list = nullptr;
  wxPanel* attributes = nullptr;
  wxRadioButton* total = nullptr;
  wxRadioButton* daily = nullptr;
  wxTextCtrl* allocationText = nullptr;
  wxRadioButton* prorated = nullptr;
  wxRadioButton* start = nullptr;
  wxRadioButton* end = nullptr;
  wxButton* okButton = nullptr;

private:
  void createControls();
  void updateEnabling();

  const Storepoint* storepoint_;
  std::vector<std::shared_ptr<Resource>> rows_;
};

// Shows the dialog modally; the choice after OK, nothing after Cancel.
std::optional<ResourceAssignmentChoice> run_add_resource_assignment_dialog(const Storepoint& storepoint,
                                                                           wxWindow* parent);

} // namespace tvx::ui::wx
