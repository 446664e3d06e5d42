/*
 * Translates between stored critical settings and what the page shows: label texts, two check
 * boxes for one three-way outline setting, and thresholds cut to the spin's range.
 */
#include "tvx/ui/wx/dialogs/format_critical_rules.hpp"

#include "tvx/core/time/base_unit_label.hpp"

#include <algorithm>
#include <cctype>

namespace tvx::ui::wx {

std::string format_critical_unit_label(BaseUnit unit) {
  std::string label(base_unit_label(unit));
  // Taking unsigned char matters, since tolower is undefined for negative char values.
  std::transform(label.begin(), label.end(), label.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return label + " ";
}

std::string format_critical_float_label(bool pathFloat) { return pathFloat ? " Path Float " : " Total Float "; }

FormatCriticalOutlineChecks format_critical_outline_checks(Timescaling::CriticalBarOutlines outlines) {
  return {outlines != Timescaling::CriticalBarOutlines::No,
          outlines == Timescaling::CriticalBarOutlines::YesIfBarColorOverridden};
}

// The second box counts only with the first: {false, true} gives No, so its check mark doesn't
// survive a round trip.
Timescaling::CriticalBarOutlines format_critical_outlines(FormatCriticalOutlineChecks checks) {
  if (!checks.useOutline) {
    return Timescaling::CriticalBarOutlines::No;
  }
  return checks.onlyIfOverridden ? Timescaling::CriticalBarOutlines::YesIfBarColorOverridden
                                 : Timescaling::CriticalBarOutlines::Yes;
}

int format_critical_shown_threshold(std::int32_t stored) {
  return std::clamp(stored, -format_critical_threshold_limit, format_critical_threshold_limit);
}

// An untouched spin keeps the stored number: 5 above the limit shows as the limit, and returning
// the limit gives back the original.
std::int32_t format_critical_threshold_to_store(std::int32_t stored, int spinValue) {
  return spinValue == format_critical_shown_threshold(stored) ? stored : spinValue;
}

} // namespace tvx::ui::wx
