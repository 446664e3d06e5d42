/*
 * Finds activities by ID through a map filled once from a span. With duplicate IDs the first
 * activity wins, and the activities must stay in place while the map is used.
 */
#include "tvx/core/activity/activity_extractor.hpp"

#include "tvx/core/activity/activity.hpp"

namespace tvx {

ActivityExtractor::~ActivityExtractor() = default;

BackHashedActivityExtractor::BackHashedActivityExtractor(std::span<Activity> activities) {
  byId_.reserve(activities.size());
  for (Activity& activity : activities) {
    byId_.try_emplace(activity.getId(), &activity);
  }
}

Activity* BackHashedActivityExtractor::find(std::string_view id) {
  const auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

} // namespace tvx
