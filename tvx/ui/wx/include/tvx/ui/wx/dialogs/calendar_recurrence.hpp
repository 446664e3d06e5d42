#pragma once

// "Non-Work Recurrence": one recurring non-work rule of a calendar (daily,
// weekly, monthly or yearly, its interval and its expiration). It works on
// its own copy of the rule and hands a copy back; it never touches a
// calendar.

#include "tvx/ui/wx/dialogs/calendar_recurrence_form.hpp"

#include <wx/dialog.h>

#include <memory>

class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxPanel;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticBox;
class wxStaticText;

namespace tvx::ui::wx {

class CalendarRecurrence : public wxDialog {
public:
  static constexpr int dialogId = 10000;

  CalendarRecurrence() = default;
  // `rule` (may be null) is copied; `date` is the new rule's day when it is
  // null. The id and position are not used.
  CalendarRecurrence(const NonWork* rule, DateTime date, wxWindow* parent, wxWindowID id = dialogId,
                     const wxString& caption = "Non-Work Recurrence", const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(267, 185));
  ~CalendarRecurrence() override;

  // A new copy of the working rule: after OK the rule the user defined.
  std::unique_ptr<NonWork> getNonWork() const;
  // The controls' values.
  CalendarRecurrenceForm form() const;

  wxChoice* frequency = nullptr;
  wxStaticBox* optionsBox = nullptr;
  wxSpinCtrl* repeatEvery = nullptr;
  wxStaticText* unitLabel = nullptr;
  wxPanel* monthlyPanel = nullptr;
  wxRadioButton* dayOfMonth = nullptr;
  wxCheckBox* snapToMonthEnd = nullptr;
  wxRadioButton* dayOfWeek = nullptr;
  wxChoice* ordinal = nullptr;
  wxChoice* weekday = nullptr;
  wxRadioButton* never = nullptr;
  wxRadioButton* after = nullptr;
  wxSpinCtrl* occurrences = nullptr;
  wxRadioButton* byDate = nullptr;
  wxDatePickerCtrl* endDate = nullptr;

private:
  void buildControls();
  void loadRule();
  void updateFrequency();
  void updateUnitLabel();
  void updateMonthlyControls();
  void updateExpirationControls();
  void onOkClick(wxCommandEvent& event);

  std::unique_ptr<NonWork> rule_;

  wxDECLARE_DYNAMIC_CLASS(CalendarRecurrence);
};

} // namespace tvx::ui::wx
