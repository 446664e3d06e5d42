/*
 * Turns cell values into string views that stay valid after the call. Texts are either built once
 * under a key in a cache or interned in a shared pool, and neither is freed, so memory grows with
 * the number of distinct texts. cell_text picks the way by the value's kind. Texts with dates also
 * depend on the date format, so they first go through format_texts, which keeps a separate set for
 * each distinct format.
 */
#include "tvx/core/column/cell_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/data_texts.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/date_time_hash.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/text_pool.hpp"

#include <fmt/format.h>

#include <bit>
#include <memory>
#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace tvx {

namespace {

// Texts by key, built once each. The map's nodes never move, so views of
// the stored texts stay valid for the run. Made with `new` and never
// destroyed, so that views outlive objects destroyed at exit.
template <class Key, class Hash = std::hash<Key>>
class TextCache {
public:
  template <class Make>
  std::string_view get(const Key& key, Make make) {
    // The lock is held while make runs, so make must not come back to the same cache: the mutex is
    // not recursive and the call would deadlock.
    const std::lock_guard lock(mutex_);
    auto found = texts_.find(key);
    if (found == texts_.end()) {
      // make runs before the insertion, so if it throws, no empty entry is left behind for the
      // key.
      found = texts_.emplace(key, make()).first;
    }
    return found->second;
  }

private:
  std::mutex mutex_;
  std::unordered_map<Key, std::string, Hash> texts_;
};

struct DayHash {
  std::size_t operator()(boost::gregorian::date day) const noexcept {
    // Equal days have equal day numbers, so the hash agrees with the comparison of the keys.
    return std::hash<std::uint32_t>()(static_cast<std::uint32_t>(day.day_number()));
  }
};

// The texts made with one date-format settings value: a copy of the format
// that is never changed or destroyed (so the day texts it caches stay
// valid), and the actual-date and period texts made with it.
struct FormatTexts {
  explicit FormatTexts(const DateFormat& settings) : format(settings) {}

  DateFormat format;
  TextCache<boost::gregorian::date, DayHash> actualDates;
  TextCache<DatePeriod, TimePeriodHash> periods;
};

FormatTexts& format_texts(const DateFormat& format) {
  static std::mutex mutex;
  // The entries are held by pointer, so a reference returned earlier stays valid when the vector
  // grows.
  static auto* formats = new std::vector<std::unique_ptr<FormatTexts>>();
  // A shortcut for the usual run of calls with one format, which skips the search below. It is
  // read and written under the same mutex as the list.
  static FormatTexts* last = nullptr;
  const std::lock_guard lock(mutex);
  if (last != nullptr && last->format == format) {
    return *last;
  }
  for (const auto& texts : *formats) {
    if (texts->format == format) {
      last = texts.get();
      return *last;
    }
  }
  // A changed date format gets a new set here. The older sets stay, because views of their texts
  // may still be in use.
  formats->push_back(std::make_unique<FormatTexts>(format));
  last = formats->back().get();
  return *last;
}

TextPool& interned_texts() {
  static auto* pool = new TextPool();
  return *pool;
}

// The view may point into texts cached by the format, so pass a format that outlives it, such as
// the copy kept in FormatTexts.
std::string_view plain_day_text(const boost::posix_time::ptime& time, const DateFormat& format) {
  return time.is_special() ? std::string_view{} : format.formatDate(time.date());
}

std::string_view interned_name(const std::string* name) { return name ? intern_text(std::string_view(*name)) : ""; }

// std::visit needs a call that fits each kind in ActivityData. Give a new pointer kind its own
// overload: without one it may still compile by converting to bool, and would then show "Yes" or
// "No".
struct CellTextOf {
  const DateFormat& format;

