#pragma once

// Asks for one day beside a prompt and writes it, at 00:00, into the
// opener's date-and-time variable on OK.

#include "tvx/core/time/span.hpp"

#include <wx/dialog.h>

class wxDatePickerCtrl;
class wxStaticText;

namespace tvx::ui::wx {

class FindCalendar : public wxDialog {
public:
  static constexpr int datePickerId = 10001;

  // date must outlive the dialog. Not-a-date-time in it becomes today at
  // 00:00 at once, so the opener holds today even after Cancel. The id is
  // not used and the position and size do not last: the dialog fits its
  // contents and is centred on its parent.
  FindCalendar(DateTime* date, const wxString& prompt, wxWindow* parent, wxWindowID id = wxID_ANY,
               const wxString& caption = "Lag To...", const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);

  wxStaticText* promptLabel = nullptr;
  wxDatePickerCtrl* datePicker = nullptr;

private:
  void onOkClick(wxCommandEvent& event);

  DateTime* date_;
  wxString prompt_;
};

} // namespace tvx::ui::wx
