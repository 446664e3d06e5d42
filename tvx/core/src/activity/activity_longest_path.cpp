/*
 * Tests the path float against a threshold, which is 0 unless the layout's method is PathFloat; a
 * hammock never passes.
 */
#include "tvx/core/activity/activity.hpp"

#include "tvx/core/layout/layout.hpp"

namespace tvx {

bool Activity::isOnLongestPath(const Layout* layout) const {
  if (!layout) {
    return false;
  }
  const std::int32_t threshold =
      layout->criticalityMethod() == CriticalityMethod::PathFloat ? layout->criticalThreshold() : 0;
  return pathFloat_.count <= threshold && !pathFloatInvalid_ && type_ != ActivityType::Hammock;
}

} // namespace tvx
