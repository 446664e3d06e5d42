#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <locale>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tvx {

// How a layout writes dates and times and reads the dates the user types.
// Six settings decide everything: the order of the date parts, the date and
// time separators, the year width, the month form and the 24-hour clock.
// From them the format builds date-time library formatters (facets in a
// locale made from the global one) and caches every text it writes, so the
// many cells showing one date format it once.
//
// formatDate and formatDateTime return views of texts kept once, by
// content, in a process-wide pool until the program ends: a view stays
// valid after the format changes or is destroyed, and formats that write
// the same texts share them. Formatting may run on several threads (the
// caches are locked); changing the settings is for the owning thread.
class DateFormat {
public:
  enum class Order : std::int32_t {
    DMY = 0,
    MDY = 1,
    YMD = 2,
    YDM = 3,
    DM = 4,
    MD = 5,
  };

  enum class MonthFormat : std::int32_t {
    Decimal = 0,     // "%m"
    Full = 1,        // "%B"
    Abbreviated = 2, // "%b"
  };

  // Month/day/two-digit year with "/" ("03/05/23"); 12-hour times with ":"
  // ("01:05PM").
  DateFormat();
  // Copies the settings; the copy starts with empty caches.
  DateFormat(const DateFormat& other);
  // Copies the settings and rebuilds (the cached texts start afresh).
  DateFormat& operator=(const DateFormat& other);
  ~DateFormat();

  // Equal settings (separators compared as texts); caches take no part.
  friend bool operator==(const DateFormat& a, const DateFormat& b);

  Order order() const { return order_; }
  bool military() const { return military_; }
  const std::string& dateSeparator() const { return dateSeparator_; }
  const std::string& timeSeparator() const { return timeSeparator_; }
  bool fullYear() const { return fullYear_; }
  MonthFormat monthFormat() const { return monthFormat_; }

  // Each stores the setting, rebuilds the formatters (also when the value
  // is unchanged) and returns true.
  bool setOrder(Order order);
  bool setMilitary(bool military);
  bool setDateSeparator(std::string separator);
  bool setTimeSeparator(std::string separator);
  bool setFullYear(bool fullYear);
  bool setMonthFormat(MonthFormat format);

  // The library's format strings built from the settings ("%m/%d/%y",
  // "%I:%M%p").
  const std::string& dateFormatString() const { return dateFormatString_; }
  const std::string& timeFormatString() const { return timeFormatString_; }

  // The text of the day ("03/05/23"). Special values give the library's
  // texts ("not-a-date-time", "+infinity", "-infinity"): callers that show
  // nothing for them test first.
  std::string_view formatDate(boost::gregorian::date day) const;
  // The date, one space and the time of day ("03/05/23 01:05PM").
  std::string_view formatDateTime(boost::posix_time::ptime time) const;
  // The time of day alone ("01:05PM"); not cached.
  std::string formatTime(boost::posix_time::ptime time) const;

  // The day the text starts with, read by the date format, at 00:00; what
  // follows the date is not examined. Empty when the text cannot be read
  // (an impossible date included). Never throws, logs nothing.
  std::optional<boost::posix_time::ptime> parseDate(std::string_view text) const;

  // Empties the caches and rebuilds the formatters from the settings.
  void rebuildFormatters();

private:
  struct DateHash {
    std::size_t operator()(const boost::gregorian::date& day) const noexcept;
  };
  struct TimeHash {
    std::size_t operator()(const boost::posix_time::ptime& time) const noexcept;
  };

  Order order_ = Order::MDY;
  bool military_ = false;
  std::string dateSeparator_ = "/";
  std::string timeSeparator_ = ":";
  bool fullYear_ = false;
  MonthFormat monthFormat_ = MonthFormat::Decimal;

  std::string dateFormatString_;
  std::string timeFormatString_;
  std::locale dateLocale_;
  std::locale timeLocale_;
  std::locale dateTimeLocale_;
  // The texts of the dates and date-times written so far, for this
  // format's settings; the texts themselves live in the pool.
  mutable std::mutex cacheMutex_;
  mutable std::unordered_map<boost::gregorian::date, std::string_view, DateHash> dateTexts_;
  mutable std::unordered_map<boost::posix_time::ptime, std::string_view, TimeHash> dateTimeTexts_;
};

} // namespace tvx
