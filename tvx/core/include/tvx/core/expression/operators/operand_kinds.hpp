#pragma once

#include "tvx/core/expression/value.hpp"
#include "tvx/core/expression/value_type_names.hpp"

#include <cstddef>
#include <type_traits>
#include <variant>

namespace tvx {

// The kind of an operand is the index of its alternative in tvx::Value. The
// operator tables are written over these indices, so they are named here.
using ValueKind = std::size_t;

namespace value_kinds {
inline constexpr ValueKind boolean = 0;
inline constexpr ValueKind integer = 1;
inline constexpr ValueKind number = 2;
inline constexpr ValueKind string = 3;
inline constexpr ValueKind span = 4;
inline constexpr ValueKind date = 5;
inline constexpr ValueKind uuid = 6;
inline constexpr ValueKind currency = 7;
inline constexpr ValueKind percent = 8;
inline constexpr ValueKind first_object = 18;
inline constexpr ValueKind last_object = 24;
inline constexpr ValueKind activity = 21;
inline constexpr ValueKind activity_array = 25;
} // namespace value_kinds

constexpr bool is_plain_kind(ValueKind kind) { return kind < optional_kind_offset; }
constexpr bool is_optional_kind(ValueKind kind) {
  return kind >= optional_kind_offset && kind < 2 * optional_kind_offset;
}
constexpr bool is_scalar_kind(ValueKind kind) { return kind < 2 * optional_kind_offset; }
constexpr bool is_object_kind(ValueKind kind) {
  return kind >= value_kinds::first_object && kind <= value_kinds::last_object;
}

// The plain kind a scalar kind holds: itself for a plain kind, the plain
// form for an optional kind.
constexpr ValueKind held_kind(ValueKind kind) { return is_optional_kind(kind) ? kind - optional_kind_offset : kind; }
constexpr ValueKind optional_of(ValueKind plain) { return plain + optional_kind_offset; }

// Two scalar kinds that hold the same type, plain or optional on either side.
constexpr bool hold_same_type(ValueKind left, ValueKind right) {
  return is_scalar_kind(left) && is_scalar_kind(right) && held_kind(left) == held_kind(right);
}

// The kind of the alternative T of tvx::Value.
template <class T, std::size_t I = 0>
constexpr ValueKind value_kind_of() {
  static_assert(I < value_kind_count, "not an alternative of tvx::Value");
  if constexpr (std::is_same_v<T, std::variant_alternative_t<I, Value>>) {
    return I;
  } else {
    return value_kind_of<T, I + 1>();
  }
}

} // namespace tvx
