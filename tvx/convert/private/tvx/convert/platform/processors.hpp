#pragma once

#include "tvx/core/utilities/pages_ahead.hpp"

namespace tvx::platform {

// The processors this process may run on, as the core counts them for its
// own threads.
using tvx::processor_count;
using tvx::several_processors;

} // namespace tvx::platform
