/*
 * Builds linear expressions over variables and turns comparisons between them into constraints
 * that relate one expression to zero. Expressions made from a term list or changed by += and -=
 * pass through reduce_terms, which leaves the terms sorted by variable id, one per variable. The
 * comparison operators subtract the right side from the left, and operator| makes a copy of a
 * constraint with another strength. Variables and constraints take their ids from two process-wide
 * counters.
 */
#include "tvx/render/platform/linear_constraint.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace tvx::layout {

namespace {

// Relaxed increments are enough for both counters: only the uniqueness of each number matters, and
// no other data is published through them.
std::atomic<std::uint64_t> next_layout_variable_id{1};
std::atomic<std::uint64_t> next_layout_constraint_id{1};

bool term_variable_less(const Term& left, const Term& right) {
  return left.variable.id() < right.variable.id();
}

// Sorts by variable, adds up the terms of one variable and drops zeros.
std::vector<Term> reduce_terms(std::vector<Term> terms) {
  // Terms of one variable must be adjacent, because the loop below compares only with the last
  // kept term. The stable order also fixes the sequence in which their coefficients are summed.
  std::stable_sort(terms.begin(), terms.end(), term_variable_less);
  std::vector<Term> reduced;
  reduced.reserve(terms.size());
  for (const Term& term : terms) {
    if (!reduced.empty() && reduced.back().variable.sameAs(term.variable)) {
      reduced.back().coefficient += term.coefficient;
    } else {
      reduced.push_back(term);
    }
  }
  // This has to follow the summing, since terms can cancel: 2x + 3y - 2x leaves x with 0, and only
  // 3y stays. The test is exact, so a tiny rounding residue remains a term.
  std::erase_if(reduced, [](const Term& term) { return term.coefficient == 0.0; });
  return reduced;
}

} // namespace

Variable::Variable(std::string name) : data_(std::make_shared<Data>()) {
  data_->name = std::move(name);
  data_->id = next_layout_variable_id.fetch_add(1, std::memory_order_relaxed);
}

LinearExpression::LinearExpression(double constant) : constant_(constant) {}

LinearExpression::LinearExpression(const Variable& variable, double coefficient) {
  if (coefficient != 0.0) {
    terms_.push_back(Term{variable, coefficient});
  }
}

LinearExpression::LinearExpression(std::vector<Term> terms, double constant)
    : terms_(reduce_terms(std::move(terms))), constant_(constant) {}

double LinearExpression::value() const {
  double result = constant_;
  for (const Term& term : terms_) {
    result += term.coefficient * term.variable.value();
  }
  return result;
}

LinearExpression& LinearExpression::operator+=(const LinearExpression& other) {
  // The copy makes adding an expression to itself work, as inserting a vector's own range into it
  // is not allowed.
  std::vector<Term> terms = terms_;
  terms.insert(terms.end(), other.terms_.begin(), other.terms_.end());
  terms_ = reduce_terms(std::move(terms));
  constant_ += other.constant_;
  return *this;
}

LinearExpression& LinearExpression::operator-=(const LinearExpression& other) {
  return *this += other * -1.0;
}

LinearExpression& LinearExpression::operator*=(double factor) {
  for (Term& term : terms_) {
    term.coefficient *= factor;
  }
  // Scaling by zero would otherwise leave terms with zero coefficients, which reduce_terms and the
  // single-variable constructor also keep out.
  if (factor == 0.0) {
    terms_.clear();
  }
  constant_ *= factor;
  return *this;
}

LinearExpression operator+(LinearExpression left, const LinearExpression& right) {
  return left += right;
}

LinearExpression operator-(LinearExpression left, const LinearExpression& right) {
  return left -= right;
}

LinearExpression operator-(LinearExpression expression) {
  return expression *= -1.0;
}

LinearExpression operator*(LinearExpression expression, double factor) {
  return expression *= factor;
}

LinearExpression operator*(double factor, LinearExpression expression) {
  return expression *= factor;
}

LinearExpression operator/(LinearExpression expression, double divisor) {
  return expression *= 1.0 / divisor;
}

namespace strength {

double create(double strong, double medium, double weak, double weight) {
  double result = 0.0;
  // Each weighted part is clamped before scaling, so the medium part adds at most 1000000, as much
  // as one strong unit. For example, create(1, 2, 3, 1) gives 1000000 + 2000 + 3 = 1002003.
  result += std::clamp(strong * weight, 0.0, 1000.0) * 1000000.0;
  result += std::clamp(medium * weight, 0.0, 1000.0) * 1000.0;
  result += std::clamp(weak * weight, 0.0, 1000.0);
  return result;
}

double clip(double value) {
  return std::clamp(value, 0.0, required);
}

} // namespace strength

// The data is const once built, so a different strength needs a new constraint, which also gets
// its own id.
Constraint::Constraint(const LinearExpression& expression, Relation relation, double strength)
    : data_(std::make_shared<const Data>(
          Data{expression, relation, strength::clip(strength),
               next_layout_constraint_id.fetch_add(1, std::memory_order_relaxed)})) {}

Constraint::Constraint(const Constraint& other, double strength)
    : Constraint(other.expression(), other.relation(), strength) {}

bool Constraint::satisfied() const {
  // The tolerance is absolute and does not scale with the coefficients. For x <= 5 the stored
  // value is x - 5, so x = 5.000000005 still satisfies it, while a NaN value satisfies no
  // relation.
  constexpr double tolerance = 1e-8;
  const double value = data_->expression.value();
  switch (data_->relation) {
  case Relation::Equal:
    return std::abs(value) <= tolerance;
  case Relation::LessOrEqual:
    return value <= tolerance;
  case Relation::GreaterOrEqual:
    return value >= -tolerance;
  }
  return false;
}

// Yields a constraint, not a bool: 2x == y + 3 is stored as 2x - y - 3 equal to 0.
Constraint operator==(const LinearExpression& left, const LinearExpression& right) {
  return Constraint(left - right, Relation::Equal);
}

Constraint operator<=(const LinearExpression& left, const LinearExpression& right) {
  return Constraint(left - right, Relation::LessOrEqual);
}

Constraint operator>=(const LinearExpression& left, const LinearExpression& right) {
  return Constraint(left - right, Relation::GreaterOrEqual);
}

Constraint operator|(const Constraint& constraint, double strength) {
  return Constraint(constraint, strength);
}

} // namespace tvx::layout
