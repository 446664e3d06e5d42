#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace tvx {

// When the cost of a resource assignment accrues.
enum class ResourceAssignmentAccrueAt : std::int32_t {
  Start = 0,
  End = 1,
  Prorated = 2,
};

inline constexpr int resource_assignment_accrue_at_count = 3;

// "start", "end", "prorated"; empty for any other value.
std::string_view accrue_at_token(ResourceAssignmentAccrueAt accrue_at);

// "Start", "End", "Prorated"; empty for any other value.
std::string_view accrue_at_name(ResourceAssignmentAccrueAt accrue_at);

// Writes "Start", "End" or "Prorated". Any other value is logged and throws
// std::runtime_error "cannot convert unknown ResourceAssignmentAccrueAt type to
// string"; nothing is written.
std::ostream& operator<<(std::ostream& stream, ResourceAssignmentAccrueAt accrue_at);

// Reads one word and compares it, lower-cased, with "start", "end" and
// "prorated". Any other word is logged and throws std::runtime_error "cannot
// convert unknown string to ResourceAssignmentAccrueAt type".
std::istream& operator>>(std::istream& stream, ResourceAssignmentAccrueAt& accrue_at);

} // namespace tvx
