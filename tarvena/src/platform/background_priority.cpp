#include "tvx/app/platform/background_priority.hpp"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tvx::app::platform {

void lower_current_thread_priority() {
  // Linux keeps a nice value per thread: PRIO_PROCESS with the thread's id.
  const auto thread = static_cast<id_t>(syscall(SYS_gettid));
  (void)setpriority(PRIO_PROCESS, thread, 19);
}

} // namespace tvx::app::platform
