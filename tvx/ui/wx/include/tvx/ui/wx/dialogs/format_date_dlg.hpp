#pragma once

// The "Dates" page of the format layout dialog: the order of day, month and
// year, their separator, four-digit years and the month's form, on a pending
// copy of the layout's date format, with a preview of the day the page was
// built. The time separator and the 24-hour clock pass through.

#include "tvx/core/format/date_format.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <wx/panel.h>

#include <optional>

class wxCheckBox;
class wxChoice;
class wxStaticText;

namespace tvx {
class Layout;
} // namespace tvx

namespace tvx::ui::wx {

class FormatDateDlg : public wxPanel {
public:
  static constexpr int orderId = 10001;
  static constexpr int fullYearId = 10002;
  static constexpr int separatorId = 10003;
  static constexpr int monthFormatId = 10004;

  FormatDateDlg(wxWindow* parent, const wxSize& size);
  ~FormatDateDlg() override;

  // A fresh pending copy of the layout's date format, shown.
  void synchronize(const tvx::Layout& layout);
  // Shows the pending format; nothing while there is none.
  void updateControls();

  void OnDateOrderSelected(wxCommandEvent& event);
  void OnFullYearClick(wxCommandEvent& event);
  void OnDateSeparatorSelected(wxCommandEvent& event);
  void OnMonthFormatSelected(wxCommandEvent& event);

  std::optional<DateFormat> pending;
  // Today when the page was built; the preview shows it.
  boost::gregorian::date sampleDate;

  wxChoice* orderChoice = nullptr;
  wxCheckBox* fullYearCheck = nullptr;
  wxChoice* separatorChoice = nullptr;
  wxChoice* monthFormatChoice = nullptr;
  wxStaticText* preview = nullptr;

private:
  void CreateControls();
  void showPreview();
  // Rebuilds the formatters, shows the preview and passes the event on.
  void changed(wxCommandEvent& event);

  wxDECLARE_CLASS(FormatDateDlg);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
