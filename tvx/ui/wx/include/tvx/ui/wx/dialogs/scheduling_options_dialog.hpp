#pragma once

// "Scheduling Options": the scheduling method, out-of-sequence logic, the
// elements a status-on-master run ignores, duration continuity and the lag
// calendar of one storepoint. It reads a copy of the record and hands a
// complete new one back; the opener stores it.

#include "tvx/ui/wx/dialogs/scheduling_options_form.hpp"

#include <wx/dialog.h>

#include <optional>

class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxRadioButton;

namespace tvx::ui::wx {

class SchedulingOptionsDialog : public wxDialog {
public:
  static constexpr int dialogId = 11200;
  static constexpr int retainedLogicId = 11203;
  static constexpr int progressOverrideId = 11204;

  // The position is not used.
  SchedulingOptionsDialog(const SchedulingOptions& options, wxWindow* parent,
                          const wxString& caption = "Scheduling Options", const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxSize(267, 185));

  SchedulingOptions schedulingOptions() const;
  SchedulingOptionsForm form() const;

  wxRadioButton* statusOnCurrent = nullptr;
  wxRadioButton* retainedLogic = nullptr;
  wxRadioButton* progressOverride = nullptr;
  wxRadioButton* statusOnMaster = nullptr;
  wxCheckBox* ignoreDataDate = nullptr;
  wxCheckBox* ignoreActuals = nullptr;
  wxCheckBox* ignoreConstraints = nullptr;
  wxRadioBox* durations = nullptr;
  wxChoice* lagCalendar = nullptr;

private:
  void buildControls();
  void setControls(const SchedulingOptions& options);
  void enableForMethod(bool current);
};

// Shows the dialog modally; the new record after OK, nothing after Cancel.
std::optional<SchedulingOptions> run_scheduling_options_dialog(const SchedulingOptions& options, wxWindow* parent);

} // namespace tvx::ui::wx
