#pragma once

#include <cstdint>

namespace tvx {

// The outcome of adding a successor link to an activity.
enum class AddSuccessorResult : std::int32_t {
  Added = 0,
  SuccessorNotFound = 1,
  Duplicate = 2,
  Loop = 3,
  NotAllowed = 4,
};

} // namespace tvx
