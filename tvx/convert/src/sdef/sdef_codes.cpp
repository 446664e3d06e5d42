#include "tvx/convert/sdef/sdef_codes.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <limits>
#include <numeric>
#include <variant>

namespace tvx {
namespace {

constexpr std::size_t sdef_last_calendar_position = 71;

// The occupied SDEF numbers with, for each, a hint towards the first free
// number above it; the hints are shortened on every look-up, so that handing
// out many numbers above one shared number costs about one step each.
class SdefFreeNumbers {
public:
  explicit SdefFreeNumbers(std::size_t expected) { next_.reserve(expected * 2); }

  void occupy(std::uint64_t number) {
    next_.try_emplace(number, number == std::numeric_limits<std::uint64_t>::max() ? 0 : number + 1);
  }

  // The first number from `from` on (wrapping past the largest value to 0)
  // that nothing occupies.
  std::uint64_t firstFreeFrom(std::uint64_t from) {
    std::uint64_t at = from;
    for (auto it = next_.find(at); it != next_.end(); it = next_.find(at)) {
      at = it->second;
    }
    // Second pass: every number on the way now points at the free number.
    for (auto it = next_.find(from); it != next_.end() && it->second != at; it = next_.find(from)) {
      from = it->second;
      it->second = at;
    }
    return at;
  }

private:
  std::unordered_map<std::uint64_t, std::uint64_t> next_;
};

} // namespace

// The natural ID order as bytes: the keys of two IDs compare (as byte
// strings) as id_fragments_less compares the IDs, and equivalent IDs (A01,
// A1) have equal keys. A number is 0x01 and its value in eight bytes, most
// significant first; a text is 0x02, its bytes (0x00 as 0x00 0x01) and the
// end mark 0x00 0x00, so that a shorter text sorts first. A list that is the
// start of another is a prefix of its key. Sorting by these keys compares
// short byte strings instead of fragment lists.
std::string sdef_natural_order_key(const IdFragments& fragments) {
  std::string key;
  key.reserve(24);
  for (const IdFragment& fragment : fragments) {
    if (const auto* number = std::get_if<IdNumber>(&fragment)) {
      key.push_back('\x01');
      for (int shift = 56; shift >= 0; shift -= 8) {
        key.push_back(static_cast<char>((number->value >> shift) & 0xFFU));
      }
    } else {
      key.push_back('\x02');
      for (const char byte : std::get<std::string>(fragment)) {
        key.push_back(byte);
        if (byte == '\0') {
          key.push_back('\x01');
        }
      }
      key.append(2, '\0');
    }
  }
  return key;
}

namespace {

// The activities in natural ID order (equivalent IDs in storage order) with,
// for each, a rank that equivalent IDs share.
void sdef_sort_naturally(const Storepoint& storepoint, std::vector<const Activity*>& order,
                         std::vector<std::uint64_t>& ranks) {
  struct Keyed {
    std::string key;
    const Activity* activity;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(storepoint.activityCount());
  for (const auto& activity : storepoint.activities()) {
    keyed.push_back(Keyed{sdef_natural_order_key(activity->getIdFragments()), activity.get()});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  order.clear();
  ranks.clear();
  order.reserve(keyed.size());
  ranks.reserve(keyed.size());
  std::uint64_t rank = 0;
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    if (i > 0 && keyed[i - 1].key != keyed[i].key) {
      ++rank;
    }
    order.push_back(keyed[i].activity);
    ranks.push_back(rank);
  }
}

} // namespace

std::string sdef_calendar_code(std::size_t position, bool alphanumeric) {
  if (!alphanumeric || position <= 9) {
    return std::to_string(position);
  }
  if (position > sdef_last_calendar_position) {
    return "?";
  }
  return std::string(1, static_cast<char>(position + 55));
}

std::vector<std::uint64_t> sdef_number_ids(std::span<const std::uint64_t> numbers) {
  std::vector<std::uint64_t> assigned(numbers.begin(), numbers.end());
  // Positions grouped by number, each group in the given order.
  std::vector<std::size_t> byNumber(numbers.size());
  std::iota(byNumber.begin(), byNumber.end(), std::size_t{0});
  std::stable_sort(byNumber.begin(), byNumber.end(),
                   [&numbers](std::size_t a, std::size_t b) { return numbers[a] < numbers[b]; });
  SdefFreeNumbers free(numbers.size());
  for (const std::uint64_t number : numbers) {
    free.occupy(number);
  }
  for (std::size_t i = 1; i < byNumber.size(); ++i) {
    const std::size_t position = byNumber[i];
    if (numbers[position] != numbers[byNumber[i - 1]]) {
      continue;
    }
    const std::uint64_t moved = free.firstFreeFrom(numbers[position]);
    if (moved < numbers[position]) {
      TVX_LOG_WARN("SDEF activity number {} is shared and has no larger free number; {} is used", numbers[position],
                   moved);
    }
    free.occupy(moved);
    assigned[position] = moved;
  }
  return assigned;
}

std::string_view SdefCalendarCodes::of(const Calendar* calendar) const {
  const auto it = codes_.find(calendar);
  return it == codes_.end() ? std::string_view() : std::string_view(it->second);
}

void SdefActivityIds::assign(std::vector<const Activity*> order, std::vector<std::string> ids,
                             std::vector<std::uint64_t> keys) {
  order_ = std::move(order);
  ids_ = std::move(ids);
  keys_ = std::move(keys);
  positions_.clear();
  positions_.reserve(order_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) {
    positions_.emplace(order_[i], i);
  }
}

std::size_t SdefActivityIds::positionOf(const Activity* activity) const {
  const auto it = positions_.find(activity);
  return it == positions_.end() ? npos : it->second;
}

std::string_view SdefActivityIds::of(const Activity* activity) const {
  const std::size_t position = positionOf(activity);
  return position == npos ? std::string_view() : std::string_view(ids_[position]);
}

void sdef_assign_codes(const Storepoint& storepoint, const SdefExportSettings& settings,
                       SdefCalendarCodes& calendars, SdefActivityIds& activities) {
  std::size_t position = 0;
  for (const auto& calendar : storepoint.calendars()) {
    ++position;
    std::string code = sdef_calendar_code(position, settings.alphanumeric_calendar_codes);
    if (code == "?") {
      TVX_LOG_ERROR("SDEF has no calendar code for calendar {} ('{}'); it is written as '?'", position,
                    calendar->name());
    }
    calendars.assign(calendar.get(), std::move(code));
  }

  std::vector<const Activity*> order;
  std::vector<std::uint64_t> ranks;
  sdef_sort_naturally(storepoint, order, ranks);

  std::vector<std::string> ids;
  ids.reserve(order.size());
  if (settings.alphanumeric_activity_ids) {
    for (const Activity* activity : order) {
      ids.push_back(activity->getId());
    }
    activities.assign(std::move(order), std::move(ids), std::move(ranks));
    return;
  }
  std::vector<std::uint64_t> numbers;
  numbers.reserve(order.size());
  for (const Activity* activity : order) {
    numbers.push_back(id_last_number_value(activity->getIdFragments()));
  }
  std::vector<std::uint64_t> assigned = sdef_number_ids(numbers);
  for (const std::uint64_t number : assigned) {
    ids.push_back(std::to_string(number));
  }
  // IDs of digits alone sort by value.
  activities.assign(std::move(order), std::move(ids), std::move(assigned));
}

} // namespace tvx
