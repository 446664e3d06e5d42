#pragma once

// "Update on Schedule": the date up to which the schedule is progressed as
// planned, which becomes the new data date: today, a count of units after
// the data date, or a picked date. OK refuses a date that is not valid; the
// Schedule menu submits the one undoable command with newDataDate.

#include "tvx/ui/wx/dialogs/schedule_update_values.hpp"

#include <wx/dialog.h>

#include <optional>

class wxChoice;
class wxDatePickerCtrl;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;

namespace tvx {
class Layout;
} // namespace tvx

namespace tvx::ui::wx {

class UpdateOnSchedDlg : public wxDialog {
public:
  static constexpr int dialogId = 10000;

  // The layout (with a storepoint) must outlive the dialog; the position is
  // not used.
  UpdateOnSchedDlg(const tvx::Layout* layout, wxWindow* parent, const wxString& caption = "Update on Schedule",
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185));

  void updateDates();
  // The chosen date; not-a-date-time until OK.
  DateTime newDataDate;

  wxStaticText* dataDateLabel = nullptr;
  wxRadioButton* today = nullptr;
  wxStaticText* todayLabel = nullptr;
  wxRadioButton* afterDataDate = nullptr;
  wxSpinCtrl* count = nullptr;
  wxChoice* unit = nullptr;
  wxStaticText* afterLabel = nullptr;
  wxRadioButton* onDate = nullptr;
  wxDatePickerCtrl* datePicker = nullptr;
  wxStaticText* dateLabel = nullptr;

private:
  void buildControls();
  BaseUnit chosenUnit() const;
  DateTime pickedDate() const;
  UpdateOnScheduleWay chosenWay() const;
  wxString dateText(DateTime date) const;
  void onOk(wxCommandEvent& event);

  const tvx::Layout* layout_;
};

// Shows the dialog modally; the new data date after OK, nothing after
// Cancel.
std::optional<DateTime> run_update_on_schedule_dialog(const tvx::Layout& layout, wxWindow* parent);

} // namespace tvx::ui::wx
