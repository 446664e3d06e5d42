#pragma once

// The window-free rules of the critical activities page: the words of its
// threshold rows ("5 days of Total Float or fewer"), the two outline check
// boxes as one stored value, and thresholds the spins cannot show.

#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/time/base_unit.hpp"

#include <cstdint>
#include <string>

namespace tvx::ui::wx {

inline constexpr int format_critical_threshold_limit = 10000;

// The base unit's name lower-cased with one blank after it ("days "); a
// blank alone for a unit without a name.
std::string format_critical_unit_label(BaseUnit unit);
// " Path Float " or " Total Float ".
std::string format_critical_float_label(bool pathFloat);

struct FormatCriticalOutlineChecks {
  bool useOutline = false;
  bool onlyIfOverridden = false;
};
FormatCriticalOutlineChecks format_critical_outline_checks(Timescaling::CriticalBarOutlines outlines);
Timescaling::CriticalBarOutlines format_critical_outlines(FormatCriticalOutlineChecks checks);

// The spin's value for a stored threshold (kept within the spin's range).
int format_critical_shown_threshold(std::int32_t stored);
// What apply stores: the stored value while the spin still shows what
// synchronize put there, else the spin's value.
std::int32_t format_critical_threshold_to_store(std::int32_t stored, int spinValue);

} // namespace tvx::ui::wx
