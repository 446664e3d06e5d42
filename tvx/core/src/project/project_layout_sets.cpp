// The project's layout sets.

#include "tvx/core/project/project.hpp"

#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <stdexcept>

namespace tvx {

// The caller gets a set it can change in place, so each call counts as a change. If the active
// identifier matches no set, the first one is returned and the identifier is left as it is.
LayoutSet& Project::activeLayoutSet() {
  countChange();
  if (layoutSets_.empty()) {
    TVX_LOG_ERROR("No layout sets");
    throw std::runtime_error("No layout sets");
  }
  const auto it = std::find_if(layoutSets_.begin(), layoutSets_.end(),
                               [this](const LayoutSet& set) { return set.identifier == activeLayoutSet_; });
  if (it != layoutSets_.end()) {
    return *it;
  }
  TVX_LOG_ERROR("Active layout set '{}' missing", cached_uuid_to_string(activeLayoutSet_));
  return layoutSets_.front();
}

// Replaces the held set that has the same identifier. A set with an unknown identifier is refused,
// not added.
void Project::setLayoutSet(LayoutSet set) {
  countChange();
  if (layoutSets_.empty()) {
    TVX_LOG_ERROR("No layout sets");
    return;
  }
  const auto it = std::find_if(layoutSets_.begin(), layoutSets_.end(),
                               [&set](const LayoutSet& held) { return held.identifier == set.identifier; });
  if (it == layoutSets_.end()) {
    TVX_LOG_ERROR("Layout set '{}' missing", cached_uuid_to_string(set.identifier));
    return;
  }
  // Layouts the project does not hold are dropped from the set, so that it names only layouts that
  // can be found.
  std::erase_if(set.layouts, [this](const boost::uuids::uuid& layout) {
    if (findLayout(layout) != nullptr) {
      return false;
    }
    TVX_LOG_ERROR("Removing non-existent layout '{}' from new layout set", cached_uuid_to_string(layout));
    return true;
  });
  if (set.layouts.empty()) {
    TVX_LOG_ERROR("No layouts in new layout set. Resetting to front.");
    if (layouts_.empty()) {
      TVX_LOG_ERROR("The project has no layout to show; the layout set stays empty");
    } else {
      // A set that named only missing layouts thus ends up showing the project's first layout.
      set.layouts.push_back(layouts_.front()->getUuid());
    }
  }
  *it = std::move(set);
}

// Without a value for the active set, the current one is to stay active. The sets are taken by
// value, so pruning them leaves the held sets alone if the call aborts. Unlike in setLayoutSet, a
// set left without layouts stays empty.
void Project::replaceLayoutSets(std::vector<LayoutSet> sets, std::optional<boost::uuids::uuid> active) {
  countChange();
  boost::uuids::uuid wanted = active.value_or(activeLayoutSet_);
  for (LayoutSet& set : sets) {
    std::erase_if(set.layouts, [this, &set](const boost::uuids::uuid& layout) {
      if (findLayout(layout) != nullptr) {
        return false;
      }
      TVX_LOG_ERROR("Layout '{}' referenced in layout set '{}' ('{}') not found. Removing from layout set.",
                    cached_uuid_to_string(layout), cached_uuid_to_string(set.identifier), set.name);
      return true;
    });
  }
  if (sets.empty()) {
    TVX_LOG_ERROR("Trying to replace layout sets with an empty list. Aborting.");
    return;
  }
  const bool found = std::any_of(sets.begin(), sets.end(),
                                 [&wanted](const LayoutSet& set) { return set.identifier == wanted; });
  if (!found) {
    TVX_LOG_ERROR("Active layout set was not found in replacement layout sets. Setting to first layout set");
    // With sets B and C given and A wanted, B becomes active.
    wanted = sets.front().identifier;
  }
  // The list and the active identifier change together, after all checks, so the identifier names
  // one of the new sets.
  layoutSets_ = std::move(sets);
  activeLayoutSet_ = wanted;
}

} // namespace tvx
