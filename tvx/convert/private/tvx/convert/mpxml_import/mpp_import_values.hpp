#pragma once

// The values of a Microsoft Project file model as the import takes them:
// durations as whole days, dates as date-times, money as thousandths.

#include "tvx/convert/mpp/duration.hpp"
#include "tvx/convert/mpxml/mpxml_import.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/values/currency.hpp"

#include <cstdint>
#include <optional>

namespace mpp {
struct project_file;
}

namespace tvx {

// Whole days: the signed hours of the duration divided by the file's hours
// per day (its minutes per day as whole hours, at most 24, and 1 for none),
// 24 for an elapsed duration, truncated toward zero. 12 hours at 8 hours a
// day give 1 day; a count beyond 32 bits is held at the nearest limit.
BaseSpan convertDuration(const mpp::duration& value, const mpp::project_file& file);

// Slack as whole 8-hour days, truncated toward zero: the XML reader keeps
// tenths of a minute (4800 a day), the MPX reader seconds (28800 a day).
BaseSpan mpp_slack_days(const mpp::duration& slack, MpxmlFormat format);

// The date-time of a model date, taken as it is (no time-zone shift). Empty
// for 0 (no date) and, with a warning, for a date outside 1400-01-01 to
// 9999-12-30, which the project's dates cannot hold with the day after.
std::optional<DateTime> mpp_date_time(mpp::date value);
// 00:00 of the date's day and of the following day.
std::optional<DateTime> mpp_midnight(mpp::date value);
std::optional<DateTime> mpp_next_midnight(mpp::date value);

// Ten-thousandths as thousandths, rounded half away from zero.
currency_t mpp_currency(mpp::currency value);

// The time point moved by whole days, held within 1400-01-01 to 9999-12-31.
DateTime mpp_add_days_held(DateTime time, std::int64_t days);

} // namespace tvx
