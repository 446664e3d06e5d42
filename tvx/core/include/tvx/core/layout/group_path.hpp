#pragma once

#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/filter/indirect_data.hpp"

#include <optional>
#include <vector>

namespace tvx {

// The storable key of one group of a grouped layout: the group's key in
// indirect form (object pointers replaced by UUID references; empty when
// the group has no key) and the data tag of the group's level.
struct GroupPathEntry {
  std::optional<IndirectData> key;
  ActivityDataTag tag;

  friend bool operator==(const GroupPathEntry&, const GroupPathEntry&) = default;
};

// Older names of the same entry.
using GroupKey = GroupPathEntry;
using GroupPathElement = GroupPathEntry;

// The entries from the first-level group down to the group itself.
using GroupPath = std::vector<GroupPathEntry>;

} // namespace tvx
