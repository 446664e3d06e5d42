#pragma once

// "Calculations": which percent complete drives the cost to date and the
// resource statusing, and whether the remaining duration of unstarted
// activities follows the original duration. It reads the project while it
// is built; the opener writes the values (apply_calculations).

#include "tvx/ui/wx/dialogs/calculations_values.hpp"

#include <wx/dialog.h>

#include <optional>

class wxCheckBox;
class wxRadioBox;

namespace tvx::ui::wx {

class CalculationsDialog : public wxDialog {
public:
  static constexpr int dialogId = 10000;

  // The position is not used.
  CalculationsDialog(const Project* project, wxWindow* parent, const wxString& caption = "Calculations",
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300));

  // 0 to 2 (anything else reads as 0).
  int costToDateCalculation() const;
  int resourceStatusing() const;
  // 0 linked (ticked), 1 unlinked.
  int remainingDurationLink() const;
  CalculationsValues values() const;

  wxCheckBox* linkRemaining = nullptr;
  wxRadioBox* costToDate = nullptr;
  wxRadioBox* resourceStatus = nullptr;

private:
  void buildControls();

  const Project* project_;
};

// Shows the dialog modally; its values after OK, nothing after Cancel.
std::optional<CalculationsValues> run_calculations_dialog(const Project& project, wxWindow* parent);

} // namespace tvx::ui::wx
