/*
 * Writes dates and times, and reads dates, in the form chosen by a DateFormat's settings. The
 * constructors, the assignment and the setters all end in rebuildFormatters, which derives the
 * format strings from the settings, fetches the matching locales and empties the text caches.
 * formatDate and formatDateTime look in those caches under cacheMutex_ and put each new text in a
 * pool shared by all formats. formatTime and parseDate use their locale directly, with neither
 * cache nor lock.
 */
#include "tvx/core/format/date_format.hpp"

#include "tvx/core/time/date_time_hash.hpp"
#include "tvx/core/utilities/text_pool.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

namespace tvx {

namespace {

// Every text a date format writes is kept here once, by content, until the
// program ends, so the views the formats hand out never dangle: not after a
// setting changes, nor after the format itself is gone. The pool grows only
// by texts never written before, so rebuilding formats adds nothing.
std::string_view retain_text(std::string_view text) {
  // Never deleted, so no destructor frees the texts at exit while another static object may still
  // hold a view.
  static auto* retained = new TextPool;
  return retained->intern(text);
}

std::string_view month_part(DateFormat::MonthFormat format) {
  switch (format) {
  case DateFormat::MonthFormat::Full:
    return "%B";
  case DateFormat::MonthFormat::Abbreviated:
    return "%b";
  case DateFormat::MonthFormat::Decimal:
    break;
  }
  return "%m";
}

// Order DMY with "-", an abbreviated month and a full year gives "%d-%b-%Y". DM and MD leave the
// year out, so fullYear has no effect on them.
std::string date_format_string(DateFormat::Order order, std::string_view separator, DateFormat::MonthFormat month,
                               bool fullYear) {
  const std::string d = "%d";
  const std::string m(month_part(month));
  const std::string y = fullYear ? "%Y" : "%y";
  const std::string s(separator);
  switch (order) {
  case DateFormat::Order::DMY:
    return d + s + m + s + y;
  case DateFormat::Order::YMD:
    return y + s + m + s + d;
  case DateFormat::Order::YDM:
    return y + s + d + s + m;
  case DateFormat::Order::DM:
    return d + s + m;
  case DateFormat::Order::MD:
    return m + s + d;
  case DateFormat::Order::MDY:
    break;
  }
  return m + s + d + s + y;
}

// With ":" this gives "%H:%M" for military time and "%I:%M%p" otherwise, the AM/PM mark following
// the minutes without a space.
std::string time_format_string(bool military, std::string_view separator) {
  const std::string s(separator);
  return military ? "%H" + s + "%M" : "%I" + s + "%M%p";
}

// The facets are owned by the locales they are added to.
std::locale date_locale(const std::string& format) {
  std::locale locale(std::locale(), new boost::gregorian::date_facet(format.c_str()));
  // Input and output facets have different ids, so adding this one leaves the first in place and
  // one locale serves both writing and reading.
  return std::locale(locale, new boost::gregorian::date_input_facet(format));
}

std::locale time_locale(const std::string& format) {
  std::locale locale(std::locale(), new boost::posix_time::time_facet(format.c_str()));
  return std::locale(locale, new boost::posix_time::time_input_facet(format));
}

// The three locales of one pair of format strings. Their facets are large
// (tens of KB each) and never change once made, so the formats of every
// layout with the same settings share them. Only so many pairs are kept:
// beyond that (a file of many odd separators) a format makes its own.
struct SharedDateLocales {
  std::locale date;
  std::locale time;
  std::locale dateTime;
};

constexpr std::size_t max_shared_date_locales = 64;

SharedDateLocales make_date_locales(const std::string& date, const std::string& time) {
  // The date part with one space, then the time of day.
  return {date_locale(date), time_locale(time), time_locale(date + " " + time)};
}

SharedDateLocales shared_date_locales(const std::string& date, const std::string& time) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, std::string>, SharedDateLocales> kept;
  {
    const std::lock_guard lock(mutex);
    if (const auto found = kept.find({date, time}); found != kept.end()) {
      return found->second;
    }
  }
  // Built with the lock released, so other threads need not wait for it. Two threads may then
  // build the same pair; try_emplace keeps the first and hands it to both.
  SharedDateLocales made = make_date_locales(date, time);
  const std::lock_guard lock(mutex);
  // Pairs are never dropped from the map. Once it holds 64, a pair not among them is built anew on
  // each call.
  if (kept.size() < max_shared_date_locales) {
    return kept.try_emplace({date, time}, std::move(made)).first->second;
  }
  return made;
}

} // namespace

// Equal days have equal day numbers and so equal hashes, as the cache lookup needs.
std::size_t DateFormat::DateHash::operator()(const boost::gregorian::date& day) const noexcept {
  const auto number = static_cast<std::uint32_t>(day.day_number());
  return static_cast<std::size_t>(hash_combine_64(0, std::hash<std::uint32_t>{}(number)));
}

std::size_t DateFormat::TimeHash::operator()(const boost::posix_time::ptime& time) const noexcept {
  return static_cast<std::size_t>(hash_value_ptime(time));
}

DateFormat::DateFormat() { rebuildFormatters(); }

