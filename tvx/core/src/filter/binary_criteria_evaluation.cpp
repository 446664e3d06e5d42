/*
 * Answers a binary operator for two present operands, choosing the rule by the pair of types they
 * hold. The call operator visits both variants and enters Rules::pair, where a compile-time chain
 * picks the rule for equal types, the rule for a supported mix, or the differing-types error. Many
 * rules come down to an ordering read by six, an equality read by identity, or a test on lists. A
 * rule returns its log text along with its answer and writes nothing itself; the call operator
 * logs it once afterwards.
 */
#include "tvx/core/filter/binary_criteria_evaluation.hpp"

#include "tvx/core/filter/activity_data_equality.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <limits>
#include <locale>
#include <tuple>
#include <type_traits>

namespace tvx {

namespace {

using Op = BinaryCriteriaOperator;

// The answer for a pair of types that no branch of Rules::pair takes. Unlike the refusals below,
// it comes without a log record.
constexpr std::string_view differing_types = "could not use operator with differing types";

// The texts of a rule's unsupported operators: the record logged, then the
// result's message.
struct Refusal {
  std::string_view log;
  std::string_view message;
};

// Shared by the ordered, reference and period rules. Its log text is dropped when the operator's
// number lies outside the enumeration.
constexpr Refusal given_type{"Unsupported binary criteria operator for type given",
                             "unsupported binary criteria operator for given type"};
constexpr Refusal vector_type{"Unsupported binary criteria operator for vector type",
                              "unsupported binary criteria operator for vector type"};
constexpr Refusal vector_and_other{"Unsupported binary criteria operator for vector and other type",
                                   "unsupported binary criteria operator for vector and other type"};
constexpr Refusal unknown_vector_and_other{"Unknown binary criteria operator for vector and other type",
                                           "unknown binary criteria operator for vector and other type"};
constexpr Refusal datetime_type{"Unsupported binary criteria operator for ptime type",
                                "unsupported binary criteria operator for datetime type"};
constexpr Refusal string_type{"Unsupported binary criteria operator for string type",
                              "unsupported binary criteria operator for string type"};
constexpr Refusal code_value_type{"Unsupported binary criteria operator for ActivityCodeValue type",
                                  "unsupported binary criteria operator for activity code value type"};
constexpr Refusal code_value_and_string{
    "Unsupported binary criteria operator for ActivityCodeValue and string type",
    "unsupported binary criteria operator for activity code value and string type"};
constexpr Refusal assignment_type{"Unsupported binary criteria operator for ResourceAssignment type",
                                  "unsupported binary criteria operator for resource assignment type"};
constexpr Refusal calendar_type{"Unsupported binary criteria operator for Calendar type",
                                "unsupported binary criteria operator for calendar type"};
constexpr Refusal span_and_int{"Unsupported binary criteria operator for BaseSpan and int type",
                               "unsupported binary criteria operator for base span and int types"};
constexpr Refusal int_and_span{"Unsupported binary criteria operator for int and BaseSpan type",
                               "unsupported binary criteria operator for int and base span types"};
constexpr Refusal span_and_double{"Unsupported binary criteria operator for BaseSpan and double type",
                                  "unsupported binary criteria operator for base span and double types"};
constexpr Refusal double_and_span{"Unsupported binary criteria operator for double and BaseSpan type",
                                  "unsupported binary criteria operator for double and base span types"};
constexpr Refusal percent_and_int{"Unsupported binary criteria operator for percent and int type",
                                  "unsupported binary criteria operator for percent and int types"};
constexpr Refusal int_and_percent{"Unsupported binary criteria operator for int and percent type",
                                  "unsupported binary criteria operator for int and percent types"};
constexpr Refusal percent_and_double{"Unsupported binary criteria operator for percent and double type",
                                     "unsupported binary criteria operator for percent and double types"};
constexpr Refusal double_and_percent{"Unsupported binary criteria operator for double and percent type",
                                     "unsupported binary criteria operator for double and percent types"};

// A rule's answer and the record to log with it (empty for none).
struct Outcome {
  CriteriaResult result;
  std::string_view log;
};

template <class A, class B>
constexpr bool is = std::is_same_v<A, B>;

// Types that Rules::same compares through order_of. A type missing here and not named in
// Rules::same falls through to the list rule, which accepts vectors and so fails to compile for
// anything else.
template <class T>
constexpr bool is_ordered_kind =
    is<T, bool> || is<T, std::int32_t> || is<T, double> || is<T, boost::uuids::uuid> || is<T, BaseSpan> ||
    is<T, Ordinal> || is<T, WorkingOrdinal> || is<T, percent_t> || is<T, currency_t> || is<T, ConstraintType> ||
    is<T, ActivityType> || is<T, ResourceType> || is<T, ResourceAssignmentAccrueAt>;

// These compare by address, so two objects with equal content still differ. Calendar pointers are
// left out because they have a rule that refuses the orderings.
template <class T>
constexpr bool is_reference_operand = is<T, const Activity*> || is<T, const Storepoint*> || is<T, const CostAccount*>;

// Builds an ordering for types from == and < alone. Values that are neither equal nor less either
// way come out unordered, which passes Does Not Equal and fails the other five operators.
template <class T>
std::partial_ordering order_by_less(const T& a, const T& b) {
  if (a == b) {
    return std::partial_ordering::equivalent;
  }
  if (a < b) {
    return std::partial_ordering::less;
  }
  return b < a ? std::partial_ordering::greater : std::partial_ordering::unordered;
}

template <class T>
std::partial_ordering order_of(const T& a, const T& b) {
  // The count decides and the unit breaks ties, with no conversion between units: a count of 2 in
  // one unit orders before a count of 3 in any other.
  if constexpr (is<T, BaseSpan> || is<T, Ordinal> || is<T, WorkingOrdinal>) {
    return std::tie(a.count, a.unit) <=> std::tie(b.count, b.unit);
  } else if constexpr (is<T, boost::uuids::uuid>) {
    return order_by_less(a, b);
  } else if constexpr (std::is_pointer_v<T>) {
    // std::compare_three_way gives a consistent total order for pointers to unrelated objects,
    // which the built-in comparison does not promise.
    return std::compare_three_way{}(a, b);
  } else {
    return a <=> b;
  }
}

// Element equality of the list rules.
template <class T>
bool same_list_element(const T& a, const T& b) {
  // Links are compared by same_link and not by ==, so what makes two relationships the same is
  // settled in that one function.
  if constexpr (is<T, Predecessor> || is<T, Successor>) {
    return same_link(a, b);
  } else {
    return a == b; // activities and resources by identity, assignments exactly
  }
}

// A linear search, so the list rules built on it take time in proportion to the product of both
// lengths.
template <class T>
bool holds(const std::vector<T>& list, const T& element) {
  return std::any_of(list.begin(), list.end(), [&](const T& item) { return same_list_element(item, element); });
}

// One operator applied to whichever pair of types the visitor delivers. It stores the criterion's
// address for use in errors and changes no state, so each call stands alone.
class Rules {
public:
  // The operator is also kept as a number, since a value cast from outside the enumeration matches
  // no case label and is told apart by range.
  Rules(Op op, const Criteria* criteria) : op_(op), criteria_(criteria), code_(static_cast<int>(op)) {}

