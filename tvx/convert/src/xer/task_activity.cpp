/*
 * Looks a task up in the context's map of built activities first, trusting an entry only when its
 * storepoint is the context's own, then by the task's uuid in the storepoint; null when neither
 * finds it.
 */
#include "tvx/convert/xer/task_activity.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

Activity* task_activity(const XerImportContext& context, std::int32_t taskId) {
  if (Activity* const* built = context.maps.taskIdToActivity.find(taskId);
      built && (*built)->getStorepoint() == &context.storepoint) {
    return *built;
  }
  const boost::uuids::uuid* uuid = context.maps.taskIdToUuid.find(taskId);
  return uuid ? context.storepoint.findActivity(*uuid) : nullptr;
}

} // namespace tvx
