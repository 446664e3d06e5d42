/*
 * Looks up an activity by id, giving null when no storepoint is set.
 */
#include "tvx/core/storepoint/storepoint_extractor.hpp"

#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

Activity* StorepointExtractor::find(std::string_view id) {
  return storepoint_ ? storepoint_->getActivityById(id) : nullptr;
}

} // namespace tvx
