/*
 * Counts the processors the calling thread may run on, taking one when the system will not say.
 */
#include "tvx/convert/platform/processors.hpp"

#include <sched.h>

namespace tvx::platform {

int processor_count() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

bool several_processors() { return processor_count() > 1; }

} // namespace tvx::platform
