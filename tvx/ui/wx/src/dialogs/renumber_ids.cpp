#include "tvx/ui/wx/dialogs/renumber_ids.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <variant>

namespace tvx::ui::wx {
namespace {

// A base ID as its text around the last number, so that each candidate is
// only that number rewritten.
struct RenumberPattern {
  std::string before;
  std::string after;
  std::uint64_t value = 0;
  std::size_t width = 0;

  void write(std::string& id) const {
    char digits[24];
    const std::size_t length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    id.assign(before);
    if (length < width) {
      id.append(width - length, '0');
    }
    id.append(digits, length);
    id.append(after);
  }
};

RenumberPattern renumber_pattern(const IdFragments& fragments) {
  RenumberPattern pattern;
  std::size_t last = fragments.size();
  for (std::size_t i = fragments.size(); i-- > 0;) {
    if (std::holds_alternative<IdNumber>(fragments[i])) {
      last = i;
      break;
    }
  }
  for (std::size_t i = 0; i < fragments.size(); ++i) {
    if (i == last) {
      const auto& number = std::get<IdNumber>(fragments[i]);
      pattern.value = number.value;
      pattern.width = number.width.value_or(0);
    } else {
      append_id_fragment(i < last ? pattern.before : pattern.after, fragments[i]);
    }
  }
  return pattern;
}

} // namespace

IdTextSet ids_in_use(const Storepoint& storepoint, const std::vector<boost::uuids::uuid>& listed) {
  IdTextSet ids;
  ids.reserve(storepoint.activityCount());
  for (const auto& activity : storepoint.activities()) {
    ids.insert(activity->getId());
  }
  for (const boost::uuids::uuid& uuid : listed) {
    if (const Activity* activity = storepoint.getActivity(uuid)) {
      ids.erase(activity->getId());
    }
  }
  return ids;
}

bool compute_new_ids(const std::vector<boost::uuids::uuid>& listed, const IdTextSet& inUse, std::string_view baseId,
                     std::uint32_t increment, NewIdMap& map) {
  // A map of the same uuids is rewritten in place: a recomputation as the
  // user types then allocates nothing.
  if (map.size() != listed.size()) {
    map.clear();
  }
  if (listed.empty()) {
    return true;
  }
  if (increment == 0) {
    map.clear();
    return false;
  }
  IdFragments fragments;
  try {
    fragments = IdFragments::split(baseId);
    if (!id_has_number(fragments)) {
      fragments = IdFragments::split(std::string(baseId) + std::to_string(increment));
    }
  } catch (const std::runtime_error&) {
    map.clear();
    return false;
  }
  const bool reusing = !map.empty();
  RenumberPattern pattern = renumber_pattern(fragments);
  map.reserve(listed.size());
  // The next candidate is the next multiple of the increment: it is only
  // formed when another one is needed, so the largest number may be given.
  std::size_t given = 0;
  std::string candidate;
  for (;;) {
    pattern.write(candidate);
    if (!inUse.contains(candidate)) {
      if (const auto found = map.find(listed[given]); found != map.end()) {
        found->second.assign(candidate);
      } else if (reusing) {
        // The map held other uuids: start afresh.
        map.clear();
        return compute_new_ids(listed, inUse, baseId, increment, map);
      } else {
        map.emplace(listed[given], candidate);
      }
      if (++given == listed.size()) {
        break;
      }
    }
    const std::uint64_t floor = pattern.value - pattern.value % increment;
    if (floor > std::numeric_limits<std::uint64_t>::max() - increment) {
      map.clear();
      return false;
    }
    pattern.value = floor + increment;
  }
  return true;
}

} // namespace tvx::ui::wx
