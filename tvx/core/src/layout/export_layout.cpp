/*
 * Builds a GanttLayout with a fresh uuid, attaches the given storepoint and hands ownership to the
 * caller.
 */
#include "tvx/core/layout/export_layout.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/utilities/uuid.hpp"

namespace tvx {

std::unique_ptr<GanttLayout> make_export_layout(Storepoint& storepoint) {
  auto layout = std::make_unique<GanttLayout>(generate_uuid(), "dummy");
  layout->setStorepoint(&storepoint);
  return layout;
}

} // namespace tvx
