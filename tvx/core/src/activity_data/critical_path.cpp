/*
 * Both questions are passed to the layout; without one the answer is false, and only the critical
 * path check logs that as an error.
 */
#include "tvx/core/activity_data/critical_path.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx {

bool get_critical_path(const Activity& activity, const Layout* layout) {
  if (!layout) {
    TVX_LOG_ERROR("Layout not supplied while checking if activity is on critical path.");
    return false;
  }
  return layout->isCritical(activity);
}

bool get_longest_path(const Activity& activity, const Layout* layout) {
  return layout != nullptr && layout->isOnLongestPath(activity);
}

} // namespace tvx
