/*
 * Orders the values an activity column can hold, in three ways. activity_data_order_key packs a
 * simple value into an unsigned 64-bit number whose order is the value's order, and gives nothing
 * for kinds such as lists and periods. activity_data_less compares two values of one kind through
 * SameKindLess and treats different kinds as ties. activity_data_total_less ranks the kinds as
 * well and settles NaN and overlapping periods, handing the remaining kinds to activity_data_less.
 */
#include "tvx/core/column/activity_data_order.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <string_view>
#include <variant>

namespace tvx {

namespace {

// Comparing integer keys gives special values, not_a_date_time among them, a definite place, and
// the same one that OrderKey gives them.
bool date_time_less(const boost::posix_time::ptime& a, const boost::posix_time::ptime& b) {
  return date_time_order_key(a) < date_time_order_key(b);
}

// A null pointer yields an empty name, which sorts first and ties with an object whose name is
// empty.
std::string_view name_of(const Activity* activity) { return activity ? std::string_view(activity->getId()) : ""; }
std::string_view name_of(const Storepoint* storepoint) {
  return storepoint ? std::string_view(storepoint->getName()) : "";
}
std::string_view name_of(const Calendar* calendar) { return calendar ? std::string_view(calendar->name()) : ""; }
std::string_view name_of(const CostAccount* account) { return account ? std::string_view(account->name()) : ""; }

// Unlike activity_less this has no UUID tie-break: links to activities with equal ID fragments
// tie, as do two null links.
bool linked_id_less(const Activity* a, const Activity* b) {
  if (a == nullptr || b == nullptr) {
    return a == nullptr && b != nullptr;
  }
  return id_fragments_less(a->getIdFragments(), b->getIdFragments());
}

// Activities of a list by natural ID order, then UUID; resources by name,
// then UUID; null before anything. Never by address, which changes from
// run to run.
bool activity_less(const Activity* a, const Activity* b) {
  if (a == nullptr || b == nullptr) {
    return a == nullptr && b != nullptr;
  }
  if (id_fragments_less(a->getIdFragments(), b->getIdFragments())) {
    return true;
  }
  // The reverse test is needed to tell "greater" from "equal"; only equal IDs may go on to the
  // UUID.
  if (id_fragments_less(b->getIdFragments(), a->getIdFragments())) {
    return false;
  }
  return a->getUuid() < b->getUuid();
}

bool resource_less(const std::shared_ptr<Resource>& a, const std::shared_ptr<Resource>& b) {
  if (a == nullptr || b == nullptr) {
    return a == nullptr && b != nullptr;
  }
  if (a->name() != b->name()) {
    return a->name() < b->name();
  }
  return a->uuid() < b->uuid();
}

// The first differing element decides. A list that is the beginning of another comes before it, so
// an empty list precedes any list with elements.
template <class T, class Less>
bool list_less(const std::vector<T>& a, const std::vector<T>& b, Less less) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less);
}

struct SameKindLess {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    if constexpr (std::is_pointer_v<T>) {
      // Single activities compare by plain ID text, so "A10" comes before "A2", whereas lists of
      // activities use the ID fragments.
      return name_of(a) < name_of(b);
    } else {
      return a < b;
    }
  }
  bool operator()(const boost::posix_time::ptime& a, const boost::posix_time::ptime& b) const {
    return date_time_less(a, b);
  }
  // A period is less only when it ends before the other begins, so overlapping periods tie. Such
  // ties do not carry over: days 1-3 and 5-7 both tie with 2-6, yet 1-3 is less than 5-7.
  bool operator()(const DatePeriod& a, const DatePeriod& b) const { return date_time_less(a.last(), b.begin()); }
  bool operator()(const ActivityCodeValue& a, const ActivityCodeValue& b) const { return a.name() < b.name(); }
  bool operator()(const ResourceAssignment& a, const ResourceAssignment& b) const {
    return resource_assignment_name_less(a, b);
  }
  bool operator()(const std::vector<const Activity*>& a, const std::vector<const Activity*>& b) const {
    return list_less(a, b, activity_less);
  }
  bool operator()(const std::vector<Predecessor>& a, const std::vector<Predecessor>& b) const {
    return list_less(a, b, [](const Predecessor& x, const Predecessor& y) { return linked_id_less(x.activity, y.activity); });
  }
  bool operator()(const std::vector<Successor>& a, const std::vector<Successor>& b) const {
    return list_less(a, b, [](const Successor& x, const Successor& y) { return linked_id_less(x.activity, y.activity); });
  }
  bool operator()(const std::vector<ResourceAssignment>& a, const std::vector<ResourceAssignment>& b) const {
    return list_less(a, b, resource_assignment_name_less);
  }
  bool operator()(const std::vector<std::shared_ptr<Resource>>& a,
                  const std::vector<std::shared_ptr<Resource>>& b) const {
    return list_less(a, b, resource_less);
  }
};

