#pragma once

#include "tvx/core/resource/resource_assignment_accrue_at.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <memory>

namespace tvx {

class Resource;

// One activity's use of one resource. A plain value: copies share the
// resource.
struct ResourceAssignment {
  // Which quantity the allocation holds.
  enum class FixedType : std::int32_t {
    Total = 0,
    Base = 1,
  };

  boost::uuids::uuid activity{};
  std::shared_ptr<Resource> resource;
  FixedType fixedType = FixedType::Total;
  double allocation = 0.0;
  ResourceAssignmentAccrueAt accrueAt = ResourceAssignmentAccrueAt::Prorated;
};

} // namespace tvx
