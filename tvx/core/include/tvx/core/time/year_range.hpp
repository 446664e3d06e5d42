#pragma once

// The years the model keeps date-times in, 1400 to 9999.

#include <cstdint>

namespace tvx {

inline constexpr std::int32_t first_supported_year = 1400;
inline constexpr std::int32_t last_supported_year = 9999;

// The date library's day number (the Julian day number) of 1 January of the
// first year.
inline constexpr std::int64_t first_supported_day_number = 2'232'400;
// The day number of 31 December of the last year; the midnight that ends it
// is the last instant the model holds.
inline constexpr std::int64_t last_supported_day_number = 5'373'484;

} // namespace tvx