  // The branches depend on the side an operand is on. A list with a single element is accepted
  // with the list on the left; the reverse order reaches the differing-types error.
  template <class L, class R>
  Outcome pair(const L& left, const R& right) const {
    if constexpr (is<L, R>) {
      return same(left, right);
    } else if constexpr (is<L, BaseSpan> && is<R, std::int32_t>) {
      // The unit plays no part against a plain number: a span with count 5 equals 5 whatever its
      // unit.
      return six(left.count <=> right, span_and_int);
    } else if constexpr (is<L, std::int32_t> && is<R, BaseSpan>) {
      return six(left <=> right.count, int_and_span);
    } else if constexpr (is<L, BaseSpan> && is<R, double>) {
      // span_with_real takes the span first in both directions; the flag says which side the real
      // was on, so that the orderings keep their sense.
      return span_with_real(left, right, false, span_and_double);
    } else if constexpr (is<L, double> && is<R, BaseSpan>) {
      return span_with_real(right, left, true, double_and_span);
    } else if constexpr (is<L, percent_t> && is<R, std::int32_t>) {
      // The percent is held as a fraction and the plain number is a percentage: 50 / 100.0 gives
      // 0.5 and equals a percent of 0.5. Dividing by 100.0 keeps the division real, where the
      // integer 50 / 100 would give 0.
      return six(left.value <=> right / 100.0, percent_and_int);
    } else if constexpr (is<L, std::int32_t> && is<R, percent_t>) {
      return six(left / 100.0 <=> right.value, int_and_percent);
    } else if constexpr (is<L, percent_t> && is<R, double>) {
      return six(left.value <=> right / 100.0, percent_and_double);
    } else if constexpr (is<L, double> && is<R, percent_t>) {
      return six(left / 100.0 <=> right.value, double_and_percent);
    } else if constexpr ((is<L, std::vector<Predecessor>> || is<L, std::vector<Successor>>) && is<R, std::string>) {
      // The links are turned into text and then follow the text rule, so Contains ignores case
      // here while Equals needs the exact text.
      return same(links_to_str(left), right);
    } else if constexpr (is<L, std::string> && (is<R, std::vector<Predecessor>> || is<R, std::vector<Successor>>)) {
      return same(left, links_to_str(right));
    } else if constexpr (is<L, ActivityCodeValue> && is<R, std::string>) {
      // Against a text the code value is matched by its name. Two code values are matched by uuid
      // instead, so equal names do not make them equal.
      return identity(left.name() == right, code_value_and_string);
    } else if constexpr (is<L, std::vector<const Activity*>> && is<R, const Activity*>) {
      return element_in_list(holds(left, right));
    } else if constexpr (is<L, std::vector<ResourceAssignment>> && is<R, ResourceAssignment>) {
      return element_in_list(holds(left, right));
    } else if constexpr (is<L, std::vector<ResourceAssignment>> && is<R, std::vector<std::shared_ptr<Resource>>>) {
      return assignments_with_resources(left, right);
    } else {
      return {CriteriaError{differing_types, criteria_}, {}};
    }
  }

private:
  Outcome flag(bool passed) const { return {passed, {}}; }
  Outcome refuse(const Refusal& refusal, bool logged = true) const {
    return {CriteriaError{refusal.message, criteria_}, logged ? refusal.log : std::string_view{}};
  }
  // Numbers 0 to 12 count as operators of the enumeration, including those a particular rule
  // refuses. Adding an operator means raising this bound.
  bool is_known() const { return code_ >= 0 && code_ <= 12; }

