/*
 * Maps SDEF code fields to their names and widths, and names back to fields, through one constant
 * table that all three functions share.
 */
#include "tvx/convert/project_file/sdef_code_field_names.hpp"

#include "tvx/core/utilities/enum_table.hpp"

#include <array>

namespace tvx {
namespace {

struct SdefCodeFieldRow {
  std::string_view name;
  std::int32_t width;
};

// Rows carry no enumerator, so position alone ties a row to its SdefCodeField: keep the order in
// step with the enum.
constexpr std::array<SdefCodeFieldRow, 8> fields{{{"Workers Per Day", 3},
                                                  {"Responsibility Code", 4},
                                                  {"Work Area Code", 4},
                                                  {"Mod/Claim Code", 6},
                                                  {"Bid Item Code", 6},
                                                  {"Phase of Work Code", 2},
                                                  {"Category of Work Code", 1},
                                                  {"Feature of Work", 30}}};

} // namespace

std::string_view sdef_code_field_name(SdefCodeField field) {
  const SdefCodeFieldRow* row = enum_table_row(fields, field);
  return row ? row->name : std::string_view();
}

// The match is exact, including case. A name in no row gives WorkersPerDay, the same answer as
// "Workers Per Day".
SdefCodeField sdef_code_field_from_name(std::string_view name) {
  return enum_table_find<SdefCodeField>(fields, [name](const SdefCodeFieldRow& row) { return row.name == name; })
      .value_or(SdefCodeField::WorkersPerDay);
}

std::int32_t sdef_code_field_width(SdefCodeField field) {
  const SdefCodeFieldRow* row = enum_table_row(fields, field);
  return row ? row->width : 0;
}

} // namespace tvx