// Copies the settings alone. The strings and locales follow from them, and the caches start empty,
// so the other object's mutex is not needed.
DateFormat::DateFormat(const DateFormat& other)
    : order_(other.order_), military_(other.military_), dateSeparator_(other.dateSeparator_),
      timeSeparator_(other.timeSeparator_), fullYear_(other.fullYear_), monthFormat_(other.monthFormat_) {
  rebuildFormatters();
}

DateFormat& DateFormat::operator=(const DateFormat& other) {
  if (this != &other) {
    order_ = other.order_;
    military_ = other.military_;
    dateSeparator_ = other.dateSeparator_;
    timeSeparator_ = other.timeSeparator_;
    fullYear_ = other.fullYear_;
    monthFormat_ = other.monthFormat_;
  }
  // Also runs on self-assignment, where it only empties the caches and derives the same formats
  // again.
  rebuildFormatters();
  return *this;
}

DateFormat::~DateFormat() = default;

// Compares settings only; formats that have cached different texts are still equal.
bool operator==(const DateFormat& a, const DateFormat& b) {
  return a.order_ == b.order_ && a.military_ == b.military_ && a.dateSeparator_ == b.dateSeparator_ &&
         a.timeSeparator_ == b.timeSeparator_ && a.fullYear_ == b.fullYear_ && a.monthFormat_ == b.monthFormat_;
}

// Like the other setters, returns true for any value and rebuilds even when the value is
// unchanged.
bool DateFormat::setOrder(Order order) {
  order_ = order;
  rebuildFormatters();
  return true;
}

bool DateFormat::setMilitary(bool military) {
  military_ = military;
  rebuildFormatters();
  return true;
}

bool DateFormat::setDateSeparator(std::string separator) {
  dateSeparator_ = std::move(separator);
  rebuildFormatters();
  return true;
}

bool DateFormat::setTimeSeparator(std::string separator) {
  timeSeparator_ = std::move(separator);
  rebuildFormatters();
  return true;
}

bool DateFormat::setFullYear(bool fullYear) {
  fullYear_ = fullYear;
  rebuildFormatters();
  return true;
}

bool DateFormat::setMonthFormat(MonthFormat format) {
  monthFormat_ = format;
  rebuildFormatters();
  return true;
}

// The caches are emptied under the same lock that covers the new locales; a text left over from
// the old settings would otherwise be returned for a day already asked for. Views handed out
// earlier stay valid, since they point into the pool.
void DateFormat::rebuildFormatters() {
  const std::lock_guard lock(cacheMutex_);
  dateTexts_.clear();
  dateTimeTexts_.clear();

  dateFormatString_ = date_format_string(order_, dateSeparator_, monthFormat_, fullYear_);
  timeFormatString_ = time_format_string(military_, timeSeparator_);
  SharedDateLocales locales = shared_date_locales(dateFormatString_, timeFormatString_);
  // Moving from locales is fine for the shared map, because shared_date_locales returned a copy.
  dateLocale_ = std::move(locales.date);
  timeLocale_ = std::move(locales.time);
  dateTimeLocale_ = std::move(locales.dateTime);
}

std::string_view DateFormat::formatDate(boost::gregorian::date day) const {
  // Held through a miss as well, so a rebuild cannot change the locale between writing the text
  // and caching it.
  const std::lock_guard lock(cacheMutex_);
  const auto found = dateTexts_.find(day);
  if (found != dateTexts_.end()) {
    return found->second;
  }
  std::ostringstream stream;
  stream.imbue(dateLocale_);
  stream << day;
  // The stream's own view ends with the stream, so the cache and the caller get the pooled copy.
  const std::string_view view = retain_text(stream.view());
  dateTexts_.emplace(day, view);
  return view;
}

std::string_view DateFormat::formatDateTime(boost::posix_time::ptime time) const {
  const std::lock_guard lock(cacheMutex_);
  const auto found = dateTimeTexts_.find(time);
  if (found != dateTimeTexts_.end()) {
    return found->second;
  }
  std::ostringstream stream;
  stream.imbue(dateTimeLocale_);
  stream << time;
  const std::string_view view = retain_text(stream.view());
  dateTimeTexts_.emplace(time, view);
  return view;
}

// Only hours and minutes are written, so the day in time does not matter. The caller owns the
// returned string.
std::string DateFormat::formatTime(boost::posix_time::ptime time) const {
  std::ostringstream stream;
  stream.imbue(timeLocale_);
  stream << time;
  return std::move(stream).str();
}

std::optional<boost::posix_time::ptime> DateFormat::parseDate(std::string_view text) const {
  try {
    std::stringstream stream{std::string(text)};
    stream.imbue(dateLocale_);
    // Starts as a special value, so a read that leaves it untouched is still refused below.
    boost::gregorian::date day(boost::date_time::not_a_date_time);
    stream >> day;
    // Special values such as infinities are refused too. Nothing here looks at text left in the
    // stream after the date.
    if (stream.fail() || stream.bad() || day.is_special()) {
      return std::nullopt;
    }
    // A ptime made from a date alone is midnight of that day.
    return boost::posix_time::ptime(day);
  } catch (const std::exception&) {
    // A throw while reading gives the same empty result as a failed read, so callers have one
    // failure to handle.
    return std::nullopt;
  }
}

} // namespace tvx