  // Operators 0 to 5 by the order; any other refused.
  Outcome six(std::partial_ordering order, const Refusal& refusal) const {
    // An unordered result, as a NaN operand gives, is not equal to 0 and fails each of the other
    // tests, so Does Not Equal alone passes.
    switch (op_) {
    case Op::DoesNotEqual: return flag(order != 0);
    case Op::Equals: return flag(order == 0);
    case Op::IsGreaterThan: return flag(order > 0);
    case Op::IsGreaterThanOrEqualTo: return flag(order >= 0);
    case Op::IsLessThan: return flag(order < 0);
    case Op::IsLessThanOrEqualTo: return flag(order <= 0);
    default: return refuse(refusal);
    }
  }

  // The ordered, reference and period rules: the range operators are logged,
  // numbers outside the enumeration are not.
  Outcome scalar(std::partial_ordering order) const {
    return is_known() ? six(order, given_type) : refuse(given_type, false);
  }

  // Equals and Does Not Equal only.
  Outcome identity(bool equal, const Refusal& refusal) const {
    if (op_ == Op::Equals) {
      return flag(equal);
    }
    if (op_ == Op::DoesNotEqual) {
      return flag(!equal);
    }
    return refuse(refusal);
  }

  template <class T>
  Outcome same(const T& left, const T& right) const {
    if constexpr (is_ordered_kind<T> || is_reference_operand<T>) {
      return scalar(order_of(left, right));
    } else if constexpr (is<T, const Calendar*>) {
      return identity(left == right, calendar_type);
    } else if constexpr (is<T, DatePeriod>) {
      return periods(left, right);
    } else if constexpr (is<T, boost::posix_time::ptime>) {
      // The time of day is dropped: 08:00 and 17:00 on one date are equal, and neither is greater
      // than the other.
      return six(order_by_less(left.date(), right.date()), datetime_type);
    } else if constexpr (is<T, std::string>) {
      return texts(left, right);
    } else if constexpr (is<T, ActivityCodeValue>) {
      return identity(left.uuid() == right.uuid(), code_value_type);
    } else if constexpr (is<T, ResourceAssignment>) {
      return identity(left == right, assignment_type);
    } else {
      return lists(left, right);
    }
  }

