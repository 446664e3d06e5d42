#pragma once

// The last year the model keeps date-times in (the first is 1400).

#include <cstdint>

namespace tvx {

inline constexpr std::int32_t last_supported_year = 9999;

} // namespace tvx
