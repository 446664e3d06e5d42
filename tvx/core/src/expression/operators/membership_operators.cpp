/*
 * Tells whether a list of activities holds a given activity, written from either side. Both
 * operators call the same holds_activity and differ only in operand order, so "list contains
 * activity" and "activity in list" give the same answer.
 */
#include "binary_dispatch.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

#include <algorithm>

namespace tvx {
namespace operators {
namespace {

using ActivityList = Array<TvxObject<const Activity>>;
using ActivityReference = TvxObject<const Activity>;

// Whether the list holds the very activity record: identity, not equal data.
bool holds_activity(const ActivityList& list, const ActivityReference& activity) {
  // A linear scan with TvxObject's ==, stopping at the first match. An empty list gives false, and
  // a duplicate entry changes nothing.
  return std::find(list.items.begin(), list.items.end(), activity) != list.items.end();
}

struct ContainsOperator {
  static constexpr auto pair_class = contains_operand_pairs;
  static constexpr RefusalTexts texts{"Cannot use 'contains' on differing types"};
  static EvaluationResult apply(const ActivityList& list, const ActivityReference& activity) {
    return bool_result(holds_activity(list, activity));
  }
};

struct InOperator {
  static constexpr auto pair_class = in_operand_pairs;
  static constexpr RefusalTexts texts{"Cannot use 'in' on differing types"};
  // The operands arrive activity first, so they are swapped for holds_activity; the pair class
  // must describe that same order.
  static EvaluationResult apply(const ActivityReference& activity, const ActivityList& list) {
    return bool_result(holds_activity(list, activity));
  }
};

} // namespace
} // namespace operators

EvaluationResult evaluate_contains(const Value& left, const Value& right) {
  return operators::evaluate_binary<operators::ContainsOperator>(left, right);
}

EvaluationResult evaluate_in(const Value& left, const Value& right) {
  return operators::evaluate_binary<operators::InOperator>(left, right);
}

} // namespace tvx
