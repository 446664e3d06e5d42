/*
 * Decides how an activity's field compares with a value, and holds the treatment of absent
 * operands that ranged and compiled criteria also use. BinaryCriteria::passes reads the left
 * operand by its tag, takes the right one from a kept literal or resolves it, and gives both to
 * compare_criteria_operands. Two present operands go on to evaluate_binary_criteria, and the cases
 * with an absence are prepared or settled here. The result is a flag or an error that names the
 * owning criterion.
 */
#include "tvx/core/filter/binary_criteria.hpp"

#include "tvx/core/filter/binary_criteria_evaluation.hpp"
#include "tvx/core/filter/criteria_literal.hpp"
#include "tvx/core/filter/criteria_text.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <array>

namespace tvx {

namespace {

using Op = BinaryCriteriaOperator;

// The operator both-absent operands are compared under.
Op absent_operands_operator(Op op) {
  // Two absent operands count as equal, so a containing operator turns into the equality that
  // gives the matching answer. The flags compared in their place have no containing rule and would
  // be refused.
  switch (op) {
  case Op::DoesNotContain: return Op::DoesNotEqual;
  case Op::Contains:
  case Op::ContainsExactly: return Op::Equals;
  default: return op;
  }
}

struct NullOperandTexts {
  Op op;
  std::string_view left;
  std::string_view right;
};

// Operators that have no answer when just one side is absent. Equals and Does Not Equal are
// settled before this is searched, and an operator found in neither place ends in the logged
// error.
constexpr std::array<NullOperandTexts, 7> null_operand_texts{{
    {Op::IsGreaterThan, "null left-hand operand used with Is Greater Than binary operator",
     "null right-hand operand used with Is Greater Than binary operator"},
    {Op::IsGreaterThanOrEqualTo, "null left-hand operand used with Is Greater Than Or Equal To binary operator",
     "null right-hand operand used with Is Greater Than Or Equal To binary operator"},
    {Op::IsLessThan, "null left-hand operand used with Is Less Than binary operator",
     "null right-hand operand used with Is Less Than binary operator"},
    {Op::IsLessThanOrEqualTo, "null left-hand operand used with Is Less Than Or Equal To binary operator",
     "null right-hand operand used with Is Less Than Or Equal To binary operator"},
    {Op::Contains, "null left-hand operand used with Contains binary operator",
     "null right-hand operand used with Contains binary operator"},
    {Op::DoesNotContain, "null left-hand operand used with Does Not Contain binary operator",
     "null right-hand operand used with Does Not Contain binary operator"},
    {Op::ContainsExactly, "null left-hand operand used with Contain Exactly binary operator",
     "null right-hand operand used with Contain Exactly binary operator"},
}};

// An absent operand differs from a present one whatever that holds, so the two equality operators
// still get a plain answer and do not fail.
CriteriaResult one_operand_absent(bool left_absent, Op op, const Criteria& owner) {
  if (op == Op::DoesNotEqual) {
    return true;
  }
  if (op == Op::Equals) {
    return false;
  }
  for (const NullOperandTexts& texts : null_operand_texts) {
    if (texts.op == op) {
      return CriteriaError{left_absent ? texts.left : texts.right, &owner};
    }
  }
  TVX_LOG_ERROR("Unsupported binary criteria operator");
  return CriteriaError{"Unsupported operator used in binary criteria", &owner};
}

} // namespace

CriteriaResult compare_criteria_operands(const std::optional<ActivityData>& left,
                                         const std::optional<ActivityData>& right, BinaryCriteriaOperator op,
                                         const Criteria& owner) {
  if (left && right) {
    return evaluate_binary_criteria{op, &owner}(*left, *right);
  }
  if (!left && !right) {
    // Both sides become the flag false: Is Greater Than Or Equal To passes, Is Greater Than does
    // not, and Contains passes by way of Equals. A range operator is refused by the flag rule.
    const ActivityData no(false);
    return evaluate_binary_criteria{absent_operands_operator(op), &owner}(no, no);
  }
  return one_operand_absent(!left, op, owner);
}

std::unique_ptr<Criteria> BinaryCriteria::clone() const { return std::make_unique<BinaryCriteria>(*this); }

CriteriaResult BinaryCriteria::passes(const Activity& activity, const DataContext& context) const {
  const std::optional<ActivityData> left = criteria_tag_value(tag_, activity, context);
  // A literal kept by the filter pass is compared where it is kept.
  if (const auto* literal = std::get_if<IndirectData>(&value_)) {
    // A null pointer means that no value is kept for this literal. A pointer to an empty optional
    // is a kept absence and is compared as one.
    if (const std::optional<ActivityData>* kept = kept_criteria_literal(*literal, context)) {
      return compare_criteria_operands(left, *kept, operator_, *this);
    }
  }
  const std::optional<ActivityData> right = criteria_value_of(value_, activity, context);
  return compare_criteria_operands(left, right, operator_, *this);
}

bool BinaryCriteria::equals(const Criteria& other) const {
  // Another kind of criterion gives a null pointer here, which has to be tested before the fields
  // are compared.
  const auto* binary = dynamic_cast<const BinaryCriteria*>(&other);
  return binary != nullptr && tag_ == binary->tag_ && operator_ == binary->operator_ && value_ == binary->value_;
}

std::string BinaryCriteria::humanReadableString(const Layout& layout, const Storepoint& storepoint,
                                                const Project& /*project*/) const {
  return fmt::format("{} {} {}", criteria_left_text(tag_, layout, storepoint),
                     binary_criteria_operator_symbol(operator_), criteria_right_text(value_, layout));
}

} // namespace tvx
