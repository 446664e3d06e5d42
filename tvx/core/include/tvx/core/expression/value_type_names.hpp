#pragma once

#include "tvx/core/expression/value.hpp"

#include <array>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tvx {

// The expression type name of each value kind, by kind index. The semantic
// analysis, the symbol tables and the operators' messages all use these
// texts; views of them stay valid for the whole run.
inline constexpr std::array<std::string_view, value_kind_count> value_kind_type_names{
    "bool",           "integer",         "number",
    "string",         "span",            "date",
    "uuid",           "currency",        "percent",
    "bool?",          "integer?",        "number?",
    "string?",        "span?",           "date?",
    "uuid?",          "currency?",       "percent?",
    "__project_type", "__layout_type",   "__storepoint_type",
    "__activity_type", "__calendar_type", "__resource_type",
    "__cost_account_type", "[__activity_type]"};

// The first optional kind: kind k + optional_kind_offset is the optional
// form of plain kind k (k from 0 to 8).
inline constexpr std::size_t optional_kind_offset = 9;

// The kind whose type name this is; empty for any other text.
constexpr std::optional<std::size_t> value_kind_of_type_name(std::string_view type) {
  const auto* found = std::find(value_kind_type_names.begin(), value_kind_type_names.end(), type);
  if (found == value_kind_type_names.end()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(found - value_kind_type_names.begin());
}

// The type name of a value's kind. Throws std::bad_variant_access for a
// valueless value, like every operation that selects by kind.
inline std::string_view value_type_name(const Value& value) {
  if (value.valueless_by_exception()) {
    throw std::bad_variant_access{};
  }
  return value_kind_type_names[value.index()];
}

} // namespace tvx
