#pragma once

#include <cstdint>

namespace tvx {

// The project's resource-statusing option (which percent complete resource
// progress follows); the model only keeps it.
enum class ResourceStatusing : std::int32_t {
  AtCompletion = 0,
  Original = 1,
  Physical = 2,
};

} // namespace tvx
