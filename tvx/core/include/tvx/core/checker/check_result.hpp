#pragma once

#include <cstdint>

namespace tvx {

// The outcome of one rule of a schedule check.
enum class CheckResult : std::int32_t {
  Failed = 0,
  Passed = 1,
  Explained = 2,
};

} // namespace tvx
