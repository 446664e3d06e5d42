#pragma once

// The errors time arithmetic throws: std::range_error for a unit outside the
// BaseUnit enumeration, std::out_of_range for a result outside the years
// 1400 to 9999.

namespace tvx {

[[noreturn]] void throw_invalid_unit();
[[noreturn]] void throw_year_out_of_range();

} // namespace tvx
