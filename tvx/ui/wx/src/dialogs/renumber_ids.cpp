/*
 * Generates new activity IDs from a base ID and an increment, stepping over IDs that other
 * activities hold. compute() splits the base around its last number and stores only the numbers,
 * with the text before and after kept once; write() joins them again for a given index. compute()
 * therefore has to run before id() or fillMap() yields anything, and a failed run leaves no
 * numbers behind.
 */
#include "tvx/ui/wx/dialogs/renumber_ids.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <stdexcept>
#include <variant>

namespace tvx::ui::wx {
namespace {

std::size_t decimal_length(std::uint64_t value) {
  std::size_t length = 1;
  for (; value >= 10; value /= 10) {
    ++length;
  }
  return length;
}

// The number an ID in use would take the place of: the ID is before, the
// number written with at least width digits, after.
std::optional<std::uint64_t> renumber_number_of(std::string_view id, std::string_view before, std::string_view after,
                                                std::size_t width) {
  // Being longer than both parts together guarantees at least one character between them and keeps
  // before and after from overlapping.
  if (id.size() <= before.size() + after.size() || !id.starts_with(before) || !id.ends_with(after)) {
    return std::nullopt;
  }
  const std::string_view digits = id.substr(before.size(), id.size() - before.size() - after.size());
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole middle part must be digits that fit 64 bits; trailing characters or an overflow mean
  // this ID cannot clash.
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  // Zeros in front only as the padding to the width.
  if (digits.size() != std::max(width, decimal_length(value))) {
    // With width 4, "0010" passes as 10, but "010" and "00010" do not: write() would never produce
    // them, so they block nothing.
    return std::nullopt;
  }
  return value;
}

} // namespace

IdTextSet ids_in_use(const Storepoint& storepoint, const std::vector<boost::uuids::uuid>& listed) {
  std::vector<const Activity*> found;
  found.reserve(listed.size());
  for (const boost::uuids::uuid& uuid : listed) {
    found.push_back(storepoint.getActivity(uuid));
  }
  return ids_in_use(storepoint, found);
}

IdTextSet ids_in_use(const Storepoint& storepoint, const std::vector<const Activity*>& listed) {
  std::vector<const Activity*> sorted(listed);
  std::sort(sorted.begin(), sorted.end());
  IdTextSet ids;
  // The sizes are unsigned, so subtracting a longer list would wrap to a huge reservation.
  if (storepoint.activityCount() > listed.size()) {
    ids.reserve(storepoint.activityCount() - listed.size());
  }
  for (const auto& activity : storepoint.activities()) {
    if (!std::binary_search(sorted.begin(), sorted.end(), activity.get())) {
      ids.emplace_back(activity->getId());
    }
  }
  return ids;
}

bool RenumberSequence::compute(std::size_t count, const IdTextSet& inUse, std::string_view baseId,
                               std::uint32_t increment) {
  numbers_.clear();
  before_.clear();
  after_.clear();
  width_ = 0;
  if (count == 0) {
    // An empty list succeeds before the base ID or the increment is even looked at.
    return true;
  }
  if (increment == 0) {
    // The stepping below divides by the increment, so zero has to be turned away here.
    return false;
  }
  IdFragments fragments;
  try {
    fragments = IdFragments::split(baseId);
    if (!id_has_number(fragments)) {
      // A base without a number gets the increment as its first one: "ABC" with 10 is split as
      // "ABC10".
      fragments = IdFragments::split(std::string(baseId) + std::to_string(increment));
    }
  } catch (const std::runtime_error&) {
    return false;
  }
  std::size_t last = fragments.size();
  // Searched from the back, so that the last number counts up and earlier ones stay fixed text in
  // before_.
  for (std::size_t i = fragments.size(); i-- > 0;) {
    if (std::holds_alternative<IdNumber>(fragments[i])) {
      last = i;
      break;
    }
  }
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < fragments.size(); ++i) {
    if (i == last) {
      const auto& number = std::get<IdNumber>(fragments[i]);
      value = number.value;
      width_ = number.width.value_or(0);
    } else {
      append_id_fragment(i < last ? before_ : after_, fragments[i]);
    }
  }
  // The numbers taken, ascending: the candidates ascend too, so one walk
  // along them finds every clash.
  std::vector<std::uint64_t> taken;
  for (const std::string_view id : inUse) {
    if (const std::optional<std::uint64_t> number = renumber_number_of(id, before_, after_, width_)) {
      taken.push_back(*number);
    }
  }
  std::sort(taken.begin(), taken.end());
  auto next_taken = taken.begin();
  numbers_.reserve(count);
  // The next candidate is the next multiple of the increment: it is only
  // formed when another one is needed, so the largest number may be given.
  for (;;) {
    // Continuing from the previous position is valid because the candidates only grow. With base
    // number 10, increment 10 and 20 taken, the numbers are 10, 30, 40.
    next_taken = std::lower_bound(next_taken, taken.end(), value);
    if (next_taken == taken.end() || *next_taken != value) {
      numbers_.push_back(value);
      if (numbers_.size() == count) {
        return true;
      }
    }
    // Rounds down to a multiple before stepping, so an uneven start falls into line: 105 with
    // increment 10 is followed by 110, then 120.
    const std::uint64_t floor = value - value % increment;
    if (floor > std::numeric_limits<std::uint64_t>::max() - increment) {
      // The next step would pass the 64-bit maximum. A partial list is not kept, so the caller
      // sees all of the IDs or none.
      numbers_.clear();
      return false;
    }
    value = floor + increment;
  }
}

void RenumberSequence::write(std::size_t index, std::string& id) const {
  // The largest 64-bit number has 20 digits, so to_chars cannot run out of room.
  char digits[24];
  const std::uint64_t value = numbers_[index];
  const std::size_t length =
      static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  id.assign(before_);
  if (length < width_) {
    // The width is a minimum: with width 5, 120 becomes "00120", while 1234567 is written in full.
    id.append(width_ - length, '0');
  }
  id.append(digits, length);
  id.append(after_);
}

std::string RenumberSequence::id(std::size_t index) const {
  std::string text;
  write(index, text);
  return text;
}

void RenumberSequence::fillMap(const std::vector<boost::uuids::uuid>& listed, NewIdMap& map) const {
  // After a failed compute() there are no numbers, so the count is 0 and a map filled earlier is
  // emptied.
  const std::size_t count = std::min(listed.size(), numbers_.size());
  // A map of the same uuids is rewritten in place: a recomputation as the
  // user types then allocates nothing.
  if (map.size() != count) {
    map.clear();
  }
  const bool reusing = !map.empty();
  map.reserve(count);
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    write(i, text);
    if (const auto found = map.find(listed[i]); found != map.end()) {
      found->second.assign(text);
    } else if (reusing) {
      // The map held other uuids: start afresh.
      map.clear();
      // The map is empty now, so the second pass only inserts and cannot come back here.
      fillMap(listed, map);
      return;
    } else {
      map.emplace(listed[i], text);
    }
  }
}

// One-shot form for callers that need just the map. On failure the map is cleared, so no IDs of an
// earlier run remain in it.
bool compute_new_ids(const std::vector<boost::uuids::uuid>& listed, const IdTextSet& inUse, std::string_view baseId,
                     std::uint32_t increment, NewIdMap& map) {
  RenumberSequence sequence;
  if (!sequence.compute(listed.size(), inUse, baseId, increment)) {
    map.clear();
    return false;
  }
  sequence.fillMap(listed, map);
  return true;
}

} // namespace tvx::ui::wx
