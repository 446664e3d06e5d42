#pragma once

// Custom-field and outline-code definitions of the Microsoft Project file
// model (the values that tasks and resources hold are in task.hpp).

#include <cstdint>
#include <string>
#include <vector>

namespace mpp {

// One entry of a custom field's value list.
struct extended_attribute_list_value {
  std::int32_t id{};
  std::string value;
  std::string description;
};

// The definition of a custom field (element ExtendedAttribute under
// ExtendedAttributes).
struct extended_attribute_definition {
  std::string field_id; // the key in project_information::extended_attributes
  std::string field_name;
  std::string alias;
  std::string phonetic_alias;
  std::int32_t rollup_type{};
  std::string formula;
  std::uint8_t calculation_type{};
  bool restrict_values{};
  bool append_new_values{};
  // The definition's default (element Default; a keyword in C++).
  std::int32_t default_value{};
  std::vector<extended_attribute_list_value> value_list;
};

// One value of an outline code's table.
struct outline_code_value {
  std::int32_t value_id{};
  std::int32_t parent_value_id{};
  std::string value;
  std::string description;
};

// One level of an outline code's mask.
struct outline_code_mask {
  std::int32_t level{};
  std::int32_t type{};
  std::int64_t length{};
  std::string separator;
};

// The definition of an outline code (element OutlineCode under OutlineCodes).
struct outline_code_definition {
  std::string field_id; // the key in project_information::outline_codes
  std::string field_name;
  std::string alias;
  std::string phonetic_alias;
  std::int32_t enterprise_outline_code_alias{};
  bool enterprise{};
  bool resource_substitution_enabled{};
  bool leaf_only{};
  bool all_levels_required{};
  bool only_table_values_allowed{};
  std::vector<outline_code_value> values;
  std::vector<outline_code_mask> masks;
};

} // namespace mpp