  Outcome periods(const DatePeriod& left, const DatePeriod& right) const {
    // Periods are ordered when one ends before the other begins. Days 1 to 5 against days 4 to 8
    // overlap, so neither strict ordering passes, both Or Equal To operators do, and Equals fails
    // because the ends differ.
    const bool equal = left.begin() == right.begin() && left.last() == right.last();
    const bool left_before = left.last() < right.begin();
    const bool right_before = right.last() < left.begin();
    switch (op_) {
    case Op::DoesNotEqual: return flag(!equal);
    case Op::Equals: return flag(equal);
    case Op::IsGreaterThan: return flag(right_before);
    case Op::IsGreaterThanOrEqualTo: return flag(!left_before);
    case Op::IsLessThan: return flag(left_before);
    case Op::IsLessThanOrEqualTo: return flag(!right_before);
    default: return refuse(given_type, is_known());
    }
  }

  // Texts: equality exact, the orderings and Contains by upper-cased bytes
  // compared as signed characters.
  Outcome texts(const std::string& left, const std::string& right) const {
    // A default-constructed locale is the program's global one, so upper-casing follows that
    // setting. It has to stay alive in this scope because the facet below is a reference into it.
    const std::locale locale;
    const auto& ctype = std::use_facet<std::ctype<char>>(locale);
    // As signed characters, bytes from 0x80 up are negative and order before all of ASCII: 0xC3
    // becomes -61, below 'A' at 65. Each byte is cased alone, so multi-byte characters are not
    // treated as a whole.
    const auto upper = [&ctype](char c) { return static_cast<signed char>(ctype.toupper(c)); };
    const auto precedes = [&upper](const std::string& a, const std::string& b) {
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                          [&upper](char x, char y) { return upper(x) < upper(y); });
    };
    const auto contains_ignoring_case = [&] {
      // For an empty right text the search returns the start of left, which is also its end when
      // left is empty. The separate test makes an empty text contained in every text, the empty
      // one included.
      return std::search(left.begin(), left.end(), right.begin(), right.end(),
                         [&upper](char x, char y) { return upper(x) == upper(y); }) != left.end() ||
             right.empty();
    };
    switch (op_) {
    case Op::DoesNotEqual: return flag(left != right);
    case Op::Equals: return flag(left == right);
    case Op::IsGreaterThan: return flag(precedes(right, left));
    case Op::IsGreaterThanOrEqualTo: return flag(left == right || !precedes(left, right));
    case Op::IsLessThan: return flag(precedes(left, right));
    case Op::IsLessThanOrEqualTo: return flag(left == right || precedes(left, right));
    case Op::Contains: return flag(contains_ignoring_case());
    case Op::DoesNotContain: return flag(!contains_ignoring_case());
    // Exactly refers to the case of the letters, not to the whole text: "Task" contains exactly
    // "ask" but not "ASK", while Contains accepts both.
    case Op::ContainsExactly: return flag(left.find(right) != std::string::npos);
    default: return refuse(string_type);
    }
  }

