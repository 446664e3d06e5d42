#include "tvx/core/utilities/cached_texts.hpp"

#include "tvx/core/time/date_time_hash.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid_hash.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <cstdint>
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

boost::posix_time::ptime read_ptime(const std::string& text) {
  using boost::posix_time::ptime;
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
    found = cache.map.emplace(time, boost::posix_time::to_iso_extended_string(time)).first;
  }
  return found->second;
}

const boost::posix_time::ptime& cached_ptime_from_string(std::string_view text) {
  static LockedCache<std::unordered_map<std::string, boost::posix_time::ptime, TextHash, std::equal_to<>>> cache;
  std::lock_guard lock(cache.mutex);
  auto found = cache.map.find(text);
  if (found == cache.map.end()) {
    std::string key(text);
    const boost::posix_time::ptime time = read_ptime(key); // throws before anything is inserted
    found = cache.map.emplace(std::move(key), time).first;
  }
  return found->second;
}

} // namespace tvx
