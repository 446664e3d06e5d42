#pragma once

// Custom-field and outline-code values that tasks, resources and
// assignments hold (the definitions are in custom_fields.hpp).

#include "tvx/convert/mpp/duration.hpp"

#include <cstdint>
#include <string>

namespace mpp {

// A custom-field value.
struct extended_attribute {
  std::int32_t uid{};
  // The custom field: matches the text field_id of a definition.
  std::int32_t field_id{};
  std::string value;
  std::string value_id;
  units_code duration_format = 2;
};

// An outline-code value.
struct outline_code {
  std::int32_t uid = -1;
  std::string field_id;
  std::int32_t value_id{};
};

} // namespace mpp
