#pragma once

#include "tvx/core/activity_data/activity_data_target.hpp"

#include <string_view>

namespace tvx {

// The attribute name under which project files store the activity field, by
// which older layouts name it in labels and columns; empty for fields
// without one.
std::string_view activity_data_target_attribute(ActivityDataTarget target);

} // namespace tvx
