#pragma once

// The one order of operand values that =, !=, >, >=, < and <= share. Each
// comparison operator is this order with the outcomes that make it true.

#include "held_value.hpp"
#include "spans_in_common_unit.hpp"

#include "tvx/core/expression/value.hpp"
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace tvx::operators {

// The left operand against the right. Unordered: a NaN number or percent,
// two different objects, or (>= and <=) an empty optional date-time beside a
// date-time. Incomparable: spans of months or years beside another unit; the
// operator refuses them as differing types.
enum class Ordering : std::uint8_t { less, equal, greater, unordered, incomparable };

enum class DateTimeOrder : std::uint8_t { by_instant, by_day };

struct OrderingRules {
  DateTimeOrder date_times = DateTimeOrder::by_instant;
  // An empty optional date-time equals another empty one and is neither
  // below nor above a date-time (>= and <=), instead of standing below
  // every date-time like the empty optionals of other types.
  bool empty_date_time_unordered = false;
};

template <class T>
constexpr Ordering three_way(const T& left, const T& right) {
  return left < right ? Ordering::less : right < left ? Ordering::greater : Ordering::equal;
}

inline Ordering order_held(bool left, bool right, OrderingRules) { return three_way(left, right); }
inline Ordering order_held(int left, int right, OrderingRules) { return three_way(left, right); }
inline Ordering order_held(currency_t left, currency_t right, OrderingRules) { return three_way(left, right); }
inline Ordering order_held(const boost::uuids::uuid& left, const boost::uuids::uuid& right, OrderingRules) {
  return three_way(left, right); // bytewise, unsigned
}
inline Ordering order_held(const std::string& left, const std::string& right, OrderingRules) {
  const int c = left.compare(right); // char_traits<char> compares bytes as unsigned
  return c < 0 ? Ordering::less : c > 0 ? Ordering::greater : Ordering::equal;
}
inline Ordering order_held(double left, double right, OrderingRules) {
  if (std::isnan(left) || std::isnan(right)) {
    return Ordering::unordered;
  }
  return three_way(left, right);
}
inline Ordering order_held(percent_t left, percent_t right, OrderingRules rules) {
  return order_held(left.value, right.value, rules);
}

// Spans of different fixed-length units compare as elapsed time.
inline Ordering order_held(BaseSpan left, BaseSpan right, OrderingRules) {
  const std::optional<SpansInCommonUnit> counts = in_common_unit(left, right);
  return counts ? three_way(counts->left, counts->right) : Ordering::incomparable;
}
// An integer beside a span is a span of that many days.
inline Ordering order_held(int left, BaseSpan right, OrderingRules rules) {
  return order_held(BaseSpan{left, BaseUnit::Days}, right, rules);
}
inline Ordering order_held(BaseSpan left, int right, OrderingRules rules) {
  return order_held(left, BaseSpan{right, BaseUnit::Days}, rules);
}

// A date-time as a signed 64-bit key in its order: date_time_order_key (by
// instant) or the days since its epoch (by day), with negative infinity
// below, and not-a-date-time and positive infinity above, every ordinary
// value. Computed from the ticks, so a date-time beyond the calendar's years
// still has a day and nothing throws.
inline std::int64_t date_time_key(const boost::posix_time::ptime& time, DateTimeOrder order) {
  const std::int64_t key = date_time_order_key(time);
  return order == DateTimeOrder::by_day && !time.is_special() ? floor_div(key, ticks_per_day) : key;
}
inline Ordering order_held(const boost::posix_time::ptime& left, const boost::posix_time::ptime& right,
                           OrderingRules rules) {
  return three_way(date_time_key(left, rules.date_times), date_time_key(right, rules.date_times));
}

// Two scalar operands: an empty optional stands below every value of its
// type (a NaN included) and equals another empty one.
template <class L, class R>
Ordering order_operands(const Scalar<L>& left, const Scalar<R>& right, OrderingRules rules) {
  const auto* l = held_value(left);
  const auto* r = held_value(right);
  if (l != nullptr && r != nullptr) {
    return order_held(*l, *r, rules);
  }
  if (l == nullptr && r == nullptr) {
    return Ordering::equal;
  }
  if constexpr (std::is_same_v<std::decay_t<decltype(*l)>, boost::posix_time::ptime>) {
    if (rules.empty_date_time_unordered) {
      return Ordering::unordered;
    }
  }
  return l == nullptr ? Ordering::less : Ordering::greater;
}

// Objects have no order; they are equal when they are the same object.
template <class T>
Ordering order_operands(const TvxObject<T>& left, const TvxObject<T>& right, OrderingRules) {
  return left.object == right.object ? Ordering::equal : Ordering::unordered;
}

} // namespace tvx::operators