  // Equality by the rounded real, the orderings by the real itself.
  Outcome span_with_real(const BaseSpan& span, double real, bool real_on_left, const Refusal& refusal) const {
    if (op_ == Op::Equals || op_ == Op::DoesNotEqual) {
      // A real of 2.6 rounds to 3 and equals a span with count 3; std::round takes halves away
      // from zero.
      const double rounded = std::round(real);
      // Converting a real outside the 32-bit range to an integer is undefined, so the range is
      // tested before the cast. NaN and infinity fail the test and count as not equal.
      const bool representable = rounded >= std::numeric_limits<std::int32_t>::min() &&
                                 rounded <= std::numeric_limits<std::int32_t>::max();
      const bool equal = representable && static_cast<std::int32_t>(rounded) == span.count;
      return flag(op_ == Op::Equals ? equal : !equal);
    }
    const double count = span.count;
    // The operand order is restored here, because swapping the sides of an ordering would turn
    // greater into less.
    return six(real_on_left ? real <=> count : count <=> real, refusal);
  }

  template <class T>
  Outcome lists(const std::vector<T>& left, const std::vector<T>& right) const {
    // Equals depends on position as well as content: a, b differs from b, a. The size test comes
    // first because the three-iterator std::equal assumes the right list is at least as long as
    // the left.
    const auto equal_in_order = [&] {
      return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(),
                                                       [](const T& a, const T& b) { return same_list_element(a, b); });
    };
    // An empty right list is contained in any list, and Does Not Contain passes for it too, since
    // both tests have no element to fail on.
    const auto contains_all = [&] {
      return std::all_of(right.begin(), right.end(), [&](const T& element) { return holds(left, element); });
    };
    switch (op_) {
    case Op::DoesNotEqual: return flag(!equal_in_order());
    case Op::Equals: return flag(equal_in_order());
    case Op::Contains: return flag(contains_all());
    case Op::DoesNotContain:
      return flag(std::none_of(right.begin(), right.end(), [&](const T& element) { return holds(left, element); }));
    // Equal length plus every right element found in left, so order does not matter: a, b passes
    // against b, a, which Equals rejects.
    case Op::ContainsExactly: return flag(left.size() == right.size() && contains_all());
    default: return refuse(vector_type);
    }
  }

  Outcome element_in_list(bool held) const {
    switch (op_) {
    case Op::Contains:
    case Op::ContainsExactly: return flag(held);
    case Op::DoesNotContain: return flag(!held);
    // Both cases are logged and differ in their text: one for an operator that exists but does not
    // fit a list and an element, the other for a number outside the enumeration.
    default: return refuse(is_known() ? vector_and_other : unknown_vector_and_other);
    }
  }

  Outcome assignments_with_resources(const std::vector<ResourceAssignment>& assignments,
                                     const std::vector<std::shared_ptr<Resource>>& resources) const {
    // An assignment matches through its resource pointer, so it must refer to the very same
    // Resource object; its other data is ignored.
    const auto assigned = [&](const std::shared_ptr<Resource>& resource) {
      return std::any_of(assignments.begin(), assignments.end(),
                         [&](const ResourceAssignment& assignment) { return assignment.resource == resource; });
    };
    const auto equal_in_order = [&] {
      return assignments.size() == resources.size() &&
             std::equal(assignments.begin(), assignments.end(), resources.begin(),
                        [](const ResourceAssignment& a, const std::shared_ptr<Resource>& r) { return a.resource == r; });
    };
    switch (op_) {
    case Op::DoesNotEqual: return flag(!equal_in_order());
    case Op::Equals: return flag(equal_in_order());
    case Op::Contains:
    case Op::ContainsExactly: return flag(std::all_of(resources.begin(), resources.end(), assigned));
    case Op::DoesNotContain: return flag(std::none_of(resources.begin(), resources.end(), assigned));
    default: return refuse(vector_type);
    }
  }

  Op op_;
  const Criteria* criteria_;
  int code_;
};

} // namespace

CriteriaResult evaluate_binary_criteria::operator()(const ActivityData& left, const ActivityData& right) const {
  const Rules rules(op, criteria);
  // The visitor is instantiated for every combination of alternatives, so each pair needs a branch
  // in Rules::pair that compiles, even if it is just the error.
  Outcome outcome = std::visit([&rules](const auto& l, const auto& r) { return rules.pair(l, r); }, left, right);
  if (!outcome.log.empty()) {
    // The text is passed as an argument and not as the format, so braces in it would not be read
    // as placeholders.
    TVX_LOG_ERROR("{}", outcome.log);
  }
  return outcome.result;
}

} // namespace tvx
