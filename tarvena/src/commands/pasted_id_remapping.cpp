/*
 * Gives clipboard activity IDs the IDs they are pasted under, as the paste mode demands. Except
 * for the merge, which keeps the ID, each mode splits a base ID into fragments, picks a start
 * number and leaves the search to nextFree. That search steps through a sorted list of used
 * numbers, cached per ID pattern and extended with each number tried, so IDs given earlier in the
 * same paste count as used. The results therefore depend on the order of the remap calls.
 */
#include "tvx/app/commands/pasted_id_remapping.hpp"

#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tvx::app {

namespace {

// Checks the raw setting before the cast, so that the switch in remap meets known modes alone and
// needs no default.
PasteMode pasted_id_mode(std::int32_t mode) {
  switch (mode) {
  case static_cast<std::int32_t>(PasteMode::PrefixSuffix):
  case static_cast<std::int32_t>(PasteMode::MergeActivities):
  case static_cast<std::int32_t>(PasteMode::AutoIncrement):
  case static_cast<std::int32_t>(PasteMode::AutoNumber):
  case static_cast<std::int32_t>(PasteMode::AddToId):
    return static_cast<PasteMode>(mode);
  default:
    TVX_LOG_ERROR("Unknown paste mode {}", mode);
    throw UnpastableContentError("Unknown paste mode");
  }
}

// A step of the free-ID search: below 1 the search would not move on.
std::uint64_t pasted_id_step(std::int64_t step, std::string_view what) {
  if (step < 1) {
    TVX_LOG_WARN("{} {} is below 1; 1 is used", what, step);
    return 1;
  }
  return static_cast<std::uint64_t>(step);
}

// A runtime_error from the ID parser becomes the same exception type as an unknown mode, so
// callers have one type to catch for content that cannot be pasted.
IdFragments pasted_id_split(std::string_view id) {
  try {
    return IdFragments::split(id);
  } catch (const std::runtime_error& error) {
    throw UnpastableContentError(error.what());
  }
}

std::uint64_t pasted_id_last_number(std::string_view id) {
  try {
    return id_last_number(id).value_or(0);
  } catch (const std::runtime_error& error) {
    throw UnpastableContentError(error.what());
  }
}

// n + k, kept within the unsigned 64-bit range.
std::uint64_t pasted_id_offset(std::uint64_t n, std::int64_t k) {
  if (k >= 0) {
    const auto add = static_cast<std::uint64_t>(k);
    return n > std::numeric_limits<std::uint64_t>::max() - add ? std::numeric_limits<std::uint64_t>::max() : n + add;
  }
  // Negating the smallest 64-bit value directly would overflow, so 1 is added before the negation
  // and again after it. For k = -5 this gives 4 + 1 = 5; n = 3 then yields 0 and n = 12 yields 7.
  const std::uint64_t sub = static_cast<std::uint64_t>(-(k + 1)) + 1;
  return n < sub ? 0 : n - sub;
}

bool pasted_id_is_digit(char c) { return c >= '0' && c <= '9'; }

} // namespace

PastedIdRemapping::PastedIdRemapping(const Storepoint& storepoint, const PasteSettings& settings)
    : storepoint_(storepoint), settings_(settings), mode_(pasted_id_mode(settings.pasteMode)),
      idStep_(pasted_id_step(storepoint.getIdIncrement(), "The ID increment")) {}

const std::string& PastedIdRemapping::remap(const std::string& clipboardId) {
  std::string id;
  switch (mode_) {
  case PasteMode::AddToId:
    id = addToId(clipboardId);
    break;
  case PasteMode::AutoNumber:
    id = autoNumber(clipboardId);
    break;
  case PasteMode::AutoIncrement:
    id = autoIncrement();
    break;
  case PasteMode::PrefixSuffix:
    id = prefixSuffix(clipboardId);
    break;
  case PasteMode::MergeActivities:
    id = clipboardId;
    break;
  }
  // Asking again for the same clipboard ID runs the search again and overwrites its entry, so a
  // reference returned earlier then shows the newer ID.
  given_.insert(id);
  std::string& entry = newIds_[clipboardId];
  entry = std::move(id);
  return entry;
}

