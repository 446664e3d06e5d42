#pragma once

// "New Project": the title, description, start date and default calendar of
// a project created from nothing. It only collects; the document's creation
// builds the project from the values (create_new_project).

#include "tvx/ui/wx/dialogs/new_project_values.hpp"

#include <wx/datetime.h>
#include <wx/dialog.h>

#include <optional>

class wxChoice;
class wxDatePickerCtrl;
class wxTextCtrl;

namespace tvx::ui::wx {

class NewProject : public wxDialog {
public:
  static constexpr int dialogId = 10000;

  NewProject() = default;
  // The id and position are not used; the start date is today (the
  // program's clock).
  explicit NewProject(wxWindow* parent, wxWindowID id = dialogId, const wxString& caption = "New Project",
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185));
  // Builds the same controls without setting the date.
  bool Create(wxWindow* parent, wxWindowID id = dialogId, const wxString& caption = "New Project",
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185));

  void setProjectStart(const wxDateTime& date);
  wxString titleText() const;
  wxString descriptionText() const;
  // "5 Day", "6 Day" or "7 Day".
  wxString calendarName() const;
  wxDateTime projectStart() const;
  NewProjectValues values() const;

  wxTextCtrl* title = nullptr;
  wxTextCtrl* description = nullptr;
  wxChoice* calendar = nullptr;
  wxDatePickerCtrl* start = nullptr;

private:
  void buildControls();

  wxDECLARE_DYNAMIC_CLASS(NewProject);
};

// Shows the dialog modally without a parent; its values after OK, nothing
// after Cancel.
std::optional<NewProjectValues> run_new_project_dialog();

} // namespace tvx::ui::wx