// Signed numbers and the numbers' bit patterns as unsigned numbers of the
// same order.
constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;
// Flipping the sign bit moves negative numbers below the others: -1 becomes 0x7FFFFFFFFFFFFFFF and
// 0 becomes 0x8000000000000000.
constexpr std::uint64_t signed_key(std::int64_t value) { return static_cast<std::uint64_t>(value) ^ sign_bit; }

std::uint64_t number_key(double value) {
  // A NaN after every number, zero of either sign one value.
  if (std::isnan(value)) {
    return ~std::uint64_t{0};
  }
  // Negative zero has the sign bit set and would otherwise get a key just below that of zero.
  const auto bits = std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value);
  // A larger negative number has larger bits, so all bits are inverted to reverse that order;
  // other numbers only gain the top bit. Thus -2.0 gives 0x3FFFFFFFFFFFFFFF, -1.0 gives
  // 0x400FFFFFFFFFFFFF and 1.0 gives 0xBFF0000000000000.
  return (bits & sign_bit) != 0 ? ~bits : bits | sign_bit;
}

template <class Counted>
std::uint64_t counted_key(const Counted& value) {
  // Count, then unit.
  const std::uint32_t count = static_cast<std::uint32_t>(value.count) ^ 0x80000000U;
  // The count fills the upper half and the unit breaks ties in the lower half. Units are not
  // converted, so 3 of a short unit ranks above 2 of a long one.
  return std::uint64_t{count} << 32 | static_cast<std::uint64_t>(value.unit);
}

struct OrderKey {
  std::optional<std::uint64_t> operator()(bool value) const { return value ? 1 : 0; }
  std::optional<std::uint64_t> operator()(std::int32_t value) const { return signed_key(value); }
  std::optional<std::uint64_t> operator()(double value) const { return number_key(value); }
  std::optional<std::uint64_t> operator()(percent_t value) const { return number_key(value.value); }
  std::optional<std::uint64_t> operator()(currency_t value) const { return signed_key(value.value); }
  std::optional<std::uint64_t> operator()(const boost::posix_time::ptime& value) const {
    return signed_key(date_time_order_key(value));
  }
  std::optional<std::uint64_t> operator()(BaseSpan value) const { return counted_key(value); }
  std::optional<std::uint64_t> operator()(Ordinal value) const { return counted_key(value); }
  std::optional<std::uint64_t> operator()(WorkingOrdinal value) const { return counted_key(value); }
  // Pointers match this template exactly and so get no key; without it they would convert to bool
  // and be keyed as true or false.
  template <class T>
  std::optional<std::uint64_t> operator()(const T& value) const {
    if constexpr (std::is_enum_v<T>) {
      return signed_key(static_cast<std::int64_t>(value));
    } else {
      return std::nullopt;
    }
  }
};

} // namespace

// Keys may be compared only between values of one kind: true gives 1, while the integer 0 gives
// 0x8000000000000000.
std::optional<std::uint64_t> activity_data_order_key(const ActivityData& value) {
  return std::visit(OrderKey(), value);
}

bool activity_data_less(const ActivityData& left, const ActivityData& right) {
  // An operand that holds no kind fails rather than counting as a kind of
  // its own.
  if (left.valueless_by_exception() || right.valueless_by_exception()) {
    throw std::bad_variant_access();
  }
  if (left.index() != right.index()) {
    // Different kinds are unordered here, since neither is less than the other.
    return false;
  }
  return std::visit(
      [&right](const auto& a) {
        using T = std::decay_t<decltype(a)>;
        // The equal indexes checked above guarantee that get_if finds the same type in `right`.
        return SameKindLess()(a, *std::get_if<T>(&right));
      },
      left);
}

bool activity_data_total_less(const ActivityData& left, const ActivityData& right) {
  // A value without a kind has the largest index and so sorts last; two of them pass this test and
  // make activity_data_less throw.
  if (left.index() != right.index()) {
    return left.index() < right.index();
  }
  const auto number_less = [](double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
      // Puts NaN after every number: (1, NaN) is true, while (NaN, 1) and (NaN, NaN) are false.
      // With a plain < a NaN would tie with every number, which sorting cannot handle.
      return !std::isnan(a);
    }
    return a < b;
  };
  if (const auto* a = std::get_if<double>(&left)) {
    return number_less(*a, std::get<double>(right));
  }
  if (const auto* a = std::get_if<percent_t>(&left)) {
    return number_less(a->value, std::get<percent_t>(right).value);
  }
  if (const auto* a = std::get_if<DatePeriod>(&left)) {
    const DatePeriod& b = std::get<DatePeriod>(right);
    // The earlier beginning wins, and only equal beginnings go on to compare the last instants, so
    // overlapping periods get an order too.
    if (date_time_less(a->begin(), b.begin()) || date_time_less(b.begin(), a->begin())) {
      return date_time_less(a->begin(), b.begin());
    }
    return date_time_less(a->last(), b.last());
  }
  return activity_data_less(left, right);
}

} // namespace tvx
