#pragma once

// The MPX field vocabulary: the numbered fields of resource records (50)
// and task records (70), the member each stored field fills and its value
// kind. Shared by the MPX reader and writer.

#include <cstdint>
#include <span>
#include <string_view>

namespace mpp {

enum class mpx_value_kind : std::uint8_t {
  text,
  integer,
  work,
  duration,
  percentage,
  currency,
  rate,
  date,
  flag,   // "1" or "0"
  yes_no, // "YES" or "NO"
  constraint,
  priority,
  accrual,             // "Start", "End", "Prorated" or 0 to 2
  predecessor_ids,     // dependency list of task IDs
  successor_ids,
  predecessor_uids,    // dependency list of unique IDs
  successor_uids,
  carried,             // not stored; kept as text
};

struct mpx_field {
  std::string_view name;
  std::int16_t number;
  bool stored;
  mpx_value_kind kind;
};

// Both tables in field-number order.
std::span<const mpx_field> mpx_task_fields();
std::span<const mpx_field> mpx_resource_fields();

// The entry with exactly that name (case-sensitive), or null.
const mpx_field* find_mpx_field(std::span<const mpx_field> table, std::string_view name);
// The entry with that number, or null.
const mpx_field* find_mpx_field(std::span<const mpx_field> table, std::int32_t number);

} // namespace mpp
