#pragma once

#include "tvx/core/resource/resource_assignment_accrue_at.hpp"
#include "tvx/core/resource/resource_statusing.hpp"
#include "tvx/core/values/currency.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string_view>
#include <vector>

namespace tvx {

class Activity;
class Resource;

// One activity's use of one resource. A plain value: copies share the
// resource.
//
// The quantities take the activity whose UUID the assignment holds and the
// project's resource statusing. The duration D is the activity's original
// duration under Original and its at-completion duration otherwise (zero
// for milestones and flags); n is its count. Units are doubles (a NaN
// allocation gives NaN units); costs are truncated toward zero to whole
// thousandths after every product, a NaN giving 0 and amounts beyond the
// 64-bit range being held at its ends.
struct ResourceAssignment {
  // Which quantity the allocation holds.
  enum class FixedType : std::int32_t {
    Total = 0, // the assignment's total units
    Base = 1,  // units per base unit of the activity's duration
  };

  boost::uuids::uuid activity{};
  std::shared_ptr<Resource> resource;
  FixedType fixedType = FixedType::Total;
  double allocation = 0.0;
  ResourceAssignmentAccrueAt accrueAt = ResourceAssignmentAccrueAt::Prorated;

  // ---- Units ----
  // Base: n times the allocation; Total: the allocation.
  double totalUnits(const Activity& activity, ResourceStatusing s) const;
  // Base: the allocation; Total: the allocation divided by n (by 1 when n is 0).
  double unitsPerBase(const Activity& activity, ResourceStatusing s) const;
  // Units used so far: under Physical the at-completion total units times the
  // physical percent complete; otherwise the units per base times the count
  // of the actual duration (0 before the start).
  double units(const Activity& activity, ResourceStatusing s) const;
  // Total units minus units used so far.
  double remainingUnits(const Activity& activity, ResourceStatusing s) const;

  // ---- Costs ----
  // The price of the total units plus the cost per use.
  currency_t totalCost(const Activity& activity, ResourceStatusing s) const;
  // The price of the units used so far, plus the cost per use once the
  // activity has started.
  currency_t cost(const Activity& activity, ResourceStatusing s) const;
  // Total cost minus cost so far.
  currency_t remainingCost(const Activity& activity, ResourceStatusing s) const;
  // The price of the units per base.
  currency_t dailyCost(const Activity& activity, ResourceStatusing s) const;

  // ---- Accrual ----
  // Start: the current start for both; End: the current finish (the
  // period's last instant) for both; Prorated: the current start and the
  // current finish. Special dates are returned as stored. Any other accrual
  // value is logged and throws std::runtime_error.
  boost::posix_time::ptime accrueStart(const Activity& activity) const;
  boost::posix_time::ptime accrueFinish(const Activity& activity) const;

  // Same activity UUID, the same resource object (equal contents are not
  // enough), fixed type, allocation (exactly) and accrual.
  friend bool operator==(const ResourceAssignment& a, const ResourceAssignment& b);
};

// "Total", "Base"; empty for any other value.
std::string_view fixed_type_name(ResourceAssignment::FixedType type);

// Writes "Total" or "Base". Any other value is logged and throws
// std::runtime_error "cannot convert unknown ResourceAssignment::FixedType to
// string"; nothing is written.
std::ostream& operator<<(std::ostream& stream, ResourceAssignment::FixedType type);

// Reads one word and compares it, lower-cased, with "total" and "base". Any
// other word is logged and throws std::runtime_error "cannot convert unknown
// string to ResourceAssignment::FixedType". When no word can be read the
// stream keeps its fail state and the target is unchanged.
std::istream& operator>>(std::istream& stream, ResourceAssignment::FixedType& type);

// Writes the names of the assignments' resources joined by ", ".
std::ostream& operator<<(std::ostream& stream, const std::vector<ResourceAssignment>& assignments);

// Whether a's resource name sorts before b's, byte by byte (a prefix first);
// an assignment without a resource has the empty name.
bool resource_assignment_name_less(const ResourceAssignment& a, const ResourceAssignment& b);

// A hash over the activity UUID, the resource object, the fixed type and the
// allocation (not the accrual), consistent with operator==.
std::uint64_t hash_resource_assignment(const ResourceAssignment& assignment);

// hash_resource_assignment as a function object for hash containers.
struct ResourceAssignmentHash {
  std::size_t operator()(const ResourceAssignment& assignment) const noexcept {
    return static_cast<std::size_t>(hash_resource_assignment(assignment));
  }
};

} // namespace tvx
