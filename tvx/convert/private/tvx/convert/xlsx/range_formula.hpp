#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::xl {

// The absolute reference of a block of a sheet as a defined name holds it:
// "'Sheet'!$A$2:$C$9", the sheet quoted with inner apostrophes doubled;
// none for a block outside the sheet or backwards.
std::optional<std::string> range_formula(std::string_view sheetName, std::int32_t firstRow, std::int32_t lastRow,
                                         std::int32_t firstCol, std::int32_t lastCol);

} // namespace tvx::xl
