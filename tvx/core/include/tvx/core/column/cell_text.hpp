#pragma once

#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/values/currency.hpp"
#include "tvx/core/values/percent.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace tvx {

class DateFormat;

// The display texts of cell values. A cell does not own its text: every
// function returns a view into a literal or into a process-wide cache that
// keeps each distinct text for the rest of the run (nothing is evicted, and
// date texts are kept per date-format settings value, so a view stays valid
// when a layout's format changes or is destroyed). The caches are locked;
// exports and reports that make many one-off texts should format into
// owned strings instead, so as not to keep them all for the run.

// The text of a value by its kind: "Yes"/"No"; numbers; interned texts;
// UUID text; the calendar date of a date-time in the format (empty for the
// special values); "{begin} -> {end}" for a period; a span's or ordinal's
// count (no unit); percent and money texts; enumeration names (empty out
// of range); the ID or name of a referenced object (empty for null); lists
// joined by ", ".
std::string_view cell_text(const ActivityData& value, const DateFormat& format);

// Decimal form, "-" before negatives.
std::string_view int_text(std::int32_t number);
// The shortest text that reads back as the same double.
std::string_view double_text(double number);
std::string_view percent_text(percent_t fraction);
std::string_view currency_text(currency_t amount);
// The count in decimal, followed directly by "A" with the suffix.
std::string_view ordinal_text(std::int32_t count, bool actualSuffix);
// The day in the format (the library's texts for special days).
std::string_view day_text(boost::gregorian::date day, const DateFormat& format);
// The day in the format followed directly by "A".
std::string_view actual_date_text(boost::gregorian::date day, const DateFormat& format);
// "{begin} -> {end}": the days of the begin and of the last instant, each
// empty when the begin, or the end (one tick after the last instant), is a
// special value.
std::string_view period_text(const DatePeriod& period, const DateFormat& format);

// One stored copy of each distinct text (a hash set whose strings never
// move), so interning is constant time however many texts there are.
std::string_view intern_text(std::string&& text);
std::string_view intern_text(std::string_view text);

} // namespace tvx
