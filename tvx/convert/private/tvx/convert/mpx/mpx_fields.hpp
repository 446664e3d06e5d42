#pragma once

// The MPX field vocabulary: the numbered fields of resource records (50)
// and task records (70), each a row with its name, number, value kind and
// the member of the file model it fills. The rows drive both the MPX
// reader and the MPX writer, so a field's meaning is written once.

#include "tvx/convert/mpp/resource.hpp"
#include "tvx/convert/mpp/task.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace mpp {

enum class mpx_value_kind : std::uint8_t {
  text,
  integer,
  work,     // in the file's work unit
  duration, // in the file's duration unit
  percentage,
  currency,
  rate,
  date,
  flag,   // "1" or "0"
  yes_no, // "YES" or "NO"
  fixed,  // "YES" is a fixed-duration task (type 1), "NO" fixed units (0)
  constraint,
  priority,
  accrual,             // "Start", "End", "Prorated" or 0 to 2
  predecessor_ids,     // dependency list of task IDs
  successor_ids,
  predecessor_uids,    // dependency list of unique IDs
  successor_uids,
  carried,             // not stored; kept as text
};

// A rate is an amount and the unit it is per, two members.
template <class Record>
struct mpx_rate_member {
  currency Record::*amount;
  rate_unit_code Record::*unit;
};

// Where a stored field's value lives in its record. Dates and amounts of
// money are both 64-bit counts; the kind tells them apart.
template <class Record>
using mpx_member =
    std::variant<std::monostate, std::string Record::*, std::int32_t Record::*, std::int64_t Record::*,
                 double Record::*, bool Record::*, mpp::duration Record::*,
                 std::vector<predecessor_link> Record::*, mpx_rate_member<Record>>;

template <class Record>
struct mpx_field_row {
  std::string_view name;
  std::int16_t number;
  mpx_value_kind kind;
  mpx_member<Record> member; // empty for a carried field

  constexpr bool stored() const { return kind != mpx_value_kind::carried; }
};

using mpx_task_field = mpx_field_row<task>;
using mpx_resource_field = mpx_field_row<resource>;

// Both tables in field-number order.
std::span<const mpx_task_field> mpx_task_fields();
std::span<const mpx_resource_field> mpx_resource_fields();

// The table of the record's fields.
template <class Record>
std::span<const mpx_field_row<Record>> mpx_fields_of() {
  if constexpr (std::is_same_v<Record, task>) {
    return mpx_task_fields();
  } else {
    static_assert(std::is_same_v<Record, resource>);
    return mpx_resource_fields();
  }
}

// The row with exactly that name (case-sensitive), or null.
template <class Record>
const mpx_field_row<Record>* find_mpx_field(std::span<const mpx_field_row<Record>> table, std::string_view name) {
  for (const auto& field : table) {
    if (field.name == name) {
      return &field;
    }
  }
  return nullptr;
}

// The row with that number, or null.
template <class Record>
const mpx_field_row<Record>* find_mpx_field(std::span<const mpx_field_row<Record>> table, std::int32_t number) {
  for (const auto& field : table) {
    if (field.number == number) {
      return &field;
    }
  }
  return nullptr;
}

// The four dependency-list fields, which the writer writes as one
// "Predecessors" column.
constexpr bool is_mpx_dependency_field(std::int32_t number) {
  return number == 70 || number == 71 || number == 74 || number == 75;
}

} // namespace mpp
