#include "tvx/core/utilities/cached_texts.hpp"

#include "tvx/core/time/date_time_hash.hpp"
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid_hash.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace tvx {

namespace {

// 64-bit FNV-1a over the bytes of the text. Transparent, so that a lookup by
// string view needs no copy of the text.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
  }
};

// A node-based map (references to entries stay valid while it grows) behind
// one lock.
template <typename Map>
struct LockedCache {
  std::mutex mutex;
  Map map;
};

// Boost's number conversions overflow a signed int (undefined behaviour) on
// long runs of digits, so a run longer than any field of a date-time can be
// is refused before Boost sees the text: four digits for the date's fields,
// nine for the time's (hours beyond a day and the fraction included).
void refuse_overlong_digit_runs(std::string_view text) {
  const std::size_t time_start = text.find('T');
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    run = (text[i] >= '0' && text[i] <= '9') ? run + 1 : 0;
    const std::size_t longest = i < time_start ? 4 : 9;
    if (run > longest) {
      throw std::invalid_argument("not a date-time: a number is too long");
    }
  }
}

// The date library names the days of the years 1400 to 9999 only, but the
// model holds the midnight that ends 9999-12-31: such instants are written
// from their tick count, with the civil date of their day number (the
// proleptic Gregorian calendar), and the day after 9999-12-31 is read back.
constexpr std::int64_t unix_epoch_day_number = 2'440'588;
constexpr std::string_view day_after_last_supported = "10000-01-01T";

std::string iso_extended_text(const boost::posix_time::ptime& time) {
  if (time.is_special()) {
    return boost::posix_time::to_iso_extended_string(time);
  }
  const std::int64_t count = tick_count(time);
  const std::int64_t day = floor_div(count, ticks_per_day);
  if (day >= first_supported_day_number && day <= last_supported_day_number) {
    return boost::posix_time::to_iso_extended_string(time);
  }
  const boost::posix_time::ptime same_time(boost::gregorian::date(2000, 1, 1),
                                           boost::posix_time::microseconds(count - day * ticks_per_day));
  const std::string time_of_day = boost::posix_time::to_iso_extended_string(same_time).substr(10);
  // Days from 1970-01-01 to year, month and day (H. Hinnant's algorithm).
  const std::int64_t z = day - unix_epoch_day_number + 719'468;
  const std::int64_t era = floor_div(z, 146'097);
  const std::int64_t of_era = z - era * 146'097;
  const std::int64_t year_of_era = (of_era - of_era / 1460 + of_era / 36'524 - of_era / 146'096) / 365;
  const std::int64_t day_of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const std::int64_t day_of_month = day_of_year - (153 * shifted_month + 2) / 5 + 1;
  const std::int64_t month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
  const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  char date[48];
  std::snprintf(date, sizeof date, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                static_cast<long long>(month), static_cast<long long>(day_of_month));
  return std::string(date) + time_of_day;
}

boost::posix_time::ptime read_ptime(const std::string& text) {
  using boost::posix_time::ptime;
  if (std::string_view(text).starts_with(day_after_last_supported)) {
    const std::string same_time = "9999-12-31T" + text.substr(day_after_last_supported.size());
    refuse_overlong_digit_runs(same_time);
    return boost::posix_time::from_iso_extended_string(same_time) + one_day;
  }
  if (text == "not-a-date-time") return ptime(boost::date_time::not_a_date_time);
  if (text == "+infinity") return ptime(boost::date_time::pos_infin);
  if (text == "-infinity") return ptime(boost::date_time::neg_infin);
  if (text == "minimum-date-time") return ptime(boost::date_time::min_date_time);
  if (text == "maximum-date-time") return ptime(boost::date_time::max_date_time);
  refuse_overlong_digit_runs(text);
  return boost::posix_time::from_iso_extended_string(text);
}

} // namespace

const std::string& cached_uuid_to_string(const boost::uuids::uuid& id) {
  static LockedCache<std::unordered_map<boost::uuids::uuid, std::string, boost::hash<boost::uuids::uuid>>> cache;
  std::lock_guard lock(cache.mutex);
  auto found = cache.map.find(id);
  if (found == cache.map.end()) {
    found = cache.map.emplace(id, boost::uuids::to_string(id)).first;
  }
  return found->second;
}

const std::string& cached_ptime_to_string(const boost::posix_time::ptime& time) {
  static LockedCache<std::unordered_map<boost::posix_time::ptime, std::string, DateTimeHash>> cache;
  std::lock_guard lock(cache.mutex);
  auto found = cache.map.find(time);
  if (found == cache.map.end()) {
    found = cache.map.emplace(time, iso_extended_text(time)).first;
  }
  return found->second;
}

namespace {

using DateTextMap = std::unordered_map<std::string, boost::posix_time::ptime, TextHash, std::equal_to<>>;

LockedCache<DateTextMap>& date_text_cache() {
  static LockedCache<DateTextMap> cache;
  return cache;
}

thread_local DateTextLoadCache* active_date_text_cache = nullptr;

template <class Map>
const boost::posix_time::ptime& find_or_read(Map& map, std::string_view text) {
  auto found = map.find(text);
  if (found == map.end()) {
    std::string key(text);
    const boost::posix_time::ptime time = read_ptime(key); // throws before anything is inserted
    found = map.emplace(std::move(key), time).first;
  }
  return found->second;
}

} // namespace

struct DateTextLoadCache::Texts {
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, boost::posix_time::ptime, Hash, std::equal_to<>> map;
};

const boost::posix_time::ptime& DateTextLoadCache::read(std::string_view text) {
  return find_or_read(texts_->map, text);
}

DateTextLoadCache::DateTextLoadCache() : texts_(std::make_unique<Texts>()), outer_(active_date_text_cache) {
  active_date_text_cache = this;
}

DateTextLoadCache::~DateTextLoadCache() { active_date_text_cache = outer_; }

std::size_t DateTextLoadCache::size() const { return texts_->map.size(); }

std::size_t cached_date_text_count() {
  LockedCache<DateTextMap>& cache = date_text_cache();
  std::lock_guard lock(cache.mutex);
  return cache.map.size();
}

const boost::posix_time::ptime& cached_ptime_from_string(std::string_view text) {
  if (active_date_text_cache != nullptr) {
    return active_date_text_cache->read(text);
  }
  LockedCache<DateTextMap>& cache = date_text_cache();
  std::lock_guard lock(cache.mutex);
  return find_or_read(cache.map, text);
}

} // namespace tvx