  std::string_view operator()(bool value) const { return value ? "Yes" : "No"; }
  std::string_view operator()(std::int32_t value) const { return int_text(value); }
  std::string_view operator()(double value) const { return double_text(value); }
  std::string_view operator()(const std::string& value) const { return intern_text(std::string_view(value)); }
  std::string_view operator()(const boost::uuids::uuid& value) const { return cached_uuid_to_string(value); }
  std::string_view operator()(const boost::posix_time::ptime& value) const {
    // The time of day is dropped, and a special value shows as empty text.
    return value.is_special() ? std::string_view{} : day_text(value.date(), format);
  }
  std::string_view operator()(const DatePeriod& value) const { return period_text(value, format); }
  // Spans and ordinals show their bare count, without the unit.
  std::string_view operator()(const BaseSpan& value) const { return int_text(value.count); }
  std::string_view operator()(const Ordinal& value) const { return int_text(value.count); }
  std::string_view operator()(const WorkingOrdinal& value) const { return int_text(value.count); }
  std::string_view operator()(percent_t value) const { return percent_text(value); }
  std::string_view operator()(currency_t value) const { return currency_text(value); }
  std::string_view operator()(ConstraintType value) const { return constraint_type_text(value); }
  std::string_view operator()(ActivityType value) const { return activity_type_text(value); }
  std::string_view operator()(ResourceType value) const { return resource_type_text(value); }
  std::string_view operator()(ResourceAssignmentAccrueAt value) const { return accrue_at_text(value); }
  // The ID is interned rather than viewed in the activity itself, so the view does not depend on
  // how long the activity lives. A null reference gives an empty text.
  std::string_view operator()(const Activity* value) const { return interned_name(value ? &value->getId() : nullptr); }
  std::string_view operator()(const Storepoint* value) const {
    return interned_name(value ? &value->getName() : nullptr);
  }
  std::string_view operator()(const Calendar* value) const { return interned_name(value ? &value->name() : nullptr); }
  std::string_view operator()(const CostAccount* value) const {
    return interned_name(value ? &value->name() : nullptr);
  }
  std::string_view operator()(const ActivityCodeValue& value) const { return intern_text(std::string_view(value.name())); }
  std::string_view operator()(const ResourceAssignment& value) const {
    // An assignment shows the name of its resource, and nothing when it has none.
    return interned_name(value.resource ? &value.resource->name() : nullptr);
  }
  std::string_view operator()(const std::vector<const Activity*>& value) const {
    return intern_text(activity_ids_to_str(value));
  }
  std::string_view operator()(const std::vector<Predecessor>& value) const { return intern_text(links_to_str(value)); }
  std::string_view operator()(const std::vector<Successor>& value) const { return intern_text(links_to_str(value)); }
  std::string_view operator()(const std::vector<ResourceAssignment>& value) const {
    return intern_text(assignment_resource_names_text(value));
  }
  std::string_view operator()(const std::vector<std::shared_ptr<Resource>>& value) const {
    return intern_text(resource_names_text(value));
  }
};

} // namespace

std::string_view cell_text(const ActivityData& value, const DateFormat& format) {
  return std::visit(CellTextOf{format}, value);
}

std::string_view int_text(std::int32_t number) {
  static auto* cache = new TextCache<std::int32_t>();
  return cache->get(number, [number] { return fmt::format("{}", number); });
}

// Doubles and fractions are keyed by their bits, so a NaN (unequal to
// itself) is stored once per bit pattern instead of on every call.
std::string_view double_text(double number) {
  static auto* cache = new TextCache<std::uint64_t>();
  // Keying by bits also keeps 0.0 and -0.0 apart. They compare equal but format as "0" and "-0",
  // so a shared entry would show whichever came first.
  return cache->get(std::bit_cast<std::uint64_t>(number), [number] { return fmt::format("{}", number); });
}

std::string_view percent_text(percent_t fraction) {
  static auto* cache = new TextCache<std::uint64_t>();
  return cache->get(std::bit_cast<std::uint64_t>(fraction.value), [fraction] { return percent_to_str(fraction); });
}

std::string_view currency_text(currency_t amount) {
  static auto* cache = new TextCache<std::int64_t>();
  return cache->get(amount.value, [amount] { return currency_to_str(amount); });
}

std::string_view ordinal_text(std::int32_t count, bool actualSuffix) {
  // Counts without the suffix share the entries of int_text; the cache below holds just the texts
  // with the suffix. Count 12 gives "12" or "12A".
  if (!actualSuffix) {
    return int_text(count);
  }
  static auto* cache = new TextCache<std::int32_t>();
  return cache->get(count, [count] { return fmt::format("{}A", count); });
}

std::string_view day_text(boost::gregorian::date day, const DateFormat& format) {
  // Formats with the stored copy, not the caller's object: the view points into texts that belong
  // to the format, and the caller's one may go away.
  return format_texts(format).format.formatDate(day);
}

std::string_view actual_date_text(boost::gregorian::date day, const DateFormat& format) {
  FormatTexts& texts = format_texts(format);
  return texts.actualDates.get(day, [&texts, day] {
    // A copy is needed, as the view belongs to the format's own cache and must not be altered by
    // the suffix.
    std::string text(texts.format.formatDate(day));
    text += 'A';
    return text;
  });
}

std::string_view period_text(const DatePeriod& period, const DateFormat& format) {
  FormatTexts& texts = format_texts(format);
  // The lambda may capture the period by reference, as it runs before get returns and is not
  // stored.
  return texts.periods.get(period, [&texts, &period] {
    const boost::posix_time::ptime end = period.end();
    // The end shown is last(), not end(). A special end is tested first and leaves the text after
    // the arrow empty.
    const std::string_view endText = end.is_special() ? std::string_view{} : plain_day_text(period.last(), texts.format);
    return fmt::format("{} -> {}", plain_day_text(period.begin(), texts.format), endText);
  });
}

// The named parameter is passed on as an lvalue, so the string is not moved into the pool.
std::string_view intern_text(std::string&& text) { return interned_texts().intern(text); }
std::string_view intern_text(std::string_view text) { return interned_texts().intern(text); }

} // namespace tvx
