#pragma once

// The activity an XER task became, for importers whose rows name tasks.

#include "tvx/convert/xer/xer_import_context.hpp"

#include <cstdint>

namespace tvx {

class Activity;

// The activity of the context's storepoint built for the task: as the
// activities import stored it, else found by the task's uuid; null when the
// storepoint has none (a task of another project, or none at all).
Activity* task_activity(const XerImportContext& context, std::int32_t taskId);

} // namespace tvx
