#include "tvx/convert/project_file/sdef_code_field_names.hpp"

#include "tvx/core/utilities/enum_table.hpp"

#include <array>

namespace tvx {
namespace {

constexpr std::array<std::string_view, 8> field_names{
    "Workers Per Day", "Responsibility Code", "Work Area Code",        "Mod/Claim Code",
    "Bid Item Code",   "Phase of Work Code",  "Category of Work Code", "Feature of Work"};

} // namespace

std::string_view sdef_code_field_name(SdefCodeField field) {
  const std::string_view* name = enum_table_row(field_names, field);
  return name ? *name : std::string_view();
}

SdefCodeField sdef_code_field_from_name(std::string_view name) {
  return enum_table_find<SdefCodeField>(field_names, [name](std::string_view row) { return row == name; })
      .value_or(SdefCodeField::WorkersPerDay);
}

} // namespace tvx