std::vector<std::uint64_t>& PastedIdRemapping::usedFor(const IdFragments& fragments) {
  // With the number replaced by 0, IDs that differ in that number alone share one key. The
  // storepoint is asked for the used numbers just once per key.
  const std::string key = id_with_number(fragments, 0, true).join();
  auto [it, inserted] = usedNumbers_.try_emplace(key);
  if (inserted) {
    storepoint_.usedIdNumbers(fragments, it->second);
  }
  return it->second;
}

std::string PastedIdRemapping::nextFree(const IdFragments& fragments, std::uint64_t start, std::uint64_t step,
                                        bool checked) {
  std::vector<std::uint64_t>& used = usedFor(fragments);
  for (;;) {
    // The walk of the sorted used list from the first number not below s.
    std::uint64_t s = start;
    // Needs the list in ascending order. With 10, 20, 25 and 30 used, start 10 and step 10, s
    // moves to 20, then 30, passes over 25 and ends at 40. A gap in front of the next used number
    // ends the walk.
    for (auto it = std::lower_bound(used.begin(), used.end(), s); it != used.end() && *it <= s; ++it) {
      if (*it == s) {
        // Tested before the addition, because an unsigned sum would wrap to a small number and the
        // search would go on from there.
        if (s > std::numeric_limits<std::uint64_t>::max() - step) {
          throw UnpastableContentError("No free activity ID is left for " + fragments.join());
        }
        s += step;
      }
    }
    std::string candidate = id_with_number(fragments, s, false).join();
    // Inserting at the upper bound keeps the list sorted, which the binary search and the early
    // end of the walk rely on.
    used.insert(std::upper_bound(used.begin(), used.end(), s), s);
    if (!checked || (!storepoint_.findActivityById(candidate) && !given_.contains(candidate))) {
      return candidate;
    }
    // Taken after all (splitting and joining disagreed): its number is in
    // the list now, so the next search goes further.
    TVX_LOG_WARN("Pasted ID {} is taken; searching on", candidate);
  }
}

std::string PastedIdRemapping::addToId(const std::string& clipboardId) {
  const IdFragments fragments = pasted_id_split(clipboardId);
  // A clipboard number of 100 and a paste number of 5 start the search at 105; if that is used and
  // the ID step is 10, 115 is next.
  return nextFree(fragments, pasted_id_offset(pasted_id_last_number(clipboardId), settings_.pasteNumber), idStep_,
                  true);
}

std::string PastedIdRemapping::autoNumber(const std::string& clipboardId) {
  const IdFragments fragments = pasted_id_split(clipboardId);
  const std::uint64_t n = pasted_id_last_number(clipboardId);
  // Rounds down to a multiple of the step, but never below one step: with step 10, 1237 starts at
  // 1230 and 7 starts at 10.
  std::uint64_t start = n - n % idStep_;
  if (start < idStep_) {
    start = idStep_;
  }
  return nextFree(fragments, start, idStep_, true);
}

std::string PastedIdRemapping::autoIncrement() {
  const std::string base = settings_.pasteText.empty() ? std::string("10") : settings_.pasteText;
  const IdFragments fragments = pasted_id_split(base);
  // The start is the same on every call, whatever the clipboard ID; the used list alone moves the
  // series on. From 100 with a paste increment of 10, successive calls get 100, 110 and 120 if
  // these are free.
  const std::uint64_t start = id_has_number(fragments) ? pasted_id_last_number(base) : 10;
  return nextFree(fragments, start, pasted_id_step(settings_.pasteNumber, "The paste increment"), true);
}

std::string PastedIdRemapping::prefixSuffix(const std::string& clipboardId) {
  std::string combined;
  if (settings_.isPrefix) {
    combined = settings_.pasteText + clipboardId;
  } else {
    combined = clipboardId + settings_.pasteText;
    // The suffix's own digits must not be the number that is searched.
    if (!settings_.pasteText.empty() && pasted_id_is_digit(settings_.pasteText.back())) {
      // "A100" with the suffix "X2" becomes "A100X2-0", so the search counts from 0 behind the
      // dash and leaves the 2 alone.
      combined += "-0";
    }
  }
  const IdFragments fragments = pasted_id_split(combined);
  return nextFree(fragments, pasted_id_last_number(combined), idStep_, false);
}

} // namespace tvx::app
