/*
 * Combines two cell values into one: smallest, largest, sum, average sum, all-nonzero or
 * difference. The operations that return an optional dispatch on the left operand's kind through
 * same_kind, and give none when the kinds differ or the kind has no rule. The "_into" forms fold
 * the right operand into the left one and return false in those cases, with the left operand
 * unchanged. Pairs of plain numbers are folded in place and the rest go through the optional form,
 * so a rule changed in one path must be changed in the other.
 */
#include "tvx/core/column/cell_operations.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/column/activity_data_order.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace tvx {

namespace {

template <class T>
constexpr bool is_reference_kind =
    std::is_same_v<T, const Activity*> || std::is_same_v<T, const Storepoint*> || std::is_same_v<T, const Calendar*> ||
    std::is_same_v<T, const CostAccount*>;

template <class T>
constexpr bool is_counted_kind =
    std::is_same_v<T, BaseSpan> || std::is_same_v<T, Ordinal> || std::is_same_v<T, WorkingOrdinal>;

template <class T>
constexpr bool is_list_kind =
    std::is_same_v<T, std::vector<const Activity*>> || std::is_same_v<T, std::vector<Predecessor>> ||
    std::is_same_v<T, std::vector<Successor>> || std::is_same_v<T, std::vector<ResourceAssignment>> ||
    std::is_same_v<T, std::vector<std::shared_ptr<Resource>>>;

// Signed overflow is undefined behaviour, so the sum is made on unsigned values and converted
// back. It wraps: 2147483647 + 1 gives -2147483648.
std::int32_t wrapping_add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t wrapping_subtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
// The overload is picked by the operands' type, so the width of the stored count or amount decides
// where it wraps.
std::int64_t wrapping_add(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
std::int64_t wrapping_subtract(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

std::string name_text(const Activity* activity) { return activity ? activity->getId() : std::string(); }
std::string name_text(const Storepoint* storepoint) { return storepoint ? storepoint->getName() : std::string(); }
std::string name_text(const Calendar* calendar) { return calendar ? calendar->name() : std::string(); }
std::string name_text(const CostAccount* account) { return account ? account->name() : std::string(); }

// Calls the rule with both operands when they are of the same kind. An
// operand that holds no kind fails, on either side.
template <class Rule>
std::optional<ActivityData> same_kind(const ActivityData& left, const ActivityData& right, Rule rule) {
  // std::visit throws by itself for a valueless left operand. Without this check a valueless right
  // one would just fail the get_if below and pass for a difference in kind.
  if (right.valueless_by_exception()) {
    throw std::bad_variant_access();
  }
  return std::visit(
      [&right, &rule](const auto& a) -> std::optional<ActivityData> {
        using T = std::decay_t<decltype(a)>;
        // Kinds are compared exactly, with no conversion: an int32 3 and a double 3.0 do not match
        // and give none.
        const T* b = std::get_if<T>(&right);
        if (b == nullptr) {
          return std::nullopt;
        }
        return rule(a, *b);
      },
      left);
}

// The operand the extreme keeps, as a value: references and code values by
// their ID or name text; assignments and lists have no extreme.
template <class T>
std::optional<ActivityData> extreme_value(const T& chosen) {
  // The result can change kind here. The smaller of two calendars comes back as a string, which no
  // longer matches a calendar operand.
  if constexpr (is_reference_kind<T>) {
    return ActivityData(name_text(chosen));
  } else if constexpr (std::is_same_v<T, ActivityCodeValue>) {
    return ActivityData(chosen.name());
  } else if constexpr (std::is_same_v<T, ResourceAssignment> || is_list_kind<T>) {
    return std::nullopt;
  } else {
    return ActivityData(chosen);
  }
}

std::optional<ActivityData> extreme(const ActivityData& left, const ActivityData& right, bool minimum) {
  // The side is chosen on the whole values before the dispatch. For 3 and 5 the minimum asks
  // whether 5 is less than 3 and keeps the left 3; the maximum asks whether 3 is less than 5 and
  // takes the right 5. On ties the flag is false and the left operand stays.
  const bool takeRight = minimum ? activity_data_less(right, left) : activity_data_less(left, right);
  return same_kind(left, right, [takeRight](const auto& a, const auto& b) {
    return extreme_value(takeRight ? b : a);
  });
}

// The additive rule shared by the sum and the average sum, made on the
// left operand: false for kinds it has no rule for.
template <class T>
bool add_into(T& a, const T& b) {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    a = wrapping_add(a, b);
  } else if constexpr (std::is_same_v<T, double>) {
    a += b;
  } else if constexpr (std::is_same_v<T, currency_t>) {
    a.value = wrapping_add(a.value, b.value);
  } else if constexpr (is_counted_kind<T>) {
    // Just the counts are added; the unit stays that of the left operand.
    a.count = wrapping_add(a.count, b.count);
  } else {
    // Percentages end up here too, so a plain sum of two percentages gives none. The average sum
    // handles them before it calls this function.
    return false;
  }
  return true;
}

// The left operand is taken by value because add_into writes to it, while the caller's operand
// must stay as it was.
template <class T>
std::optional<ActivityData> added(T a, const T& b) {
  if (!add_into(a, b)) {
    return std::nullopt;
  }
  return ActivityData(a);
}

// Kinds an extreme keeps as they are and the additive rule folds in place.
template <class T>
constexpr bool is_plain_number_kind = std::is_same_v<T, std::int32_t> || std::is_same_v<T, double> ||
                                      std::is_same_v<T, currency_t> || std::is_same_v<T, percent_t> ||
                                      std::is_same_v<T, DateTime> || is_counted_kind<T>;

// Whether both operands are of one kind that extremes keep as it is and
// the additive rules fold in place.
bool is_plain_pair(const ActivityData& left, const ActivityData& right) {
  // The index test comes first, so that a get_if of the left kind on the right operand cannot be
  // null later. Two valueless operands have equal indexes and make the visit throw; a single one
  // differs and is left to the operation, which throws as well.
  return left.index() == right.index() &&
         std::visit([](const auto& a) { return is_plain_number_kind<std::decay_t<decltype(a)>>; }, left);
}

// An operation's value taken as the new left operand; false for none.
bool take_value(ActivityData& left, std::optional<ActivityData> combined) {
  if (!combined) {
    return false;
  }
  // The assignment may switch the variant to another kind, for example from bool to int32 after a
  // sum of two bools.
  left = std::move(*combined);
  return true;
}

// The extreme made on the left operand, in place for two values of one
// plain kind (the left one kept on ties), otherwise through the operation.
bool extreme_into(ActivityData& left, const ActivityData& right, bool minimum) {
  if (!is_plain_pair(left, right)) {
    return take_value(left, extreme(left, right, minimum));
  }
  if (minimum ? activity_data_less(right, left) : activity_data_less(left, right)) {
    left = right;
  }
  return true;
}

// The additive rule made on the left operand, in place for two values of
// one plain kind, otherwise through the operation itself.
template <class InPlace>
bool add_to_left(ActivityData& left, const ActivityData& right, InPlace inPlace,
                 std::optional<ActivityData> (*operation)(const ActivityData&, const ActivityData&)) {
  // The operation is needed for pairs whose result has another kind than the operands, which
  // cannot be written into the left operand's current alternative.
  if (!is_plain_pair(left, right)) {
    return take_value(left, operation(left, right));
  }
  return std::visit(
      [&right, &inPlace](auto& a) {
        using T = std::decay_t<decltype(a)>;
        // The visitor is compiled for all alternatives, so the other kinds need a branch that
        // compiles, although is_plain_pair has ruled them out by now. The same check makes the
        // dereference of get_if below valid.
        if constexpr (is_plain_number_kind<T>) {
          return inPlace(a, *std::get_if<T>(&right));
        } else {
          return false;
        }
      },
      left);
}

std::optional<ActivityData> date_difference(const DateTime& left, const DateTime& right, const Activity& activity) {
  // Special values such as not-a-date-time or infinity have no working duration to measure.
  if (left.is_special() || right.is_special()) {
    return std::nullopt;
  }
  // Without the setting the span runs from the right date to the left one; with it, from left to
  // right.
  const bool swap = get_config_or(config_keys::columns_variance_swap_dates);
  const DateTime start = day_end(swap ? left : right);
  const DateTime finish = day_end(swap ? right : left);
  // The calendar and the base unit both come from the activity passed in, so the caller decides
  // whose working time measures the difference.
  Calendar* calendar = activity.getCalendar();
  const Storepoint* storepoint = activity.getStorepoint();
  if (calendar == nullptr || storepoint == nullptr) {
    return std::nullopt;
  }
  return ActivityData(calendar->workingDuration(Period(start, finish, storepoint->getBaseUnit())));
}

template <class T>
std::optional<ActivityData> ordinal_difference(const T& left, const T& right) {
  // The result is a span, not an ordinal. Left 12 and right 9 give 3 in the left unit, or -3 in
  // the right unit when the swap setting is on.
  if (get_config_or(config_keys::columns_variance_swap_ordinals)) {
    return ActivityData(BaseSpan{wrapping_subtract(right.count, left.count), right.unit});
  }
  return ActivityData(BaseSpan{wrapping_subtract(left.count, right.count), left.unit});
}

} // namespace

std::optional<ActivityData> cell_minimum(const ActivityData& left, const ActivityData& right) {
  return extreme(left, right, true);
}

std::optional<ActivityData> cell_maximum(const ActivityData& left, const ActivityData& right) {
  return extreme(left, right, false);
}

std::optional<ActivityData> cell_sum(const ActivityData& left, const ActivityData& right) {
  return same_kind(left, right, [](const auto& a, const auto& b) -> std::optional<ActivityData> {
    using T = std::decay_t<decltype(a)>;
    if constexpr (std::is_same_v<T, bool>) {
      // Bools are summed as a count of true values: true and true give 2, true and false give 1,
      // as an int32.
      return ActivityData(std::int32_t{a} + std::int32_t{b});
    } else if constexpr (std::is_same_v<T, const Activity*>) {
      // Activity references are counted rather than added: a null one counts 0 and any other
      // counts 1.
      return ActivityData(std::int32_t{a != nullptr} + std::int32_t{b != nullptr});
    } else {
      return added(a, b);
    }
  });
}

std::optional<ActivityData> cell_average_sum(const ActivityData& left, const ActivityData& right) {
  return same_kind(left, right, [](const auto& a, const auto& b) -> std::optional<ActivityData> {
    using T = std::decay_t<decltype(a)>;
    if constexpr (std::is_same_v<T, percent_t>) {
      // Percentages are added here although cell_sum has no rule for them; this is the one kind on
      // which the two sums differ.
      return ActivityData(a + b);
    } else {
      return added(a, b);
    }
  });
}

// The result is a bool whatever the kind of the operands: the counts 4 and 0 give false, 4 and 2
// give true.
std::optional<ActivityData> cell_all_nonzero(const ActivityData& left, const ActivityData& right) {
  return same_kind(left, right, [](const auto& a, const auto& b) -> std::optional<ActivityData> {
    using T = std::decay_t<decltype(a)>;
    if constexpr (std::is_same_v<T, bool>) {
      return ActivityData(a && b);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
      return ActivityData(a != 0 && b != 0);
    } else if constexpr (std::is_same_v<T, currency_t>) {
      return ActivityData(a.value != 0 && b.value != 0);
    } else if constexpr (is_counted_kind<T>) {
      return ActivityData(a.count != 0 && b.count != 0);
    } else {
      // Doubles, percentages, dates, texts, references and lists have no zero test here and give
      // none.
      return std::nullopt;
    }
  });
}

bool cell_minimum_into(ActivityData& left, const ActivityData& right) { return extreme_into(left, right, true); }

bool cell_maximum_into(ActivityData& left, const ActivityData& right) { return extreme_into(left, right, false); }

bool cell_sum_into(ActivityData& left, const ActivityData& right) {
  return add_to_left(left, right, [](auto& a, const auto& b) { return add_into(a, b); }, &cell_sum);
}

bool cell_average_sum_into(ActivityData& left, const ActivityData& right) {
  return add_to_left(left, right, [](auto& a, const auto& b) {
    using T = std::decay_t<decltype(a)>;
    // Repeats the percentage rule of cell_average_sum, as this path does not call it for plain
    // pairs.
    if constexpr (std::is_same_v<T, percent_t>) {
      a = a + b;
      return true;
    } else {
      return add_into(a, b);
    }
  }, &cell_average_sum);
}

bool cell_all_nonzero_into(ActivityData& left, const ActivityData& right) {
  // No in-place path: the left operand becomes a bool, so a following int32 operand would no
  // longer match it.
  return take_value(left, cell_all_nonzero(left, right));
}

// Left minus right. The activity is needed for dates alone, where its calendar and base unit turn
// two dates into a working duration.
std::optional<ActivityData> cell_difference(const ActivityData& left, const ActivityData& right,
                                            const Activity& leftActivity) {
  return same_kind(left, right, [&leftActivity](const auto& a, const auto& b) -> std::optional<ActivityData> {
    using T = std::decay_t<decltype(a)>;
    if constexpr (std::is_same_v<T, std::int32_t>) {
      return ActivityData(wrapping_subtract(a, b));
    } else if constexpr (std::is_same_v<T, double>) {
      return ActivityData(a - b);
    } else if constexpr (std::is_same_v<T, percent_t>) {
      return ActivityData(a - b);
    } else if constexpr (std::is_same_v<T, currency_t>) {
      return ActivityData(currency_t{wrapping_subtract(a.value, b.value)});
    } else if constexpr (std::is_same_v<T, BaseSpan>) {
      // Spans keep the left unit and do not look at the swap setting, unlike ordinals.
      return ActivityData(BaseSpan{wrapping_subtract(a.count, b.count), a.unit});
    } else if constexpr (std::is_same_v<T, Ordinal> || std::is_same_v<T, WorkingOrdinal>) {
      return ordinal_difference(a, b);
    } else if constexpr (std::is_same_v<T, DateTime>) {
      return date_difference(a, b, leftActivity);
    } else {
      return std::nullopt;
    }
  });
}

bool cell_less(const ActivityData& left, const ActivityData& right) { return activity_data_less(left, right); }

// The microsecond is added before midnight_of is applied, so a time in the last microsecond of a
// day, 23:59:59.999999, goes in as 00:00 of the next day.
DateTime day_end(DateTime t) { return midnight_of(t + boost::posix_time::microseconds(1)); }

} // namespace tvx
