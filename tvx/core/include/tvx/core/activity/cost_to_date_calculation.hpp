#pragma once

#include <cstdint>

namespace tvx {

// Which percent complete a calculated cost to date uses (a project setting).
enum class CostToDateCalculation : std::int32_t {
  AtCompletionPercentComplete = 0,
  OriginalPercentComplete = 1,
  PhysicalPercentComplete = 2,
};

} // namespace tvx
