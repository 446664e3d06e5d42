#pragma once

// What the "Scheduling Options" dialog shows of a storepoint's scheduling
// options and the record it hands back: window-free, shared by the dialog,
// its opener and their tests.

#include "tvx/core/storepoint/scheduling_options.hpp"

namespace tvx {
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

// The controls' values. The "Ignore" boxes show the flags inverted.
struct SchedulingOptionsForm {
  bool statusOnCurrent = true;
  bool statusOnMaster = false;
  bool retainedLogic = false;
  bool progressOverride = false;
  bool ignoreDataDate = false;
  bool ignoreActuals = false;
  bool ignoreConstraints = false;
  int durations = 0;    // 0 "&Contiguous", 1 "&Interruptible"
  int lagCalendar = -1; // the choice's item; -1 none
};

// Out-of-range stored values: a status other than master and current
// selects neither, any continuity but 0 is interruptible, a lag calendar
// outside the four leaves the choice empty.
SchedulingOptionsForm scheduling_options_form_of(const SchedulingOptions& options);
// The complete record; what the form cannot say comes back as a new
// storepoint has it.
SchedulingOptions scheduling_options_of_form(const SchedulingOptionsForm& form);

// The opener's change after OK: the storepoint's whole record (not undoable).
void apply_scheduling_options(Storepoint& storepoint, const SchedulingOptions& options);

} // namespace tvx::ui::wx
