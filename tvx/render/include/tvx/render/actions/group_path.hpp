#pragma once

#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/filter/indirect_data.hpp"

#include <vector>

namespace tvx {

// One level of a group path: the group's key in indirect form and the data
// tag the level groups by. (Held here until the layout's group tree owns it.)
struct GroupPathElement {
  IndirectData key;
  ActivityDataTag tag;

  friend bool operator==(const GroupPathElement&, const GroupPathElement&) = default;
};

using GroupPath = std::vector<GroupPathElement>;

} // namespace tvx
