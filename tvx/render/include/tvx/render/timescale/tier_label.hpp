#pragma once

// The labels of the timescale's tiers: calendar labels (day of the month,
// ISO week, month name, year, ...) and counts of units from the project's
// start or finish. Texts are made once and then served from process-wide
// caches (GUI thread only), so a repaint formats no dates.

#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/render/display_list/draw_command.hpp"

#include <cstdint>
#include <string_view>

namespace tvx {
class Layout;
}

namespace tvx::render {

using TierFormat = decltype(Tier::scale);

// The unit every format of a tier begins with.
BaseUnit tier_unit(const TierFormat& format);

// The label of the unit that starts at t: seconds, minutes and hours of the
// minute, hour and day; days of the month; ISO 8601 week numbers; "Jan" to
// "Dec"; years. Empty for a special time point or an invalid unit.
Text gregorian_tier_label(BaseUnit unit, const DateTime& t);

// The cached decimal text of a number ("-" before negative numbers).
Text decimal_label(std::int32_t number);

// Whole units from the epoch to t, counting the unit that starts at the
// epoch as 1 and the one before it as -1 (there is no 0).
std::int32_t ordinal_count(const DateTime& epoch, const DateTime& t, BaseUnit unit);

// The epoch of an ordinal tier: the stored project start of the layout's
// storepoint, or the midnight after its project finish (the stored one,
// else the latest current finish, read from the storepoint's finish index).
// Not-a-date-time when there is none. A frame reads it once per tier and
// labels every unit from it.
DateTime ordinal_epoch(const OrdinalScale& format, const Layout& layout);

// The decimal text of the count of t's unit from the epoch ("-" before
// negative counts), negated for a backward time arrow; empty without an
// epoch.
Text ordinal_tier_label(const OrdinalScale& format, const DateTime& t, const DateTime& epoch);

// The epoch of either format: ordinal_epoch for an ordinal tier,
// not-a-date-time for a calendar tier (which needs none).
DateTime tier_epoch(const TierFormat& format, const Layout& layout);

// The label of either format, an ordinal one counted from the epoch.
Text tier_label(const TierFormat& format, const DateTime& t, const DateTime& epoch);

} // namespace tvx::render
