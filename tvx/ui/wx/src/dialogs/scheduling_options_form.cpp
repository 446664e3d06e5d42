/*
 * Converts scheduling options to the flat flags and list positions that a dialog can show, and
 * back again. The two directions must agree on the meaning of each position and on the inverted
 * flags, since the options store what is used while the form stores what is ignored.
 */
#include "tvx/ui/wx/dialogs/scheduling_options_form.hpp"

#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx::ui::wx {

SchedulingOptionsForm scheduling_options_form_of(const SchedulingOptions& options) {
  SchedulingOptionsForm form;
  form.statusOnCurrent = options.statusOn == StatusOn::Current;
  form.statusOnMaster = options.statusOn == StatusOn::Master;
  form.retainedLogic = options.outOfSequenceLogic == OutOfSequenceLogic::RetainedLogic;
  form.progressOverride = options.outOfSequenceLogic == OutOfSequenceLogic::ProgressOverride;
  form.ignoreActuals = !options.useActuals;
  form.ignoreDataDate = !options.useDataDate;
  form.ignoreConstraints = !options.useConstraints;
  form.durations = options.progressContinuity != ProgressContinuity::Contiguous ? 1 : 0;
  const auto lag = static_cast<int>(options.lagCalendar);
  // The value 2 stays 2, while 7 becomes -1, meaning no list entry.
  form.lagCalendar = lag >= 0 && lag <= 3 ? lag : -1;
  return form;
}

// Builds a fresh set, so a setting the form does not carry is not taken over from the options that
// were loaded.
SchedulingOptions scheduling_options_of_form(const SchedulingOptionsForm& form) {
  SchedulingOptions options;
  options.statusOn = StatusOn::Current;
  if (form.statusOnMaster) {
    options.statusOn = StatusOn::Master;
  }
  // Tested last, so Current wins if both flags are set, and it is also the result when neither is.
  if (form.statusOnCurrent) {
    options.statusOn = StatusOn::Current;
  }
  options.useActuals = !form.ignoreActuals;
  options.useDataDate = !form.ignoreDataDate;
  options.useConstraints = !form.ignoreConstraints;
  options.outOfSequenceLogic = OutOfSequenceLogic::RetainedLogic;
  if (form.progressOverride) {
    options.outOfSequenceLogic = OutOfSequenceLogic::ProgressOverride;
  }
  options.progressContinuity = form.durations == 1 ? ProgressContinuity::Interruptible : ProgressContinuity::Contiguous;
  options.lagCalendar =
      form.lagCalendar >= 0 && form.lagCalendar <= 3 ? static_cast<LagCalendar>(form.lagCalendar) : LagCalendar::Successor;
  // Set on every conversion, whatever the loaded options held.
  options.computedEarlyDates = 1;
  return options;
}

void apply_scheduling_options(Storepoint& storepoint, const SchedulingOptions& options) {
  storepoint.setOptions(options);
}

} // namespace tvx::ui::wx
