/*
 * Converts the raw numbers of a project file into the day spans, dates and money of the model. The
 * functions keep no state; a date of 0 or outside the supported years gives no value, which the
 * midnight functions pass on, and day counts too large are held at a limit instead of wrapping.
 */
#include "tvx/convert/mpxml_import/mpp_import_values.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <algorithm>
#include <limits>

namespace tvx {
namespace {

const DateTime mpp_epoch(boost::gregorian::date(1970, 1, 1));
const DateTime mpp_earliest(boost::gregorian::date(1400, 1, 1));
const DateTime mpp_last_day(boost::gregorian::date(9999, 12, 31));
// The latest model date the import takes: its next midnight must exist.
constexpr std::int64_t mpp_latest_seconds = 253402214399; // 9999-12-30 23:59:59
constexpr std::int64_t mpp_earliest_seconds = -17987443200; // 1400-01-01 00:00:00
constexpr std::int64_t seconds_per_day = 86400;

std::int32_t held_to_int32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

} // namespace

BaseSpan convertDuration(const mpp::duration& value, const mpp::project_file& file) {
  std::int64_t hours_per_day = 24;
  if (!value.elapsed) {
    hours_per_day = std::min<std::int64_t>(mpp::minutes_per_day(file) / 60, 24);
    // Fewer than 60 minutes a day divide to 0, which would then be the divisor below.
    if (hours_per_day <= 0) {
      hours_per_day = 1;
    }
  }
  const std::int64_t hours = mpp::signed_seconds(value) / 3600;
  // Part days are dropped: 20 hours on 8-hour days give 2.
  return BaseSpan{held_to_int32(hours / hours_per_day), BaseUnit::Days};
}

BaseSpan mpp_slack_days(const mpp::duration& slack, MpxmlFormat format) {
  // XML slack counts tenths of a minute; an MPX text's seconds, of 8-hour
  // days, or of 24-hour ones for an elapsed unit ("2ed").
  const std::int64_t per_day = format == MpxmlFormat::MsXml ? 4800 : slack.elapsed ? 86400 : 28800;
  // Two days are 9600 / 4800 in XML and 57600 / 28800 in MPX.
  return BaseSpan{held_to_int32(mpp::signed_seconds(slack) / per_day), BaseUnit::Days};
}

std::optional<DateTime> mpp_date_time(mpp::date value) {
  if (value == 0) {
    return std::nullopt;
  }
  // Checked before any arithmetic, so the negation and the date sums below stay in range.
  if (value < mpp_earliest_seconds || value > mpp_latest_seconds) {
    TVX_LOG_WARN("Date {} (seconds from 1970) lies outside the years 1400 to 9999; taken as no date", value);
    return std::nullopt;
  }
  // Rounds down before 1970 too: -1 gives day -1 and a rest of 86399, which is 1969-12-31
  // 23:59:59.
  const std::int64_t days = value >= 0 ? value / seconds_per_day : -((-value + seconds_per_day - 1) / seconds_per_day);
  const std::int64_t rest = value - days * seconds_per_day;
  return mpp_epoch + boost::gregorian::days(static_cast<long>(days)) + boost::posix_time::seconds(static_cast<long>(rest));
}

std::optional<DateTime> mpp_midnight(mpp::date value) {
  const auto time = mpp_date_time(value);
  if (!time) {
    return std::nullopt;
  }
  return DateTime(time->date());
}

std::optional<DateTime> mpp_next_midnight(mpp::date value) {
  const auto time = mpp_date_time(value);
  if (!time) {
    return std::nullopt;
  }
  // Midnight itself also moves on a whole day: 5 March 00:00 gives 6 March.
  return DateTime(time->date() + boost::gregorian::days(1));
}

currency_t mpp_currency(mpp::currency value) {
  const std::int64_t whole = value / 10;
  // The remainder has the sign of the value, so halves round away from zero: 15 gives 2 and -15
  // gives -2.
  const std::int64_t rest = value % 10;
  if (rest >= 5) {
    return currency_t{whole + 1};
  }
  if (rest <= -5) {
    return currency_t{whole - 1};
  }
  return currency_t{whole};
}

DateTime mpp_add_days_held(DateTime time, std::int64_t days) {
  if (time.is_special()) {
    return time;
  }
  const std::int64_t first = (mpp_earliest - time).hours() / 24;
  const std::int64_t last = (mpp_last_day - time).hours() / 24;
  // Adding 5 days to 9999-12-29 is held to 2, as the date library throws beyond its last year.
  const std::int64_t held = std::clamp(days, first, last);
  return time + boost::gregorian::days(static_cast<long>(held));
}

} // namespace tvx
