/*
 * Starts a task with ID and unique ID -1, the mark for values not given.
 */
#include "tvx/convert/mpp/task.hpp"

namespace mpp {

void start_task(task& value) {
  value.id = -1;
  value.uid = -1;
  value.wbs_level = std::string(1, '0');
}

} // namespace mpp
