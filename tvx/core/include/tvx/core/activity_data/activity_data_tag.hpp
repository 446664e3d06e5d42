#pragma once

#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/activity_data/resource_assignment_data_target.hpp"

#include <boost/uuid/uuid.hpp>

#include <variant>

namespace tvx {

// One quantity of the assignment of a resource (by UUID) to the activity.
struct ResourceAssignmentTag {
  boost::uuids::uuid resource{};
  ResourceAssignmentDataTarget target = ResourceAssignmentDataTarget::DailyUnits;

  friend bool operator==(const ResourceAssignmentTag&, const ResourceAssignmentTag&) = default;
};

// The value of an activity code (by UUID) assigned to the activity.
struct CodeAssignmentTag {
  boost::uuids::uuid code{};

  friend bool operator==(const CodeAssignmentTag&, const CodeAssignmentTag&) = default;
};

// The activity's value of a user-defined field (by UUID).
struct UserDefinedFieldTag {
  boost::uuids::uuid field{};

  friend bool operator==(const UserDefinedFieldTag&, const UserDefinedFieldTag&) = default;
};

// Names one field of an activity. Tags hold UUIDs, never pointers, so a tag
// keeps its meaning across storepoints.
using ActivityDataTag = std::variant<ActivityDataTarget, ResourceAssignmentTag, CodeAssignmentTag, UserDefinedFieldTag>;

} // namespace tvx
