#pragma once

#include "tvx/core/project/sdef_export_settings.hpp"

#include <cstdint>
#include <string_view>

namespace tvx {

// "Workers Per Day", "Responsibility Code", "Work Area Code", "Mod/Claim
// Code", "Bid Item Code", "Phase of Work Code", "Category of Work Code",
// "Feature of Work": the names under which project files keep the SDEF code
// fields.
std::string_view sdef_code_field_name(SdefCodeField field);
// The field of one of those names; Workers Per Day for any other text.
SdefCodeField sdef_code_field_from_name(std::string_view name);
// The characters the field has in an SDEF activity record (3, 4, 4, 6, 6,
// 2, 1, 30); 0 for a value outside the list.
std::int32_t sdef_code_field_width(SdefCodeField field);

} // namespace tvx
