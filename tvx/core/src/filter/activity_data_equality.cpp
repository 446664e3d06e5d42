/*
 * Decides whether two pieces of activity data are equal: the same alternative, then equal
 * contents.
 */
#include "tvx/core/filter/activity_data_equality.hpp"

#include <algorithm>
#include <type_traits>

namespace tvx {

namespace {

template <class T>
bool same_element(const T& a, const T& b) {
  // Links go through same_link, which compares activity, type and lag; everything else uses its
  // own ==, so a NaN differs from itself.
  if constexpr (std::is_same_v<T, Predecessor> || std::is_same_v<T, Successor>) {
    return same_link(a, b);
  } else {
    return a == b;
  }
}

template <class T>
bool same_value(const T& a, const T& b) {
  return same_element(a, b);
}

template <class T>
bool same_value(const std::vector<T>& a, const std::vector<T>& b) {
  // Order counts, and with both end iterators given, lists of different length are unequal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T& x, const T& y) { return same_element(x, y); });
}

} // namespace

bool same_link(const Predecessor& a, const Predecessor& b) {
  return a.activity == b.activity && a.type == b.type && a.lag == b.lag;
}

bool same_link(const Successor& a, const Successor& b) {
  return a.activity == b.activity && a.type == b.type && a.lag == b.lag;
}

bool activity_data_equal(const ActivityData& a, const ActivityData& b) {
  if (a.index() != b.index()) {
    return false;
  }
  return std::visit(
      [&b](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // The index test above ensures that b holds a T, so get_if is not null here.
        return same_value(value, *std::get_if<T>(&b));
      },
      a);
}

bool activity_data_equal(const std::optional<ActivityData>& a, const std::optional<ActivityData>& b) {
  // Two missing values are equal; a missing and a present one are not.
  if (!a || !b) {
    return !a && !b;
  }
  return activity_data_equal(*a, *b);
}

} // namespace tvx
