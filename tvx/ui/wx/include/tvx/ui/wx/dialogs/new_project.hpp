#pragma once

// "New Project": the title, description, calendar and start date of a new
// project, with OK and Cancel.

#include <wx/datetime.h>
#include <wx/dialog.h>

class wxChoice;
class wxDatePickerCtrl;
class wxTextCtrl;

namespace tvx::ui::wx {

class NewProject : public wxDialog {
public:
  static constexpr int dialogId = 10000;

  explicit NewProject(wxWindow* parent, wxWindowID id = dialogId, const wxString& caption = "New Project");

  void setProjectStart(const wxDateTime& date);
  wxString titleText() const;
  wxString descriptionText() const;
  // "5 Day", "6 Day" or "7 Day".
  wxString calendarName() const;
  wxDateTime projectStart() const;

  wxTextCtrl* title = nullptr;
  wxTextCtrl* description = nullptr;
  wxChoice* calendar = nullptr;
  wxDatePickerCtrl* start = nullptr;
};

} // namespace tvx::ui::wx
