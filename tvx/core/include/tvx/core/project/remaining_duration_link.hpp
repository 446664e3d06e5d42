#pragma once

#include <cstdint>

namespace tvx {

// Whether an unstarted activity's original duration follows edits of its
// remaining duration (a project setting).
enum class RemainingDurationLink : std::int32_t {
  UnstartedOriginalDurationLinked = 0,
  Unlinked = 1,
};

} // namespace tvx
