#include "tvx/ui/wx/dialogs/renumber_ids.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <limits>
#include <stdexcept>
#include <variant>

namespace tvx::ui::wx {
namespace {

// Whether advancing the last number by the increment stays within 64 bits.
bool renumber_can_advance(const IdFragments& fragments, std::uint32_t increment) {
  for (auto it = fragments.rbegin(); it != fragments.rend(); ++it) {
    if (const auto* number = std::get_if<IdNumber>(&*it)) {
      const std::uint64_t floor = number->value - number->value % increment;
      return floor <= std::numeric_limits<std::uint64_t>::max() - increment;
    }
  }
  return true;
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
  map.clear();
  if (listed.empty()) {
    return true;
  }
  if (increment == 0) {
    return false;
  }
  IdFragments fragments;
  try {
    fragments = IdFragments::split(baseId);
    if (!id_has_number(fragments)) {
      fragments = IdFragments::split(std::string(baseId) + std::to_string(increment));
    }
  } catch (const std::runtime_error&) {
    return false;
  }
  map.reserve(listed.size());
  // The next candidate is the next multiple of the increment: it is only
  // formed when another one is needed, so the largest number may be given.
  std::size_t given = 0;
  for (;;) {
    std::string candidate = fragments.join();
    if (!inUse.contains(candidate)) {
      map.insert_or_assign(listed[given], std::move(candidate));
      if (++given == listed.size()) {
        break;
      }
    }
    if (!renumber_can_advance(fragments, increment)) {
      map.clear();
      return false;
    }
    fragments = next_id_fragments(fragments, increment);
  }
  return true;
}

} // namespace tvx::ui::wx
