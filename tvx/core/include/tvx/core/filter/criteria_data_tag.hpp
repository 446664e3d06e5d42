#pragma once

#include "tvx/core/activity_data/activity_data_tag.hpp"

#include <variant>

namespace tvx {

// The field that a unary, binary or ranged criterion tests. Alternative 0 is
// a field of the activity under test. The fields of a resource (1) and of a
// storepoint (2) join as further alternatives, in that order, when their tag
// enumerations are in place.
using CriteriaDataTag = std::variant<ActivityDataTag>;

} // namespace tvx
