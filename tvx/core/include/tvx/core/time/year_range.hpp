#pragma once

// The years the model keeps date-times in, 1400 to 9999.

#include <cstdint>

namespace tvx {

inline constexpr std::int32_t first_supported_year = 1400;
inline constexpr std::int32_t last_supported_year = 9999;

// The date library's day number (the Julian day number) of 1 January of the
// first year.
inline constexpr std::int64_t first_supported_day_number = 2'232'400;

} // namespace tvx
