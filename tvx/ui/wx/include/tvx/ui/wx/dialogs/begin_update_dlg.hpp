#pragma once

// "Update": begins an update of the schedule under a storepoint name and a
// new data date. It proposes both and refuses an empty or used name; the
// Schedule menu submits the one undoable command with its result.

#include "tvx/ui/wx/dialogs/schedule_update_values.hpp"

#include <wx/dialog.h>

#include <optional>
#include <string>

class wxDatePickerCtrl;
class wxDateEvent;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

namespace tvx {
class Layout;
} // namespace tvx

namespace tvx::ui::wx {

class BeginUpdateDlg : public wxDialog {
public:
  static constexpr int dialogId = 10000;

  // The project and layout (with a storepoint) must outlive the dialog; the
  // position is not used.
  BeginUpdateDlg(const Project* project, const tvx::Layout* layout, wxWindow* parent, const wxString& caption = "Update",
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185));

  // The picked day at 00:00.
  DateTime newDataDate() const;
  std::string storepointName() const;
  std::string defaultStorepointName() const;

  wxGauge* progress = nullptr;
  wxDatePickerCtrl* dataDatePicker = nullptr;
  wxStaticText* dataDateLabel = nullptr;
  wxTextCtrl* name = nullptr;

private:
  void buildControls();
  void fillControls();
  void onDataDateChanged();
  void onOk(wxCommandEvent& event);

  const Project* project_;
  const tvx::Layout* layout_;
};

struct BeginUpdateChoice {
  std::string storepointName;
  DateTime dataDate;
};

// Shows the dialog modally; the name and date after "Begin Update", nothing
// after Cancel.
std::optional<BeginUpdateChoice> run_begin_update_dialog(const Project& project, const tvx::Layout& layout,
                                                         wxWindow* parent);

} // namespace tvx::ui::wx
