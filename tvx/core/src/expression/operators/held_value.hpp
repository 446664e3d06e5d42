#pragma once

#include "tvx/core/expression/value.hpp"

#include <optional>
#include <type_traits>

namespace tvx::operators {

// The held value of a scalar operand; null for an empty optional.
template <class T>
const T* held_value(const Scalar<T>& scalar) {
  return &scalar.value;
}
template <class T>
const T* held_value(const Scalar<std::optional<T>>& scalar) {
  return scalar.value ? &*scalar.value : nullptr;
}

template <class T>
inline constexpr bool is_optional_v = false;
template <class T>
inline constexpr bool is_optional_v<std::optional<T>> = true;

} // namespace tvx::operators
